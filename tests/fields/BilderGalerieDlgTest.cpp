/*
 * Drives the gallery dialog through SelectGalleryPicture against a local test server and checks
 * the returned picture, the messages shown and the paths requested. That call blocks while the
 * modal dialog is open, so a WennModal callback has to be set up beforehand; it operates the
 * dialog from inside and closes it, and what it saw is carried out through captured variables.
 * TGalerieAntwort does the same for message boxes: it presses a button and collects the text. The
 * expected theme counts, picture numbers and sizes come from DlgTestThemen.
 */
#include "fields/BilderGalerieDlg.h"

#include "GalerieServer.h"
#include "base/MemoryStream.h"
#include "base/Optionen.h"
#include "controls/ImgButtons.h"
#include "controls/PictureView.h"
#include "fields/BilderGalerie.h"
#include "fields/BilderGalerieVorschauDlg.h"
#include "fields/GalerieMeldungen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <ostream>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::TGalerieAntwort;
using test::TGalerieServer;
using test::TSchreibThema;
using test::WennModal;

// Themes and pictures are listed out of order, while the dialog sorts both: row 0 becomes Blumen
// with picture 3, row 1 becomes Tiere with 7 at index 0 and 42 at index 1. Changing this list
// shifts the rows, indexes and request counts used in the tests below.
std::vector<TSchreibThema> DlgTestThemen()
{
    return {{QStringLiteral("Tiere"),
             QStringLiteral("tiere"),
             {{42, QStringLiteral("A. Fotograf"), 300, QStringLiteral("400 x 300")},
              {7, QStringLiteral("B. Fotograf"), 1200, QStringLiteral("400 x 300")}}},
            {QStringLiteral("Blumen"),
             QStringLiteral("blumen"),
             {{3, QStringLiteral("C. Fotograf"), 100, QStringLiteral("400 x 300")}}}};
}

// Waits until every preview of the shown theme has been fetched.
void WarteAufVorschauen(TDlgBilderGalerie &dlg)
{
    TPictureView &view = *dlg.PVBilder;
    // The macro lets the event loop run between its tries, which a plain waiting loop would not
    // do. An empty view passes at once, so the theme has to be selected before the call.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&view] {
            for (int32_t i = 0; i < view.Count(); ++i)
                if (!static_cast<TGalerieBildInfo *>(view.GetItem(i))->GeladenesJpgImage())
                    return false;
            return true;
        }(),
        20000);
}

// The index is the position in the sorted view, not the picture number, and the theme must already
// be shown. The click goes through the view's own mouse handling.
void KlickeBild(TDlgBilderGalerie &dlg, int32_t index)
{
    QTest::mouseClick(dlg.PVBilder, Qt::LeftButton, {},
                      dlg.PVBilder->ItemRect(index).ToQRect().center());
}

// The picture chosen arrives whole; the next call asks nothing, reuses the index and shows the
// picture chosen last; no request leaves the gallery's folder.
TEST(BilderGalerieDlgTest, PicksAPictureAndPreselectsItNextTime)
{
    TGalerieServer galerie(DlgTestThemen());
    QStringList gesehen;
    // Nothing in here runs yet: the callback fires inside SelectGalleryPicture further down. The
    // returned timer is held in a variable because destroying it would cancel the wait and leave
    // the dialog open with nobody to close it.
    const auto watch = WennModal(QStringLiteral("DlgBilderGalerie"), [&gesehen](QWidget &w) {
        auto &dlg = static_cast<TDlgBilderGalerie &>(w);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Orvak's Bilder-Galerie:"));
        for (int i = 0; i < dlg.LBThemen->count(); ++i)
            gesehen.append(dlg.LBThemen->item(i)->text());
        dlg.LBThemen->setCurrentRow(1); // Tiere
        WarteAufVorschauen(dlg);
        EXPECT_FALSE(dlg.BtnLaden->isEnabled());
        KlickeBild(dlg, 1); // sorted by number: 7, 42
        EXPECT_EQ(dlg.LblAuswahl->text(),
                  QStringLiteral("Aktuell ausgewählt: 400 x 300  (ca. 300 KB)"));
        ASSERT_TRUE(dlg.BtnLaden->isEnabled());
        dlg.BtnLaden->click();
    });
    std::unique_ptr<TMemoryStream> bild;
    QString thema;
    QString name;
    ASSERT_TRUE(SelectGalleryPicture(bild, thema, name));
    EXPECT_EQ(gesehen, (QStringList {QStringLiteral("Blumen (1)"), QStringLiteral("Tiere (2)")}));
    ASSERT_NE(bild, nullptr);
    EXPECT_EQ(bild->Bytes(), test::GalerieJpeg(42, 400, 300));
    EXPECT_EQ(thema, QStringLiteral("Tiere"));
    EXPECT_EQ(name, QStringLiteral("OBG000042"));

    QString vorgewaehlt;
    const auto watch2 = WennModal(QStringLiteral("DlgBilderGalerie"), [&vorgewaehlt](QWidget &w) {
        auto &dlg = static_cast<TDlgBilderGalerie &>(w);
        // Read before any click, so a selected item can only come from the dialog's own
        // preselection.
        if (auto *b = static_cast<TGalerieBildInfo *>(dlg.PVBilder->SelectedItem()))
            vorgewaehlt = b->Name();
        dlg.BtnAbbrechen->click();
    });
    // With the index still held from the first call the question must not appear, even though the
    // option is on; no TGalerieAntwort is set up to answer it here.
    Optionen().GalerieConfirm = true; // asked only before the index is loaded
    EXPECT_FALSE(SelectGalleryPicture(bild, thema, name));
    EXPECT_EQ(vorgewaehlt, QStringLiteral("OBG000042"));
    // Two calls but one index request: the second call worked from the index kept in memory.
    EXPECT_EQ(galerie.Server.RequestedPaths().count(
                  TGalerieServer::Pfad(QStringLiteral("obg-index.obi"))),
              1);
    EXPECT_EQ(galerie.Server.RequestsOutside(TGalerieServer::Ordner()),
              QStringList {QStringLiteral("/opv/cmd.php")}
                  + QStringList {QStringLiteral("/opv/cmd.php")});
}

// Each way the index can fail ends with its message, no picture and no index kept.
struct IndexFehlerFall
{
    const char *name;
    std::function<void(test::TestHttpServer &)> verderben;
    const char *meldung; // "NoConnect", "ReadError", "WrongVers"
};

void PrintTo(const IndexFehlerFall &c, std::ostream *os)
{
    *os << c.name;
}

class BilderGalerieIndexFehlerTest : public ::testing::TestWithParam<IndexFehlerFall>
{
};

TEST_P(BilderGalerieIndexFehlerTest, EndsWithItsMessageAndKeepsNoIndex)
{
    const IndexFehlerFall &c = GetParam();
    TGalerieServer galerie(DlgTestThemen());
    c.verderben(galerie.Server);
    // All three messages get an answer, though a case expects one: a wrong message is then counted
    // and reported instead of waiting for a click.
    TGalerieAntwort keineVerbindung(MsgNoConnect(), "Btn1");
    TGalerieAntwort lesefehler(MsgOBGReadError(), "Btn1");
    TGalerieAntwort version(MsgOBGWrongVers(), "Btn1");
    // A gallery opened anyway is closed again, so that the case fails rather than hangs.
    const auto watch = WennModal(QStringLiteral("DlgBilderGalerie"), [](QWidget &w) { w.close(); });
    std::unique_ptr<TMemoryStream> bild;
    QString thema;
    QString name;
    EXPECT_FALSE(SelectGalleryPicture(bild, thema, name)) << c.name;
    const QString m = QString::fromLatin1(c.meldung);
    // Exactly one of the three comparisons yields 1 for a given case, so the right message must
    // appear once and the other two not at all.
    EXPECT_EQ(keineVerbindung.Texte.size(), m == QStringLiteral("NoConnect") ? 1 : 0) << c.name;
    EXPECT_EQ(lesefehler.Texte.size(), m == QStringLiteral("ReadError") ? 1 : 0) << c.name;
    EXPECT_EQ(version.Texte.size(), m == QStringLiteral("WrongVers") ? 1 : 0) << c.name;
    EXPECT_EQ(BilderInfos(), nullptr);
    EXPECT_EQ(bild, nullptr);
    for (const QString &pfad : galerie.Server.RequestsOutside(TGalerieServer::Ordner()))
        EXPECT_EQ(pfad, QStringLiteral("/opv/cmd.php")) << c.name;
}

QString IndexPfad()
{
    return TGalerieServer::Pfad(QStringLiteral("obg-index.obi"));
}

// Replaces the index on the server with the given values in packed form, the way the loader
// expects them.
void SetzeIndex(test::TestHttpServer &server, const QByteArray &werte)
{
    server.SetFile(IndexPfad(), test::ZlibPacken(werte));
}

INSTANTIATE_TEST_SUITE_P(
    Fehler,
    BilderGalerieIndexFehlerTest,
    ::testing::Values(
        IndexFehlerFall {"no server",
                         [](test::TestHttpServer &server) {
                             // Redirects the settings and leaves the test server running; the copy
                             // keeps the remaining fields as they were.
                             TOnlineSettings s = OnlineSettings();
                             // A port nobody listens on: the server's own, after it is gone.
                             s.ServerUrl = QStringLiteral("http://127.0.0.1:1/");
                             s.GalerieUrl = QStringLiteral("http://127.0.0.1:1/galerie/");
                             SetOnlineSettings(s);
                             (void)server;
                         },
                         "NoConnect"},
        IndexFehlerFall {"index missing",
                         [](test::TestHttpServer &server) { server.Remove(IndexPfad()); },
                         "ReadError"},
        IndexFehlerFall {"version 2",
                         [](test::TestHttpServer &server) {
                             SetzeIndex(server,
                                        test::GalerieIndexWerte({}, GalerieIndexKennung(), 2));
                         },
                         "WrongVers"},
        IndexFehlerFall {"wrong header",
                         [](test::TestHttpServer &server) {
                             SetzeIndex(server, test::GalerieIndexWerte({}, "KEIN-OBG", 1));
                         },
                         "ReadError"},
        IndexFehlerFall {"not deflated",
                         [](test::TestHttpServer &server) {
                             // The values themselves are valid; they fail because they were stored
                             // without packing and cannot be inflated.
                             server.SetFile(IndexPfad(), test::GalerieIndexWerte(DlgTestThemen()));
                         },
                         "ReadError"},
        IndexFehlerFall {
            "huge counts",
            [](test::TestHttpServer &server) {
                TSchreibThema thema {QStringLiteral("Viel"), QStringLiteral("viel"), {}};
                // Running up to and including the limit yields MaxGalerieBilderJeThema + 1
                // pictures, one more than a theme may have, which rejects the index as a whole.
                for (int32_t i = 0; i <= MaxGalerieBilderJeThema; ++i)
                    thema.Bilder.push_back({i, {}, 1, {}});
                SetzeIndex(server, test::GalerieIndexWerte({thema}));
            },
            "ReadError"}),
    [](const auto &info) {
        // GoogleTest allows no spaces in the name of a parameterised case and needs the names to
        // be unique: "index missing" becomes "index_missing".
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

// Themes whose folders would lead out of the gallery are left out; browsing every theme shown
// asks for nothing outside the gallery's folder.
TEST(BilderGalerieDlgTest, HostileFoldersLeadNowhere)
{
    std::vector<TSchreibThema> themen = DlgTestThemen();
    // Appends seven themes to the two valid ones. Each picture number uses the list size before
    // its theme is added, so they run from 902 to 908 and stay distinct.
    for (const char *ordner : {"..", "../..", "%2e%2e", "a/../../b", "..\\x", "/etc", "http:"})
        themen.push_back({QStringLiteral("Fremd ") + QString::fromLatin1(ordner),
                          QString::fromLatin1(ordner),
                          {{900 + int32_t(themen.size()), {}, 1, {}}}});
    // The server gets files just for the valid themes and then an index that lists the others too,
    // so any request for a foreign folder would stand out in the log.
    TGalerieServer galerie(DlgTestThemen());
    galerie.Server.SetFile(IndexPfad(), test::ZlibPacken(test::GalerieIndexWerte(themen)));
    QStringList gezeigt;
    const auto watch = WennModal(QStringLiteral("DlgBilderGalerie"), [&gezeigt](QWidget &w) {
        auto &dlg = static_cast<TDlgBilderGalerie &>(w);
        for (int i = 0; i < dlg.LBThemen->count(); ++i) {
            gezeigt.append(dlg.LBThemen->item(i)->text());
            // Selecting a theme starts the loading of its previews; the wait lets them finish
            // before the next row.
            dlg.LBThemen->setCurrentRow(i);
            WarteAufVorschauen(dlg);
        }
        dlg.BtnAbbrechen->click();
    });
    std::unique_ptr<TMemoryStream> bild;
    QString thema;
    QString name;
    EXPECT_FALSE(SelectGalleryPicture(bild, thema, name));
    EXPECT_EQ(gezeigt, (QStringList {QStringLiteral("Blumen (1)"), QStringLiteral("Tiere (2)")}));
    for (const QString &pfad : galerie.Server.RequestsOutside(TGalerieServer::Ordner()))
        EXPECT_EQ(pfad, QStringLiteral("/opv/cmd.php"));
    // The total also catches a request inside the gallery folder that the path check above lets
    // through; the three previews are 3, 7 and 42.
    EXPECT_EQ(galerie.Server.RequestedPaths().size(), 2 + 3); // check, index, three previews
}

// A refused index is asked for anew next time.
TEST(BilderGalerieDlgTest, WrongVersionIsLoadedAnewNextTime)
{
    TGalerieServer galerie(DlgTestThemen());
    SetzeIndex(galerie.Server, test::GalerieIndexWerte({}, GalerieIndexKennung(), 2));
    TGalerieAntwort version(MsgOBGWrongVers(), "Btn1");
    std::unique_ptr<TMemoryStream> bild;
    QString thema;
    QString name;
    EXPECT_FALSE(SelectGalleryPicture(bild, thema, name));
    SetzeIndex(galerie.Server, test::GalerieIndexWerte(DlgTestThemen()));
    const auto watch = WennModal(QStringLiteral("DlgBilderGalerie"), [](QWidget &w) {
        static_cast<TDlgBilderGalerie &>(w).BtnAbbrechen->click();
    });
    EXPECT_FALSE(SelectGalleryPicture(bild, thema, name));
    EXPECT_EQ(version.Texte.size(), 1);
    EXPECT_NE(BilderInfos(), nullptr);
    EXPECT_EQ(galerie.Server.RequestedPaths().count(IndexPfad()), 2);
}

// The question before the first use: "Abbrechen" asks the server nothing; "Weiter" with the
// box ticked turns the question off.
TEST(BilderGalerieDlgTest, AsksBeforeTheFirstUse)
{
    struct Fall
    {
        const char *knopf;
        bool ankreuzen;
        // Also tells whether the dialog is expected to open: 0 means the question ended the call.
        int indexAnfragen;
        bool frageDanach;
    };
    for (const Fall &f : {Fall {"Btn2", false, 0, true}, Fall {"Btn1", false, 1, true},
                          Fall {"Btn1", true, 1, false}}) {
        // A new server per case gives a fresh request log. The second and third case expect one
        // index request each, so no index from the case before may still be loaded.
        TGalerieServer galerie(DlgTestThemen());
        Optionen().GalerieConfirm = true;
        TGalerieAntwort frage(DlgGalerieInternet(), f.knopf, f.ankreuzen);
        std::unique_ptr<QTimer> watch;
        if (f.indexAnfragen > 0)
            watch = WennModal(QStringLiteral("DlgBilderGalerie"), [](QWidget &w) {
                static_cast<TDlgBilderGalerie &>(w).BtnAbbrechen->click();
            });
        std::unique_ptr<TMemoryStream> bild;
        QString thema;
        QString name;
        EXPECT_FALSE(SelectGalleryPicture(bild, thema, name));
        ASSERT_EQ(frage.Texte.size(), 1) << f.knopf;
        // The closing quote directly after the host shows that the question names the host without
        // its port.
        EXPECT_TRUE(frage.Texte[0].contains(QStringLiteral("\"127.0.0.1\"")))
            << frage.Texte[0].toStdString();
        EXPECT_EQ(galerie.Server.RequestedPaths().count(IndexPfad()), f.indexAnfragen) << f.knopf;
        EXPECT_EQ(Optionen().GalerieConfirm, f.frageDanach) << f.knopf;
    }
}

// A picture that cannot be had keeps the dialog open with the message and its code.
TEST(BilderGalerieDlgTest, PictureErrorsKeepTheDialogOpen)
{
    struct Fall
    {
        const char *name;
        QByteArray container; // empty: missing on the server
        const char *meldung;
    };
    const QByteArray jpeg = test::GalerieJpeg(3, 40, 30);
    // GalerieContainer takes header, version and length, and {} keeps the default of a field. Code
    // 1 belongs to the missing file, 4 to the header, and 3 to data that breaks its size: zeros
    // four times the limit, or a stated length twice what follows.
    const std::vector<Fall> faelle {
        {"missing", {}, "Error-Code: 1"},
        {"wrong header", test::GalerieContainer(jpeg, {"JPEG", 1, {}}), "Error-Code: 4"},
        {"version 2", test::GalerieContainer(jpeg, {{}, 2, {}}), "aktuellere Version"},
        {"deflate bomb",
         test::GalerieVerschluesseln(test::ZlibNullen(qint64(MaxGalerieBildBytes) * 4)),
         "Error-Code: 3"},
        {"length beyond the bytes", test::GalerieContainer(jpeg, {{}, 1, jpeg.size() * 2}),
         "Error-Code: 3"}};
    for (const Fall &f : faelle) {
        TGalerieServer galerie(DlgTestThemen());
        const QString pfad = TGalerieServer::Pfad(QStringLiteral("OBG000003.obg"));
        if (f.container.isEmpty())
            galerie.Server.Remove(pfad);
        else
            galerie.Server.SetFile(pfad, f.container);
        bool offen = false;
        // Pointers, because the two messages belong to the dialog and can be answered only once it
        // exists. Held outside the callback, the collected texts outlive it and can be checked
        // after the call.
        std::unique_ptr<TGalerieAntwort> ladefehler;
        std::unique_ptr<TGalerieAntwort> versionfehler;
        const auto watch = WennModal(QStringLiteral("DlgBilderGalerie"), [&](QWidget &w) {
            auto &dlg = static_cast<TDlgBilderGalerie &>(w);
            ladefehler = std::make_unique<TGalerieAntwort>(*dlg.MsgLoadError, "Btn1");
            versionfehler = std::make_unique<TGalerieAntwort>(*dlg.MsgWrongVers, "Btn1");
            dlg.LBThemen->setCurrentRow(0); // Blumen
            KlickeBild(dlg, 0);
            dlg.BtnLaden->click();
            // The click returns after the message has been answered. Visibility is read before the
            // cancel, since the dialog is closed in any case afterwards.
            offen = dlg.isVisible();
            dlg.BtnAbbrechen->click();
        });
        std::unique_ptr<TMemoryStream> bild;
        QString thema;
        QString name;
        EXPECT_FALSE(SelectGalleryPicture(bild, thema, name)) << f.name;
        EXPECT_TRUE(offen) << f.name;
        ASSERT_TRUE(ladefehler && versionfehler) << f.name;
        const QStringList texte = ladefehler->Texte + versionfehler->Texte;
        ASSERT_EQ(texte.size(), 1) << f.name;
        EXPECT_TRUE(texte[0].contains(QString::fromUtf8(f.meldung)))
            << f.name << ": " << texte[0].toStdString();
        EXPECT_EQ(bild, nullptr);
    }
}

// The preview shows the picture fitted into 80 % of the screen; "Laden" then takes the picture
// already fetched instead of asking the server again.
TEST(BilderGalerieDlgTest, PreviewFitsTheScreenAndLoadingReusesItsPicture)
{
    TGalerieServer galerie(DlgTestThemen());
    QSize gezeigt;
    std::unique_ptr<QTimer> vorschau;
    const auto watch
        = WennModal(QStringLiteral("DlgBilderGalerie"), [&gezeigt, &vorschau](QWidget &w) {
              auto &dlg = static_cast<TDlgBilderGalerie &>(w);
              dlg.LBThemen->setCurrentRow(0);
              KlickeBild(dlg, 0);
              // Has to be armed before the click on BtnVorschau, which blocks in the preview's own
              // modal loop. Once the callback closes the preview, the click returns and loading
              // continues in the gallery dialog.
              vorschau
                  = WennModal(QStringLiteral("DlgBilderGalerieVorschau"), [&gezeigt](QWidget &v) {
                        gezeigt = v.size();
                        EXPECT_FALSE(static_cast<TDlgBilderGalerieVorschau &>(v).Bild().isNull());
                        v.close();
                    });
              dlg.BtnVorschau->click();
              dlg.BtnLaden->click();
          });
    std::unique_ptr<TMemoryStream> bild;
    QString thema;
    QString name;
    ASSERT_TRUE(SelectGalleryPicture(bild, thema, name));
    EXPECT_EQ(bild->Bytes(), test::GalerieJpeg(3, 400, 300));
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    // Multiplying first keeps the integer division accurate: 1024 * 4 / 5 is 819, 1024 / 5 * 4
    // would be 816. On a 1920 x 1080 area the limits are 1536 x 864, and a 4:3 picture then
    // becomes 1152 x 864, bounded by the height.
    const int breite = schirm.width() * 4 / 5;
    const int hoehe = schirm.height() * 4 / 5;
    // 400 x 300 fitted: one side fills its 80 %, the other keeps the aspect.
    EXPECT_TRUE(gezeigt.width() == breite || gezeigt.height() == hoehe)
        << gezeigt.width() << "x" << gezeigt.height();
    EXPECT_NEAR(double(gezeigt.width()) / gezeigt.height(), 4.0 / 3.0, 0.01);
    EXPECT_EQ(galerie.Server.RequestedPaths().count(
                  TGalerieServer::Pfad(QStringLiteral("OBG000003.obg"))),
              1);
}

} // namespace
} // namespace opv
