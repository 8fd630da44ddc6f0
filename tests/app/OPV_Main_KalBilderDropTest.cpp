/*
 * Drives a started main window with synthetic drop and mouse events and checks what lands in the
 * document. The fixture writes small pictures to a temporary folder, puts a calendar pictures
 * field holding some of them on the shown page, and sends file drops to the preview widget. A
 * message guard set up before the drop names the button that answers the question and collects the
 * texts shown. The field's picture pointers, noted before the drop and compared afterwards, tell
 * replaced months from untouched ones. The last test draws a new graphic field with the mouse
 * while a metafile is on the clipboard.
 */
#include "app/OPV_Main.h"

#include "FensterHeim.h"

#include "controls/LayoutWindow.h"
#include "controls/Preview.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "editing/UndoRedoStuff.h"
#include "fields/FeldGrafik.h"
#include "fields/OPV_FeldKalBilder.h"
#include "pictures/ExtClipbrd.h"
#include "support/MeldungsWaechter.h"
#include "support/WmfWriter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace opv {
namespace {

// A started window with the picture kinds as the program makes them known, and their loaders.
class FrmMainKalBilderTest : public test::TFensterTest
{
protected:
    static void SetUpTestSuite()
    {
        test::TFensterTest::SetUpTestSuite();
        RegisterFeldKalBilder();
        RegisterFeldGrafik();
    }

    void SetUp() override
    {
        test::TFensterTest::SetUp();
        // The loader is set through a static function of TFrmMain, not on the window of this test,
        // so TearDown has to take it out again.
        TFrmMain::SetFeldDateiLader(ftKalBilder, LadeFeldKalBilder);
    }

    void TearDown() override
    {
        TFrmMain::SetFeldDateiLader(ftKalBilder, {});
        test::TFensterTest::TearDown();
    }

    TLayoutWindow *Ansicht() const
    {
        return FFenster->findChild<TLayoutWindow *>(QStringLiteral("LWPreview"));
    }

    // Writes an 8 x 8 picture into the test's folder and returns its path. The same name
    // overwrites the earlier file. A failed save is only an EXPECT, because ASSERT cannot be used
    // in a function that returns a value.
    QString Bild(const QString &Name, Qt::GlobalColor Farbe)
    {
        QImage bild(8, 8, QImage::Format_RGB32);
        bild.fill(Farbe);
        const QString datei = FOrdner.filePath(Name);
        EXPECT_TRUE(bild.save(datei));
        return datei;
    }

    // A calendar pictures field on the shown page with pictures in the months listed.
    TFeldKalBilder *KalBilder(const std::vector<int32_t> &Monate)
    {
        TLayoutBereich *bereich = FFenster->AktKalenderSeite()->Bereich1();
        // Each beside the one before.
        const auto x = float(200 + 600 * FAnzahl++);
        auto neu = std::make_unique<TFeldKalBilder>(bereich, Ansicht()->Preview(), x, 200);
        neu->SetWidth(500);
        neu->SetHeight(500);
        neu->FIstNeu = false;
        QStringList dateien;
        for (size_t i = 0; i < Monate.size(); ++i)
            dateien.append(Bild(QStringLiteral("alt%1.png").arg(i), Qt::red));
        // The two lists run in parallel: for {0, 2} alt0.png goes to month 0 and alt1.png to month
        // 2. Months count from 0.
        neu->LoadFromFiles(dateien, Monate);
        neu->CalcRects();
        // The document's field list takes ownership; the layer and the caller get the plain
        // pointer.
        auto *feld = static_cast<TFeldKalBilder *>(FFenster->Felder().Add(std::move(neu)));
        FFenster->AktKalenderSeite()->Layers()->AktLayer()->AddFeld(feld);
        return feld;
    }

    // Files dragged from the file manager and dropped on the page view at a sheet point.
    void LasseFallen(const QStringList &Dateien, const QPointF &Punkt)
    {
        TPreview *preview = Ansicht()->Preview();
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString &datei : Dateien)
            urls.append(QUrl::fromLocalFile(datei));
        mime.setUrls(urls);
        // The events carry widget pixels, so the sheet point goes through the preview's transform
        // first.
        const QPointF pixel = preview->SheetTransform().map(Punkt);
        QDragEnterEvent hinein(pixel.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton,
                               Qt::NoModifier);
        QApplication::sendEvent(preview, &hinein);
        // A refused drag ends only this helper: the calling test runs on without a drop, and its
        // own checks then fail as well.
        ASSERT_TRUE(hinein.isAccepted());
        QDropEvent fallen(pixel, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(preview, &fallen);
    }

    // Counts the fields made in one test; each test has its own fixture object, so it starts at 0
    // again.
    int32_t FAnzahl = 0;

    static QPointF Mitte(const TFeldBasis &Feld)
    {
        const TGPRectF &r = Feld.WinRect();
        return {r.X + r.Width / 2, r.Y + r.Height / 2};
    }
};

// Unnamed pictures dropped on a calendar pictures field that holds some: the question names the
// positions taken; the answer decides whether they are replaced from the first month on, only
// the free months are filled, or nothing happens.
TEST_F(FrmMainKalBilderTest, PicturesDroppedOnAFilledFieldReplaceAllOrFillTheFreePositions)
{
    struct TFall
    {
        const char *Knopf;
        std::array<bool, 12> Neu; // the months that hold a picture of the drop afterwards
        bool Geaendert;
    };
    // Months 0 and 2 are taken beforehand and three pictures are dropped. Btn1 puts them in months
    // 0, 1 and 2; Btn2 leaves 0 and 2 alone and uses the next free ones, 1, 3 and 4; Btn3 changes
    // nothing. Months not listed are false.
    const TFall faelle[] = {
        {"Btn1", {true, true, true}, true},
        {"Btn2", {false, true, false, true, true}, true},
        {"Btn3", {}, false},
    };
    const QStringList dateien {Bild(QStringLiteral("blau.png"), Qt::blue),
                               Bild(QStringLiteral("gruen.png"), Qt::green),
                               Bild(QStringLiteral("gelb.png"), Qt::yellow)};
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.Knopf);
        TFeldKalBilder *feld = KalBilder({0, 2});
        std::array<TFeldBasis *, 12> vorher {};
        for (int32_t m = 0; m < 12; ++m)
            vorher[size_t(m)] = feld->Bilder(m);
        // Cleared after the field is set up, so that the flag read below tells of the drop alone.
        SetLayoutGeaendert(false);
        test::TMeldungsWaechter meldungen;
        meldungen.Knoepfe = {QString::fromLatin1(fall.Knopf)};
        LasseFallen(dateien, Mitte(*feld));
        ASSERT_EQ(meldungen.Texte.size(), 1);
        // The message counts positions from 1, so months 0 and 2 appear as "1, 3".
        EXPECT_TRUE(meldungen.Texte.first().contains(
            QStringLiteral("folgenden Positionen Bilder oder Grafiken vorhanden:\n1, 3\n")))
            << meldungen.Texte.first().toStdString();
        for (int32_t m = 0; m < 12; ++m) {
            SCOPED_TRACE(m);
            if (fall.Neu[size_t(m)]) {
                // Both checks are needed: a month merely emptied would also differ from its
                // earlier pointer.
                EXPECT_NE(feld->Bilder(m), nullptr);
                EXPECT_NE(feld->Bilder(m), vorher[size_t(m)]);
            } else {
                EXPECT_EQ(feld->Bilder(m), vorher[size_t(m)]);
            }
        }
        EXPECT_EQ(LayoutGeaendert(), fall.Geaendert);
        // Not checked for Btn3, where the undo text could still be that of the case before.
        if (fall.Geaendert) {
            EXPECT_TRUE(UndoRedo()->GetUndoText().contains(QStringLiteral("Bilder eingefügt")))
                << UndoRedo()->GetUndoText().toStdString();
        }
    }
}

// Without a question: pictures named by their month go to that month, and an empty field takes
// them from January on. A field with every month taken fills no free position.
TEST_F(FrmMainKalBilderTest, NamedMonthsEmptyFieldsAndFullFields)
{
    // One guard serves all three drops and its texts add up: none after the first two, exactly one
    // after the third.
    test::TMeldungsWaechter meldungen;
    TFeldKalBilder *benannt = KalBilder({0, 1});
    TFeldBasis *januar = benannt->Bilder(0);
    // The 05 in the name leads to month index 4. January and February are taken, but the target is
    // free, so no question comes.
    LasseFallen({Bild(QStringLiteral("05-Mai.png"), Qt::blue)}, Mitte(*benannt));
    EXPECT_TRUE(meldungen.Texte.isEmpty());
    EXPECT_NE(benannt->Bilder(4), nullptr);
    EXPECT_EQ(benannt->Bilder(0), januar);

    TFeldKalBilder *leer = KalBilder({});
    LasseFallen({Bild(QStringLiteral("x.png"), Qt::blue), Bild(QStringLiteral("y.png"), Qt::green)},
                Mitte(*leer));
    EXPECT_TRUE(meldungen.Texte.isEmpty());
    EXPECT_NE(leer->Bilder(0), nullptr);
    EXPECT_NE(leer->Bilder(1), nullptr);
    EXPECT_EQ(leer->Bilder(2), nullptr);

    TFeldKalBilder *voll = KalBilder({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    std::array<TFeldBasis *, 12> vorher {};
    for (int32_t m = 0; m < 12; ++m)
        vorher[size_t(m)] = voll->Bilder(m);
    // Btn2 fills free positions only; with none left, all twelve pointers must stay as they were.
    meldungen.Knoepfe = {QStringLiteral("Btn2")};
    LasseFallen({Bild(QStringLiteral("z.png"), Qt::blue)}, Mitte(*voll));
    EXPECT_EQ(meldungen.Texte.size(), 1);
    for (int32_t m = 0; m < 12; ++m)
        EXPECT_EQ(voll->Bilder(m), vorher[size_t(m)]) << m;
}

// "Neue Grafik" with a metafile on the clipboard: the new field holds it.
TEST_F(FrmMainKalBilderTest, ANewGraphicFieldTakesTheMetafileOnTheClipboard)
{
    test::TWmfWriter wmf;
    wmf.Placeable(0, 0, 100, 50, 96)
        .WindowOrg(0, 0)
        .WindowExt(100, 50)
        .Brush(0, test::WmfRgb(0, 0, 255))
        .Select(0)
        .Rectangle(0, 0, 100, 50);
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    auto *daten = new QMimeData;
    daten->setData(WmfMimeType, wmf.Bytes());
    QGuiApplication::clipboard()->setMimeData(daten);
    ASSERT_TRUE(ExtClipboard().HasMetafile());

    QAction *neueGrafik = FFenster->Action("AcFelderGrafik");
    ASSERT_NE(neueGrafik, nullptr);
    ASSERT_TRUE(neueGrafik->isEnabled());
    neueGrafik->trigger();
    const TGPRectF &flaeche = FFenster->AktKalenderSeite()->Bereich1()->FPaintRect;
    const auto x = int32_t(flaeche.X + 400);
    const auto y = int32_t(flaeche.Y + 300);
    TLayoutWindow *ansicht = Ansicht();
    // The gesture in its natural order: move without a button, press, drag by 300 x 200, release.
    // The new field is then the current one.
    ansicht->OnLayoutMouseMove(ansicht, TShiftState {}, x, y);
    ansicht->OnLayoutMouseDown(ansicht, mbLeft, TShiftState {ssLeft}, x, y);
    ansicht->OnLayoutMouseMove(ansicht, TShiftState {ssLeft}, x + 300, y + 200);
    ansicht->OnLayoutMouseUp(ansicht, mbLeft, TShiftState {}, x + 300, y + 200);
    auto *feld = dynamic_cast<TFeldGrafik *>(AktFeld());
    ASSERT_NE(feld, nullptr);
    // The field must hold the metafile byte for byte, not a converted picture.
    EXPECT_EQ(feld->Grafik(), wmf.Bytes());
    // The clipboard outlives this test, so the metafile is not left for later ones.
    QGuiApplication::clipboard()->clear();
}

} // namespace
} // namespace opv
