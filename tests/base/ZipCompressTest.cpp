/*
 * Checks zlib compression in three forms: whole buffers, a write-only stream that packs into a
 * target, and a memory stream that packs and unpacks its own contents. Packed data is also
 * unpacked by Python, an independent decoder, so an error shared by the packing and unpacking code
 * still shows. The remaining tests cover damaged input, the stored form with its small head, and
 * saving to a full disk, where the error must be raised and contents already held must survive a
 * failed load or unpack.
 */
#include "base/ZipCompress.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Noise;
using test::PythonInflate;

// Text-like data that packs well, and noise that does not.
QByteArray SampleText(int lines)
{
    QByteArray result;
    for (int i = 0; i < lines; ++i)
        result += "Zeile " + QByteArray::number(i) + ": Termine, Feiertage und Notizen\n";
    return result;
}

class DeflateBufferTest : public ::testing::TestWithParam<int>
{
};

TEST_P(DeflateBufferTest, PythonInflatesItAndInflateBufferGivesItBack)
{
    // The sign of the parameter selects the data: -100 means noise of size 100, while 5000 means
    // that many text lines. Zero lines give the empty buffer.
    const QByteArray data = GetParam() < 0 ? Noise(-GetParam(), 7) : SampleText(GetParam());
    const QByteArray packed = DeflateBuffer(data);
    EXPECT_EQ(PythonInflate(packed), data);
    EXPECT_EQ(InflateBuffer(packed), data);
    // Same data, this time with the unpacked size passed as an expectation; the result must not
    // depend on it.
    EXPECT_EQ(InflateBuffer(packed, data.size()), data);
}

// Sizes: empty, small, several output steps; noise grows the output buffer past its estimate.
INSTANTIATE_TEST_SUITE_P(Sizes, DeflateBufferTest, ::testing::Values(0, 1, 5000, -100, -70000));

TEST(InflateBufferTest, CutOrDamagedInputIsAnError)
{
    const QByteArray packed = DeflateBuffer(SampleText(2000));
    try {
        InflateBuffer(packed.left(packed.size() / 2));
        FAIL() << "cut stream accepted";
    } catch (const EDecompressionError &e) {
        // Only the beginning is compared, because the error code follows it.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Fehler beim Entpacken [Error-Code: ")));
    }
    QByteArray damaged = packed;
    // The low four bits of the first zlib byte name the method and must be 8 for deflate; 0x01
    // names method 1, so the header itself is refused.
    damaged[0] = '\x01';
    EXPECT_THROW(InflateBuffer(damaged), EDecompressionError);
}

// A zlib header with the preset-dictionary flag (78 3F): nothing can be unpacked, whatever the
// stored original size allows.
TEST(InflateBufferTest, StreamAskingForADictionaryIsAnError)
{
    // The header is otherwise valid: 0x783F is 30783 = 31 * 993, so zlib's header check passes and
    // the dictionary request is what stops the unpacking.
    const QByteArray needsDictionary = QByteArray::fromHex("783fdaf34ecc49cd4b492d52f0c6609919");
    EXPECT_THROW(InflateBuffer(needsDictionary.constData(), needsDictionary.size(), 0,
                               qsizetype(0xFFFFFFFFu)),
                 EDecompressionError);
}

TEST(CompressionStreamTest, WritesAZlibStreamIntoTheTargetAtItsPosition)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    // Four bytes in front, so the packed data must start at the target's current position and not
    // at the start of the file.
    file.write("HEAD");
    const QByteArray data = SampleText(20000) + Noise(150000, 3); // several 64 KiB blocks
    int progress = 0;
    {
        TYsflNormalHandleStream target(file);
        TCompressionStream stream(colMax, target);
        // Counts the calls; the noise alone fills more than two 64 KiB blocks, hence at least two
        // are expected below.
        stream.OnProgress = [&]() {
            ++progress;
        };
        // Pieces of 10000 bytes do not line up with the blocks, so block borders fall inside a
        // piece. The last piece is shorter, as mid() stops at the end.
        for (qsizetype at = 0; at < data.size(); at += 10000) {
            const QByteArray part = data.mid(at, 10000);
            EXPECT_EQ(stream.Write(part.constData(), int32_t(part.size())), part.size());
        }
        // Seek(0, 1) moves nothing and reports the bytes fed in so far, counted before packing.
        EXPECT_EQ(stream.Seek(0, 1), data.size());
        stream.Finish();
        EXPECT_GT(stream.CompressionRate(), 0.0f);
    }
    EXPECT_GE(progress, 2);
    file.seek(0);
    const QByteArray all = file.readAll();
    EXPECT_EQ(all.left(4), QByteArray("HEAD"));
    EXPECT_EQ(PythonInflate(all.mid(4)), data);
}

TEST(CompressionStreamTest, ReadingAndSeekingAreInvalid)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    TYsflNormalHandleStream target(file);
    TCompressionStream stream(colDefault, target);
    // With nothing written yet the rate is defined as 0.
    EXPECT_EQ(stream.CompressionRate(), 0.0f);
    char byte = 0;
    // A seek is refused even where it would change nothing: Seek(0, 0) fails although no byte has
    // been written. Only the position query Seek(0, 1) is valid.
    for (auto operation : std::vector<std::function<void()>> {[&] { stream.Read(&byte, 1); },
                                                              [&] { stream.Seek(1, 1); },
                                                              [&] {
                                                                  stream.Seek(0, 0);
                                                              }}) {
        try {
            operation();
            FAIL() << "no error";
        } catch (const ECompressionError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid stream operation"));
        }
    }
    // With CanRaise off the same invalid calls report 0 and no exception leaves them.
    stream.CanRaise = false;
    EXPECT_EQ(stream.Read(&byte, 1), 0);
    EXPECT_EQ(stream.Seek(5, 0), 0);
}

TEST(CompressionLevelTest, MapsToZlibLevels)
{
    EXPECT_EQ(ZlibLevel(colNone), 0);
    EXPECT_EQ(ZlibLevel(colFastest), 1);
    // -1 is zlib's own marker for its default level, not a level number.
    EXPECT_EQ(ZlibLevel(colDefault), -1);
    EXPECT_EQ(ZlibLevel(colMax), 9);
}

TEST(MemoryZipStreamTest, CompressAndDecompressInPlace)
{
    const QByteArray data = SampleText(3000);
    TMemoryZipStream stream;
    stream.Write(data.constData(), int32_t(data.size()));
    stream.Compress();
    EXPECT_TRUE(stream.Compressed);
    EXPECT_EQ(stream.OrgSize, uint32_t(data.size()));
    EXPECT_EQ(stream.CompSize, uint32_t(stream.Size()));
    // Capacity is kept in steps of 8192 bytes, also after the contents have shrunk.
    EXPECT_EQ(stream.Capacity() % 8192, 0);
    EXPECT_EQ(stream.Position(), stream.Size()); // moved to the shrunk end
    EXPECT_EQ(PythonInflate(stream.Bytes()), data);
    const QByteArray packed = stream.Bytes();
    stream.Compress(); // already packed: nothing
    EXPECT_EQ(stream.Bytes(), packed);
    stream.Decompress();
    EXPECT_FALSE(stream.Compressed);
    EXPECT_EQ(stream.Bytes(), data);
    stream.Decompress(); // not packed: nothing
    EXPECT_EQ(stream.Bytes(), data);
}

TEST(MemoryZipStreamTest, EmptyStreamPacksToAFewBytesAndBack)
{
    TMemoryZipStream stream;
    stream.Compress();
    // Packing nothing still yields zlib's two-byte header, an empty deflate block and a four-byte
    // checksum, so the size is small but not zero.
    EXPECT_GT(stream.Size(), 0);
    EXPECT_LT(stream.Size(), 16);
    stream.Decompress();
    EXPECT_EQ(stream.Size(), 0);
}

TEST(MemoryZipStreamTest, ReadWriteSeekBehaveLikeAMemoryStream)
{
    TMemoryZipStream stream;
    EXPECT_EQ(stream.Write("abcdef", 6), 6);
    EXPECT_EQ(stream.Seek(2, 0), 2);
    char buffer[10] = {};
    // Ten bytes are requested from position 2 of 6, so only four arrive and the count tells the
    // caller.
    EXPECT_EQ(stream.Read(buffer, 10), 4);
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("cdef"));
    EXPECT_EQ(stream.Read(buffer, 1), 0);
    // A negative position is accepted by Seek, but reading and writing there transfer nothing and
    // raise no error.
    stream.Seek(-1, 0);
    EXPECT_EQ(stream.Write("x", 1), 0);
    EXPECT_EQ(stream.Read(buffer, 1), 0);
    stream.Seek(8, 0); // behind the end: the gap is zeros
    stream.Write("z", 1);
    // The length is given explicitly because the text contains zero bytes: positions 6 and 7 are
    // the gap, and "z" stands at 8.
    EXPECT_EQ(stream.Bytes(), QByteArray("abcdef\0\0z", 9));
    stream.SetSize(3);
    // The position was 9 after the write; shrinking pulls it back to the new end.
    EXPECT_EQ(stream.Position(), 3);
    EXPECT_EQ(stream.Bytes(), QByteArray("abc"));
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Capacity(), 0);
}

TEST(MemoryZipStreamTest, StoredFormRoundTrips)
{
    const QByteArray data = SampleText(500);
    TMemoryZipStream stream;
    stream.Write(data.constData(), int32_t(data.size()));
    stream.Compress();
    QBuffer stored;
    stored.open(QIODevice::ReadWrite);
    stream.SaveToStream(stored);
    const QByteArray bytes = stored.data();
    // The head has nine bytes: original size, packed size (four bytes each, little-endian) and a
    // one-byte flag for packed contents. The data follows directly.
    ASSERT_EQ(bytes.size(), 9 + stream.Size());
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bytes.constData()), uint32_t(data.size()));
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bytes.constData() + 4), stream.CompSize);
    EXPECT_EQ(bytes[8], 1);

    TMemoryZipStream loaded;
    // Nothing here rewinds the buffer between saving and loading; the round trip relies on the two
    // methods for that.
    loaded.LoadFromStream(stored);
    EXPECT_TRUE(loaded.Compressed);
    EXPECT_EQ(loaded.Bytes(), stream.Bytes());
    loaded.Decompress();
    EXPECT_EQ(loaded.Bytes(), data);
}

TEST(MemoryZipStreamTest, DamagedStoredFormIsRefusedAndChangesNothing)
{
    TMemoryZipStream source;
    source.Write("Inhalt", 6);
    source.Compress();
    QBuffer stored;
    stored.open(QIODevice::ReadWrite);
    source.SaveToStream(stored);
    const QByteArray good = stored.data();

    QByteArray huge = good;
    qToLittleEndian<uint32_t>(0x7FFFFFF0u, huge.data() + 4); // promises far more than is there
    QByteArray badFlag = good;
    badFlag[8] = 7;
    // Four kinds of damage: a cut inside the nine-byte head, a missing last data byte, a packed
    // size of 0x7FFFFFF0 and a flag that is neither 0 nor 1.
    for (const QByteArray &bad : {good.left(5), good.left(good.size() - 1), huge, badFlag}) {
        TMemoryZipStream target;
        target.Write("alt", 3);
        QBuffer input;
        input.setData(bad);
        input.open(QIODevice::ReadOnly);
        try {
            target.LoadFromStream(input);
            // ADD_FAILURE does not return, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << bad.toHex().constData();
        } catch (const EReadError &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("beschädigt")));
        }
        EXPECT_EQ(target.Bytes(), QByteArray("alt"));
        EXPECT_FALSE(target.Compressed);
    }

    // A head whose original size disagrees with the packed data does not unpack.
    QByteArray wrongSize = good;
    // "Inhalt" has 6 bytes but the head now says 3. Loading accepts this because the packed length
    // fits; the contradiction appears only in Decompress, which must leave the packed bytes and
    // the flag as they were.
    qToLittleEndian<uint32_t>(3u, wrongSize.data());
    QBuffer input;
    input.setData(wrongSize);
    input.open(QIODevice::ReadOnly);
    TMemoryZipStream target;
    target.LoadFromStream(input);
    const QByteArray packed = target.Bytes();
    EXPECT_ANY_THROW(target.Decompress());
    EXPECT_TRUE(target.Compressed);
    EXPECT_EQ(target.Bytes(), packed);
}

class MemoryZipStreamFullDiskTest : public ::testing::TestWithParam<test::TVollArt>
{
};

TEST_P(MemoryZipStreamFullDiskTest, SavingRaisesAndKeepsThePreviousFile)
{
    test::TVollerOrdner ordner(GetParam());
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    const QByteArray data = SampleText(200);
    TMemoryZipStream stream;
    stream.Write(data.constData(), int32_t(data.size()));
    stream.Compress();
    const test::TSchreibVersuch versuch
        = ordner.SchreibeVoll(QStringLiteral("daten.z"), "alt", [&] {
              // The value true is reached only if SaveToFile returns normally; an exception goes
              // out to SchreibeVoll, whose result is checked below.
              stream.SaveToFile(ordner.Pfad(QStringLiteral("daten.z")));
              return true;
          });
    EXPECT_TRUE(versuch.Gemeldet);
    EXPECT_TRUE(versuch.Meldung.contains(QStringLiteral("kann nicht geschrieben werden")))
        << versuch.Meldung.toStdString();
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         MemoryZipStreamFullDiskTest,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

} // namespace
} // namespace opv
