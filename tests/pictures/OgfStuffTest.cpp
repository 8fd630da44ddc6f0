// The own picture format: pixels and notice text survive a round trip, both keystreams stay as
// they are, skipped blocks are passed over, and damaged files change nothing.
#include "pictures/OgfStuff.h"

#include "base/Exceptions.h"
#include "base/ZipCompress.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace opv {
namespace {

// A small picture with distinct pixels everywhere, so that a shifted or turned picture shows.
QImage OgfMuster(QImage::Format Format = QImage::Format_RGB32)
{
    QImage bild(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            bild.setPixel(x, y, qRgba(x * 7, y * 11, (x * y) & 0xFF, 255 - x));
    if (Format == QImage::Format_RGB32)
        bild = bild.convertToFormat(QImage::Format_RGB32);
    return bild.convertToFormat(Format);
}

QByteArray OgfDatei(const QImage &Bild, uint8_t Version = 2, const QString &Hinweis = {})
{
    TOGFImage ogf;
    ogf.SetImage(Bild);
    ogf.SetVersion(Version);
    if (!Hinweis.isNull())
        ogf.SetCopyright(Hinweis);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ogf.SaveToStream(buffer);
    return buffer.data();
}

TOGFImage OgfGelesen(const QByteArray &Bytes)
{
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    TOGFImage ogf;
    ogf.LoadFromStream(buffer);
    return ogf;
}

// The pixels as straight ARGB, so pictures of different storage compare by what they show.
QImage OgfArgb(const QImage &Bild)
{
    return Bild.convertToFormat(QImage::Format_ARGB32);
}

uint16_t OgfWord(const QByteArray &Bytes, qsizetype At)
{
    return uint16_t(uint8_t(Bytes[At]) | (uint8_t(Bytes[At + 1]) << 8));
}

uint32_t OgfDWord(const QByteArray &Bytes, qsizetype At)
{
    return OgfWord(Bytes, At) | (uint32_t(OgfWord(Bytes, At + 2)) << 16);
}

// A file's parts, descrambled, taken apart by the layout of the format.
struct TTeile
{
    uint8_t Version = 0;
    uint32_t Seed = 0;
    QByteArray Kopf; // descrambled header
    QByteArray Nutzlast; // descrambled payload
};

TTeile Zerlegt(const QByteArray &Datei)
{
    TTeile teile;
    teile.Version = uint8_t(Datei[0]);
    teile.Seed = OgfDWord(Datei, 1);
    const qsizetype kopfAb = 11 + OgfWord(Datei, 7);
    const qsizetype kopfLaenge = OgfWord(Datei, kopfAb - 2);
    TOgfKeyStream key(teile.Version, teile.Seed);
    teile.Kopf = Datei.mid(kopfAb, kopfLaenge);
    key.Apply(teile.Kopf);
    teile.Nutzlast = Datei.mid(kopfAb + kopfLaenge);
    key.Apply(teile.Nutzlast);
    return teile;
}

void OgfPutWord(QByteArray &Bytes, uint16_t Value)
{
    Bytes.append(char(Value & 0xFF)).append(char(Value >> 8));
}

// A file put together from its parts with skipped blocks N (before the header) and M (inside it).
QByteArray Zusammengesetzt(const TTeile &Teile, const QByteArray &N, const QByteArray &M)
{
    const qsizetype hinweisLaenge = OgfWord(Teile.Kopf, 0);
    QByteArray kopf = Teile.Kopf.left(2 + hinweisLaenge);
    OgfPutWord(kopf, uint16_t(M.size()));
    kopf.append(M);
    kopf.append(Teile.Kopf.right(4));
    TOgfKeyStream key(Teile.Version, Teile.Seed);
    key.Apply(kopf);
    QByteArray nutzlast = Teile.Nutzlast;
    key.Apply(nutzlast);

    QByteArray datei;
    datei.append(char(Teile.Version));
    for (int shift = 0; shift < 32; shift += 8)
        datei.append(char((Teile.Seed >> shift) & 0xFF));
    OgfPutWord(datei, 0);
    OgfPutWord(datei, uint16_t(N.size()));
    datei.append(N);
    OgfPutWord(datei, uint16_t(kopf.size()));
    datei.append(kopf);
    datei.append(nutzlast);
    return datei;
}

TEST(OgfStuffTest, RoundTripKeepsPixelsForEveryStorage)
{
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32,
                                      QImage::Format_RGB888, QImage::Format_Indexed8};
    for (const uint8_t version : {uint8_t(1), uint8_t(2)})
        for (const QImage::Format format : formats) {
            SCOPED_TRACE(testing::Message() << "version " << int(version) << " format " << format);
            const QImage bild = OgfMuster(format);
            const TOGFImage ogf = OgfGelesen(OgfDatei(bild, version));
            EXPECT_EQ(ogf.Version(), version);
            EXPECT_EQ(OgfArgb(ogf.Image()), OgfArgb(bild));
        }
}

TEST(OgfStuffTest, FileLayoutAsDocumented)
{
    const QString hinweis = QStringLiteral("Grüße");
    const QByteArray datei = OgfDatei(OgfMuster(), 2, hinweis);
    const TTeile teile = Zerlegt(datei);
    EXPECT_EQ(teile.Version, 2);
    EXPECT_EQ(OgfWord(datei, 5), 0); // reserved
    EXPECT_EQ(OgfWord(datei, 7), 0); // no skipped bytes
    const uint16_t kopfLaenge = OgfWord(datei, 9);
    ASSERT_EQ(kopfLaenge, 2 + 5 + 2 + 4);
    // The seed is header plus payload length; the notice's first five bytes in UTF-16LE.
    const uint32_t nutzlast = OgfDWord(teile.Kopf, kopfLaenge - 4);
    EXPECT_EQ(teile.Seed, kopfLaenge + nutzlast);
    EXPECT_EQ(qsizetype(nutzlast), datei.size() - 11 - kopfLaenge);
    EXPECT_EQ(OgfWord(teile.Kopf, 0), 5);
    EXPECT_EQ(teile.Kopf.mid(2, 5), QByteArray("G\0r\0\xFC", 5));
    EXPECT_EQ(OgfWord(teile.Kopf, 7), 0);
    // The payload is a zlib stream of a BMP file, independently decoded.
    const QByteArray bmp = InflateBuffer(teile.Nutzlast);
    EXPECT_TRUE(bmp.startsWith("BM"));
    EXPECT_EQ(OgfArgb(QImage::fromData(bmp, "BMP")), OgfArgb(OgfMuster()));
}

struct HinweisCase
{
    QString Geschrieben;
    QString Gelesen;
};

class OgfNoticeTest : public testing::TestWithParam<HinweisCase>
{
};

TEST_P(OgfNoticeTest, ComesBackWithOnlyItsFirstHalfFilled)
{
    const TOGFImage ogf = OgfGelesen(OgfDatei(OgfMuster(), 2, GetParam().Geschrieben));
    EXPECT_EQ(ogf.Copyright(), GetParam().Gelesen);
    // Saving the loaded picture again keeps the text as it came.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ogf.SaveToStream(buffer);
    EXPECT_EQ(OgfGelesen(buffer.data()).Copyright(), GetParam().Gelesen);
}

const QChar OgfNul(0);

INSTANTIATE_TEST_SUITE_P(
    Texts,
    OgfNoticeTest,
    testing::Values(HinweisCase {QStringLiteral("ABCD"), QStringLiteral("AB") + OgfNul + OgfNul},
                    // Bytes, not characters: the Euro sign is AC 20, so three bytes give the
                    // sign and a character of its low byte alone (AC, the negation sign).
                    HinweisCase {QStringLiteral("€€€"), QStringLiteral("€¬") + OgfNul},
                    HinweisCase {QStringLiteral("X"), QStringLiteral("X")},
                    HinweisCase {QStringLiteral(""), QString()}));

TEST(OgfStuffTest, NewPictureIsVersionTwoWithANotice)
{
    const TOGFImage ogf;
    EXPECT_EQ(ogf.Version(), 2);
    EXPECT_FALSE(ogf.Copyright().isEmpty());
    EXPECT_TRUE(ogf.Image().isNull());
}

// The first key bytes of both generators: files already written depend on every one of them, so
// a changed constant or a changed maths library must show here.
struct KeyCase
{
    uint8_t Version;
    uint32_t Seed;
    std::vector<uint8_t> Bytes;
};

class OgfKeyStreamTest : public testing::TestWithParam<KeyCase>
{
};

TEST_P(OgfKeyStreamTest, FirstKeyBytesArePinned)
{
    TOgfKeyStream key(GetParam().Version, GetParam().Seed);
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < GetParam().Bytes.size(); ++i)
        bytes.push_back(key.NextByte());
    EXPECT_EQ(bytes, GetParam().Bytes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Seeds, OgfKeyStreamTest, testing::Values(
    KeyCase {1, 0, {0x81, 0xD7, 0x51, 0x2B, 0x29, 0x59, 0xE4, 0xE1, 0x50, 0x23, 0x5B, 0xB9, 0x13, 0xFA, 0x55, 0x12}},
    KeyCase {1, 4711, {0x22, 0xCF, 0xEC, 0x75, 0xB3, 0x31, 0xF0, 0x52, 0x3A, 0xB9, 0x59, 0xBC, 0x07, 0xCD, 0x2D, 0xD1}},
    KeyCase {1, 0xDEADBEEFu, {0x69, 0xD3, 0x8A, 0xF3, 0x4D, 0x78, 0x80, 0x42, 0x2A, 0x42, 0x18, 0x00, 0x33, 0xD5, 0x6A, 0xC8}},
    KeyCase {2, 0, {0x81, 0xD7, 0x46, 0xBC, 0xA4, 0x15, 0xC7, 0x10, 0x09, 0x93, 0x57, 0xD9, 0x55, 0x3D, 0x26, 0x2F}},
    KeyCase {2, 4711, {0x22, 0xCF, 0x76, 0xBF, 0x72, 0xBE, 0x1E, 0xD0, 0x8A, 0x7C, 0x76, 0x49, 0x57, 0xCD, 0xBD, 0x75}},
    KeyCase {2, 0xDEADBEEFu, {0x69, 0xD3, 0x6D, 0xF2, 0xC5, 0xF3, 0x8C, 0xF8, 0xAD, 0x3D, 0xDB, 0xB3, 0xD6, 0x8F, 0x41, 0xB5}}));
// clang-format on

TEST(OgfStuffTest, KeyStreamsDependOnlyOnLow16BitsAndVersionGroup)
{
    for (const uint8_t version : {uint8_t(0), uint8_t(1), uint8_t(2)}) {
        TOgfKeyStream a(version, 0x0001ABCD), b(version, 0xFFFFABCD);
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(a.NextByte(), b.NextByte());
    }
    TOgfKeyStream zero(0, 4711), two(2, 4711), one(1, 4711);
    QByteArray z(64, 0), t(64, 0), o(64, 0);
    zero.Apply(z);
    two.Apply(t);
    one.Apply(o);
    EXPECT_EQ(z, t);
    EXPECT_NE(o, t);
}

TEST(OgfStuffTest, ReadersOnSeveralThreadsDoNotShareAKeystream)
{
    // Each file has its own seed; a keystream state shared between readers would mix them up.
    std::vector<QByteArray> dateien;
    std::vector<QImage> bilder;
    for (int i = 0; i < 4; ++i) {
        QImage bild = OgfMuster();
        bild.setPixel(i, i, qRgb(255, 255, i));
        bilder.push_back(bild);
        dateien.push_back(OgfDatei(bild, uint8_t(1 + i % 2), QString(i + 1, QLatin1Char('x'))));
    }
    std::vector<int> richtig(dateien.size(), 0);
    {
        std::vector<std::jthread> threads;
        for (size_t t = 0; t < dateien.size(); ++t)
            threads.emplace_back([&, t] {
                for (int runde = 0; runde < 25; ++runde) {
                    try {
                        if (OgfArgb(OgfGelesen(dateien[t]).Image()) == OgfArgb(bilder[t]))
                            ++richtig[t];
                    } catch (const Exception &) {
                    }
                }
            });
    }
    EXPECT_EQ(richtig, std::vector<int>(dateien.size(), 25));
}

TEST(OgfStuffTest, VersionZeroReadsWithTheSecondGenerator)
{
    const TTeile teile = Zerlegt(OgfDatei(OgfMuster(), 2));
    TTeile null = teile;
    null.Version = 0;
    const TOGFImage ogf = OgfGelesen(Zusammengesetzt(null, {}, {}));
    EXPECT_EQ(ogf.Version(), 0);
    EXPECT_EQ(OgfArgb(ogf.Image()), OgfArgb(OgfMuster()));
    // The same bytes marked version 1 descramble with the other generator and are refused.
    QByteArray eins = OgfDatei(OgfMuster(), 2);
    eins[0] = 1;
    EXPECT_THROW(OgfGelesen(eins), EReadError);
}

struct SkipCase
{
    int N;
    int M;
};

class OgfSkipTest : public testing::TestWithParam<SkipCase>
{
};

TEST_P(OgfSkipTest, SkippedBlocksOfAnyLengthArePassedOver)
{
    for (const uint8_t version : {uint8_t(1), uint8_t(2)}) {
        const TTeile teile = Zerlegt(OgfDatei(OgfMuster(), version, QStringLiteral("Hinweis")));
        const QByteArray n(GetParam().N, '\xA5');
        const QByteArray m(GetParam().M, '\x5A');
        const TOGFImage ogf = OgfGelesen(Zusammengesetzt(teile, n, m));
        EXPECT_EQ(OgfArgb(ogf.Image()), OgfArgb(OgfMuster()));
        EXPECT_EQ(ogf.Copyright(), QStringLiteral("Hinw") + QString(3, OgfNul));
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths,
                         OgfSkipTest,
                         testing::Values(SkipCase {1, 0},
                                         SkipCase {0, 1},
                                         SkipCase {255, 256},
                                         SkipCase {65535, 0},
                                         SkipCase {0, 65400},
                                         SkipCase {40000, 30000}));

TEST(OgfStuffTest, VersionOneIsKeptOnSaving)
{
    const TOGFImage alt = OgfGelesen(OgfDatei(OgfMuster(), 1));
    ASSERT_EQ(alt.Version(), 1);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    alt.SaveToStream(buffer);
    EXPECT_EQ(uint8_t(buffer.data()[0]), 1);
    const TOGFImage wieder = OgfGelesen(buffer.data());
    EXPECT_EQ(wieder.Version(), 1);
    EXPECT_EQ(OgfArgb(wieder.Image()), OgfArgb(OgfMuster()));
}

// A picture loaded before, so that a refused file can be seen to leave it alone.
TOGFImage OgfVorher()
{
    TOGFImage ogf;
    ogf.SetImage(OgfMuster(QImage::Format_ARGB32));
    ogf.SetVersion(1);
    ogf.SetCopyright(QStringLiteral("vorher"));
    return ogf;
}

void ErwarteUnveraendert(const TOGFImage &Ogf)
{
    EXPECT_EQ(Ogf.Version(), 1);
    EXPECT_EQ(Ogf.Copyright(), QStringLiteral("vorher"));
    EXPECT_EQ(Ogf.Image(), OgfMuster(QImage::Format_ARGB32));
}

TEST(OgfStuffTest, LaterVersionsAreRefusedWithTheirNumber)
{
    for (const int version : {3, 17, 255}) {
        QByteArray datei = OgfDatei(OgfMuster());
        datei[0] = char(version);
        QBuffer buffer(&datei);
        buffer.open(QIODevice::ReadOnly);
        TOGFImage ogf = OgfVorher();
        try {
            ogf.LoadFromStream(buffer);
            ADD_FAILURE() << "version " << version << " was read";
        } catch (const EReadError &e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Eine OGF-Datei der Version %1 kann nicht gelesen werden!")
                          .arg(version));
        }
        ErwarteUnveraendert(ogf);
    }
}

// Changes to a good file, each of which must be refused with a German message.
struct SchadenCase
{
    const char *Name;
    QByteArray (*Schaden)(const QByteArray &Datei);
};

QByteArray MitKopf(const QByteArray &Datei, const std::function<void(QByteArray &)> &Aendern)
{
    TTeile teile = Zerlegt(Datei);
    Aendern(teile.Kopf);
    TOgfKeyStream key(teile.Version, teile.Seed);
    key.Apply(teile.Kopf);
    QByteArray neu = Datei;
    neu.replace(11, teile.Kopf.size(), teile.Kopf);
    return neu;
}

QByteArray PutDWordAt(QByteArray Bytes, qsizetype At, uint32_t Value)
{
    for (int i = 0; i < 4; ++i)
        Bytes[At + i] = char((Value >> (8 * i)) & 0xFF);
    return Bytes;
}

const SchadenCase Schaeden[] = {
    {"empty",
     [](const QByteArray &) {
         return QByteArray();
     }},
    {"only the version",
     [](const QByteArray &d) {
         return d.left(1);
     }},
    {"cut in the start",
     [](const QByteArray &d) {
         return d.left(8);
     }},
    {"cut before the header length",
     [](const QByteArray &d) {
         return d.left(10);
     }},
    {"cut in the header",
     [](const QByteArray &d) {
         return d.left(15);
     }},
    {"cut in the payload",
     [](const QByteArray &d) {
         return d.left(d.size() / 2);
     }},
    {"last byte missing",
     [](const QByteArray &d) {
         return d.chopped(1);
     }},
    {"skip length beyond the file",
     [](const QByteArray &d) {
         QByteArray b = d;
         b[7] = char(0xFF);
         b[8] = char(0xFF);
         return b;
     }},
    {"header length beyond the file",
     [](const QByteArray &d) {
         QByteArray b = d.left(200);
         b[9] = char(0xFF);
         b[10] = char(0xFF);
         return b;
     }},
    {"payload length beyond the file",
     [](const QByteArray &d) {
         return MitKopf(d, [](QByteArray &k) { k = PutDWordAt(k, k.size() - 4, 0xFFFFFFF0u); });
     }},
    {"payload length zero",
     [](const QByteArray &d) {
         return MitKopf(d, [](QByteArray &k) { k = PutDWordAt(k, k.size() - 4, 0); });
     }},
    {"notice length beyond the header",
     [](const QByteArray &d) {
         return MitKopf(d, [](QByteArray &k) { k[0] = char(0xF0); });
     }},
    {"inner skip length beyond the header",
     [](const QByteArray &d) {
         return MitKopf(d, [](QByteArray &k) { k[k.size() - 6] = char(0x40); });
     }},
    {"payload byte changed",
     [](const QByteArray &d) {
         QByteArray b = d;
         b[b.size() / 2 + 20] = char(b[b.size() / 2 + 20] ^ 0x10);
         return b;
     }},
    {"payload not a picture",
     [](const QByteArray &d) {
         TTeile t = Zerlegt(d);
         t.Nutzlast = DeflateBuffer(QByteArray("kein Bild, nur Text"));
         QByteArray k = t.Kopf;
         t.Kopf = PutDWordAt(k, k.size() - 4, uint32_t(t.Nutzlast.size()));
         return Zusammengesetzt(t, {}, {});
     }},
    {"payload a bitmap of more pixels than its bytes hold",
     [](const QByteArray &d) {
         TTeile t = Zerlegt(d);
         t.Nutzlast = DeflateBuffer(test::BmpFile(50000, 42, 24, 0, QByteArray(6, '\xFF')));
         QByteArray k = t.Kopf;
         t.Kopf = PutDWordAt(k, k.size() - 4, uint32_t(t.Nutzlast.size()));
         return Zusammengesetzt(t, {}, {});
     }},
};

TEST(OgfStuffTest, DamagedFilesAreRefusedAndChangeNothing)
{
    const QByteArray gut = OgfDatei(OgfMuster(), 2, QStringLiteral("Hinweis"));
    for (const SchadenCase &fall : Schaeden) {
        SCOPED_TRACE(fall.Name);
        QByteArray datei = fall.Schaden(gut);
        QBuffer buffer(&datei);
        buffer.open(QIODevice::ReadOnly);
        TOGFImage ogf = OgfVorher();
        try {
            ogf.LoadFromStream(buffer);
            ADD_FAILURE() << "read";
        } catch (const EReadError &e) {
            EXPECT_FALSE(e.Message().isEmpty());
            EXPECT_FALSE(e.Message().contains(QLatin1String("zlib"), Qt::CaseInsensitive));
        }
        ErwarteUnveraendert(ogf);
    }
}

// A zlib stream of a black BMP of about Megabytes MB: the header, then one flushed block of a
// megabyte of zeros repeated, cheap to make at any size.
QByteArray OgfBombe(int Megabytes)
{
    constexpr int Breite = 1024;
    const int hoehe = int((qint64(Megabytes) << 20) / (Breite * 3));
    QByteArray kopf("BM");
    const auto put32 = [&kopf](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            kopf.append(char((v >> (8 * i)) & 0xFF));
    };
    put32(uint32_t(54 + (qint64(Megabytes) << 20)));
    put32(0);
    put32(54);
    put32(40);
    put32(Breite);
    put32(uint32_t(hoehe));
    put32(1 | (24 << 16)); // one plane, 24 bits
    for (int i = 0; i < 6; ++i)
        put32(0);
    const QByteArray nullen(1 << 20, '\0');

    z_stream z {};
    deflateInit(&z, 1);
    const auto packe = [&z](const QByteArray &Daten) {
        QByteArray aus(Daten.size() + 1024, '\0');
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Daten.constData()));
        z.avail_in = uInt(Daten.size());
        z.next_out = reinterpret_cast<Bytef *>(aus.data());
        z.avail_out = uInt(aus.size());
        deflate(&z, Z_FULL_FLUSH);
        aus.truncate(aus.size() - qsizetype(z.avail_out));
        return aus;
    };
    QByteArray bombe = packe(kopf);
    const QByteArray stueck = packe(nullen);
    deflateEnd(&z);
    uLong pruefsumme
        = adler32(1, reinterpret_cast<const Bytef *>(kopf.constData()), uInt(kopf.size()));
    for (int i = 0; i < Megabytes; ++i) {
        bombe.append(stueck);
        pruefsumme = adler32(pruefsumme, reinterpret_cast<const Bytef *>(nullen.constData()),
                             uInt(nullen.size()));
    }
    bombe.append("\x03\x00", 2); // the last block, empty
    for (int shift = 24; shift >= 0; shift -= 8)
        bombe.append(char((pruefsumme >> shift) & 0xFF));
    return bombe;
}

TEST(OgfStuffTest, InflationIsCapped)
{
    // Just below the cap the black picture reads; just above it the reader stops at the cap
    // instead of following the stream. The cap is lowered here so that the bombs stay small; the
    // default holds pictures of about a hundred megapixels.
    EXPECT_GE(OgfMaxInflatedBytes, qint64(300) << 20);
    constexpr int Cap = 8;
    for (const int megabytes : {Cap - 1, Cap + 1}) {
        SCOPED_TRACE(megabytes);
        const QByteArray bombe = OgfBombe(megabytes);
        ASSERT_LT(bombe.size(), 2 << 20);
        TTeile t = Zerlegt(OgfDatei(OgfMuster()));
        t.Nutzlast = bombe;
        t.Kopf = PutDWordAt(t.Kopf, t.Kopf.size() - 4, uint32_t(bombe.size()));
        QByteArray datei = Zusammengesetzt(t, {}, {});
        QBuffer buffer(&datei);
        buffer.open(QIODevice::ReadOnly);
        TOGFImage ogf = OgfVorher();
        if (megabytes < Cap) {
            ogf.LoadFromStream(buffer, qint64(Cap) << 20);
            EXPECT_EQ(ogf.Image().width(), 1024);
            EXPECT_EQ(ogf.Image().pixel(500, 100), qRgb(0, 0, 0));
        } else {
            EXPECT_THROW(ogf.LoadFromStream(buffer, qint64(Cap) << 20), EReadError);
            ErwarteUnveraendert(ogf);
        }
    }
}

TEST(OgfStuffTest, SequentialStreamReadsLikeAFile)
{
    // A stream without a size (a socket, a pipe): the stored lengths are checked piece by piece.
    class TSequentiell : public QIODevice
    {
    public:
        explicit TSequentiell(const QByteArray &Bytes)
            : FBytes(Bytes)
        {
        }
        bool isSequential() const override { return true; }

    protected:
        qint64 readData(char *Data, qint64 MaxSize) override
        {
            // Never more than a few bytes at a time, as a slow pipe gives them.
            const qint64 count = std::min<qint64>({MaxSize, 1000, FBytes.size() - FAt});
            std::memcpy(Data, FBytes.constData() + FAt, size_t(count));
            FAt += count;
            return count;
        }
        qint64 writeData(const char *, qint64) override { return -1; }

    private:
        QByteArray FBytes;
        qint64 FAt = 0;
    };
    QByteArray gut = OgfDatei(OgfMuster());
    TSequentiell stream(gut);
    stream.open(QIODevice::ReadOnly);
    TOGFImage ogf;
    ogf.LoadFromStream(stream);
    EXPECT_EQ(OgfArgb(ogf.Image()), OgfArgb(OgfMuster()));

    QByteArray kurz = gut.chopped(3);
    TSequentiell kurzStream(kurz);
    kurzStream.open(QIODevice::ReadOnly);
    TOGFImage vorher = OgfVorher();
    EXPECT_THROW(vorher.LoadFromStream(kurzStream), EReadError);
    ErwarteUnveraendert(vorher);
}

TEST(OgfStuffTest, SavingToFileKeepsTheOldFileWhenThePictureCannotBeWritten)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bild.ogf"));
    TOGFImage gut;
    gut.SetImage(OgfMuster());
    gut.SaveToFile(name);
    TOGFImage leer;
    EXPECT_THROW(leer.SaveToFile(name), EWriteError);
    TOGFImage gelesen;
    gelesen.LoadFromFile(name);
    EXPECT_EQ(OgfArgb(gelesen.Image()), OgfArgb(OgfMuster()));
}

class OgfStuffFullDiskTest : public ::testing::TestWithParam<test::TVollArt>
{
};

TEST_P(OgfStuffFullDiskTest, SavingOnAFullDiskRaisesAndKeepsTheOldFile)
{
    test::TVollerOrdner ordner(GetParam(), 16);
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    QBuffer alt;
    alt.open(QIODevice::WriteOnly);
    TOGFImage altesBild;
    altesBild.SetImage(OgfMuster());
    altesBild.SaveToStream(alt);
    TOGFImage neu;
    neu.SetImage(OgfMuster().mirrored());
    const test::TSchreibVersuch versuch
        = ordner.SchreibeVoll(QStringLiteral("bild.ogf"), alt.data(), [&] {
              neu.SaveToFile(ordner.Pfad(QStringLiteral("bild.ogf")));
              return true;
          });
    EXPECT_TRUE(versuch.Gemeldet);
    EXPECT_TRUE(versuch.Meldung.contains(QStringLiteral("kann nicht geschrieben werden")))
        << versuch.Meldung.toStdString();
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         OgfStuffFullDiskTest,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

} // namespace
} // namespace opv
