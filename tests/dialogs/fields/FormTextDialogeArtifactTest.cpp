// Pictures of the shape, graphic text and graphic fonts dialogs and of both text editors, and
// the copy lines of five text rectangles of a rectangle shape.
#include "dialogs/fields/EditTextPathFrm.h"
#include "dialogs/fields/EditTextRectFrm.h"
#include "dialogs/fields/FormTextDialoge.h"
#include "dialogs/fields/OPV_FeldGrafikTextDlg.h"
#include "dialogs/fields/OPV_FeldShapeDlg.h"
#include "dialogs/fields/OPV_GraphicsFontVerwDlg.h"

#include "../../fields/GraphicFontsTestSupport.h"
#include "editing/EditTestSupport.h"
#include "support/TestEnvironment.h"

#include "controls/ImgButtons.h"
#include "controls/Preview.h"
#include "fields/FeldGrafikText.h"
#include "fields/FeldShape.h"
#include "props/Frame_DlgButtons.h"
#include "shapes/GdiPExtDraw.h"
#include "text/TextInfo.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Writes pictures and one text file for a person to look at; nothing compares them with earlier
// ones. A test can still fail on saving, on the setup or on the form of the copy lines.
class FormTextDialogeArtifactTest : public test::EditFixture
{
protected:
    void SetUp() override
    {
        // Comes before the skip below, because gtest runs TearDown after a skipped SetUp too and
        // the base class must then have been set up.
        test::EditFixture::SetUp();
        FZiel = test::ArtifactsFolder();
        if (FZiel.isEmpty())
            GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
        ASSERT_TRUE(FOrdner.isValid());
        SetGraphicFontsFolder(FOrdner.path());
        RegisterFeldShape();
        RegisterFeldGrafikText();
        RegisterFormTextDialoge();
    }
    void TearDown() override
    {
        // FOrdner deletes its folder when the fixture is destroyed, which is after TearDown, so
        // the path is let go first.
        SetGraphicFontsFolder(QString());
        test::EditFixture::TearDown();
    }
    template<class T> T *Feld()
    {
        auto feld = std::make_unique<T>(Bereich(1, 1), nullptr, 100, 100);
        feld->SetWidth(400);
        feld->SetHeight(300);
        feld->EndChanging();
        feld->FIstNeu = false;
        // Taken before the move empties feld; from then on the caller only borrows the field.
        T *roh = feld.get();
        AktiverLayer()->AddFeld(felder.Add(std::move(feld)));
        return roh;
    }
    void Bild(QWidget &Fenster, const char *Name)
    {
        EXPECT_TRUE(Fenster.grab().save(QDir(FZiel).filePath(QLatin1String(Name))));
    }
    template<class D> void DialogBild(D &Dlg, TFeldBasis *Feld, const char *Name)
    {
        // Execute blocks until the dialog is closed, so the work is queued beforehand and runs
        // inside its event loop. Without the click on BtnVerwerfen the call would not come back.
        QTimer::singleShot(0, &Dlg, [&] {
            Bild(Dlg, Name);
            Dlg.FraDlgButtons->BtnVerwerfen->Click();
        });
        Dlg.Execute(Feld, nullptr, 0);
    }

    QString FZiel;
    QTemporaryDir FOrdner;
};

TEST_F(FormTextDialogeArtifactTest, TextRectCopyLines)
{
    // The rectangle shape's text rectangle, as its edges are dragged and its buttons pressed.
    TGPExtPolygons polygone;
    polygone.SetClipForm(1);
    TFrmEditTextRect editor;
    editor.ShowForm(&polygone, nullptr);
    QFile datei(QDir(FZiel).filePath(QStringLiteral("textrect-copy.txt")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream aus(&datei);
    // Position and size are fractions of the shape. The fourth row has values halfway between two
    // steps of three decimals, and the fifth has more digits than the line keeps, as 0.333333
    // becomes 0.333.
    const TGPRectF faelle[] = {{0, 0, 1, 1},
                               {0.1f, 0.1f, 0.8f, 0.8f},
                               {0.25f, 0.125f, 0.5f, 0.75f},
                               {0.0005f, 0.3335f, 0.9995f, 0.1f},
                               {0.333333f, 0.666667f, 0.123456f, 0.2f}};
    for (const TGPRectF &r : faelle) {
        // The rectangle is read back against a 1 by 1 box at the origin, where a fraction and its
        // coordinate are the same number.
        polygone.SetTextRect(r);
        const QString zeile
            = TFrmEditTextRect::CopyLine(polygone.GetTextRect(TGPRectF {0, 0, 1, 1}));
        // asprintf writes a decimal point in any locale, and %g stops at six digits, so 0.1f
        // widened to double still prints as 0.1.
        aus << QString::asprintf("%g %g %g %g: ", double(r.X), double(r.Y), double(r.Width),
                                 double(r.Height))
            << zeile << '\n';
        EXPECT_FALSE(zeile.contains(QLatin1Char('|')));
        // Three commas separate four numbers; a decimal comma in any of them would raise the
        // count.
        EXPECT_EQ(zeile.count(QLatin1Char(',')), 3);
    }
    editor.hide();
}

TEST_F(FormTextDialogeArtifactTest, DialogAndEditorPictures)
{
    auto font = test::PlainFont(QStringLiteral("ABCabc"), *test::PlainChar(20, 30, 10));
    font->SetFilename(QStringLiteral("Bildschrift"));
    // The pool takes over the font below, so its address is kept for SetGraphicFont.
    TGraphicFont *schrift = font.get();
    GraphicsFontsPool().AddNewFont(std::move(font));

    auto *shape = Feld<TFeldShape>();
    shape->SetText(QStringLiteral("Shape"));
    DialogBild(TDlgFeldShape::Instance(), shape, "field-dialogs-shape.png");
    auto *grafik = Feld<TFeldGrafikText>();
    grafik->SetGraphicFont(schrift);
    grafik->SetText(QStringLiteral("ABC"));
    DialogBild(TDlgFeldGrafikText::Instance(), grafik, "field-dialogs-grafiktext.png");

    TDlgGraphicsFontVerw &verw = TDlgGraphicsFontVerw::Instance();
    QTimer::singleShot(0, &verw, [&] {
        // The font added above guarantees a first row; selecting it makes the picture show
        // characters too.
        verw.LBSchriften->setCurrentRow(0);
        Bild(verw, "field-dialogs-grafikschriften.png");
        verw.BtnSchliessen->click();
    });
    verw.Execute();

    TTextInfo info;
    info.FTextRichtung = trGeschwungen;
    info.FTextPfadTyp = tptKurve;
    info.FCurvePts = {{0, 0.5f}, {0.25f, 0.2f}, {0.5f, 0.8f}, {0.75f, 0.3f}, {1, 0.5f}};
    TFrmEditTextPath pfad;
    // Unlike Execute, ShowForm returns at once, so the picture can be taken directly, without a
    // timer.
    pfad.ShowForm(&info, nullptr);
    Bild(pfad, "editor-textpath.png");
    pfad.hide();
    TGPExtPolygons polygone;
    TFrmEditTextRect rechteck;
    rechteck.ShowForm(&polygone, nullptr);
    Bild(rechteck, "editor-textrect.png");
    rechteck.hide();
}

} // namespace
} // namespace opv
