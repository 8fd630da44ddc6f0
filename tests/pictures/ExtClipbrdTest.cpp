/*
 * Tests how the clipboard layer reads copied files, stores raw buffers and carries HTML text. The
 * tests put data on Qt's process-wide clipboard, either through Qt itself or through ExtClipboard,
 * then read it back by the other way or the same one. File lists are sorted into pictures and
 * metafiles by extension, buffers either join or replace what is there, and HTML text is compared
 * both as plain text and as the bytes actually stored. The clipboard and the cipher settings
 * outlive a single test, so each change to them has to be undone.
 */
#include "pictures/ExtClipbrd.h"

#include "base/CryptStuff.h"
#include "base/MemoryStream.h"
#include "base/ProgIdentity.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace opv {
namespace {

class ExtClipbrdTest : public ::testing::Test
{
protected:
    // The clipboard belongs to the application, not to the fixture, so contents left here would be
    // seen by the next test.
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    // Files copied in the file manager, in that order, with a bitmap too when asked.
    static void Kopiere(const QStringList &Dateien, bool MitBild = false)
    {
        // setMimeData() takes ownership, so this object is not deleted here.
        auto *daten = new QMimeData;
        QList<QUrl> urls;
        for (const QString &datei : Dateien)
            urls.append(QUrl::fromLocalFile(datei));
        daten->setUrls(urls);
        if (MitBild) {
            QImage bild(4, 4, QImage::Format_RGB32);
            bild.fill(Qt::red);
            daten->setImageData(bild);
        }
        QGuiApplication::clipboard()->setMimeData(daten);
    }
};

TEST_F(ExtClipbrdTest, CopiedFilesArePicturesOrMetafilesByTheirExtensionInOrder)
{
    Kopiere({QStringLiteral("/a/eins.JPG"), QStringLiteral("/a/zwei.txt"),
             QStringLiteral("/a/drei.png"), QStringLiteral("/a/vier.emf"),
             QStringLiteral("/a/fuenf"), QStringLiteral("/a/sechs.p"), QStringLiteral("/a/x.Wmf")});
    QStringList bilder, metas;
    ASSERT_TRUE(ExtClipboard().GetGraphicFiles(bilder));
    // Capitals count; no extension and parts of an extension do not; the order stays.
    EXPECT_EQ(bilder, (QStringList {QStringLiteral("/a/eins.JPG"), QStringLiteral("/a/drei.png")}));
    ASSERT_TRUE(ExtClipboard().GetMetaFiles(metas));
    EXPECT_EQ(metas, (QStringList {QStringLiteral("/a/vier.emf"), QStringLiteral("/a/x.Wmf")}));
    // A count can never be -1, so a call that failed to write its result would show up.
    int anzahl = -1;
    EXPECT_TRUE(ExtClipboard().HasGraphic(anzahl));
    EXPECT_EQ(anzahl, 2);
    EXPECT_TRUE(ExtClipboard().HasMetafile(anzahl));
    EXPECT_EQ(anzahl, 2);

    // The file is a picture by its extension, yet the bitmap beside it decides: HasGraphic is true
    // with a count of 0.
    Kopiere({QStringLiteral("/a/eins.jpg")}, true);
    EXPECT_TRUE(ExtClipboard().HasGraphic(anzahl));
    EXPECT_EQ(anzahl, 0) << "a bitmap counts no files";

    Kopiere({QStringLiteral("/a/zwei.txt")});
    EXPECT_FALSE(ExtClipboard().HasGraphic(anzahl));
    EXPECT_EQ(anzahl, 0);
    // bilder still holds the two names found earlier, so the next check proves that a failed call
    // empties the list.
    EXPECT_FALSE(ExtClipboard().GetGraphicFiles(bilder));
    EXPECT_TRUE(bilder.isEmpty());
}

TEST_F(ExtClipbrdTest, BuffersAreAddedOrReplaceTheContents)
{
    const QString feld = ClipboardFieldMimeType();
    TMemoryStream stream(QByteArray("Felder"));
    ExtClipboard().SetMemoryStream(feld, stream);
    // AddBuffer must leave the field data in place; both formats are read back below.
    ExtClipboard().AddBuffer(WmfMimeType, QByteArray("WMF"));
    TMemoryStream gelesen;
    ASSERT_TRUE(ExtClipboard().GetMemoryStream(feld, gelesen));
    EXPECT_EQ(gelesen.Bytes(), QByteArray("Felder"));
    EXPECT_EQ(gelesen.Position(), 0);
    EXPECT_EQ(ExtClipboard().Metafile(), QByteArray("WMF"));
    EXPECT_TRUE(ExtClipboard().HasMetafile());

    // SetMemoryStream starts the contents afresh, so feld is gone, and the failed read also
    // empties gelesen, which held six bytes.
    ExtClipboard().SetMemoryStream(WmfMimeType, stream);
    EXPECT_FALSE(ExtClipboard().GetMemoryStream(feld, gelesen));
    EXPECT_EQ(gelesen.Size(), 0);
}

TEST_F(ExtClipbrdTest, HtmlTextTravelsEncipheredWithTheSettingsPassword)
{
    const QString text = QStringLiteral("<b>Grüße</b> zum 1. Mai – «Fest»");
    ExtClipboard().SetAsHtmlText(text);
    EXPECT_EQ(ExtClipboard().AsHtmlText(), text);
    // On the clipboard: the 32-bit length and the cipher bytes, never the text itself.
    const QByteArray block
        = QGuiApplication::clipboard()->mimeData()->data(ClipboardMimeType(HtmlTextFormat));
    // Each UTF-16 unit becomes one byte, umlauts, dash and guillemets included: 32 units and the
    // length field give 36 bytes. UTF-8 would need 38 for the text alone.
    ASSERT_EQ(block.size(), 4 + text.size());
    EXPECT_FALSE(block.contains("Mai"));
    const TCryptClass eigene(CipherSettings().ClipboardPassword);
    // Deciphering works on a copy because block is compared with the newly written bytes further
    // down.
    QByteArray kopie = block;
    EXPECT_EQ(eigene.DecryptText(kopie), text);

    // Another password is a setting: the text then deciphers with it only.
    const TCipherSettings vorher = CipherSettings();
    TCipherSettings andere = vorher;
    andere.ClipboardPassword = QByteArray("ein anderes Passwort für Tests..").left(30);
    SetCipherSettings(andere);
    ExtClipboard().AddHtmlText(text);
    const QByteArray neu
        = QGuiApplication::clipboard()->mimeData()->data(ClipboardMimeType(HtmlTextFormat));
    EXPECT_NE(neu, block);
    EXPECT_EQ(ExtClipboard().AsHtmlText(), text);
    // The checks since the switch are EXPECTs, which do not leave the test, so a failed one still
    // lets the old settings return for later tests.
    SetCipherSettings(vorher);

    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(ExtClipboard().AsHtmlText().isEmpty());
}

} // namespace
} // namespace opv
