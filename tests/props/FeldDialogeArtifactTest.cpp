// Artifacts of the field dialogs and the program's panel: every dialog's tabs read off the
// dialogs, the docked panel showing a calendar text field, and a new document's panel section.
#include "props/FeldDialoge.h"

#include "editing/EditTestSupport.h"
#include "support/StreamBytes.h"
#include "support/TestEnvironment.h"

#include "calfields/OPV_FeldText.h"
#include "controls/ImgButtons.h"
#include "controls/MyTabCtrls.h"
#include "fields/SeitenFelder.h"
#include "props/EigenschaftFra.h"
#include "props/EigenschaftenFra.h"
#include "props/OPV_Eigenschaften.h"
#include "props/OPV_FeldBildDlg.h"
#include "props/OPV_FeldFlaecheDlg.h"
#include "props/OPV_FeldFormDlg.h"
#include "props/OPV_FeldGrafikDlg.h"
#include "props/OPV_FeldLinieDlg.h"
#include "props/OPV_FeldObjektDlg.h"
#include "props/OPV_FeldRahmenDlg.h"
#include "props/OPV_FeldTextDlg.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <QTimer>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Checks the field dialogs and the docked panel and leaves text, pictures and bytes behind for
// inspection. TabZeilen turns one dialog into a header line with class, caption and help number,
// followed by an indented line per tab. The PanelArtifact fixture builds a dock, its panel and the
// property model for the tests that need them. Each test makes its checks first and writes its
// file only if an artifacts folder is set; otherwise it ends as skipped.
QString TabZeilen(const QString &Klasse, const TDlgFeldBasis &Dlg)
{
    QString text = Klasse + QStringLiteral(" | ") + Dlg.StdCaption() + QStringLiteral(" | ")
        + QString::number(Dlg.HelpContext()) + QLatin1Char('\n');
    for (const TFeldDlgTab &tab : Dlg.AlleTabs())
        text += QStringLiteral("  ") + tab.Caption + QStringLiteral(" | ")
            + QString::number(tab.Image) + QStringLiteral(" | ") + QString::number(tab.Help)
            + QLatin1Char('\n');
    return text;
}

TEST(FeldDialogeArtifact, TabsOfEveryDialog)
{
    // This dialog is created here, while the others are reached through their Instance functions.
    TDlgFeldObjekt objekt;
    const QString text = TabZeilen(QStringLiteral("TDlgFeldBild"), TDlgFeldBild::Instance())
        + TabZeilen(QStringLiteral("TDlgFeldFlaeche"), TDlgFeldFlaeche::Instance())
        + TabZeilen(QStringLiteral("TDlgFeldForm"), TDlgFeldForm::Instance())
        + TabZeilen(QStringLiteral("TDlgFeldLinie"), TDlgFeldLinie::Instance())
        + TabZeilen(QStringLiteral("TDlgFeldGrafik"), TDlgFeldGrafik::Instance())
        + TabZeilen(QStringLiteral("TDlgFeldObjekt"), objekt)
        + TabZeilen(QStringLiteral("TDlgFeldText"), TDlgFeldText::Instance())
        + TabZeilen(QStringLiteral("TDlgFeldRahmen"), TDlgFeldRahmen::Instance());
    EXPECT_TRUE(text.contains(QStringLiteral("TDlgFeldText | Eigenschaften des Textes | 179\n"
                                             "  Angezeigte Informationen | 20 | 141\n")));
    // The sum is 50: eight header lines, one per dialog, and 42 tab lines. A tab added to or taken
    // from a dialog changes it.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 7 + 5 + 4 + 8 + 3 + 5 + 5 + 8 + 5);
    const QString folder = test::ArtifactsFolder();
    // The skip stands after the expectations, so these count even without a folder.
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    QFile datei(folder + QStringLiteral("/field-dialog-tabs.txt"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(text.toUtf8());
}

// Holds the dock, the panel inside it and the model that fills it. The dock and the model are
// owned here; the panel is only a plain pointer and is not deleted by the fixture.
class PanelArtifact : public test::EditFixture
{
protected:
    void SetUp() override
    {
        test::EditFixture::SetUp();
        RegisterSeitenFelder();
        RegisterFeldText();
        FDock = std::make_unique<QWidget>();
        // The dock starts at the width of the collapsed strip, so a test has to expand the panel
        // to see its content.
        FDock->resize(TFraEigenschaften::StreifenBreite, 900);
        FPanel = TFraEigenschaften::DockTo(FDock.get());
        FModell = std::make_unique<TOPVFieldProps>();
        // The model is made known before its groups are created in the dock.
        SetFieldProps(FModell.get());
        FModell->CreateGroups(FDock.get());
    }
    // Takes things down in reverse: the model goes before the dock in which its groups were
    // created, and the base fixture goes last.
    void TearDown() override
    {
        FModell.reset();
        FDock.reset();
        test::EditFixture::TearDown();
    }
    std::unique_ptr<QWidget> FDock;
    TFraEigenschaften *FPanel = nullptr;
    std::unique_ptr<TOPVFieldProps> FModell;
};

TEST_F(PanelArtifact, DockedPanelWithACalendarTextField)
{
    auto feld = std::make_unique<TFeldText>(Bereich(1, 1), nullptr, 100, 100);
    feld->SetWidth(600);
    feld->SetHeight(200);
    feld->EndChanging();
    // Marks the field as an existing one, not one just being created.
    feld->FIstNeu = false;
    feld->SetText(QStringLiteral("Mai 2027"));
    // The plain pointer is taken before the move below, which leaves feld empty.
    TFeldText *text = feld.get();
    AktiverLayer()->AddFeld(felder.Add(std::move(feld)));
    FDock->show();
    FPanel->Expand();
    FModell->ShowProps(text);
    // The text layout group opened as well, so that more than the main frame shows.
    FModell->FPropGrp_Text.Item(1)->Group()->GrpFrame()->FrameOpen();
    // Opening the group changes the height of the stack, so the frames are arranged again and
    // pending events handled before the picture is taken.
    FPanel->Restack();
    QApplication::processEvents();
    const QImage bild = FDock->grab().toImage();
    ASSERT_FALSE(bild.isNull());
    // The dock began as a narrow strip, so this width shows that expanding widened it. It is a
    // lower bound because a grab on a scaled screen has more pixels than the widget's logical
    // width.
    EXPECT_GE(bild.width(), TFraEigenschaften::PanelBreite);
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(bild.save(folder + QStringLiteral("/panel-calendar-text.png")));
}

TEST_F(PanelArtifact, TextDialogOnItsFirstTab)
{
    auto feld = std::make_unique<TFeldText>(Bereich(1, 1), nullptr, 100, 100);
    feld->SetWidth(600);
    feld->SetHeight(200);
    feld->EndChanging();
    feld->FIstNeu = false;
    feld->SetText(QStringLiteral("Mai 2027"));
    TFeldText *text = feld.get();
    AktiverLayer()->AddFeld(felder.Add(std::move(feld)));
    TDlgFeldText &dlg = TDlgFeldText::Instance();
    QImage bild;
    // Queued before Execute, which does not return until the dialog closes. The callback handles
    // pending events, takes the picture while the dialog is still showing and only then discards,
    // which ends Execute.
    QTimer::singleShot(0, &dlg, [&dlg, &bild] {
        QApplication::processEvents();
        bild = dlg.grab().toImage();
        dlg.FraDlgButtons->BtnVerwerfen->Click();
    });
    dlg.Execute(text, nullptr, 0);
    // Still null if the callback never ran or the grab gave nothing.
    ASSERT_FALSE(bild.isNull());
    // The bar stands right of the tabs, inside the dialog.
    EXPECT_LE(dlg.FraDlgButtons->geometry().right(), dlg.width());
    EXPECT_GE(dlg.FraDlgButtons->x(), dlg.PageControl1->geometry().right());
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(bild.save(folder + QStringLiteral("/field-dialog-text.png")));
}

TEST_F(PanelArtifact, NewDocumentsPanelSection)
{
    // Writes the model without having shown a field, so the bytes are the state of a new document.
    const QByteArray bytes = test::Written([this](TWriter &w) { FModell->Write(w); });
    int listen = 0;
    // Reads the section back as sixteen lists in a row, the number the loop below fixes. A change
    // to how many lists are written has to be matched here.
    EXPECT_EQ(test::ReadFrom(bytes,
                             [&](TReader &r) {
                                 for (; listen < 16; ++listen)
                                     ReadPanelListe(r);
                             }),
              0);
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    QFile datei(folder + QStringLiteral("/panel-state-new.bin"));
    // Opened without the text flag, so the bytes reach the file without line end conversion, and
    // an earlier file is replaced.
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(bytes);
}

} // namespace
} // namespace opv
