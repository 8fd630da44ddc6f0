/*
 * Checks how encoded pictures are pooled, shared, stored and turned into bitmaps. AddBild makes a
 * master from a file, from bytes or from a stored record, and equal pictures share one master,
 * counted by its references. GetImage lends out adjusted copies of a master, while
 * BuildAdjustedBitmap and CreateBitmap compute bitmaps directly. The pools behind MemBilder() and
 * MemImages(), the swap-out threshold and the temporary folder are shared by the whole process, so
 * what a test changes there has to be put back. Reading goes in two steps: Read only stages the
 * masters, then Uebernehmen takes them into the pool or Verwerfen drops them.
 */
#include "pictures/BilderPool.h"

#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "pictures/BildSchalter.h"
#include "support/StreamBytes.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

using namespace opv;

namespace {

// Encodes into memory through a QBuffer, so the tests need no sample files. A Quality of -1 leaves
// the choice to Qt's default for the format.
QByteArray Encoded(const QImage &Bild, const char *Format, int Quality = -1)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    Bild.save(&puffer, Format, Quality);
    return bytes;
}

// Asks Farbe for each pixel, with y growing downwards. With the default RGB32 format pixel()
// reports alpha 255, which is why tests set the alpha bits of a result before comparing it with
// such a picture.
QImage Gefuellt(int W,
                int H,
                const std::function<QRgb(int, int)> &Farbe,
                QImage::Format Format = QImage::Format_RGB32)
{
    QImage bild(W, H, Format);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            bild.setPixel(x, y, Farbe(x, y));
    return bild;
}

// A small picture whose pixels differ by the seed, so that tests never share a master.
QByteArray PngBytes(int Seed, int W = 8, int H = 6)
{
    // The seed is the blue channel, so it has to stay within 0 to 255. With the default size red
    // reaches 140 and green 150; larger pictures must keep x * 20 and y * 30 below 256.
    return Encoded(Gefuellt(W, H, [Seed](int x, int y) { return qRgb(x * 20, y * 30, Seed); }),
                   "PNG");
}

// JPEG bytes with an APP1 segment naming the EXIF orientation (one IFD entry: 0x0112, SHORT).
QByteArray JpegMitOrientierung(const QImage &Bild, int Orientierung)
{
    QByteArray jpeg = Encoded(Bild, "JPEG", 95);
    // The length 0x0022 is 34: two bytes for itself, 6 for the Exif mark, 8 for the TIFF header, 2
    // for the entry count, 12 for the entry and 4 for the next IFD. The explicit 28 is needed
    // because the literal contains zeros. It is split after \x22 because the E of Exif would
    // otherwise be read as another hex digit.
    QByteArray app1("\xFF\xE1\x00\x22"
                    "Exif\0\0"
                    "II*\0\x08\0\0\0"
                    "\x01\0"
                    "\x12\x01\x03\0\x01\0\0\0",
                    28);
    app1 += char(Orientierung);
    app1 += QByteArray(7, '\0'); // the rest of the value, then no next IFD
    // Offset 2 is directly behind the two bytes of the JPEG's start marker, ahead of the segments
    // the encoder wrote.
    jpeg.insert(2, app1);
    return jpeg;
}

QRgb PixelOf(TGPBitmap *Bitmap, int X, int Y)
{
    // ARGB and QRgb share the layout 0xAARRGGBB, so a cast is enough and qRed, qAlpha and the
    // others work on the result.
    ARGB farbe = 0;
    Bitmap->GetPixel(X, Y, farbe);
    return QRgb(farbe);
}

// Holds a threshold for one test and puts the computed one back.
struct TSchwelleScope
{
    // Declared as a local of a test body, the scope ends before TearDown runs, so the fixture
    // releases its masters under the computed threshold again.
    explicit TSchwelleScope(int32_t Wert) { TMemBilder::SetSchwelleFest(Wert); }
    ~TSchwelleScope() { TMemBilder::SetSchwelleFest(std::nullopt); }
};

// Fixture that pays back the references a test took and empties the shared pool, so that the next
// test starts without masters from this one.
class BilderPoolTest : public ::testing::Test
{
protected:
    // The order matters: Clear frees only masters without references, so the held ones are
    // released first. Verwerfen drops what a test read but never took over. Null entries do no
    // harm, as Release answers them with -1.
    void TearDown() override
    {
        for (TMemBild *bild : FGehalten)
            TMemBild::Release(bild);
        MemBilder().Verwerfen();
        MemBilder().Clear();
        TMemBilder::SetTempOrdner(QString());
    }
    // Notes one reference to be released in TearDown. A master obtained twice has to be passed
    // twice, and one the test releases itself must not be passed at all.
    TMemBild *Halte(TMemBild *Bild)
    {
        FGehalten.push_back(Bild);
        return Bild;
    }
    QString Datei(const QString &Name, const QByteArray &Bytes)
    {
        const QString pfad = FOrdner.filePath(Name);
        test::WriteFile(pfad, Bytes);
        return pfad;
    }

    QTemporaryDir FOrdner;
    // One entry for each reference owed, not for each master: the same pointer may stand here
    // several times.
    std::vector<TMemBild *> FGehalten;
};

TEST_F(BilderPoolTest, IdentityTellsDifferentBytesOfEqualSizeApart)
{
    // Equal bytes at offset 128 and equal size, and pictures shorter than 136 bytes.
    QByteArray a = test::Noise(300, 1);
    QByteArray b = a;
    // Flips one bit near the start and leaves the size and everything from byte 8 on equal. An
    // identity taken only from the size and some later bytes would miss it.
    b[7] = char(b[7] ^ 1);
    EXPECT_NE(TMemBild::IdentitaetVon(a), TMemBild::IdentitaetVon(b));
    // The same two letters in another order: a plain sum of the bytes could not tell them apart.
    EXPECT_NE(TMemBild::IdentitaetVon("ab"), TMemBild::IdentitaetVon("ba"));
    EXPECT_EQ(TMemBild::IdentitaetVon(a), TMemBild::IdentitaetVon(QByteArray(a)));
}

TEST_F(BilderPoolTest, ThresholdFollowsTheAvailableMemory)
{
    struct Fall
    {
        int64_t MiB;
        int32_t Schwelle;
    };
    // 100 MiB and 0 MiB give the same value, so there is a lower bound of 1024 * 1014 = 1038336
    // bytes. At 8,000,000 MiB the result stops at INT32_MAX instead of overflowing its 32 bits.
    for (const Fall &fall : {Fall {1000, 4096 * 1014}, Fall {100, 1024 * 1014},
                             Fall {0, 1024 * 1014}, Fall {8'000'000, INT32_MAX}})
        EXPECT_EQ(TMemBilder::SchwelleFuer(fall.MiB), fall.Schwelle) << fall.MiB;
}

TEST_F(BilderPoolTest, FieldsOfOneFileShareMasterAndAdjustedCopy)
{
    const QString pfad = Datei(QStringLiteral("a.png"), PngBytes(1));
    TMemBild *erster = Halte(MemBilder().AddBild(pfad));
    TMemBild *zweiter = Halte(MemBilder().AddBild(pfad));
    ASSERT_NE(erster, nullptr);
    EXPECT_EQ(erster, zweiter);
    // The second AddBild finds the master of the first and adds a reference, so two fields account
    // for a count of 2.
    EXPECT_EQ(erster->RefCount(), 2);

    TImageInfo info;
    info.FMemBild = erster;
    // Copies are shared by their settings: the same info given twice returns the same object with
    // a count of 2.
    TMemImage *kopie1 = MemImages().GetImage(info);
    TMemImage *kopie2 = MemImages().GetImage(info);
    EXPECT_EQ(kopie1, kopie2);
    EXPECT_EQ(kopie1->RefCount(), 2);

    // The brighter field gets its own copy; the other keeps the old one.
    info.FHelligkeit = 40;
    TMemImage *heller = MemImages().GetImage(info);
    EXPECT_NE(heller, kopie1);
    // Release returns the references that remain. kopie2 is the same object as kopie1, so the
    // count falls from 2 to 1 and kopie1 stays usable.
    EXPECT_EQ(TMemImage::Release(kopie2), 1);
    EXPECT_EQ(kopie1->RefCount(), 1);
    const int32_t vorher = MemImages().Count();
    // The last release takes an adjusted copy out of its pool at once, hence the count one lower.
    // A master behaves differently: it stays in its pool with a count of 0.
    EXPECT_EQ(TMemImage::Release(heller), 0);
    EXPECT_EQ(MemImages().Count(), vorher - 1);
    EXPECT_EQ(TMemImage::Release(kopie1), 0);
    // Null is answered with -1, which cannot be confused with the 0 of a last reference given
    // back.
    EXPECT_EQ(TMemImage::Release(nullptr), -1);
    EXPECT_EQ(TMemBild::AddRef(nullptr), -1);
    EXPECT_EQ(TMemBild::Release(nullptr), -1);
}

TEST_F(BilderPoolTest, SavingWritesOnlyReferencedMasters)
{
    const QByteArray bytesA = PngBytes(2);
    const QByteArray bytesB = PngBytes(3);
    TMemBild *a = Halte(MemBilder().AddBild(bytesA));
    TMemBild *b = MemBilder().AddBild(bytesB);
    // With its count at 0 the second master is still pooled, but Write has to pass over it. It is
    // not given to Halte because its only reference ends here.
    EXPECT_EQ(TMemBild::Release(b), 0);

    const QByteArray datei = test::Written([](TWriter &w) { MemBilder().Write(w); });
    EXPECT_TRUE(datei.contains(bytesA));
    EXPECT_FALSE(datei.contains(bytesB));
    // One full record, then the end mark.
    const QByteArray erwartet = test::Written([&](TWriter &w) {
        // Order of a record: the mark true, the stored size, the identity value, the number of
        // bytes, then the bytes themselves. The size appears twice because a reference from a
        // field consists of the first three values alone.
        w.WriteBoolean(true);
        w.WriteInteger(a->Size());
        w.WriteInteger(a->HashCode());
        w.WriteInteger(int64_t(bytesA.size()));
        w.Write(bytesA.constData(), bytesA.size());
        w.WriteBoolean(false);
    });
    EXPECT_EQ(datei, erwartet);
}

// With a threshold of one byte every master lies in its file while no field holds it.
TEST_F(BilderPoolTest, AMasterWhoseLastFieldWentComesBackWhole)
{
    const TSchwelleScope schwelle(1);
    const QByteArray bytes = PngBytes(4);
    TMemBild *bild = MemBilder().AddBild(bytes);
    ASSERT_NE(bild, nullptr);
    // At this threshold the bytes leave memory as early as AddBild, while the reference is still
    // held. Bytes() has to deliver them in full all the same.
    EXPECT_TRUE(bild->SwappedOut());
    EXPECT_EQ(bild->Bytes(), bytes);

    // The copied field's full record, as the clipboard carries it.
    const QByteArray record = test::Written([&](TWriter &w) { bild->Write(w); });
    EXPECT_EQ(TMemBild::Release(bild), 0);
    EXPECT_TRUE(bild->SwappedOut());
    // Giving back the last reference does not remove the master: it stays findable by its bytes
    // until Clear.
    EXPECT_EQ(MemBilder().FindBild(bytes), bild);

    TMemBild *wieder = nullptr;
    // Reading the full record finds the pooled master instead of making a second one, and raises
    // its count from 0 to 1.
    test::ReadFrom(record, [&](TReader &r) { wieder = Halte(MemBilder().AddBild(r)); });
    EXPECT_EQ(wieder, bild);
    EXPECT_EQ(wieder->RefCount(), 1);
    const std::unique_ptr<TGPBitmap> decodiert = wieder->CreateBitmap();
    ASSERT_NE(decodiert, nullptr);
    // Follows from PngBytes: at x = 3, y = 2 the colour is 3 * 20, 2 * 30 and the seed 4.
    EXPECT_EQ(PixelOf(decodiert.get(), 3, 2), qRgb(60, 60, 4));
    const QByteArray datei = test::Written([](TWriter &w) { MemBilder().Write(w); });
    EXPECT_TRUE(datei.contains(bytes));
}

TEST_F(BilderPoolTest, AReferenceFindsItsMasterByStoredValues)
{
    // Stored size and identity value are kept as they are, even when they are not the bytes'.
    const QByteArray bytes = PngBytes(5);
    // 777 and the identity value are made up and do not match the bytes. Recomputing either one
    // while reading would break the link to the references stored in fields.
    const QByteArray record = test::Written([&](TWriter &w) {
        w.WriteBoolean(true);
        w.WriteInteger(int64_t(777));
        w.WriteInteger(int64_t(0x1122334455667788));
        w.WriteInteger(int64_t(bytes.size()));
        w.Write(bytes.constData(), bytes.size());
        w.WriteBoolean(false);
    });
    test::ReadFrom(record, [](TReader &r) { MemBilder().Read(r); });
    EXPECT_EQ(MemBilder().StagingCount(), 1);
    // A field stores only the mark, the size and the identity value, without the bytes.
    const QByteArray referenz = test::Written([](TWriter &w) {
        w.WriteBoolean(true);
        w.WriteInteger(int64_t(777));
        w.WriteInteger(int64_t(0x1122334455667788));
    });
    TMemBild *bild = nullptr;
    // The master is still staged here, not yet taken over, and GetBild has to find it there and
    // count the reference.
    test::ReadFrom(referenz, [&](TReader &r) { bild = Halte(MemBilder().GetBild(r)); });
    ASSERT_NE(bild, nullptr);
    EXPECT_EQ(bild->RefCount(), 1);
    MemBilder().Uebernehmen();
    // After the takeover the pool writes the very bytes it was read from, so the made-up values
    // survive a round of loading and saving.
    EXPECT_EQ(test::Written([](TWriter &w) { MemBilder().Write(w); }), record);
    EXPECT_EQ(test::Written([&](TWriter &w) { TMemBild::WriteID(w, bild); }), referenz);

    // No pooled master of that reference, and no master at all.
    const QByteArray fremd = test::Written([](TWriter &w) {
        w.WriteBoolean(true);
        w.WriteInteger(int64_t(778));
        w.WriteInteger(int64_t(1));
        w.WriteBoolean(false);
    });
    test::ReadFrom(fremd, [](TReader &r) {
        // Each call consumes one entry from the stream: first the reference 778 / 1, which matches
        // no master, then the single false that stands for no picture.
        EXPECT_EQ(MemBilder().GetBild(r), nullptr);
        EXPECT_EQ(MemBilder().GetBild(r), nullptr);
    });
}

// Opening a layout reads its pool beside the open document's masters, which stay whole.
TEST_F(BilderPoolTest, ReadingAPoolLeavesHeldMastersAlone)
{
    const TSchwelleScope schwelle(1);
    const QByteArray alt = PngBytes(6);
    TMemBild *gehalten = Halte(MemBilder().AddBild(alt));
    const QByteArray neu = PngBytes(7);
    // A master outside the pool, used only to write a record whose bytes the pool does not know
    // yet.
    TMemBild quelle(neu);
    const QByteArray pool = test::Written([&](TWriter &w) {
        quelle.Write(w);
        w.WriteBoolean(false);
    });
    test::ReadFrom(pool, [](TReader &r) { MemBilder().Read(r); });
    MemBilder().Clear();
    EXPECT_EQ(MemBilder().FindBild(alt), gehalten);
    EXPECT_EQ(gehalten->Bytes(), alt);
    // Not in the pool before a field takes it or the document is taken over.
    EXPECT_EQ(MemBilder().FindBild(neu), nullptr);
    // Drops the staged masters, as when opening a layout is given up. The same bytes are then read
    // once more for the other way, the takeover.
    MemBilder().Verwerfen();
    EXPECT_EQ(MemBilder().StagingCount(), 0);
    test::ReadFrom(pool, [](TReader &r) { MemBilder().Read(r); });
    MemBilder().Uebernehmen();
    TMemBild *uebernommen = MemBilder().FindBild(neu);
    ASSERT_NE(uebernommen, nullptr);
    // The takeover itself counts no reference. Until a field takes the master, a Clear frees it,
    // as the end of this test shows.
    EXPECT_EQ(uebernommen->RefCount(), 0);
    EXPECT_EQ(uebernommen->Bytes(), neu);
    // Clear frees what nobody holds, never what is held.
    MemBilder().Clear();
    EXPECT_EQ(MemBilder().FindBild(neu), nullptr);
    EXPECT_EQ(MemBilder().FindBild(alt), gehalten);
}

TEST_F(BilderPoolTest, DamagedPoolsAreRefusedWhole)
{
    const QByteArray bytes = PngBytes(8);
    // Builds two records of which the first is sound and only the second carries the length under
    // test. An empty staging afterwards shows that the sound first record was dropped as well.
    const auto pool = [&](int64_t Laenge, bool Ende) {
        return test::Written([&](TWriter &w) {
            for (int i = 0; i < 2; ++i) {
                w.WriteBoolean(true);
                w.WriteInteger(int64_t(bytes.size()) + i);
                w.WriteInteger(int64_t(i));
                w.WriteInteger(i == 1 ? Laenge : int64_t(bytes.size()));
                w.Write(bytes.constData(), bytes.size());
            }
            if (Ende)
                w.WriteBoolean(false);
        });
    };
    // The lengths are negative, far beyond the stream (2 to the power of 40), and 5 bytes too
    // long, where only the end mark is left to read. In the last case the lengths are right but
    // the end mark is absent.
    for (const QByteArray &kaputt :
         {pool(-1, true), pool(int64_t(1) << 40, true), pool(bytes.size() + 5, true),
          pool(bytes.size(), false)}) {
        EXPECT_THROW(test::ReadFrom(kaputt, [](TReader &r) { MemBilder().Read(r); }), EReadError);
        EXPECT_EQ(MemBilder().StagingCount(), 0);
    }
}

TEST_F(BilderPoolTest, AFailedSwapOutDropsTheReferenceAndKeepsTheBytes)
{
    const TSchwelleScope schwelle(INT32_MAX);
    // The folder does not exist, so no temporary file can be created in it. The release must still
    // reach 0 and the master must keep its bytes in memory. TearDown sets the folder back.
    TMemBilder::SetTempOrdner(FOrdner.filePath(QStringLiteral("fehlt/nicht/da")));
    const QByteArray bytes = PngBytes(9);
    TMemBild *bild = MemBilder().AddBild(bytes);
    EXPECT_EQ(TMemBild::Release(bild), 0);
    EXPECT_EQ(bild->RefCount(), 0);
    EXPECT_FALSE(bild->SwappedOut());
    EXPECT_EQ(bild->OrgImage(), bytes);
    // Unreferenced, it is no longer written into documents.
    EXPECT_FALSE(test::Written([](TWriter &w) { MemBilder().Write(w); }).contains(bytes));
}

TEST_F(BilderPoolTest, TemporaryMastersSurviveCleanersAndFailTheSaveWhenLost)
{
    const TSchwelleScope schwelle(1);
    const QByteArray bytes = PngBytes(10);
    TMemBild *bild = Halte(MemBilder().AddBild(bytes));
    TMemBild *anderes = Halte(MemBilder().AddBild(PngBytes(11)));
    ASSERT_TRUE(bild->SwappedOut());
    // Two swapped-out masters must never share a file, or one would overwrite the other's bytes.
    EXPECT_NE(bild->Filename(), anderes->Filename());
    EXPECT_TRUE(bild->Filename().contains(QStringLiteral("~OPV-")));

    // A cleaner of the temporary folder takes the name: the open file still holds the bytes.
    ASSERT_TRUE(QFile::remove(bild->Filename()));
    EXPECT_TRUE(test::Written([](TWriter &w) { MemBilder().Write(w); }).contains(bytes));

    // Bytes that cannot be read back fail the save instead of writing a picture without them.
    QFile kuerzer(anderes->Filename());
    // ReadWrite opens the file without emptying it; resize then leaves 3 bytes, fewer than the
    // master knows it has.
    ASSERT_TRUE(kuerzer.open(QIODevice::ReadWrite));
    ASSERT_TRUE(kuerzer.resize(3));
    kuerzer.close();
    // Both masters are referenced, so both have to be written. The first still can be, as shown
    // above; the shortened one makes the whole save throw.
    EXPECT_THROW(test::Written([](TWriter &w) { MemBilder().Write(w); }), EWriteError);
}

TEST_F(BilderPoolTest, BmpFilesAreTakenByteForByte)
{
    const QByteArray bmp = Encoded(Gefuellt(5, 3, [](int x, int) { return qRgb(x * 50, 1, 2); }),
                                   "BMP");
    // The ending in capitals is deliberate: the file must still be taken unchanged and not go
    // through the conversion to PNG that a TIFF gets.
    TMemBild *bild = Halte(MemBilder().AddBild(Datei(QStringLiteral("b.BMP"), bmp)));
    ASSERT_NE(bild, nullptr);
    EXPECT_EQ(bild->Bytes(), bmp);
    EXPECT_EQ(MemBilder().AddBild(FOrdner.path()), nullptr); // a folder is no picture
    // The content decides, not the ending: text named .png gives no master, and so no reference to
    // release.
    EXPECT_EQ(MemBilder().AddBild(Datei(QStringLiteral("x.png"), "kein Bild")), nullptr);
}

TEST_F(BilderPoolTest, OtherFilesBecomePngAtAFastLevel)
{
    const QImage bild = Gefuellt(64, 48, [](int x, int y) { return qRgb(x * 4, y * 5, 7); });
    TMemBild *master = Halte(MemBilder().AddBild(Datei(QStringLiteral("c.tif"), Encoded(bild, "TIFF"))));
    ASSERT_NE(master, nullptr);
    const QByteArray png = master->Bytes();
    ASSERT_TRUE(png.startsWith("\x89PNG"));
    // PNG loses nothing, so the pixels must match exactly. The decoded picture is first brought to
    // RGB32, the format of the picture it is compared with.
    EXPECT_EQ(QImage::fromData(png).convertToFormat(QImage::Format_RGB32), bild);
    // The zlib stream of the first IDAT chunk names its level in the header: 0 is the fastest.
    const qsizetype idat = png.indexOf("IDAT");
    ASSERT_GT(idat, 0);
    // The stream begins right behind the four letters of the chunk's name, hence the offset 4. The
    // casts to uint8_t matter because a char may be signed, and shifting a negative value would
    // not give the two level bits.
    EXPECT_EQ(uint8_t(png[idat + 4]) & 0x0F, 8); // deflate
    EXPECT_EQ(uint8_t(png[idat + 5]) >> 6, 0);
}

// Phone photos name their orientation in EXIF: the master stands upright.
TEST_F(BilderPoolTest, JpegPhotosStandUprightByTheirExifOrientation)
{
    // The upright picture: 300 x 200, top-left quadrant red, the rest blue.
    const auto aufrecht = [](int x, int y) {
        // One red corner on an oblong picture tells all eight orientations apart: the sides
        // separate the four that swap width and height from the other four, and the corner
        // separates those within each group.
        return x < 150 && y < 100 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
    };
    for (int orientierung = 1; orientierung <= 8; ++orientierung) {
        // Orientations 5 to 8 swap the sides, so the stored picture is 200 x 300 while the upright
        // one stays 300 x 200.
        const bool quer = orientierung >= 5;
        const int sw = quer ? 200 : 300;
        const int sh = quer ? 300 : 200;
        // Where a stored pixel shows.
        const auto zeigt = [&](int x, int y) -> QPoint {
            switch (orientierung) {
            case 2: return {sw - 1 - x, y};
            case 3: return {sw - 1 - x, sh - 1 - y};
            case 4: return {x, sh - 1 - y};
            case 5: return {y, x};
            case 6: return {sh - 1 - y, x};
            case 7: return {sh - 1 - y, sw - 1 - x};
            case 8: return {y, sw - 1 - x};
            default: return {x, y};
            }
        };
        // Builds the stored picture backwards: each stored pixel takes the colour of the place
        // where it is to show.
        const QImage gespeichert = Gefuellt(sw, sh, [&](int x, int y) {
            const QPoint p = zeigt(x, y);
            return aufrecht(p.x(), p.y());
        });
        const QByteArray jpeg = JpegMitOrientierung(gespeichert, orientierung);
        TMemBild *master = Halte(MemBilder().AddBild(
            Datei(QStringLiteral("o%1.jpg").arg(orientierung), jpeg)));
        ASSERT_NE(master, nullptr) << orientierung;
        const std::unique_ptr<TGPBitmap> bitmap = master->CreateBitmap();
        ASSERT_NE(bitmap, nullptr);
        ASSERT_EQ(bitmap->GetWidth(), 300u) << orientierung;
        ASSERT_EQ(bitmap->GetHeight(), 200u) << orientierung;
        // The middles of the four quadrants, far from the colour edges that JPEG blurs. As the
        // format is lossy, the channels are compared with 128 and not with exact values.
        for (const QPoint p : {QPoint(75, 50), QPoint(225, 50), QPoint(75, 150), QPoint(225, 150)}) {
            const QColor farbe = QColor::fromRgb(PixelOf(bitmap.get(), p.x(), p.y()));
            const bool rot = QColor::fromRgb(aufrecht(p.x(), p.y())).red() == 255;
            EXPECT_EQ(farbe.red() > 128, rot) << orientierung << " at " << p.x() << "," << p.y();
            EXPECT_EQ(farbe.blue() > 128, !rot) << orientierung << " at " << p.x() << "," << p.y();
        }
    }
}

// A JPEG master read from a document decodes as it is stored, at any size.
TEST_F(BilderPoolTest, StoredJpegMastersDecodeAsStored)
{
    const QImage bild = Gefuellt(320, 160, [](int x, int) { return x < 160 ? qRgb(255, 0, 0) : qRgb(0, 0, 255); });
    // The bytes name orientation 6, yet here they arrive as bytes and not as a photo file. Turning
    // them would give 160 x 320, so the expected width of 320 shows that the entry is ignored.
    TMemBild *master = Halte(MemBilder().AddBild(JpegMitOrientierung(bild, 6)));
    // An empty QSize asks for the full size, 80 x 40 for a quarter of each side. Both ways of
    // decoding have to ignore the orientation.
    for (const QSize groesse : {QSize(), QSize(80, 40)}) {
        const std::unique_ptr<TGPBitmap> bitmap = master->CreateBitmap(groesse);
        ASSERT_NE(bitmap, nullptr);
        const int w = int(bitmap->GetWidth());
        EXPECT_EQ(w, groesse.isEmpty() ? 320 : 80);
        EXPECT_EQ(int(bitmap->GetHeight()), w / 2);
        EXPECT_GT(qRed(PixelOf(bitmap.get(), w / 8, w / 4)), 200) << w;
        EXPECT_GT(qBlue(PixelOf(bitmap.get(), w * 7 / 8, w / 4)), 200) << w;
    }
}

TEST_F(BilderPoolTest, SaturationNeutralIsSameButOnlyTheMarkerIsFast)
{
    const QImage bild = Gefuellt(6, 4, [](int x, int y) { return qRgb(200 - x * 30, 40 + y * 50, 90); });
    TMemBild *master = Halte(MemBilder().AddBild(Encoded(bild, "PNG")));
    TImageInfo info;
    info.FMemBild = master;
    // 255 and 256 both leave the colours alone, but only 256 counts as the fast path. At 255 the
    // pixels must therefore come out unchanged although FastPath() is false.
    for (int32_t saettigung : {255, 256}) {
        info.FSaettigung = saettigung;
        EXPECT_EQ(info.FastPath(), saettigung == 256);
        const auto ausgabe = BuildAdjustedBitmap(info, master);
        ASSERT_NE(ausgabe, nullptr);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(PixelOf(ausgabe.get(), x, y) | 0xFF000000u, bild.pixel(x, y))
                    << saettigung << " at " << x << "," << y;
    }
}

TEST_F(BilderPoolTest, TransparencyKeysOnTheBottomLeftWithinTheThreshold)
{
    // Bottom-left is the key colour; its neighbour differs by one in red.
    const QImage bild = Gefuellt(3, 2, [](int x, int y) {
        // Rows run downwards, so y = 1 is the bottom row of this picture and (0, 1) its
        // bottom-left pixel.
        if (y == 1 && x == 0)
            return qRgb(10, 20, 30);
        return x == 1 ? qRgb(11, 20, 30) : qRgb(200, 200, 200);
    });
    TMemBild *master = Halte(MemBilder().AddBild(Encoded(bild, "PNG")));
    struct Fall
    {
        int32_t Schwelle;
        bool NachbarTransparent;
    };
    // The neighbour is 1 away from the key colour: threshold 0 keeps it, threshold 1 removes it. A
    // stored -5 acts like 0, so the key colour itself still becomes transparent.
    for (const Fall fall : {Fall {0, false}, Fall {1, true}, Fall {-5, false}}) {
        TImageInfo info;
        info.FMemBild = master;
        info.FTransparent = true;
        info.FTransSchwelle = fall.Schwelle;
        const auto ausgabe = BuildAdjustedBitmap(info, master);
        ASSERT_NE(ausgabe, nullptr);
        EXPECT_EQ(qAlpha(PixelOf(ausgabe.get(), 0, 1)), 0) << fall.Schwelle;
        EXPECT_EQ(qAlpha(PixelOf(ausgabe.get(), 1, 0)) == 0, fall.NachbarTransparent)
            << fall.Schwelle;
        EXPECT_EQ(qAlpha(PixelOf(ausgabe.get(), 2, 0)), 255) << fall.Schwelle;
    }
}

// Strength 0 of solarize and posterize leaves the picture as it is (threshold 255, step 1), and
// so do unknown stored effects.
TEST_F(BilderPoolTest, EffectsAtStrengthZeroAndUnknownEffectsChangeNothing)
{
    const QImage bild = Gefuellt(5, 5, [](int x, int y) { return qRgb(x * 60, y * 60, 255 - x * 10); });
    TMemBild *master = Halte(MemBilder().AddBild(Encoded(bild, "PNG")));
    struct Fall
    {
        int32_t Effekt;
        int32_t Staerke;
    };
    // The unknown numbers 99 and -1 are given the strength 100, so an effect chosen by mistake
    // would show in the pixels.
    for (const Fall fall : {Fall {beSolarize, 0}, Fall {bePosterize, 0}, Fall {99, 100},
                            Fall {-1, 100}}) {
        TImageInfo info;
        info.FMemBild = master;
        info.FBildEffekt = fall.Effekt;
        info.FEffektStaerke = fall.Staerke;
        const auto ausgabe = BuildAdjustedBitmap(info, master);
        ASSERT_NE(ausgabe, nullptr);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(PixelOf(ausgabe.get(), x, y) | 0xFF000000u, bild.pixel(x, y))
                    << fall.Effekt << " at " << x << "," << y;
    }
}

TEST_F(BilderPoolTest, PartsAreClippedToThePicture)
{
    // Each colour names its own position, so the first pixel of a result reveals where the clipped
    // part begins.
    const QImage bild = Gefuellt(10, 8, [](int x, int y) { return qRgb(x * 20, y * 20, 0); });
    TMemBild *master = Halte(MemBilder().AddBild(Encoded(bild, "PNG")));
    struct Fall
    {
        int32_t L, T, R, B;
        int W, H; // 0: no output
        QRgb ErstesPixel;
    };
    // Right and bottom are exclusive: 2 to 6 is 4 wide. The part from (-5, -5) to (3, 2) is cut to
    // 3 x 2 at the origin, and 7, 6, 500, 500 becomes 7 to 10 by 6 to 8, again 3 x 2, starting
    // with the colour 140, 120, 0. A part wholly outside gives no bitmap.
    for (const Fall fall : {Fall {2, 3, 6, 7, 4, 4, qRgb(40, 60, 0)},
                            Fall {-5, -5, 3, 2, 3, 2, qRgb(0, 0, 0)},
                            Fall {7, 6, 500, 500, 3, 2, qRgb(140, 120, 0)},
                            Fall {20, 20, 30, 30, 0, 0, 0}}) {
        TImageInfo info;
        info.FMemBild = master;
        info.FPicFull = false;
        // The braced list lives only until the end of this statement, so it has to be copied here
        // and no iterator into it may be kept.
        std::copy_n(std::begin({fall.L, fall.T, fall.R, fall.B}), 4, info.FPicPart);
        const auto ausgabe = BuildAdjustedBitmap(info, master);
        if (fall.W == 0) {
            EXPECT_EQ(ausgabe, nullptr);
            continue;
        }
        ASSERT_NE(ausgabe, nullptr) << fall.L;
        EXPECT_EQ(int(ausgabe->GetWidth()), fall.W) << fall.L;
        EXPECT_EQ(int(ausgabe->GetHeight()), fall.H) << fall.L;
        EXPECT_EQ(PixelOf(ausgabe.get(), 0, 0) | 0xFF000000u, fall.ErstesPixel) << fall.L;
    }
}

// Large photos: the view decodes at the size shown and keeps that copy; output decodes at full
// size and keeps nothing.
TEST_F(BilderPoolTest, TheViewDecodesAtTheSizeShownAndOutputAtFullSize)
{
    const QImage bild = Gefuellt(640, 480, [](int x, int) { return x < 320 ? qRgb(255, 0, 0) : qRgb(0, 0, 255); });
    TMemBild *master = Halte(MemBilder().AddBild(Encoded(bild, "JPEG", 90)));
    TImageInfo info;
    info.FMemBild = master;
    TMemImage *kopie = MemImages().GetImage(info);

    const std::shared_ptr<TGPBitmap> klein = kopie->FetchOutBitmap(QSize(160, 120));
    ASSERT_NE(klein, nullptr);
    EXPECT_EQ(klein->GetWidth(), 160u);
    EXPECT_EQ(klein->GetHeight(), 120u);
    EXPECT_GT(qRed(PixelOf(klein.get(), 20, 60)), 200);
    EXPECT_GT(qBlue(PixelOf(klein.get(), 140, 60)), 200);
    // A smaller view is served by the copy already held: the very same bitmap comes back and
    // nothing is decoded again.
    EXPECT_EQ(kopie->FetchOutBitmap(QSize(100, 75)), klein);

    // The switch is global, so it is turned off again before the next assertion, which could
    // otherwise leave the test with output still active.
    SetAusgabeAktiv(true);
    const std::shared_ptr<TGPBitmap> druck = kopie->FetchOutBitmap(QSize(160, 120));
    SetAusgabeAktiv(false);
    ASSERT_NE(druck, nullptr);
    EXPECT_EQ(druck->GetWidth(), 640u);
    // Output has not replaced the copy kept for the view, so the same bitmap is still there.
    EXPECT_EQ(kopie->FetchOutBitmap(QSize(160, 120)), klein);

    // A larger view builds anew.
    const std::shared_ptr<TGPBitmap> groesser = kopie->FetchOutBitmap(QSize(320, 240));
    EXPECT_EQ(groesser->GetWidth(), 320u);
    TMemImage::Release(kopie);
}

// A JPEG master shown small decodes at the next size libjpeg scales to while it decodes (eighths
// of the full size), at least the size shown: there is no second, smoothing pass, and the copy
// holds the pixels Qt's reader gives for that size. Where an eighth is no whole pixel the size
// rounds down and the reader scales by the last pixel.
TEST_F(BilderPoolTest, AJpegShownSmallDecodesAtTheNextEighthOfItsSize)
{
    struct Fall
    {
        QSize Voll, Gezeigt, Erwartet;
    };
    // An eighth of 640 x 480 is 80 x 60. A width of 160 needs two eighths, 161 already three
    // (240), and 500 needs seven (560), as six give only 480. For 645 x 483 two eighths are 161.25
    // x 120.75, rounded down to 161 x 120.
    const Fall faelle[]
        = {{{640, 480}, {150, 112}, {160, 120}}, {{640, 480}, {160, 120}, {160, 120}},
           {{640, 480}, {161, 100}, {240, 180}}, {{640, 480}, {79, 50}, {80, 60}},
           {{640, 480}, {500, 300}, {560, 420}}, {{645, 483}, {160, 120}, {161, 120}}};
    for (const Fall &fall : faelle) {
        const QByteArray jpeg
            = Encoded(Gefuellt(fall.Voll.width(), fall.Voll.height(),
                               [](int x, int y) {
                                   // Colours that change from pixel to pixel make a second scaling
                                   // visible; an even area would look the same after it.
                                   return qRgb((x * 7) & 255, (y * 5) & 255, (x ^ y) & 255);
                               }),
                      "JPEG", 90);
        TMemBild *master = Halte(MemBilder().AddBild(jpeg));
        const std::unique_ptr<TGPBitmap> bitmap = master->CreateBitmap(fall.Gezeigt);
        ASSERT_NE(bitmap, nullptr);
        const QSize groesse(int(bitmap->GetWidth()), int(bitmap->GetHeight()));
        EXPECT_EQ(groesse, fall.Erwartet) << fall.Gezeigt.width() << "x" << fall.Gezeigt.height();
        QBuffer puffer;
        puffer.setData(jpeg);
        ASSERT_TRUE(puffer.open(QIODevice::ReadOnly));
        QImageReader leser(&puffer);
        // The expected picture comes from Qt's own reader at the same size, then in the bitmap's
        // format, so that the comparison can be exact.
        leser.setScaledSize(fall.Erwartet);
        const QImage erwartet = leser.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(bitmap->ToQImage() == erwartet)
            << fall.Gezeigt.width() << "x" << fall.Gezeigt.height();
    }
}

// A part shown small: the master decodes at the part's shown size and the part shrinks with it.
TEST_F(BilderPoolTest, APartShownSmallComesFromTheSmallerDecode)
{
    const QImage bild = Gefuellt(400, 300, [](int x, int y) {
        return x < 200 ? qRgb(255, 0, 0) : (y < 150 ? qRgb(0, 255, 0) : qRgb(0, 0, 255));
    });
    TMemBild *master = Halte(MemBilder().AddBild(Encoded(bild, "PNG")));
    struct Fall
    {
        int32_t L, T, R, B;
        QRgb Farbe;
    };
    for (const Fall fall : {Fall {0, 0, 200, 150, qRgb(255, 0, 0)},
                            Fall {200, 0, 400, 150, qRgb(0, 255, 0)},
                            Fall {200, 150, 400, 300, qRgb(0, 0, 255)}}) {
        TImageInfo info;
        info.FMemBild = master;
        info.FPicFull = false;
        std::copy_n(std::begin({fall.L, fall.T, fall.R, fall.B}), 4, info.FPicPart);
        // The part is 200 x 150 and shows at 100 x 75, a factor of one half. The master thus
        // decodes at 200 x 150, and a part of 200, 150, 400, 300 becomes 100, 75, 200, 150. A part
        // not scaled along would show a neighbouring colour or miss the picture.
        const auto ausgabe = BuildAdjustedBitmap(info, master, false, QSize(100, 75));
        ASSERT_NE(ausgabe, nullptr);
        EXPECT_EQ(int(ausgabe->GetWidth()), 100) << fall.L << "," << fall.T;
        EXPECT_EQ(int(ausgabe->GetHeight()), 75) << fall.L << "," << fall.T;
        // Two points lie close to opposite corners, where a part shifted by a few pixels would
        // show the next quadrant. The tolerance of 8 allows for blending while shrinking.
        for (const QPoint p : {QPoint(2, 2), QPoint(97, 72), QPoint(50, 37)}) {
            const QRgb farbe = PixelOf(ausgabe.get(), p.x(), p.y());
            EXPECT_NEAR(qRed(farbe), qRed(fall.Farbe), 8) << fall.L << "," << fall.T;
            EXPECT_NEAR(qGreen(farbe), qGreen(fall.Farbe), 8) << fall.L << "," << fall.T;
            EXPECT_NEAR(qBlue(farbe), qBlue(fall.Farbe), 8) << fall.L << "," << fall.T;
        }
    }
}

// The effects' pixel arguments shrink with the copy, so that the view shows what prints.
TEST_F(BilderPoolTest, EffectsScaleTheirPixelArgumentsWithTheCopy)
{
    struct Fall
    {
        double Faktor;
        int Block;
    };
    // At full strength a mosaic block is 30 pixels wide. Half the size gives 15, and a quarter
    // gives 7.5, which is rounded to 8.
    for (const Fall fall : {Fall {1.0, 30}, Fall {0.5, 15}, Fall {0.25, 8}}) {
        TGPBitmap bitmap(100, 1, PixelFormat32bppARGB);
        for (int x = 0; x < 100; ++x)
            bitmap.SetPixel(x, 0, 0xFF000000u | ARGB(x * 2));
        ApplyBildEffektSkaliert(&bitmap, beMosaik, 100, fall.Faktor);
        // The bitmap is a ramp in which neighbouring pixels differ, so equal colours can only come
        // from the mosaic. The last pixel of the first block must match the first, and the pixel
        // after it must not, which fixes the block's width exactly.
        EXPECT_EQ(PixelOf(&bitmap, fall.Block - 1, 0), PixelOf(&bitmap, 0, 0)) << fall.Faktor;
        EXPECT_NE(PixelOf(&bitmap, fall.Block, 0), PixelOf(&bitmap, 0, 0)) << fall.Faktor;
    }
}

} // namespace
