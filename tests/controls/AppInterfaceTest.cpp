#include "controls/AppInterface.h"
#include "base/Exceptions.h"
#include "base/SortList.h"
#include "controls/ExtDlgAnswers.h"
#include "controls/MyComboBox.h"
#include "graphics/OrvPrinters.h"
#include "support/PrivateCups.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <gtest/gtest.h>

using namespace opv;

namespace {

using test::Answer;
using test::ClickButton;

// --- font style boxes ---

TEST(FillFontStyles, AFamilyWithAllFacesOffersFourStyles)
{
    TStrings styles;
    styles.Add(QStringLiteral("alt"));
    FillFontStyles(QStringLiteral("Liberation Sans"), styles);
    ASSERT_EQ(styles.Count(), 4);
    const char *const names[] = {"Standard", "Fett", "Kursiv", "Fett Kursiv"};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(styles.Strings(i), QString::fromLatin1(names[i]));
        EXPECT_EQ(reinterpret_cast<quintptr>(styles.Objects(i)), quintptr(i));
    }
}

TEST(FillFontStyles, AnUnknownFamilyOffersStandardAlone)
{
    TMyComboBox combo;
    combo.Items().Add(QStringLiteral("alt"));
    FillFontStyles(QStringLiteral("Gibt es nicht"), combo.Items());
    ASSERT_EQ(combo.Items().Count(), 1);
    EXPECT_EQ(combo.Items().Get(0), QStringLiteral("Standard"));
    EXPECT_EQ(combo.Items().GetObject(0), nullptr);
}

struct StyleSelectCase
{
    std::vector<int> entries; // the style values of the box's entries, in order
    int32_t wanted;
    int32_t index; // the entry selected
    int32_t result; // the style returned and read back
};

class SetFontStyleTest : public ::testing::TestWithParam<StyleSelectCase>
{
};

TEST_P(SetFontStyleTest, SelectsTheStyleOrItsNearestEntry)
{
    const StyleSelectCase &c = GetParam();
    // Both box kinds must choose alike.
    TMyComboBox plain;
    TDataComboBox data;
    for (const int style : c.entries) {
        plain.Items().AddObject(QString::number(style), reinterpret_cast<void *>(quintptr(style)));
        data.Items().AddObject(QString::number(style), reinterpret_cast<void *>(quintptr(style)));
    }
    EXPECT_EQ(SetComboBoxFontStyle(plain, c.wanted), c.result);
    EXPECT_EQ(plain.currentIndex(), c.index);
    EXPECT_EQ(GetComboBoxFontStyle(plain), c.result);
    EXPECT_EQ(SetComboFontStyle(data, c.wanted), c.result);
    EXPECT_EQ(data.currentIndex(), c.index);
    EXPECT_EQ(GetComboFontStyle(data), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Styles,
    SetFontStyleTest,
    ::testing::Values(StyleSelectCase {{0, 1, 2, 3}, 0, 0, 0},
                      StyleSelectCase {{0, 1, 2, 3}, 1, 1, 1},
                      StyleSelectCase {{0, 1, 2, 3}, 2, 2, 2},
                      StyleSelectCase {{0, 1, 2, 3}, 3, 3, 3},
                      // Underline and strike-out bits play no part.
                      StyleSelectCase {{0, 1, 2, 3}, 3 | 4 | 8, 3, 3},
                      // Without the italic entries the bold bit decides.
                      StyleSelectCase {{0, 1}, 3, 1, 1},
                      StyleSelectCase {{0, 1}, 2, 0, 0},
                      // Neither the bold bit nor the full style: the first entry.
                      StyleSelectCase {{1, 2}, 0, 0, 1},
                      StyleSelectCase {{0}, 3, 0, 0},
                      // The full style at index 0 does not replace the bold bit's entry.
                      StyleSelectCase {{2, 0}, 2, 1, 0},
                      StyleSelectCase {{}, 3, -1, 0}));

// --- the exception handler's messages ---

struct ShownError
{
    QString title;
    QString text;
};

// Hands the error to the application's handler and returns what the message box showed.
ShownError HandOver(TExtDialog &dialog, std::exception_ptr error)
{
    ShownError shown;
    Answer(dialog, [&shown](TExtDlgWindow &window) {
        shown.title = window.windowTitle();
        shown.text = window.ShownText;
        ClickButton(window, "Btn1");
    });
    TOrvApplication::HandleException(error);
    return shown;
}

class ProgramEndWatch
{
public:
    ProgramEndWatch()
    {
        FSaved = TOrvApplication::EndProgram;
        TOrvApplication::EndProgram = [this] {
            ++Ends;
        };
    }
    ~ProgramEndWatch() { TOrvApplication::EndProgram = FSaved; }
    int Ends = 0;

private:
    std::function<void()> FSaved;
};

TEST(OrvApplication, OutOfSystemResourcesAdvisesClosingOtherPrograms)
{
    ProgramEndWatch watch;
    const ShownError shown
        = HandOver(DlgProgramError(),
                   std::make_exception_ptr(EOutOfResources(QStringLiteral("Zu viele Fenster"))));
    EXPECT_EQ(shown.title, QStringLiteral("Schwerer Programm-Fehler"));
    EXPECT_TRUE(shown.text.contains(QStringLiteral(
        "Zu viele Fenster\nGrund: Die in Windows verfügbaren Ressourcen sind erschöpft.")))
        << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QStringLiteral(
        "Beenden Sie ggf. andere Programme,\ndamit verwendete Ressourcen wieder freigegeben "
        "werden!")))
        << shown.text.toStdString();
    EXPECT_EQ(watch.Ends, 0);
}

// The two messages of the handler word by word: a printer error names the printer, any other
// error says where it arose.
TEST(OrvApplication, PrinterAndProgramErrorsReadAsTheProgramWordsThem)
{
    QString printerName;
    try {
        printerName = SharedPrinter().PrinterName();
    } catch (...) {
    }
    struct Case
    {
        TExtDialog *dialog;
        std::exception_ptr error;
        QString title;
        QString text;
    };
    const Case cases[] = {
        {&DlgPrinterError(), std::make_exception_ptr(EPrinter(QStringLiteral("Papierstau"))),
         QStringLiteral("Fehler bei Zugriff auf Drucker!"),
         QStringLiteral("Beim Zugriff auf den Drucker \"") + printerName
             + QStringLiteral("\"\ntrat folgender Fehler auf:\nPapierstau\n")},
        {&DlgProgramError(), std::make_exception_ptr(Exception(QStringLiteral("Liste leer"))),
         QStringLiteral("Schwerer Programm-Fehler"),
         QStringLiteral("Im Programm trat folgender Fehler auf:\nListe leer\n\n"
                        "Es wird empfohlen, das Programm zu beenden!\n")},
    };
    for (const Case &c : cases) {
        ProgramEndWatch watch;
        const ShownError shown = HandOver(*c.dialog, c.error);
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.text, c.text) << shown.text.toStdString();
        EXPECT_EQ(watch.Ends, 0);
    }
}

struct SystemErrorCase
{
    int code;
    bool exhausted; // the system has run out of something
};

class SystemErrorTest : public ::testing::TestWithParam<SystemErrorCase>
{
};

TEST_P(SystemErrorTest, ShowsTheMessageAndEndsTheProgram)
{
    const SystemErrorCase &c = GetParam();
    ProgramEndWatch watch;
    const std::system_error error(c.code, std::system_category(), "Aufruf");
    const ShownError shown = HandOver(DlgProgramError(), std::make_exception_ptr(error));
    EXPECT_EQ(shown.title, QStringLiteral("Schwerer Programm-Fehler"));
    EXPECT_TRUE(shown.text.contains(QString::fromLocal8Bit(error.what())))
        << shown.text.toStdString();
    EXPECT_TRUE(
        shown.text.trimmed().endsWith(QStringLiteral("Das Programm wird automatisch beendet!")))
        << shown.text.toStdString();
    EXPECT_EQ(shown.text.contains(QStringLiteral(
                  "\nDie System-Ressourcen sind erschöpft!\nVermutlich sind zu viele Programme "
                  "aktiv.\n\nDas Programm wird automatisch beendet!")),
              c.exhausted)
        << shown.text.toStdString();
    EXPECT_EQ(watch.Ends, 1);
}

INSTANTIATE_TEST_SUITE_P(Codes,
                         SystemErrorTest,
                         ::testing::Values(SystemErrorCase {EMFILE, true},
                                           SystemErrorCase {ENFILE, true},
                                           SystemErrorCase {EAGAIN, true},
                                           SystemErrorCase {ENOMEM, true},
                                           SystemErrorCase {ENOSPC, true},
                                           SystemErrorCase {EACCES, false},
                                           SystemErrorCase {ENOENT, false}));

// --- an unusable current printer ---

// The queue that is current when it disappears from the print system.
const char *const VanishedQueue = "Alt-Drucker";

TEST(CheckAutoSelectedPrinter, TakesTheFirstUsablePrinterThatIsNoFax)
{
    test::PrivateCups cups;
    QString error;
    ASSERT_TRUE(cups.Start(error)) << error.toStdString();
    for (const char *queue : {VanishedQueue, "Fax-Buero", "PDF"})
        ASSERT_TRUE(cups.AddQueue(QString::fromLatin1(queue), false, error)) << error.toStdString();
    QString output;
    EXPECT_TRUE(test::RunTestInChild(
        QStringLiteral("CheckAutoSelectedPrinterChild.DISABLED_ChoosesAgainstThePrivateDaemon"),
        {{QStringLiteral("CUPS_SERVER"), cups.Socket}}, output))
        << output.toStdString();
}

// Makes the vanished queue current again: it is in the printer list but no longer usable.
void SelectVanishedQueue()
{
    TPrinter &printer = SharedPrinter();
    const int32_t index = printer.Printers().IndexOf(QString::fromLatin1(VanishedQueue));
    ASSERT_GE(index, 0);
    try {
        printer.SetPrinterIndex(index);
    } catch (const EPrinter &) {
        // Reading the vanished queue's papers may fail; it stays current without settings.
    }
    ASSERT_EQ(printer.PrinterName(), QString::fromLatin1(VanishedQueue));
    ASSERT_EQ(printer.DevMode(), nullptr);
}

QString ShownByCheck(bool mayChoose)
{
    TExtDialog dialog;
    dialog.Info = {QStringLiteral("Der Drucker \"%s\" ist nicht verfügbar."), QStringLiteral("%s")};
    QString shown = QStringLiteral("<nichts gezeigt>");
    Answer(dialog, [&shown](TExtDlgWindow &window) {
        shown = window.ShownText;
        ClickButton(window, "Btn1");
    });
    CheckAutoSelectedPrinter(dialog, mayChoose);
    return shown;
}

// The choosing half of the test above; runs only in the child that test starts.
TEST(CheckAutoSelectedPrinterChild, DISABLED_ChoosesAgainstThePrivateDaemon)
{
    const QString socket = qEnvironmentVariable("CUPS_SERVER");
    ASSERT_FALSE(socket.isEmpty());
    TPrinter &printer = SharedPrinter();
    ASSERT_EQ(printer.Printers().Count(), 3);
    // A usable current printer: nothing is shown.
    printer.SetPrinterName(QStringLiteral("Fax-Buero"));
    ASSERT_NE(printer.DevMode(), nullptr);
    EXPECT_EQ(ShownByCheck(true), QStringLiteral("<nichts gezeigt>"));

    QString output;
    ASSERT_TRUE(test::RunTool(
        test::FindTool("lpadmin"),
        {QStringLiteral("-h"), socket, QStringLiteral("-x"), QString::fromLatin1(VanishedQueue)},
        output))
        << output.toStdString();

    SelectVanishedQueue();
    QString shown = ShownByCheck(false);
    EXPECT_TRUE(shown.contains(QStringLiteral("Der Drucker \"Alt-Drucker\" ist nicht verfügbar.")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral(
        "Es wird empfohlen einen anderen, verfügbaren Drucker auszuwählen!\n(Einige Funktionen "
        "des Programms könnten sonst fehlerhaft\noder überhaupt nicht funktionieren!)")))
        << shown.toStdString();
    EXPECT_EQ(printer.PrinterName(), QString::fromLatin1(VanishedQueue));

    shown = ShownByCheck(true);
    EXPECT_TRUE(
        shown.contains(QStringLiteral("Es wurde automatisch der Drucker \"PDF\" ausgewählt.")))
        << shown.toStdString();
    EXPECT_EQ(printer.PrinterName(), QStringLiteral("PDF"));
    EXPECT_NE(printer.DevMode(), nullptr);

    // Without a usable printer that is no fax, the setup cannot be shown.
    ASSERT_TRUE(test::RunTool(
        test::FindTool("lpadmin"),
        {QStringLiteral("-h"), socket, QStringLiteral("-x"), QStringLiteral("PDF")}, output))
        << output.toStdString();
    SelectVanishedQueue();
    shown = ShownByCheck(true);
    EXPECT_TRUE(shown.contains(QStringLiteral(
        "Aus diesem Grund kann das Dialog-Fenster \"Drucker einrichten\" nicht angezeigt werden!")))
        << shown.toStdString();
    // The current printer stays the one the user had, not the last one tried.
    EXPECT_EQ(printer.PrinterName(), QString::fromLatin1(VanishedQueue));
}

// --- errors reaching the running program's event loop ---

// The program's own application object in the child process of the test below.
const bool ProgramApplicationRegistered = test::RegisterProgramApplication(
    [](int &argc, char **argv) -> QApplication * { return new TOrvApplication(argc, argv); });

TEST(OrvApplication, AnErrorEscapingAnEventHandlerIsShownAndTheProgramGoesOn)
{
    ASSERT_TRUE(ProgramApplicationRegistered);
    QString output;
    EXPECT_TRUE(test::RunTestInChild(
        QStringLiteral("OrvApplicationChild.DISABLED_ShowsErrorsOfEventHandlers"),
        {{QString::fromLatin1(test::ProgramApplicationVariable), QStringLiteral("1")}}, output))
        << output.toStdString();
}

// A control whose click handler fails.
class FailingControl : public QWidget
{
protected:
    void mousePressEvent(QMouseEvent *) override
    {
        throw Exception(QStringLiteral("Klick fehlgeschlagen"));
    }
};

// The half of the test above that runs under the program's application object.
TEST(OrvApplicationChild, DISABLED_ShowsErrorsOfEventHandlers)
{
    ASSERT_NE(dynamic_cast<TOrvApplication *>(qApp), nullptr);
    ProgramEndWatch watch;
    QStringList shown;
    auto answer = [&shown] {
        Answer(DlgProgramError(), [&shown](TExtDlgWindow &window) {
            shown.append(window.windowTitle() + QLatin1Char('|') + window.ShownText);
            ClickButton(window, "Btn1");
        });
    };

    FailingControl control;
    control.resize(50, 20);
    control.show();
    answer();
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.at(0).startsWith(QStringLiteral("Schwerer Programm-Fehler|")))
        << shown.at(0).toStdString();
    EXPECT_TRUE(shown.at(0).contains(QStringLiteral("Klick fehlgeschlagen")));
    EXPECT_TRUE(
        shown.at(0).contains(QStringLiteral("Es wird empfohlen, das Programm zu beenden!")));

    // A failing queued call and timer: each shows its message, and the calls after them run.
    QTimer::singleShot(0, qApp, [&answer] {
        answer();
        throw std::runtime_error("Zeitgeber fehlgeschlagen");
    });
    bool wentOn = false;
    QEventLoop loop;
    QTimer::singleShot(50, qApp, [&] {
        wentOn = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(wentOn);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(1).contains(QStringLiteral("Zeitgeber fehlgeschlagen")));
    EXPECT_EQ(watch.Ends, 0);
}

// Qt's own dialogs and standard buttons read German once the program's application exists
// ("Look in", "Print" and "Cancel" read English before).
TEST(OrvApplication, QtsOwnDialogsSpeakGerman)
{
    const QString katalog
        = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    if (!QFile::exists(katalog))
        GTEST_SKIP() << "Qt's German catalogue is not installed: " << katalog.toStdString()
                     << " (Debian package qt6-translations-l10n)";
    QString output;
    EXPECT_TRUE(test::RunTestInChild(
        QStringLiteral("OrvApplicationChild.DISABLED_GivesQtTheGermanCatalogue"),
        {{QString::fromLatin1(test::ProgramApplicationVariable), QStringLiteral("1")}}, output))
        << output.toStdString();
}

// The half of the test above that runs under the program's application object.
TEST(OrvApplicationChild, DISABLED_GivesQtTheGermanCatalogue)
{
    ASSERT_NE(dynamic_cast<TOrvApplication *>(qApp), nullptr);
    struct TText
    {
        const char *Kontext;
        const char *Englisch;
        const char *Deutsch;
    };
    const TText texte[] = {
        {"QPlatformTheme", "Cancel", "Abbrechen"},
        {"QPlatformTheme", "Open", "Öffnen"},
        {"QFileDialog", "Look in:", "Suchen in:"},
        {"QPrintDialog", "Print", "Drucken"},
    };
    for (const TText &text : texte)
        EXPECT_EQ(QCoreApplication::translate(text.Kontext, text.Englisch),
                  QString::fromUtf8(text.Deutsch))
            << text.Kontext << " " << text.Englisch;

    // The widgets themselves, as the user meets them.
    QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
              QStringLiteral("Abbrechen"));
    QFileDialog dateien;
    dateien.setOption(QFileDialog::DontUseNativeDialog);
    const auto *suchenIn = dateien.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    ASSERT_NE(suchenIn, nullptr);
    EXPECT_EQ(suchenIn->text(), QStringLiteral("Suchen in:"));
}

} // namespace
