/*
 * Tests the update check, its rules and its dialogs against a local HTTPS server whose answers
 * each test sets. The fixture points the global online and update settings at that server and a
 * temporary folder, and puts the old ones back afterwards. CheckNewVersion is called directly and
 * judged by its result, the requests the server logged and the recorded LastSearch. The dialogs
 * block in Execute, so a timer from UpdWennModal has to be started first; it operates the window
 * from inside the dialog's event loop.
 */
#include "output/ProgUpdate.h"
#include "base/Clock.h"
#include "base/OnlineSettings.h"
#include "base/ProgIdentity.h"
#include "editing/BefehlsEinstiege.h"
#include "output/HTTPClientStuff.h"
#include "output/ProgUpdateDlg.h"
#include "support/MeldungsWaechter.h"
#include "support/TestEnvironment.h"
#include "support/TestHttpServer.h"
#include "support/VollerOrdner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::TestHttpRequest;
using test::TestHttpResponse;
using test::TestHttpServer;
using test::TestTls;

// Runs the step on the modal window of that name once it shows (and has the property set, when
// one is named), while the timer lives.
std::unique_ptr<QTimer> UpdWennModal(const QString &Name,
                                     std::function<void(QWidget &)> Schritt,
                                     const char *Bereit = nullptr)
{
    // The caller has to keep the returned pointer until Execute is over; dropping it deletes the
    // timer and the dialog would wait for ever.
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(5);
    QTimer *t = timer.get();
    // Name and Schritt are copied because the timer outlives this call. Bereit is kept only as a
    // pointer, so it has to be a string literal or live as long as the timer.
    QObject::connect(t, &QTimer::timeout, [t, Name, Schritt, Bereit] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == Name && modal->isVisible()
            && (!Bereit || modal->property(Bereit).toBool())) {
            // Stopped before the step, since a click may run an event loop of its own in which the
            // timer would fire again and repeat the step.
            t->stop();
            Schritt(*modal);
        }
    });
    timer->start();
    return timer;
}

// An update folder on the tests' own HTTPS server.
class ProgUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fatal, because the address built below is useless without a listening server.
        ASSERT_TRUE(Server.Listening());
        THTTPClient::AddTrustedCA(TestHttpServer::CaCertificate());
        FOld = OnlineSettings();
        TOnlineSettings settings = FOld;
        settings.UpdateUrl = Server.Url(QStringLiteral("update/"));
        // Keeps the test with the silent server short, as it has to wait for this timeout.
        settings.TimeoutSekunden = 2;
        SetOnlineSettings(settings);
        FOldUpdate = UpdateSettings();
        // The order is download folder, interval, last search; 0 means that no search has been
        // made. The folder dl is not created here, so saving a setup has to create it.
        UpdateSettings() = TUpdateSettings {Folder.path() + QStringLiteral("/dl/"), 2, 0};
    }
    void TearDown() override
    {
        SetOnlineSettings(FOld);
        UpdateSettings() = FOldUpdate;
    }
    void Version(const QByteArray &text)
    {
        Server.SetFile(QStringLiteral("/update/OPV.txt"), text);
    }

    TestHttpServer Server {TestTls::Trusted};
    QTemporaryDir Folder;

private:
    TOnlineSettings FOld;
    TUpdateSettings FOldUpdate;
};

TEST(ProgUpdateRulesTest, CheckDueByInterval)
{
    // A Wednesday. Two days earlier is Monday of the same week, so the weekly interval 3 is not
    // due; seven days earlier is week 4, so it is. Interval 2 is due once a day, 0 and 1 even on
    // the day of the last search, and 4 not even when there was none.
    const QDate today(2027, 2, 3); // week 5
    const struct
    {
        int intervall;
        QDate last;
        bool due;
    } cases[] = {
        {0, today, true},
        {1, today, true},
        {2, today, false},
        {2, today.addDays(-1), true},
        {2, QDate(), true},
        {3, today.addDays(-2), false},
        {3, today.addDays(-7), true},
        {3, QDate(2026, 1, 29), false}, // week 5 of the year before
        {4, QDate(), false},
    };
    for (const auto &c : cases) {
        // An invalid date becomes 0, the value for no search so far.
        const TUpdateSettings s {QString(), c.intervall,
                                 c.last.isValid() ? DateToDateTime(c.last) : 0};
        EXPECT_EQ(UpdateCheckDue(s, today), c.due)
            << c.intervall << " " << c.last.toString().toStdString();
    }
}

TEST(ProgUpdateRulesTest, VersionsAreParsedOnceWithTheirLineEnd)
{
    // The part after the dot is a number of its own, not a decimal fraction: 5.1 is minor 1, and
    // 5.08 is minor 8. A line end is accepted, other text before or after the numbers is not. This
    // matters because the version becomes part of file names such as OrvPlenvo_5.09_Setup.exe.
    const struct
    {
        const char *text;
        bool ok;
        int major;
        int minor;
    } cases[] = {
        {"5.08\r\n", true, 5, 8}, {"10.02", true, 10, 2},   {"6.00\n", true, 6, 0},
        {"5.1", true, 5, 1},      {"5", false, 0, 0},       {"5.x", false, 0, 0},
        {"", false, 0, 0},        {"../5.09", false, 0, 0}, {"5.09 rm", false, 0, 0},
    };
    for (const auto &c : cases) {
        int major = 0;
        int minor = 0;
        EXPECT_EQ(ParseVersion(QString::fromLatin1(c.text), major, minor), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(major, c.major) << c.text;
            EXPECT_EQ(minor, c.minor) << c.text;
        }
    }
    // The minor number is filled up to two digits, so 5 and 8 give back the 5.08 that was parsed
    // above.
    EXPECT_EQ(VersionText(5, 8), QStringLiteral("5.08"));
    EXPECT_EQ(VersionText(10, 12), QStringLiteral("10.12"));
}

TEST(ProgUpdateRulesTest, NotesNewestFirstAndAtMostTwenty)
{
    using V = QList<QPair<int, int>>;
    // The list runs from the offered version down to the one above the installed: 5.09 and 5.08,
    // without 5.07. Across a major step it ends at minor 0, so 6.01 over 5.07 gives 6.01 and 6.00
    // but no 5.x.
    EXPECT_EQ(NotesVersions(5, 9, 5, 7), (V {{5, 9}, {5, 8}}));
    EXPECT_EQ(NotesVersions(6, 1, 5, 7), (V {{6, 1}, {6, 0}}));
    // Counting down from 99.99 to 99.00 alone would give 100 entries; the cut drops the oldest and
    // keeps 99.99 at the front.
    const V many = NotesVersions(99, 99, 5, 7);
    EXPECT_EQ(many.size(), MaxNotesFiles);
    EXPECT_EQ(many.first(), (QPair<int, int> {99, 99}));
}

TEST_F(ProgUpdateTest, NewerVersionsAreRecognisedAndTheSearchRecorded)
{
    // Major decides before minor, and both compare as numbers: 6.00 beats 5.07 although 0 is less
    // than 7, and 10.02 beats it although its text sorts lower.
    const struct
    {
        const char *version;
        bool newer;
    } cases[] = {{"5.07\r\n", false}, {"5.10\r\n", true},  {"6.00\r\n", true},
                 {"5.06\r\n", false}, {"10.02\r\n", true}, {"neu\r\n", false}};
    for (const auto &c : cases) {
        Version(c.version);
        // Reset in each round, so that the date found afterwards was written by this very check.
        // Even the unusable answer "neu" counts as a search made, because the server did reply.
        UpdateSettings().LastSearch = 0;
        QString text;
        EXPECT_EQ(CheckNewVersion(5, 7, text), c.newer) << c.version;
        EXPECT_EQ(text, QString::fromLatin1(c.version).trimmed());
        EXPECT_EQ(UpdateSettings().LastSearch, DateToDateTime(TClock::Today())) << c.version;
    }
}

TEST_F(ProgUpdateTest, RedirectsCountAsAttemptsAndStayWithinTheServer)
{
    TestHttpResponse moved;
    moved.Status = 302;
    moved.Location = "/update/neu/OPV.txt";
    Server.SetResponse(QStringLiteral("/update/OPV.txt"), moved);
    Server.SetFile(QStringLiteral("/update/neu/OPV.txt"), "5.08\r\n");
    QString text;
    EXPECT_TRUE(CheckNewVersion(5, 7, text));
    // One request for the old address and one for the new.
    EXPECT_EQ(Server.Requests().size(), 2);

    // A redirect to itself ends after the ten attempts.
    Server.ClearLog();
    moved.Location = "/update/OPV.txt";
    Server.SetResponse(QStringLiteral("/update/OPV.txt"), moved);
    UpdateSettings().LastSearch = 0;
    EXPECT_FALSE(CheckNewVersion(5, 7, text));
    EXPECT_EQ(Server.Requests().size(), UpdateAttempts);
    // A check that got no answer is not recorded as a search.
    EXPECT_EQ(UpdateSettings().LastSearch, 0);

    // Another host, plain HTTP, an expired or untrusted certificate: never asked.
    TestHttpServer plain;
    TestHttpServer expired(TestTls::Expired);
    TestHttpServer untrusted(TestTls::Untrusted);
    // Its certificate is accepted, so a refusal can only be due to its address differing from that
    // of the update server.
    TestHttpServer other(TestTls::Trusted);
    for (TestHttpServer *away : {&plain, &other}) {
        // 9.00 would be newer than 5.07, so following the redirect would show in the result as
        // well as in the log.
        away->SetFile(QStringLiteral("/OPV.txt"), "9.00\r\n");
        moved.Location = away->Url(QStringLiteral("OPV.txt")).toLatin1();
        Server.SetResponse(QStringLiteral("/update/OPV.txt"), moved);
        EXPECT_FALSE(CheckNewVersion(5, 7, text));
        EXPECT_TRUE(away->Requests().isEmpty());
    }
    for (TestHttpServer *bad : {&plain, &expired, &untrusted}) {
        bad->SetFile(QStringLiteral("/update/OPV.txt"), "9.00\r\n");
        TOnlineSettings settings = OnlineSettings();
        settings.UpdateUrl = bad->Url(QStringLiteral("update/"));
        SetOnlineSettings(settings);
        EXPECT_FALSE(CheckNewVersion(5, 7, text)) << bad->BaseUrl().toStdString();
        // With a bad certificate the connection ends in the TLS handshake, before a request is
        // sent; with plain HTTP none may be attempted at all.
        EXPECT_TRUE(bad->Requests().isEmpty()) << bad->BaseUrl().toStdString();
    }
}

TEST_F(ProgUpdateTest, ASilentOrOversizedServerEndsTheCheckAtOnce)
{
    TestHttpResponse silent;
    silent.Stall = true;
    Server.SetResponse(QStringLiteral("/update/OPV.txt"), silent);
    QString text;
    EXPECT_FALSE(CheckNewVersion(5, 7, text));
    // A timeout is not tried again, unlike a redirect, which may use up all UpdateAttempts.
    EXPECT_EQ(Server.Requests().size(), 1);

    Server.ClearLog();
    // 2006 bytes that begin with a newer version: the length alone has to make the check fail.
    Version(QByteArray("5.08\r\n") + QByteArray(2000, ' '));
    EXPECT_FALSE(CheckNewVersion(5, 7, text));
    EXPECT_EQ(Server.Requests().size(), 1);
}

TEST_F(ProgUpdateTest, UpdateDialogArtifact_OfferShowsNotesAndDownloadsTheSetupWithoutRunningIt)
{
    // The notes are sent as Latin-1 bytes. The literal is split after \xDF because the following e
    // is a hex digit and would otherwise become part of the escape.
    Server.SetFile(QStringLiteral("/update/OPV-Updates_5.09.txt"),
                   "<p>Neu in 5.09: Gr\xFC\xDF"
                   "e</p><script>document.write('boese')</script><img src=\""
                       + Server.Url(QStringLiteral("update/bild.png")).toLatin1() + "\">");
    Server.SetFile(QStringLiteral("/update/OPV-Updates_5.08.txt"), "<p>Neu in 5.08</p>");
    // 300002 bytes, so the limit that rejects a long version text must not apply to the setup.
    const QByteArray setup = QByteArray("MZ") + QByteArray(300000, 'x');
    Server.SetFile(QStringLiteral("/update/OrvPlenvo_5.09_Setup.exe"), setup);

    test::TMeldungsWaechter meldungen;
    QString notes;
    // Starts as true, so the later check for false also fails if the step never ran.
    bool autoStartVisible = true;
    // Waits for notesGathered, since the window may be visible before the notes have been fetched.
    // The step only clicks the download button; after a successful download the dialog closes by
    // itself.
    auto watch = UpdWennModal(
        QStringLiteral("DlgProgUpdate"),
        [&](QWidget &dialog) {
            notes = dialog.findChild<QTextBrowser *>(QStringLiteral("WbNotes"))->toPlainText();
            autoStartVisible
                = dialog.findChild<QCheckBox *>(QStringLiteral("CbAutoStart"))->isVisible();
            // The picture is saved only when an artifacts folder is set.
            if (const QString folder = test::ArtifactsFolder(); !folder.isEmpty()) {
                QDir().mkpath(folder + QStringLiteral("/online"));
                dialog.grab().save(folder + QStringLiteral("/online/update-dialog.png"));
            }
            dialog.findChild<QAbstractButton *>(QStringLiteral("BtnLaden"))->click();
        },
        "notesGathered");
    // False although the download succeeds: the setup is only saved, and the message leaves
    // running it to the user.
    EXPECT_FALSE(TDlgProgUpdate::Execute(QStringLiteral("5.09"), nullptr));
    EXPECT_FALSE(autoStartVisible);
    const qsizetype at509 = notes.indexOf(QStringLiteral("Neu in 5.09: Grüße"));
    EXPECT_GE(at509, 0) << notes.toStdString();
    // indexOf gives -1 for a missing text, so this proves both that the 5.08 notes are there and
    // that they follow the newer ones.
    EXPECT_GT(notes.indexOf(QStringLiteral("Neu in 5.08")), at509);
    EXPECT_FALSE(notes.contains(QStringLiteral("boese")));
    // The picture lies on the update server itself, yet showing the notes must not load it.
    EXPECT_FALSE(Server.RequestedPaths().contains(QStringLiteral("/update/bild.png")));

    const QString file = Folder.path() + QStringLiteral("/dl/OrvPlenvo_5.09_Setup.exe");
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), setup);
    EXPECT_FALSE(QFileInfo(file).isExecutable());
    // Fatal, as the lines below read the first message.
    ASSERT_EQ(meldungen.Texte.size(), 1);
    EXPECT_TRUE(meldungen.Texte[0].contains(QStringLiteral("\"OrvPlenvo_5.09_Setup.exe\"")));
    EXPECT_TRUE(meldungen.Texte[0].contains(QStringLiteral("manuell durchführen.")));
}

class ProgUpdateVollTest : public ProgUpdateTest,
                           public ::testing::WithParamInterface<test::TVollArt>
{
};

// A setup that cannot be saved on a full disk: the message says so and why, a setup loaded
// before stays whole and nothing half-loaded is left.
TEST_P(ProgUpdateVollTest, ASetupThatCannotBeSavedIsToldAndThePreviousOneStays)
{
    test::TVollerOrdner ordner(GetParam());
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    UpdateSettings().DownloadPath = ordner.Ordner();
    Server.SetFile(QStringLiteral("/update/OrvPlenvo_5.09_Setup.exe"),
                   QByteArray("MZ") + QByteArray(3000, 'n'));
    test::TMeldungsWaechter meldungen;
    // The earlier setup of 502 bytes has the same name as the new one of 3002 bytes but another
    // filling, so the two cannot be mistaken for each other.
    ordner.SchreibeVoll(
        QStringLiteral("OrvPlenvo_5.09_Setup.exe"), QByteArray("MZ") + QByteArray(500, 'a'), [] {
            auto watch = UpdWennModal(
                QStringLiteral("DlgProgUpdate"),
                [](QWidget &dialog) {
                    // Without the close that follows, Execute would not return, because only a
                    // successful download ends the dialog.
                    dialog.findChild<QAbstractButton *>(QStringLiteral("BtnLaden"))->click();
                    // After a failed download the offer stays open for another try.
                    dialog.close();
                },
                "notesGathered");
            TDlgProgUpdate::Execute(QStringLiteral("5.09"), nullptr);
            // The outcome is not judged here but by the message checked below.
            return true;
        });
    ASSERT_EQ(meldungen.Texte.size(), 1);
    // The match ends after "Grund: ", so the reason itself may differ between the two kinds of
    // full folder.
    EXPECT_TRUE(meldungen.Texte[0].contains(
        QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\nGrund: ")
            .arg(ordner.Pfad(QStringLiteral("OrvPlenvo_5.09_Setup.exe")))))
        << meldungen.Texte[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         ProgUpdateVollTest,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

TEST_F(ProgUpdateTest, VersionTextsThatAreNoVersionShowNothing)
{
    // No timer is set up here: a window that opened would block the test. The text has to be
    // refused before any window or request.
    for (const char *text : {"../5.09", "5.09/x", "abc"})
        EXPECT_FALSE(TDlgProgUpdate::Execute(QString::fromLatin1(text), nullptr)) << text;
    EXPECT_TRUE(Server.Requests().isEmpty());
}

TEST_F(ProgUpdateTest, SearchWithoutAnswerSaysNoUpdate)
{
    test::TMeldungsWaechter meldungen;
    // SucheUpdate is given no version to compare with, so this counts on the program's own being
    // at least 5.07.
    Version("5.07\r\n");
    EXPECT_FALSE(SucheUpdate(nullptr));
    ASSERT_EQ(meldungen.Texte.size(), 1);
    EXPECT_TRUE(
        meldungen.Texte[0].contains(QStringLiteral("Es wurde kein neues Update gefunden.")));
}

TEST_F(ProgUpdateTest, SettingsDialogsStoreTheChoice)
{
    {
        auto watch = UpdWennModal(QStringLiteral("DlgProgUpdateStart"), [](QWidget &dialog) {
            EXPECT_TRUE(
                dialog.findChild<QRadioButton *>(QStringLiteral("RbIntervall2"))->isChecked());
            dialog.findChild<QRadioButton *>(QStringLiteral("RbIntervall3"))->click();
            dialog.findChild<QAbstractButton *>(QStringLiteral("BtnOK"))->click();
        });
        // With interval 0 the start dialog preselects 2, which the step above checks before it
        // chooses 3.
        UpdateSettings().Intervall = 0;
        TDlgProgUpdateStart::Execute();
        EXPECT_EQ(UpdateSettings().Intervall, 3);
    }
    // A file dialog of the platform would wait for an answer that no test gives.
    QStringList platformDialogs;
    // Rejects such a dialog and notes its title, so that a wrong path shows up as a failed check
    // instead of a hanging test.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&platformDialogs] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            platformDialogs.append(dialog->windowTitle());
            dialog->reject();
        }
    });
    guard.start(10);
    // The program's folder choice as the editor's dialogs register it at start.
    const QString chosen = Folder.path() + QStringLiteral("/anders");
    QString prompt;
    // Ergebnis works in both directions: it brings the prompt in and takes the chosen folder back.
    SetzeEinstieg(QStringLiteral("TDlgSelectDirectory"), [&](TEinstiegsAufruf &Aufruf) {
        prompt = Aufruf.Ergebnis;
        Aufruf.Ergebnis = chosen;
        return true;
    });
    // Discarding comes first, because it has to find interval 3 from the block above and the
    // folder dl unchanged; accepting then replaces both.
    for (const char *button : {"BtnVerwerfen", "BtnUebernehmen"}) {
        UpdateSettings().LastSearch = DateToDateTime(TClock::Today().addDays(-1));
        QString letzte;
        // Made anew in each round, since the timer stops after one step. Both rounds make the same
        // changes, so only the last button decides whether they are stored.
        auto watch = UpdWennModal(QStringLiteral("DlgProgUpdateEinst"), [&](QWidget &dialog) {
            letzte = dialog.findChild<QLabel *>(QStringLiteral("LblLetzteSuche"))->text();
            dialog.findChild<QRadioButton *>(QStringLiteral("RbIntervall4"))->click();
            dialog.findChild<QAbstractButton *>(QStringLiteral("BtnOrdner"))->click();
            dialog.findChild<QAbstractButton *>(QLatin1String(button))->click();
        });
        const bool stored = TDlgProgUpdateEinst::Execute();
        EXPECT_EQ(letzte, QStringLiteral("Gestern"));
        EXPECT_EQ(stored, QLatin1String(button) == QLatin1String("BtnUebernehmen"));
        EXPECT_EQ(UpdateSettings().Intervall, stored ? 4 : 3);
        // The chosen folder has no slash at its end; storing it adds one.
        EXPECT_EQ(UpdateSettings().DownloadPath,
                  stored ? chosen + QLatin1Char('/') : Folder.path() + QStringLiteral("/dl/"));
        EXPECT_EQ(prompt, QStringLiteral("Download-Verzeichnis für Updates ändern:"));
        EXPECT_TRUE(platformDialogs.isEmpty()) << platformDialogs.join(u'\n').toStdString();
    }
    // The registered function refers to locals of this test, so it has to be removed before they
    // go.
    SetzeEinstieg(QStringLiteral("TDlgSelectDirectory"), {});
}

} // namespace
} // namespace opv
