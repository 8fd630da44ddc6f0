/*
 * Checks texture packages from the unpacker up to the dialog that installs them. The first tests
 * hand archives built with libzip straight to EntpackeTexturPaket and compare the target folder
 * afterwards. The later ones run against a local HTTPS server: the fixture points the client at
 * it, Pakete publishes the listing and Paket the files, then Vorbereiten draws up the offer that a
 * dialog created after it shows and installs. Settings, client, offer and textures folder are
 * shared by the whole process, so the fixture sets them up and clears them for each test, and
 * ResetTexturPakete stands between two rounds within one test.
 */
#include "base/MemoryStream.h"
#include "base/MyIniFile.h"
#include "base/OnlineSettings.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "graphics/GPTextures.h"
#include "output/HTTPClientStuff.h"
#include "output/TexturPaket.h"
#include "output/TextureDownloadDlg.h"
#include "shapes/Fuellungen.h"
#include "support/MeldungsWaechter.h"
#include "support/TestEnvironment.h"
#include "support/TestHttpServer.h"
#include "support/VollerOrdner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

namespace opv {
namespace {

using test::TestHttpRequest;
using test::TestHttpResponse;
using test::TestHttpServer;
using test::TestTls;

struct TZipEintrag
{
    QByteArray Name;
    QByteArray Bytes;
    // Marks the entry as a symbolic link; Bytes then holds the path the link points to, not file
    // content.
    bool Link = false;
};

// A zip archive written by libzip itself.
QByteArray MakeZip(const std::vector<TZipEintrag> &eintraege)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("p.zip")).toLocal8Bit();
    int error = 0;
    zip_t *archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const TZipEintrag &e : eintraege) {
        // The final 0 keeps ownership with the caller: libzip neither copies nor frees the buffer
        // and reads it no earlier than zip_close. The entries must therefore stay alive and
        // unchanged until then.
        zip_source_t *source
            = zip_source_buffer(archive, e.Bytes.constData(), zip_uint64_t(e.Bytes.size()), 0);
        const zip_int64_t index
            = zip_file_add(archive, e.Name.constData(), source, ZIP_FL_ENC_UTF_8);
        // In the Unix form the upper 16 bits of the attributes hold the file mode, hence the
        // shift: S_IFLNK | 0777 is 0xA1FF, stored as 0xA1FF0000. Without ZIP_OPSYS_UNIX the entry
        // would not count as a link.
        if (e.Link)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    // The archive reaches the disk here, so it can be read back no sooner. The temporary folder
    // goes away at the end of the function, which is why the bytes are returned and not the path.
    zip_close(archive);
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives a real, decodable PNG of 16 by 16 pixels in one colour. The tests also store these bytes
// under .jpg names, so such an entry carries PNG content.
QByteArray Bild(QRgb farbe)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(farbe);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Folders and hidden entries are listed too, so a leftover temporary file or subfolder makes a
// comparison fail. Sorting by name makes the result comparable with a literal list, and a folder
// that does not exist gives an empty one.
QStringList Dateien(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

TEST(TexturPaketTest, PicturesAndTextsOfPlainNamesAreWritten)
{
    QTemporaryDir dir;
    const QString ordner = dir.filePath(QStringLiteral("Texturen"));
    // The target folder does not exist yet, so unpacking has to create it. Of the four entries the
    // two pictures are written and returned, Info.txt is written but not returned, and setup.exe
    // is passed over without failing the package.
    const QStringList bilder = EntpackeTexturPaket(MakeZip({{"Holz.png", Bild(qRgb(150, 90, 30))},
                                                            {"Info.txt", "Holz"},
                                                            {"setup.exe", "MZ"},
                                                            {"Rinde.jpg", Bild(qRgb(90, 60, 20))}}),
                                                   ordner);
    EXPECT_EQ(bilder,
              (QStringList {ordner + QStringLiteral("/Holz.png"),
                            ordner + QStringLiteral("/Rinde.jpg")}));
    EXPECT_EQ(Dateien(ordner),
              (QStringList {QStringLiteral("Holz.png"), QStringLiteral("Info.txt"),
                            QStringLiteral("Rinde.jpg")}));
}

TEST(TexturPaketTest, HostilePackagesLeaveTheFolderAsItWas)
{
    // Small limits keep the archives small. The bomb case has one entry of 1048576 bytes against
    // 262144; the total case has three of 200000, each within that limit but together 600000
    // against 524288; the count case has six entries against five.
    const TPaketGrenzen grenzen {256 * 1024, 512 * 1024, 5};
    const QByteArray bild = Bild(qRgb(1, 2, 3));
    // Most cases begin with an entry that is fine by itself, so a package refused at a later entry
    // must not leave the earlier one behind. The zero bytes of the bomb case pack down to very
    // little, so it is the unpacked size that has to be measured.
    const struct
    {
        const char *name;
        QByteArray zip;
    } cases[] = {
        {"parent", MakeZip({{"a.png", bild}, {"../x.png", bild}})},
        {"absolute", MakeZip({{"a.png", bild}, {"/x.png", bild}})},
        {"folder", MakeZip({{"a.png", bild}, {"sub/x.png", bild}})},
        {"backslash", MakeZip({{"a.png", bild}, {"..\\x.png", bild}})},
        {"link", MakeZip({{"a.png", bild}, {"l.png", "/etc/passwd", true}})},
        {"bomb", MakeZip({{"a.png", bild}, {"b.png", QByteArray(1024 * 1024, '\0')}})},
        {"total",
         MakeZip({{"a.png", QByteArray(200000, 'a')},
                  {"b.png", QByteArray(200000, 'b')},
                  {"c.png", QByteArray(200000, 'c')}})},
        {"count",
         MakeZip({{"1.png", bild},
                  {"2.png", bild},
                  {"3.png", bild},
                  {"4.png", bild},
                  {"5.png", bild},
                  {"6.png", bild}})},
        {"no zip", QByteArray("PK\x03\x04 kaputt")},
        {"empty", QByteArray()},
    };
    QTemporaryDir dir;
    const QString ordner = dir.filePath(QStringLiteral("Texturen"));
    QDir().mkpath(ordner);
    // A file that was there before shows that a refused package neither removes nor adds anything
    // in the folder.
    QFile vorher(ordner + QStringLiteral("/alt.png"));
    ASSERT_TRUE(vorher.open(QIODevice::WriteOnly));
    vorher.write("alt");
    vorher.close();
    for (const auto &c : cases) {
        EXPECT_THROW(EntpackeTexturPaket(c.zip, ordner, grenzen), ETexturPaket) << c.name;
        EXPECT_EQ(Dateien(ordner), QStringList {QStringLiteral("alt.png")}) << c.name;
    }
    // This is where ../x.png of the parent case would land, one level above the target folder and
    // thus outside what Dateien lists.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.png"))));
}

// A listing as the server sends it: the command word, then pairs, "T" at the end; scrambled.
QByteArray TexListing(const QStringList &dateien)
{
    TMemoryStream plain;
    {
        // The inner block ends the writer's life before plain.Bytes() is taken, so nothing it
        // still buffers can be left out. For Holz.txt the strings are the command word, F,
        // Holz.txt, T; an empty list gives just the word and T.
        TWriter writer(plain, 1024);
        writer.WriteString(THTTPClient::TextFilesWord());
        for (const QString &d : dateien) {
            writer.WriteString(QStringLiteral("F"));
            writer.WriteString(d);
        }
        writer.WriteString(QStringLiteral("T"));
    }
    // The leading byte is put in front before DecodeStream runs over the stream, so it is
    // transformed together with the rest. The call works in place, and the same stream is then
    // returned.
    TMemoryStream stream(char(17) + plain.Bytes());
    DecodeStream(stream);
    return stream.Bytes();
}

// Packages on the tests' own HTTPS server, listed by the command script.
class TextureDownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        THTTPClient::AddTrustedCA(TestHttpServer::CaCertificate());
        // The settings are kept before anything is changed, so that TearDown can put them back.
        // Server is a member and already constructed here, so its address is known.
        FOld = OnlineSettings();
        TOnlineSettings settings = FOld;
        settings.ServerUrl = Server.BaseUrl();
        settings.TimeoutSekunden = 3;
        SetOnlineSettings(settings);
        StartHTTPClient();
        SetTextureListRequest([](const QString &Folder, QStringList &List) {
            return HTTPClient()->GetTextFiles(Folder, List);
        });
        ResetTexturPakete();
        if (!GPTextures())
            CreateGPTextures();
        // A description file left in this folder would mark its package as installed, and the
        // options section could carry over what an earlier test announced. Both would change what
        // is offered. The texture pool itself stays between tests, so they compare its count with
        // an earlier one.
        QDir(TexturesFolder()).removeRecursively();
        if (TMyMemIniFile *options = OptionenDatei())
            options->EraseSection(QStringLiteral("Texturen"));
    }
    void TearDown() override
    {
        // The list request calls HTTPClient(), so it is taken out before the client ends.
        SetTextureListRequest({});
        EndHTTPClient();
        ResetTexturPakete();
        SetOnlineSettings(FOld);
        QDir(TexturesFolder()).removeRecursively();
    }
    void Pakete(const QStringList &namen)
    {
        // The listing names the description files, not the zips: Holz is listed as Holz.txt. It is
        // served under the script's path, and a further call puts a new list there.
        QStringList dateien;
        for (const QString &n : namen)
            dateien.append(n + QStringLiteral(".txt"));
        Server.SetFile(QStringLiteral("/") + OnlineSettings().ScriptPath, TexListing(dateien));
    }
    void Paket(const QString &name, const QByteArray &zip)
    {
        // A package consists of two files in the texture folder, the zip and its description. A
        // name given to Pakete but not to Paket is thus listed while its files cannot be fetched.
        const QString folder = QStringLiteral("/") + THTTPClient::TexturFolder();
        Server.SetFile(folder + name + QStringLiteral(".zip"), zip);
        Server.SetFile(folder + name + THTTPClient::TexturInfoSuffix(),
                       "Paket " + name.toLatin1() + ": Muster aus der Natur.");
    }

    TestHttpServer Server {TestTls::Trusted};

private:
    TOnlineSettings FOld;
};

TEST_F(TextureDownloadTest, TextureDownloadArtifact_AnnouncedPackagesInstallAndAreNotOfferedAgain)
{
    Pakete({QStringLiteral("Holz"), QStringLiteral("Stein"), QStringLiteral("Glas")});
    Paket(QStringLiteral("Holz"),
          MakeZip({{"Holz hell.png", Bild(qRgb(200, 150, 90))},
                   {"Holz dunkel.jpg", Bild(qRgb(90, 50, 20))},
                   {"liesmich.txt", "Holz"}}));
    Paket(QStringLiteral("Stein"), MakeZip({{"Granit.png", Bild(qRgb(120, 120, 120))}}));
    // "Glas" has a description but its zip never arrives.
    const QString folder = QStringLiteral("/") + THTTPClient::TexturFolder();
    Server.SetFile(folder + QStringLiteral("Glas") + THTTPClient::TexturInfoSuffix(), "Glas");
    const int vorher = GPTextures()->Count();

    test::TMeldungsWaechter meldungen;
    // Answers the announcement with its first button, so Vorbereiten returns true and the dialog
    // can be opened.
    meldungen.Knoepfe = {QStringLiteral("Btn1")};
    ASSERT_TRUE(TDlgTextureDownload::Vorbereiten(true));
    QStringList liste;
    {
        TDlgTextureDownload dialog;
        dialog.show();
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("LbPakete"));
        // Each name gets a plus if checked and a minus if not. After an announcement every package
        // is expected to be checked already.
        for (int i = 0; i < list->count(); ++i)
            liste.append(list->item(i)->text()
                         + (list->item(i)->checkState() == Qt::Checked ? QStringLiteral("+")
                                                                       : QStringLiteral("-")));
        list->setCurrentRow(1);
        if (const QString art = test::ArtifactsFolder(); !art.isEmpty()) {
            QDir().mkpath(art + QStringLiteral("/online"));
            dialog.grab().save(art + QStringLiteral("/online/texture-download.png"));
        }
        // The click runs the whole installation before it returns, so the result can be read at
        // once. The dialog is accepted even though Glas fails.
        dialog.findChild<QAbstractButton *>(QStringLiteral("BtnStart"))->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    ASSERT_FALSE(meldungen.Texte.isEmpty());
    EXPECT_TRUE(meldungen.Texte[0].contains(QStringLiteral("Es wurden 3 neue Füllmusterpakete")))
        << meldungen.Texte[0].toStdString();
    EXPECT_TRUE(meldungen.Texte[0].contains(QStringLiteral("die Pakete auch später")));
    EXPECT_EQ(
        liste,
        (QStringList {QStringLiteral("Holz+"), QStringLiteral("Stein+"), QStringLiteral("Glas+")}));
    // Holz brings two pictures and a text, Stein one picture, Glas nothing. That makes four files
    // here but three new textures in the pool.
    EXPECT_EQ(Dateien(TexturePackagesFolder()),
              (QStringList {QStringLiteral("Granit.png"), QStringLiteral("Holz dunkel.jpg"),
                            QStringLiteral("Holz hell.png"), QStringLiteral("liesmich.txt")}));
    // The pictures join the pool, not the text.
    EXPECT_EQ(GPTextures()->Count(), vorher + 3);
    // Only complete installs are marked.
    EXPECT_TRUE(QFile::exists(TexturesFolder() + QStringLiteral("Holz.txt")));
    EXPECT_TRUE(QFile::exists(TexturesFolder() + QStringLiteral("Stein.txt")));
    EXPECT_FALSE(QFile::exists(TexturesFolder() + QStringLiteral("Glas.txt")));

    // The next start with the same server: nothing new is announced, nothing shown.
    ResetTexturPakete();
    // Old messages are dropped so that the check below speaks for this second call alone.
    meldungen.Texte.clear();
    EXPECT_FALSE(TDlgTextureDownload::Execute(true, nullptr));
    EXPECT_TRUE(meldungen.Texte.isEmpty());
    // The menu still offers the package that did not install.
    ResetTexturPakete();
    QStringList angeboten;
    // With true, packages announced before are not brought up again; with false, everything not
    // yet installed is offered. Glas was announced but has no description file in the textures
    // folder, so it appears here and not above.
    ASSERT_TRUE(TDlgTextureDownload::Vorbereiten(false));
    {
        TDlgTextureDownload dialog;
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("LbPakete"));
        for (int i = 0; i < list->count(); ++i)
            angeboten.append(list->item(i)->text());
        // Without an announcement the package is listed unchecked, so there is nothing to start
        // yet.
        EXPECT_FALSE(dialog.findChild<QAbstractButton *>(QStringLiteral("BtnStart"))->isEnabled());
    }
    EXPECT_EQ(angeboten, QStringList {QStringLiteral("Glas")});
}

TEST_F(TextureDownloadTest, OneNewPackageAndAnEmptyOrSilentServer)
{
    Pakete({QStringLiteral("Eiche")});
    test::TMeldungsWaechter meldungen;
    // The second button declines, so Execute returns false after that single message.
    meldungen.Knoepfe = {QStringLiteral("Btn2")};
    EXPECT_FALSE(TDlgTextureDownload::Execute(true, nullptr));
    ASSERT_EQ(meldungen.Texte.size(), 1);
    EXPECT_TRUE(meldungen.Texte[0].contains(QStringLiteral("Es wurde ein neues Füllmusterpakete")));
    EXPECT_TRUE(meldungen.Texte[0].contains(QStringLiteral("Möchten Sie dieses nun")));

    ResetTexturPakete();
    meldungen.Texte.clear();
    // With nothing listed, the automatic call stays silent, while the one made with false tells
    // the user that there is nothing left to install.
    Pakete({});
    EXPECT_FALSE(TDlgTextureDownload::Execute(true, nullptr));
    EXPECT_TRUE(meldungen.Texte.isEmpty());
    ResetTexturPakete();
    EXPECT_FALSE(TDlgTextureDownload::Execute(false, nullptr));
    ASSERT_EQ(meldungen.Texte.size(), 1);
    EXPECT_TRUE(meldungen.Texte[0].contains(QStringLiteral("noch nicht installiert wurden.")));
}

TEST_F(TextureDownloadTest, AHostilePackageIsReportedAndNotMarkedInstalled)
{
    Pakete({QStringLiteral("Boese")});
    Paket(QStringLiteral("Boese"),
          MakeZip({{"a.png", Bild(qRgb(1, 1, 1))}, {"../../x.png", Bild(qRgb(1, 1, 1))}}));
    test::TMeldungsWaechter meldungen;
    ASSERT_TRUE(TDlgTextureDownload::Vorbereiten(false));
    {
        TDlgTextureDownload dialog;
        dialog.show();
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("LbPakete"));
        // Vorbereiten(false) leaves the packages unchecked, so the box has to be ticked before the
        // start button can do anything.
        list->item(0)->setCheckState(Qt::Checked);
        dialog.findChild<QAbstractButton *>(QStringLiteral("BtnStart"))->click();
    }
    ASSERT_EQ(meldungen.Texte.size(), 1);
    EXPECT_TRUE(meldungen.Texte[0].contains(QStringLiteral("../../x.png")));
    EXPECT_FALSE(QFile::exists(TexturesFolder() + QStringLiteral("Boese.txt")));
    // The valid a.png comes first in the archive, so an empty folder shows that the package was
    // refused as a whole.
    EXPECT_TRUE(Dateien(TexturePackagesFolder()).isEmpty());
}

// Starts the installation of the listed packages in the dialog, every one checked.
void InstalliereAlle()
{
    // Needs a preceding Vorbereiten, which fills the list. Messages shown during the click are
    // left to the caller's TMeldungsWaechter.
    TDlgTextureDownload dialog;
    dialog.show();
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("LbPakete"));
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Checked);
    dialog.findChild<QAbstractButton *>(QStringLiteral("BtnStart"))->click();
}

class TextureDownloadVollTest : public TextureDownloadTest,
                                public ::testing::WithParamInterface<test::TVollArt>
{
};

// A package whose pictures cannot be written on a full disk: the message says so, the pictures
// already there stay whole, nothing half-written is left and the package is not installed.
TEST_P(TextureDownloadVollTest, APackageThatCannotBeWrittenIsToldAndTheOldPicturesStay)
{
    Pakete({QStringLiteral("Holz")});
    Paket(QStringLiteral("Holz"), MakeZip({{"Holz hell.png", Bild(qRgb(200, 150, 90))}}));
    test::TVollerOrdner ordner(GetParam(), 8, TexturesFolder());
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    test::TMeldungsWaechter meldungen;
    ASSERT_TRUE(TDlgTextureDownload::Vorbereiten(false));
    const int vorher = GPTextures()->Count();
    // An older picture stands under the very name the package wants to write. The callback
    // installs while the folder is full and returns true if no message came, that is, if the write
    // seemed to succeed; Gemeldet then tells whether the failure was reported.
    const test::TSchreibVersuch versuch = ordner.SchreibeVoll(
        QStringLiteral("Texturen/Holz hell.png"), Bild(qRgb(1, 2, 3)), [&meldungen] {
            InstalliereAlle();
            return meldungen.Texte.isEmpty();
        });
    EXPECT_TRUE(versuch.Gemeldet);
    ASSERT_EQ(meldungen.Texte.size(), 1);
    EXPECT_TRUE(meldungen.Texte[0].contains(
        QStringLiteral("Die Datei \"Holz hell.png\" kann nicht geschrieben werden.")))
        << meldungen.Texte[0].toStdString();
    // No texture may be added for a picture that was not written, and the package has to remain in
    // the offer.
    EXPECT_EQ(GPTextures()->Count(), vorher);
    EXPECT_TRUE(TexturPakete().Namen.contains(QStringLiteral("Holz")));
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         TextureDownloadVollTest,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

// The description marks a package installed: when it cannot be written the user hears so and
// the package stays on offer.
TEST_F(TextureDownloadTest, ADescriptionThatCannotBeWrittenIsToldAndThePackageStaysOnOffer)
{
    // The blocking folder is created after Vorbereiten, when Holz is already on offer. The
    // pictures can still be written, so the failure concerns the description alone. The text after
    // Grund is left unchecked.
    Pakete({QStringLiteral("Holz")});
    Paket(QStringLiteral("Holz"), MakeZip({{"Holz hell.png", Bild(qRgb(200, 150, 90))}}));
    test::TMeldungsWaechter meldungen;
    ASSERT_TRUE(TDlgTextureDownload::Vorbereiten(false));
    // A folder with content in the description's place: nobody, root included, can replace it.
    ASSERT_TRUE(QDir().mkpath(TexturesFolder() + QStringLiteral("Holz.txt/drin")));
    InstalliereAlle();
    ASSERT_EQ(meldungen.Texte.size(), 1);
    EXPECT_TRUE(meldungen.Texte[0].contains(
        QStringLiteral("Die Beschreibung des Paketes kann nicht gespeichert werden.\nGrund: ")))
        << meldungen.Texte[0].toStdString();
    EXPECT_TRUE(TexturPakete().Namen.contains(QStringLiteral("Holz")));
}

} // namespace
} // namespace opv
