/*
 * Drives the print commands over the wall calendar template and checks the PDF that comes out, the
 * questions asked and the hooks called. Befehle() builds printer, dialog and commands over a print
 * backend, DruckeMit() answers the modal print dialog, and TImmerAntworten presses a button in the
 * message windows from a timer. The last tests print through a private CUPS daemon: the parent
 * starts it, runs one DISABLED_ test in a child that does the printing, and then reads the
 * daemon's output. Layout, fields, shown date and dialog hook are shared state, which the fixture
 * sets and gives back.
 */
#include "app/OPV_DruckBefehle.h"

#include "app/VorlagenSchreiber.h"
#include "base/Basics.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_Sternzeichen.h"
#include "controls/ExtDlgAnswers.h"
#include "controls/ImgButtons.h"
#include "document/EditorState.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "fields/FeldRahmen.h"
#include "graphics/OrvPrinters.h"
#include "graphics/PrintFonts.h"
#include "output/DruckerAttrappe.h"
#include "output/OPV_DruckenDlg.h"
#include "output/PdfDrucker.h"
#include "support/PrivateCups.h"
#include "support/PdfWords.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace opv {
namespace {

// A printer description for the layout that asks no device: every sheet size is on offer, and the
// orientation stays landscape whatever is set, as the PDF checks expect it.
class TBefehlTestKalDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// Answers every showing of the message with the button while it lives.
class TImmerAntworten
{
public:
    // Dialog is held by reference and Knopf as a bare pointer, so both must outlive this object.
    // The timer ticks inside the event loop of the open message, which is why it can answer while
    // the command under test is blocked.
    TImmerAntworten(TExtDialog &Dialog, const char *Knopf)
    {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this, &Dialog, Knopf] {
            // There is no window before the first showing. One text is recorded per tick with a
            // visible window, so the counts the tests compare rely on the click closing it before
            // the next tick, 10 ms later.
            if (TExtDlgWindow *window = Dialog.Window(); window && window->isVisible()) {
                Texte.append(window->ShownText.trimmed());
                test::ClickButton(*window, Knopf);
            }
        });
        FTimer.start();
    }
    // One entry for each message answered, trimmed, in the order they came.
    QStringList Texte;

private:
    QTimer FTimer;
};

// Name is the layout name as typed, in UTF-8. Ordner carries its trailing slash and is empty when
// nothing of the name is left, which means "Exports/" itself.
struct OrdnerFall
{
    const char *Name;
    const char *Ordner; // below "Exports/"
};

class ExportOrdnerTest : public ::testing::TestWithParam<OrdnerFall>
{
};

// The folder stays inside "Exports/": no separators, no leading dots, blanks trimmed.
TEST_P(ExportOrdnerTest, StaysOneFolderInsideExports)
{
    const QString exports
        = IncludeTrailingPathDelimiter(Optionen().RootPath) + QStringLiteral("Exports/");
    EXPECT_EQ(ExportOrdner(QString::fromUtf8(GetParam().Name)),
              exports + QString::fromUtf8(GetParam().Ordner));
}

// Separators are dropped, not turned into folders: "a\b/c" gives "abc", and "../../etc" is
// "....etc" before its leading dots go. ". ./x" becomes ". .x", so dots and blanks must be
// stripped in turn until neither leads. Dots further inside, as in "Kalender.v2", stay.
INSTANTIATE_TEST_SUITE_P(Names,
                         ExportOrdnerTest,
                         ::testing::Values(OrdnerFall {"Wandkalender 2027", "Wandkalender 2027/"},
                                           OrdnerFall {"  Familie  ", "Familie/"},
                                           OrdnerFall {"", ""},
                                           OrdnerFall {"..", ""},
                                           OrdnerFall {"../../etc", "etc/"},
                                           OrdnerFall {". ./x", "x/"},
                                           OrdnerFall {".versteckt", "versteckt/"},
                                           OrdnerFall {"a\\b/c", "abc/"},
                                           OrdnerFall {"Oma's Kalender.v2", "Oma's Kalender.v2/"}));

// The wall calendar template with its fields, a PDF printer and the print commands over them.
class DruckBefehleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        // CurrentDate() is a reference to the shared date, which the tests change; the copy
        // restores it in TearDown.
        FAltDatum = CurrentDate();
        SetFeldLayout(&FKalender);
        SetAktFelder(&FFelder);
        BaueWandkalenderVorlage(FKalender, FFelder);
        // The layout names the printer that Befehle() selects by default, so printing asks no
        // question unless a test changes one of the two.
        FKalender.FSelDrucker = TPdfPrintBackend::Name();
    }
    void TearDown() override
    {
        // The hook is static and would otherwise answer the dialog of the next test. Then the
        // objects go in reverse order of their building: the commands were built over dialog and
        // printer, the dialog over the printer. The fields are cleared while the shared pointers
        // to layout and fields are still set.
        TDlgDrucken::ShowModalHook = {};
        FBefehle.reset();
        FDialog.reset();
        FDrucker.reset();
        FFelder.ClearList();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
        CurrentDate() = FAltDatum;
    }

    // Call it once per test: a second call would replace the printer while the old dialog and
    // commands still refer to it. FAuftraege is filled only by the default PDF backend; with a
    // backend passed in it stays empty.
    TDruckBefehle &Befehle(std::unique_ptr<TPrintBackend> Backend = {})
    {
        FAuftraege = std::make_shared<TPdfAuftraege>();
        if (!Backend)
            Backend = std::make_unique<TPdfPrintBackend>(
                FOrdner.filePath(QStringLiteral("kalender.pdf")), FAuftraege);
        FDrucker = std::make_unique<TPrinter>(std::move(Backend));
        FDrucker->SetScaling(cscMM10);
        FDrucker->SetSheetSize(ssDIN_A4);
        FDrucker->SetOrientation(poLandscape);
        FDialog = std::make_unique<TDlgDrucken>(*FDrucker);
        FBefehle = std::make_unique<TDruckBefehle>(FKalender, FFelder, *FDrucker, *FDialog);
        TDruckBefehleHooksFuer(*FBefehle);
        return *FBefehle;
    }

    // The hooks record what the commands report instead of acting on a window. They hold this, so
    // the commands must not outlive the fixture. The child tests use them for commands of their
    // own.
    void TDruckBefehleHooksFuer(TDruckBefehle &Befehle)
    {
        Befehle.Hooks.SetDruckLaeuft = [this](bool laeuft) {
            // One print leaves exactly {true, false}; a second pair would mean a second run.
            FDruckLaeuft.push_back(laeuft);
            // The shown date is the print's while printing.
            if (!laeuft)
                FDatumBeimEnde = CurrentDate().Month;
        };
        Befehle.Hooks.LayoutGeaendert = [this] {
            ++FGeaendert;
        };
        Befehle.Hooks.ShowStatus = [this](const QString &text) {
            FStatus.append(text);
        };
        // The export test looks for its files in the folder made from this name.
        Befehle.Hooks.LayoutName = [] {
            return QStringLiteral("Mein Kalender");
        };
    }

    // "Drucken" pressed after the hook set the controls.
    static void DruckeMit(std::function<void(TDlgDrucken &)> Setze = {})
    {
        // The hook stays until it is replaced or TearDown clears it, so one call serves several
        // prints in a test. Setze is copied into it, as it runs long after this function has
        // returned.
        TDlgDrucken::ShowModalHook = [Setze](TDlgDrucken &dialog) {
            // The same dialog object is shown again for the next print; without the reset, the
            // result of the last one would count if the click did nothing.
            dialog.setResult(0);
            if (Setze)
                Setze(dialog);
            dialog.BtnDrucken->click();
            return dialog.result();
        };
    }

    // Members are destroyed from the last to the first, so commands, dialog and printer go before
    // the fields, the layout and the folder with the PDF files.
    QTemporaryDir FOrdner;
    TCurrentDate FAltDatum;
    TLayoutKalender FKalender {nullptr, kfUnbekannt, std::make_shared<TBefehlTestKalDrucker>()};
    TOPVFelder FFelder {nullptr};
    std::shared_ptr<TPdfAuftraege> FAuftraege;
    std::unique_ptr<TPrinter> FDrucker;
    std::unique_ptr<TDlgDrucken> FDialog;
    std::unique_ptr<TDruckBefehle> FBefehle;
    std::vector<bool> FDruckLaeuft;
    int32_t FDatumBeimEnde = 0;
    int32_t FGeaendert = 0;
    QStringList FStatus;
};

// Uses EXPECT, since gtest's ASSERT macros cannot leave a function that returns a value. After a
// failed run the caller gets whatever text there is, and its own checks fail too.
QString PdfInfo(const QString &Datei)
{
    QString info;
    EXPECT_TRUE(test::RunTool(test::FindTool("pdfinfo"), {Datei}, info)) << info.toStdString();
    return info;
}

// 13 A4 landscape pages (297 x 210 mm) of vectors and text, no pictures at all.
void PruefeWandkalenderPdf(const QString &Datei)
{
    const QString info = PdfInfo(Datei);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+13\\n"))))
        << info.toStdString();
    const QRegularExpressionMatch groesse
        = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    ASSERT_TRUE(groesse.hasMatch()) << info.toStdString();
    // PDF sizes are in points, 72 to the inch: 297 mm / 25.4 * 72 is about 841.9 and 210 mm about
    // 595.3. One point of tolerance takes up the rounding.
    EXPECT_NEAR(groesse.captured(1).toDouble(), 297 / 25.4 * 72, 1.0);
    EXPECT_NEAR(groesse.captured(2).toDouble(), 210 / 25.4 * 72, 1.0);
    QString bilder;
    ASSERT_TRUE(
        test::RunTool(test::FindTool("pdfimages"), {QStringLiteral("-list"), Datei}, bilder));
    // Only the two heading lines of the listing.
    EXPECT_EQ(bilder.trimmed().split(QLatin1Char('\n')).size(), 2) << bilder.toStdString();
    // The texts keep their fonts, each embedded.
    const std::vector<test::PdfFont> schriften = test::PdfFonts(Datei);
    EXPECT_FALSE(schriften.empty());
    for (const test::PdfFont &schrift : schriften)
        EXPECT_TRUE(schrift.Embedded) << schrift.Name.toStdString();
}

// The text of each page as pdftotext reads it.
QStringList PdfSeitenTexte(const QString &Datei, int Seiten)
{
    QStringList texte;
    for (int seite = 1; seite <= Seiten; ++seite) {
        QString text;
        // The same number as first and last page limits the output to that one page, and "-" sends
        // it to standard output. Page n ends up at index n - 1.
        EXPECT_TRUE(
            test::RunTool(test::FindTool("pdftotext"),
                          {QStringLiteral("-f"), QString::number(seite), QStringLiteral("-l"),
                           QString::number(seite), Datei, QStringLiteral("-")},
                          text));
        texte.append(text);
    }
    return texte;
}

// In calendar order, as the index is used to work out the page of each month.
const QStringList BefehlMonate {
    QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("März"),
    QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
    QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
    QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};

// Each page names its month ("Mai 2027"), the title page ("Wandkalender") comes first, or last
// when reversed.
void PruefeMonatsTexte(const QStringList &Texte, bool Umgekehrt)
{
    // Fatal, because the lines below index up to 12.
    ASSERT_EQ(Texte.size(), 13);
    const QString titel = Texte[Umgekehrt ? 12 : 0];
    EXPECT_TRUE(titel.contains(QStringLiteral("Wandkalender"))) << titel.toStdString();
    for (int i = 0; i < 12; ++i) {
        // In normal order January (i = 0) is at index 1 and December at 12, behind the title at 0.
        // Reversed, December is at 0, January at 11 and the title at 12.
        const int seite = Umgekehrt ? 11 - i : 1 + i;
        EXPECT_TRUE(Texte[seite].contains(BefehlMonate[i] + QStringLiteral(" 2027")))
            << seite << ": " << Texte[seite].toStdString();
    }
}

// The print command prints the template as one job and restores the shown date; printing on the
// layout's own printer asks nothing.
TEST_F(DruckBefehleTest, PrintsTheTemplateAsOneJobAndRestoresTheView)
{
    TDruckBefehle &befehle = Befehle();
    // A month and year that differ from the template's 2027, so that a date left over from
    // printing would show.
    CurrentDate().Month = 5;
    CurrentDate().Year = 2031;
    DruckeMit();
    ASSERT_TRUE(befehle.PrintLayout());
    EXPECT_EQ(FDruckLaeuft, (std::vector<bool> {true, false}));
    EXPECT_EQ(CurrentDate().Month, 5);
    EXPECT_EQ(CurrentDate().Year, 2031);
    EXPECT_EQ(FGeaendert, 0);
    // The status text of the last month, so the run got as far as December.
    EXPECT_TRUE(FStatus.contains(QStringLiteral("Drucke \"Seite 12\"...")))
        << FStatus.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(FAuftraege->size(), 1u);
    EXPECT_TRUE((*FAuftraege)[0].Fertig);
    PruefeWandkalenderPdf((*FAuftraege)[0].Datei);
    PruefeMonatsTexte(PdfSeitenTexte((*FAuftraege)[0].Datei, 13), false);
}

// A cancelled dialog prints nothing and touches nothing.
TEST_F(DruckBefehleTest, ACancelledDialogPrintsNothing)
{
    TDruckBefehle &befehle = Befehle();
    TDlgDrucken::ShowModalHook = [](TDlgDrucken &dialog) {
        dialog.BtnAbbrechen->click();
        return dialog.result();
    };
    EXPECT_FALSE(befehle.PrintLayout());
    EXPECT_TRUE(FAuftraege->empty());
    // Not even the start of a print is reported.
    EXPECT_TRUE(FDruckLaeuft.empty());
}

// Printed on another printer, the question comes, and after "No" once more from applying the
// layout's printer; "No" again selects the layout's printer. "Yes" stores the printer.
TEST_F(DruckBefehleTest, AnotherPrinterIsAskedAboutTwiceAndStoredOnYes)
{
    TDruckBefehle &befehle = Befehle(std::make_unique<test::TDruckerAttrappe>(
        FOrdner.filePath(QStringLiteral("anders.pdf")),
        QStringList {QStringLiteral("Layoutdrucker"), QStringLiteral("Anderer")}));
    FKalender.FSelDrucker = QStringLiteral("Layoutdrucker");
    // The selected printer now differs from the layout's, which is what brings up the question.
    FDrucker->SetPrinterName(QStringLiteral("Anderer"));
    FDrucker->SetSheetSize(ssDIN_A4);
    // Single jobs on purpose: although the template has thirteen pages, the questions come once
    // for the whole print and not with each job.
    DruckeMit([](TDlgDrucken &d) { d.RBEinzeln->setChecked(true); });
    {
        // The block ends this answerer before the next one is made; two at once would both press
        // buttons in the same window.
        TImmerAntworten nein(befehle.DlgAndererDrucker, "Btn2");
        ASSERT_TRUE(befehle.PrintLayout());
        ASSERT_EQ(nein.Texte.size(), 2);
        EXPECT_EQ(nein.Texte[0].toStdString(),
                  "Es wurde ein anderer Drucker zur Ausgabe ausgewählt,\n"
                  "als beim Kalenderlayout angegeben wurde (\"Layoutdrucker\") .\n\n"
                  "Soll der aktuell ausgewählte Drucker (\"Anderer\")\n"
                  "in das Kalenderlayout eingetragen werden?");
    }
    EXPECT_EQ(befehle.DlgAndererDrucker.Title, QStringLiteral("Anderer Drucker:"));
    // After the second "No" the printer has gone back to the layout's, and the layout itself is
    // unchanged.
    EXPECT_EQ(FDrucker->PrinterName(), QStringLiteral("Layoutdrucker"));
    EXPECT_EQ(FKalender.FSelDrucker, QStringLiteral("Layoutdrucker"));
    EXPECT_EQ(FGeaendert, 0);

    // The "No" run has switched the printer back, so the difference has to be made again.
    FDrucker->SetPrinterName(QStringLiteral("Anderer"));
    FDrucker->SetSheetSize(ssDIN_A4);
    {
        TImmerAntworten ja(befehle.DlgAndererDrucker, "Btn1");
        ASSERT_TRUE(befehle.PrintLayout());
        // Only one question this time: once "Yes" has stored the printer, layout and selection
        // agree and applying the layout's printer has nothing to ask.
        EXPECT_EQ(ja.Texte.size(), 1);
    }
    EXPECT_EQ(FKalender.FSelDrucker, QStringLiteral("Anderer"));
    EXPECT_EQ(FDrucker->PrinterName(), QStringLiteral("Anderer"));
    EXPECT_EQ(FGeaendert, 1);
}

// The print button's menu offers every other printer above its fixed items; printing on one of
// them leaves the previous printer selected.
TEST_F(DruckBefehleTest, ThePrinterMenuOffersTheOtherPrinters)
{
    TDruckBefehle &befehle = Befehle(std::make_unique<test::TDruckerAttrappe>(
        FOrdner.filePath(QStringLiteral("menu.pdf")),
        QStringList {QStringLiteral("Eins"), QStringLiteral("Zwei & Drei"),
                     QStringLiteral("Vier")}));
    FDrucker->SetPrinterName(QStringLiteral("Vier"));
    FKalender.FSelDrucker = QStringLiteral("Vier");
    QMenu menu;
    QAction *trenner = menu.addSeparator();
    // The fixed items carry -1 as data and must survive each filling of the menu.
    trenner->setData(-1);
    QAction *einrichten = menu.addAction(QStringLiteral("Drucker &auswählen/einrichten..."));
    einrichten->setData(-1);
    const auto texte = [&menu] {
        QStringList liste;
        for (const QAction *action : menu.actions())
            liste.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return liste;
    };
    befehle.FillPrinterMenu(menu);
    // "Vier" is missing because it is the selected printer. The ampersand is doubled since a
    // single one in an action's text marks the shortcut letter.
    const QStringList erwartet {"Drucken auf Eins", "Drucken auf Zwei && Drei", "-",
                                "Drucker &auswählen/einrichten..."};
    EXPECT_EQ(texte(), erwartet);
    // Filling again must replace the printer entries, not add them a second time.
    befehle.FillPrinterMenu(menu);
    EXPECT_EQ(texte(), erwartet);

    DruckeMit();
    TImmerAntworten nein(befehle.DlgAndererDrucker, "Btn2");
    // Entry 1 is "Zwei & Drei", not the layout's "Vier", so the question comes and, after "No",
    // comes once more.
    menu.actions()[1]->trigger();
    EXPECT_EQ(nein.Texte.size(), 2);
    EXPECT_EQ(FDrucker->PrinterName(), QStringLiteral("Vier"));
    EXPECT_EQ(FDruckLaeuft, (std::vector<bool> {true, false}));
}

// Applying the layout's printer without asking selects it and gives it the layout's sheet and
// orientation; the setup command hands the chosen sheet to the layout and repaints.
TEST_F(DruckBefehleTest, TheLayoutsPrinterAndTheSetupCommand)
{
    TDruckBefehle &befehle = Befehle(std::make_unique<test::TDruckerAttrappe>(
        FOrdner.filePath(QStringLiteral("setup.pdf")),
        QStringList {QStringLiteral("Eins"), QStringLiteral("Zwei")}));
    std::vector<bool> unbedruckbar;
    int32_t pruefungen = 0;
    int32_t neuGemalt = 0;
    // These hooks refer to local variables, so the commands must not be used once the test body
    // has ended.
    befehle.Hooks.ShowUnbedruckbarerBereich = [&](bool sichtbar) {
        unbedruckbar.push_back(sichtbar);
    };
    befehle.Hooks.CheckAutoSelectedPrinter = [&] {
        ++pruefungen;
    };
    befehle.Hooks.Repaint = [&] {
        ++neuGemalt;
    };
    FKalender.FSelDrucker = QStringLiteral("Zwei");
    FDrucker->SetPrinterName(QStringLiteral("Eins"));
    // Sheet and orientation start out different from the layout's, so that equal values afterwards
    // prove they were handed over.
    FDrucker->SetSheetSize(ssDIN_A5);
    FDrucker->SetOrientation(poPortrait);
    befehle.CheckLayoutPrinter(false);
    EXPECT_EQ(FDrucker->PrinterName(), QStringLiteral("Zwei"));
    EXPECT_EQ(FDrucker->SheetSize(), FKalender.FAktBlattFormat);
    EXPECT_EQ(FDrucker->Orientation(), FKalender.GetPageOrientation());
    // Exactly one call, with true.
    EXPECT_EQ(unbedruckbar, std::vector<bool> {true});
    EXPECT_EQ(befehle.DruckHinweis(), QStringLiteral("Zwei"));

    TPrinter *drucker = FDrucker.get();
    // Takes the place of the setup dialog: the user picks A3 and confirms, which the return value
    // true reports.
    befehle.Hooks.PrinterSetup = [drucker] {
        drucker->SetSheetSize(ssDIN_A3);
        return true;
    };
    befehle.DruckerEinrichten();
    // Counted over both commands, as the counter is not reset between them.
    EXPECT_EQ(pruefungen, 2);
    EXPECT_EQ(FKalender.FSelBlattFormat, ssDIN_A3);
    EXPECT_EQ(FDrucker->SheetSize(), ssDIN_A3);
    EXPECT_EQ(neuGemalt, 1);
    // The new sheet reaches the layout without a call of the LayoutGeaendert hook.
    EXPECT_EQ(FGeaendert, 0);
}

// Abbrechen is the expected return value, where true means that the backs are not printed. Lage is
// a piece of the question that must appear for this Drehen.
struct RueckseitenFall
{
    bool Drehen;
    const char *Knopf;
    bool Abbrechen;
    const char *Lage;
};

// WithParamInterface adds the parameter to a fixture that is already a gtest Test; TestWithParam
// would bring in a second Test base.
class DruckeRueckseitenTest : public DruckBefehleTest,
                              public ::testing::WithParamInterface<RueckseitenFall>
{
};

// Only "Yes" goes on with the backs; the text says how to put the stack back in.
TEST_P(DruckeRueckseitenTest, AsksHowToTurnTheStack)
{
    const RueckseitenFall &fall = GetParam();
    TDruckBefehle &befehle = Befehle();
    TImmerAntworten antwort(befehle.DlgDruRueckseite, fall.Knopf);
    EXPECT_EQ(befehle.DruckeRueckseiten(fall.Drehen), fall.Abbrechen);
    ASSERT_EQ(antwort.Texte.size(), 1);
    EXPECT_TRUE(antwort.Texte[0].contains(QString::fromUtf8(fall.Lage)))
        << antwort.Texte[0].toStdString();
    // Start and end can be compared directly because the recorded text has been trimmed.
    EXPECT_TRUE(antwort.Texte[0].startsWith(
        QStringLiteral("Warten Sie bis der aktuelle Druckvorgang vollständig\n")));
    EXPECT_TRUE(
        antwort.Texte[0].endsWith(QStringLiteral("Soll der Druck nun fortgesetzt werden?")));
    EXPECT_EQ(befehle.DlgDruRueckseite.Title, QStringLiteral("Bestätigung!"));
}

// Both ways of turning are answered with "Yes" and checked against their full instructions. The
// "No" case is about the return value, so a fragment of the text is enough.
INSTANTIATE_TEST_SUITE_P(
    Answers,
    DruckeRueckseitenTest,
    ::testing::Values(RueckseitenFall {true, "Btn1", false,
                                       "Die Blätter müssen um 180° gedreht werden,\n"
                                       "also der Druck der Rückseite steht in Bezug\n"
                                       "zur Vorderseite \"auf dem Kopf\"."},
                      RueckseitenFall {false, "Btn1", false,
                                       "Die Blätter müssen so eingelegt werden,\n"
                                       "dass der Druck auf der Rückseite die gleiche\n"
                                       "Ausrichtung wie auf der Vorderseite hat."},
                      RueckseitenFall {false, "Btn2", true, "Ausrichtung wie auf der"}));

// A frame reports its symbol font whatever its kind, so that the font goes with the layout.
TEST_F(DruckBefehleTest, AFrameFieldsSymbolFontCountsAsUsed)
{
    // The zodiac symbols take a font of their own here, so that only the frame names Wingdings.
    const QString zodiac = SZSchriftart();
    // SZSchriftart() is a reference to a shared setting; the old value goes back at the end of the
    // test.
    SZSchriftart() = QStringLiteral("DejaVu Sans");
    const auto verwendet = [this] {
        // GetUsedFonts() collects the fonts of the fields as they are now, and UsedFonts() returns
        // the result, so it has to run again after a field is added.
        FFelder.GetUsedFonts();
        return UsedFonts();
    };
    EXPECT_FALSE(verwendet().contains(QStringLiteral("Wingdings")));
    auto rahmen = std::make_unique<TFeldRahmen>(nullptr, nullptr, 0, 0);
    rahmen->SetRahmenType(rtMuster);
    FFelder.Add(std::move(rahmen));
    EXPECT_TRUE(verwendet().contains(QStringLiteral("Wingdings")));
    SZSchriftart() = zodiac;
}

// The fonts of the fields go into the layout's export folder, as the files fontconfig names.
TEST_F(DruckBefehleTest, ExportsTheFieldsFontFilesIntoTheLayoutsFolder)
{
    TDruckBefehle &befehle = Befehle();
    // Collected here first to make sure the template uses fonts at all; with none, the export
    // checks would say nothing.
    FFelder.GetUsedFonts();
    ASSERT_FALSE(UsedFonts().isEmpty());
    // Our own font file stands in for every face.
    const QString quelle = FOrdner.filePath(QStringLiteral("Eigenschrift.ttf"));
    {
        QFile datei(quelle);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        // Not a real font: the export only has to copy the bytes, which are compared at the end.
        datei.write("schrift");
    }
    QStringList gefragt;
    // The lookup is shared by the whole process and this one refers to local variables, so it must
    // be taken out again right after the export.
    SetFontFileLookup([&](const QString &face) {
        gefragt.append(face);
        return quelle;
    });
    const QString ordner = ExportOrdner(QStringLiteral("Mein Kalender"));
    // The folder lies below the program's root path and not in the temporary folder, so leftovers
    // of an earlier run would spoil the file list. For the same reason the test removes it at the
    // end.
    QDir(ordner).removeRecursively();
    const TSchriftenExport kopiert = befehle.SchriftenExportieren();
    SetFontFileLookup({});
    // Every face of the fields is the one file here: copied once, and only it.
    EXPECT_EQ(kopiert.Dateien, 1);
    EXPECT_TRUE(kopiert.Fehlend.isEmpty());
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files),
              QStringList {QStringLiteral("Eigenschrift.ttf")});
    EXPECT_FALSE(gefragt.isEmpty());
    QFile kopie(ordner + QStringLiteral("Eigenschrift.ttf"));
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopie.readAll(), QByteArray("schrift"));
    EXPECT_EQ(FStatus, QStringList {QStringLiteral("Verwendete Schriften werden exportiert ...")});
    QDir(ordner).removeRecursively();
}

// ---- Through a print system of our own -------------------------------------------------------

const char *const BefehlQueue = "OpvKalender";

// Prints the template through the private daemon's queue in a child that sees only that daemon.
class DruckBefehleCups : public ::testing::Test
{
protected:
    // The results come back through parameters because the ASSERT macros need a void function. A
    // fatal failure leaves only this function, so callers check HasFatalFailure() before they use
    // Pdf or PageLog.
    void Drucke(const char *Fall, QString &Pdf, QString &PageLog)
    {
        QString fehler;
        ASSERT_TRUE(FCups.Start(fehler)) << fehler.toStdString();
        const QString queue = QString::fromLatin1(BefehlQueue);
        ASSERT_TRUE(FCups.AddQueue(queue, true, fehler)) << fehler.toStdString();
        QString ausgabe;
        // Fall completes the name of the child test, so it must match the part after DISABLED_.
        // CUPS_SERVER points the child at the private daemon's socket.
        ASSERT_TRUE(test::RunTestInChild(QStringLiteral("DruckBefehleCupsChild.DISABLED_")
                                             + QString::fromLatin1(Fall),
                                         {{QStringLiteral("CUPS_SERVER"), FCups.Socket}}, ausgabe))
            << ausgabe.toStdString();
        // The job may still be in the queue when the child has ended, so the output is awaited
        // before its path is asked for.
        ASSERT_TRUE(FCups.WaitForOutput(queue, fehler)) << fehler.toStdString();
        Pdf = FCups.OutputPdf(queue);
        // The log is optional here: if it cannot be opened, PageLog stays as it was, and only the
        // test of the job names depends on it.
        QFile log(QFileInfo(Pdf).path() + QStringLiteral("/log/page_log"));
        if (log.open(QIODevice::ReadOnly))
            PageLog = QString::fromUtf8(log.readAll());
    }
    test::PrivateCups FCups;
};

// Kind is the child test to run, without its DISABLED_ prefix; Umgekehrt tells which page order to
// expect.
struct CupsFall
{
    const char *Kind;
    bool Umgekehrt;
};

class DruckBefehleCupsEinAuftrag : public DruckBefehleCups,
                                   public ::testing::WithParamInterface<CupsFall>
{
};

// One job of 13 A4 landscape pages: the title and the months of 2027, or all backwards.
TEST_P(DruckBefehleCupsEinAuftrag, TheTemplateIsOneJobOfThirteenA4LandscapePages)
{
    QString pdf;
    QString log;
    Drucke(GetParam().Kind, pdf, log);
    if (HasFatalFailure())
        return;
    PruefeWandkalenderPdf(pdf);
    PruefeMonatsTexte(PdfSeitenTexte(pdf, 13), GetParam().Umgekehrt);
}

INSTANTIATE_TEST_SUITE_P(Orders,
                         DruckBefehleCupsEinAuftrag,
                         ::testing::Values(CupsFall {"EinAuftrag", false},
                                           CupsFall {"Umgekehrt", true}));

// Here every page is a job of its own, and the page log must show the jobs in the order of the
// pages.
TEST_F(DruckBefehleCups, SingleJobsAreNamedAfterTheirPages)
{
    QString pdf;
    QString log;
    Drucke("Einzeln", pdf, log);
    if (HasFatalFailure())
        return;
    // The page log names each job: the title page, then the months by their numbers.
    QStringList namen {QStringLiteral("Titelseite")};
    for (int i = 1; i <= 12; ++i)
        namen.append(QStringLiteral("Seite %1").arg(i));
    int ab = 0;
    for (const QString &name : namen) {
        // The blanks on both sides keep "Seite 1" from matching "Seite 10". Each search begins at
        // the last hit, so the names must follow each other in the log; a missing name leaves ab
        // where it was and the rest is still checked.
        const int stelle = log.indexOf(QStringLiteral(" ") + name + QStringLiteral(" "), ab);
        EXPECT_GE(stelle, 0) << name.toStdString() << "\n" << log.toStdString();
        if (stelle >= 0)
            ab = stelle;
    }
}

// The child's half: the shared printer is the daemon's only queue.
class DruckBefehleCupsChild : public DruckBefehleTest
{
protected:
    void DruckeVorlage(std::function<void(TDlgDrucken &)> Setze)
    {
        // Without the variable the shared printer could be a real queue of the machine, so a child
        // test started by hand stops here. The check of the queue name below guards the same way.
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("CUPS_SERVER"));
        TPrinter &drucker = SharedPrinter();
        ASSERT_EQ(drucker.PrinterName(), QString::fromLatin1(BefehlQueue));
        drucker.SetScaling(cscMM10);
        drucker.SetSheetSize(ssDIN_A4);
        // With the daemon's queue entered as the layout's printer, no question about another
        // printer holds up the child.
        FKalender.FSelDrucker = drucker.PrinterName();
        // Commands of its own over the shared printer and dialog; Befehle() would build a printer
        // with a PDF backend and bypass CUPS.
        TDruckBefehle befehle(FKalender, FFelder, drucker, DlgDrucken());
        TDruckBefehleHooksFuer(befehle);
        DruckeMit(std::move(Setze));
        EXPECT_TRUE(befehle.PrintLayout());
        EXPECT_EQ(FDruckLaeuft, (std::vector<bool> {true, false}));
        // The dialog is freed before the printer, the same order as in TearDown.
        FreeDlgDrucken();
        FreeSharedPrinter();
    }
};

// The prefix keeps this out of normal runs; Drucke() asks for it by its full name. With nothing
// set, the dialog prints with its own defaults, expected to be one job in normal order.
TEST_F(DruckBefehleCupsChild, DISABLED_EinAuftrag)
{
    DruckeVorlage({});
}

// The counterpart of the "Umgekehrt" case, where the title page has to come last.
TEST_F(DruckBefehleCupsChild, DISABLED_Umgekehrt)
{
    DruckeVorlage([](TDlgDrucken &d) { d.RBUmgekehrt->setChecked(true); });
}

// Gives the thirteen separately named jobs that the page log test looks for.
TEST_F(DruckBefehleCupsChild, DISABLED_Einzeln)
{
    DruckeVorlage([](TDlgDrucken &d) { d.RBEinzeln->setChecked(true); });
}

} // namespace
} // namespace opv
