/*
 * Exercises the typed binary stream format from both sides: bytes produced by TWriter are compared
 * with literal sequences, and TReader turns literal or freshly written bytes back into values. A
 * value starts with a type byte that tells the reader the width and kind of what follows, so many
 * tests pin that byte as well as the payload. Most tests go through a small set of byte helpers
 * and a TMemoryStream. The last part feeds one table of damaged inputs to two suites, one over
 * memory and one over a sequential device with limited address space, and expects the same error
 * text from both.
 */
#include "base/TypedStream.h"

#include "base/Exceptions.h"
#include "base/Extended80.h"
#include "base/MemoryStream.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <bit>
#include <functional>
#include <limits>

namespace opv {

namespace {

using Bytes = std::vector<uint8_t>;

// The inner block matters: the writer holds bytes in its buffer and hands the rest to the stream
// when it is destroyed. Taking the bytes while the writer is still alive could return a truncated
// sequence.
Bytes Written(const std::function<void(TWriter &)> &write)
{
    TMemoryStream stream;
    {
        TWriter writer(stream, DataStreamBufferSize);
        write(writer);
    }
    return stream.bytes();
}

// The QByteArray constructor copies the bytes, so the result may outlive the vector, which lets
// callers pass temporaries.
QByteArray ToBytes(const Bytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Repeat(uint8_t byte, size_t count)
{
    return Bytes(count, byte);
}

} // namespace

// --- integers -------------------------------------------------------------------------------

struct IntCase
{
    int64_t value;
    // Complete encoding: the type byte followed by the value in little-endian two's complement.
    Bytes bytes;
};

class WriteIntegerTest : public ::testing::TestWithParam<IntCase>
{};

// Reading starts from the literal bytes and not from the writer's output, so a mistake made the
// same way in both directions cannot cancel itself out.
TEST_P(WriteIntegerTest, UsesTheSmallestWidthAndReadsBack)
{
    const IntCase &c = GetParam();
    EXPECT_EQ(Written([&](TWriter &w) { w.WriteInteger(c.value); }), c.bytes);

    TMemoryStream stream(ToBytes(c.bytes));
    TReader reader(stream, DataStreamBufferSize);
    EXPECT_EQ(reader.ReadInt64(), c.value);
}

// Pairs on both sides of each width limit. Type 2 carries one byte, 3 two, 4 four and 19 eight.
// For example, -129 no longer fits one byte and is 0xFF7F in two, stored as 7F FF. 0xFF112233
// would fit 32 bits unsigned, but the widths are signed, so it takes the eight-byte form.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, WriteIntegerTest,
    ::testing::Values(IntCase{-128, {2, 0x80}}, IntCase{127, {2, 0x7F}},
                      IntCase{-129, {3, 0x7F, 0xFF}}, IntCase{128, {3, 0x80, 0x00}},
                      IntCase{-32768, {3, 0x00, 0x80}}, IntCase{32767, {3, 0xFF, 0x7F}},
                      IntCase{-32769, {4, 0xFF, 0x7F, 0xFF, 0xFF}},
                      IntCase{32768, {4, 0x00, 0x80, 0x00, 0x00}},
                      IntCase{-2147483648LL, {4, 0x00, 0x00, 0x00, 0x80}},
                      IntCase{2147483648LL, {19, 0, 0, 0, 0x80, 0, 0, 0, 0}},
                      IntCase{0xFF112233LL, {19, 0x33, 0x22, 0x11, 0xFF, 0, 0, 0, 0}},
                      IntCase{-2147483649LL, {19, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF}}));

TEST(TypedStreamTest, NarrowIntegerReaderRefusesA64BitValueAndConsumesItsTypeByte)
{
    TMemoryStream stream(ToBytes({19, 0, 0, 0, 0x80, 0, 0, 0, 0}));
    TReader reader(stream, DataStreamBufferSize);
    EXPECT_THROW(reader.ReadInteger(), EReadError);
    // Only the type byte is gone; the eight payload bytes are still unread. Code that catches this
    // error therefore cannot simply retry with ReadInt64 at the current position.
    EXPECT_EQ(reader.GetPosition(), 1);
}

TEST(TypedStreamTest, FloatAndDateReadersTakeIntegersOfEveryWidth)
{
    // The values are picked to land on different widths: -5 takes one byte, 300 two, 70000 and
    // 45000 four, and 2^40 eight. The readers below must accept the integer type bytes and
    // convert; the chosen numbers are exactly representable, so plain equality is enough.
    const Bytes bytes = Written([](TWriter &w) {
        w.WriteInteger(int32_t(-5));
        w.WriteInteger(int32_t(300));
        w.WriteInteger(int32_t(70000));
        w.WriteInteger(int64_t(1) << 40);
        w.WriteInteger(int32_t(45000));
    });
    TMemoryStream stream(ToBytes(bytes));
    TReader reader(stream, DataStreamBufferSize);
    EXPECT_EQ(reader.ReadFloat(), -5.0);
    EXPECT_EQ(reader.ReadSingle(), 300.0f);
    EXPECT_EQ(reader.ReadFloat(), 70000.0);
    EXPECT_EQ(reader.ReadFloat(), double(int64_t(1) << 40));
    EXPECT_EQ(reader.ReadDate(), 45000.0);
}

TEST(TypedStreamTest, FloatReaderTakesAStoredDouble)
{
    // Built by hand because WriteFloat stores the eleven-byte form, so type 21 with its eight-byte
    // double has to come from literal bytes.
    Bytes bytes{21};
    const uint64_t pattern = std::bit_cast<uint64_t>(2.5);
    // Lowest byte first: 2.5 is 0x4004000000000000, which gives six zero bytes, then 04 and 40.
    for (int i = 0; i < 8; ++i)
        bytes.push_back(uint8_t(pattern >> (8 * i)));
    TMemoryStream stream(ToBytes(bytes));
    TReader reader(stream, DataStreamBufferSize);
    EXPECT_EQ(reader.ReadFloat(), 2.5);
}

// --- floats and dates -----------------------------------------------------------------------

TEST(TypedStreamTest, FloatsRoundTripBitForBit)
{
    // The awkward values are deliberate: negative zero, a subnormal (1e-310), the largest finite
    // value and infinity each break a conversion that handles only ordinary numbers. The singles
    // include a subnormal too, 1e-40f.
    const double doubles[] = {0.0, -0.0, 0.1, -123.456, 1e-310, std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity()};
    const float singles[] = {0.1f, 1e-40f, -7.25f, std::numeric_limits<float>::max()};
    const Bytes bytes = Written([&](TWriter &w) {
        for (double value : doubles)
            w.WriteFloat(value);
        for (float value : singles)
            w.WriteFloat(value);
    });
    // A float costs a type byte plus ten bytes of extended precision, whether it came from a
    // double or a single: 7 + 4 values make 121 bytes.
    ASSERT_EQ(bytes.size(), 11u * (std::size(doubles) + std::size(singles)));
    TMemoryStream stream(ToBytes(bytes));
    TReader reader(stream, DataStreamBufferSize);
    // Bits are compared because == treats 0.0 and -0.0 as equal and would hide a lost sign.
    for (double value : doubles)
        EXPECT_EQ(std::bit_cast<uint64_t>(reader.ReadFloat()), std::bit_cast<uint64_t>(value));
    for (float value : singles)
        EXPECT_EQ(std::bit_cast<uint32_t>(reader.ReadSingle()), std::bit_cast<uint32_t>(value));
}

TEST(TypedStreamTest, DateIsTypeSeventeenAndAPlainDouble)
{
    // 1.5 is 0x3FF8000000000000, so the little-endian payload ends in F8 3F. Unlike floats, a date
    // is not widened to ten bytes.
    const Bytes bytes = Written([](TWriter &w) { w.WriteDate(1.5); });
    EXPECT_EQ(bytes, (Bytes{17, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
}

// --- texts ----------------------------------------------------------------------------------

struct StringCase
{
    // Becomes the suffix of the test name, where googletest accepts only letters, digits and
    // underscores.
    const char *name;
    QString text;
    uint8_t type;
    size_t size; // all bytes written
};

class StringRuleTest : public ::testing::TestWithParam<StringCase>
{};

TEST_P(StringRuleTest, ChoosesTheTypeByteAndRoundTrips)
{
    const StringCase &c = GetParam();
    const Bytes bytes = Written([&](TWriter &w) { w.WriteString(c.text); });
    // Must be an ASSERT: the next line indexes the first byte, which an empty result does not
    // have.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], c.type);
    EXPECT_EQ(bytes.size(), c.size);

    TMemoryStream stream(ToBytes(bytes));
    TReader reader(stream, DataStreamBufferSize);
    EXPECT_EQ(reader.ReadString(), c.text);
}

// Seven-bit text uses type 6 with a one-byte count up to 255 characters, then type 12 with a
// four-byte count: 256 characters give 1 + 4 + 256 = 261. Other text takes the shorter of UTF-8
// (20) and UTF-16 (18), and a tie goes to UTF-16: "äöü" needs 6 bytes either way. An empty text is
// type 18 with a zero count. With a lone surrogate, length must not decide: "a", surrogate, "b"
// could look like 5 bytes against 6. The "b" stands in its own literal so the hex escape does not
// swallow it.
INSTANTIATE_TEST_SUITE_P(
    Rule, StringRuleTest,
    ::testing::Values(
        StringCase{"Empty", QString(), 18, 5},
        StringCase{"OneAscii", QStringLiteral("A"), 6, 3},
        StringCase{"Ascii255", QString(255, QLatin1Char('x')), 6, 257},
        StringCase{"Ascii256", QString(256, QLatin1Char('x')), 12, 261},
        StringCase{"GermanText", QStringLiteral("Grüße aus München"), 20, 5 + 20},
        StringCase{"UmlautsOnly", QStringLiteral("äöü"), 18, 5 + 6},
        StringCase{"ThreeByteCharacters", QStringLiteral("€€"), 18, 5 + 4},
        StringCase{"SurrogatePair", QStringLiteral("a\U0001F600"), 20, 5 + 5},
        StringCase{"LongGerman", QString(300, QLatin1Char('a')) + QStringLiteral("ß"), 20, 5 + 302},
        // UTF-8 has no form for these: the text stays UTF-16, unit for unit.
        StringCase{"LoneHighSurrogate", QString::fromUtf16(u"a\xD800" u"b"), 18, 5 + 6},
        StringCase{"LoneLowSurrogate", QString::fromUtf16(u"\xDC00\xE4\xE4\xE4"), 18, 5 + 8},
        StringCase{"SwappedPair", QString::fromUtf16(u"\xDE00\xD83D"), 18, 5 + 4}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TypedStreamTest, EightBitStringsAreReadInTheAnsiCodePage)
{
    // In Windows-1252, 0x80 is the euro sign and 0x9F is Ÿ, whereas Latin-1 has control characters
    // there, so these bytes tell the two decodings apart. Both count forms are covered: one byte
    // after type 6, four bytes after type 12.
    TMemoryStream stream(ToBytes({6, 3, 0x80, 0xE4, 0x9F, 12, 1, 0, 0, 0, 0xDF}));
    TReader reader(stream, DataStreamBufferSize);
    EXPECT_EQ(reader.ReadString(), QStringLiteral("€äŸ"));
    EXPECT_EQ(reader.ReadString(), QStringLiteral("ß"));
}

TEST(TypedStreamTest, RepeatedShortTextsReadBackAsStored)
{
    // The same two bytes as an ANSI text and as UTF-8 text are different texts.
    TMemoryStream mixed(ToBytes({6, 2, 0xC3, 0xA4, 20, 2, 0, 0, 0, 0xC3, 0xA4, 6, 2, 0xC3, 0xA4}));
    TReader mixedReader(mixed, DataStreamBufferSize);
    EXPECT_EQ(mixedReader.ReadString(), QStringLiteral("Ã¤"));
    EXPECT_EQ(mixedReader.ReadString(), QStringLiteral("ä"));
    // The third read repeats the first after the UTF-8 text has gone by. A reader that remembers
    // decoded texts by their bytes alone would return "ä" here.
    EXPECT_EQ(mixedReader.ReadString(), QStringLiteral("Ã¤"));

    // More texts of one length than a reader keeps at hand, each read several times.
    QStringList texts;
    // Twelve different texts of six characters, "Text00" to "Text11", in three rounds: by the time
    // one comes back, eleven others of the same length have been read in between.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 12; ++i)
            texts << QStringLiteral("Text%1").arg(i, 2, 10, QLatin1Char('0'));
    // These share their first 32 characters and differ only in length or ending, so comparing just
    // a prefix would mix them up.
    texts << QString(32, QLatin1Char('x')) << QString(33, QLatin1Char('x'))
          << QString(32, QLatin1Char('x')) + QStringLiteral("ä") << QString(32, QLatin1Char('x'));
    const Bytes bytes = Written([&](TWriter &w) {
        for (const QString &text : texts)
            w.WriteString(text);
    });
    TMemoryStream stream(ToBytes(bytes));
    TReader reader(stream, DataStreamBufferSize);
    for (const QString &text : texts)
        EXPECT_EQ(reader.ReadString(), text);
}

TEST(TypedStreamTest, SevenBitTextLongerThanTheBufferKeepsItsBytes)
{
    QString text;
    // Cycles through the 95 characters 0x20 to 0x7E. As 95 is not a multiple of the 16-byte
    // buffer, a block written twice or in the wrong place shows up in the comparison.
    for (int i = 0; i < 300; ++i)
        text += QChar(char16_t(0x20 + i % 0x5F));
    TMemoryStream stream;
    {
        TWriter writer(stream, 16);
        // Puts one byte in front, so the text does not start on a buffer boundary.
        writer.WriteBoolean(true);
        writer.WriteString(text);
    }
    // 9 is the boolean true, 12 the type with a four-byte count, and 44 1 0 0 is 300 (44 + 1 *
    // 256).
    Bytes expected {9, 12, 44, 1, 0, 0};
    for (QChar character : text)
        expected.push_back(uint8_t(character.unicode()));
    EXPECT_EQ(stream.bytes(), expected);
}

TEST(TypedStreamTest, CharIsAOneCharacterString)
{
    const Bytes bytes = Written([](TWriter &w) {
        w.WriteChar(QLatin1Char(';'));
        w.WriteString(QStringLiteral("ab"));
    });
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 3), (Bytes{6, 1, ';'}));
    TMemoryStream stream(ToBytes(bytes));
    TReader reader(stream, DataStreamBufferSize);
    EXPECT_EQ(reader.ReadChar(), QLatin1Char(';'));
    // "ab" has the type byte ReadChar expects but a length of two, which must raise an error
    // instead of yielding the first character.
    EXPECT_THROW(reader.ReadChar(), EReadError);
}

// --- shared value routines ------------------------------------------------------------------

TEST(TypedStreamTest, FontStyleStoresBoldThenItalicOnly)
{
    const TFontStyles styles[] = {{}, {fsBold}, {fsItalic}, {fsBold, fsItalic},
                                  {fsBold, fsUnderline, fsStrikeOut}};
    // The last entry differs from its input: underline and strikeout are not stored, so only bold
    // comes back.
    const TFontStyles expected[] = {{}, {fsBold}, {fsItalic}, {fsBold, fsItalic}, {fsBold}};
    const Bytes bytes = Written([&](TWriter &w) {
        for (TFontStyles style : styles)
            WriteFontStyle(w, style);
    });
    // A style is two booleans, bold first, with 8 for false and 9 for true. The empty style gives
    // 8 8 and bold alone gives 9 8.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{8, 8, 9, 8}));
    TMemoryStream stream(ToBytes(bytes));
    TReader reader(stream, DataStreamBufferSize);
    for (TFontStyles style : expected)
        EXPECT_EQ(ReadFontStyle(reader).Bits(), style.Bits());
}

TEST(TypedStreamTest, SingleArrays)
{
    // An array begins with its element count as an ordinary integer, so an empty one is just a
    // one-byte zero.
    EXPECT_EQ(Written([](TWriter &w) { WriteSingleArray(w, {}); }), (Bytes{2, 0}));

    const std::vector<float> values{1.5f, -0.1f, 3e-42f};
    const Bytes bytes = Written([&](TWriter &w) { WriteSingleArray(w, values); });
    EXPECT_EQ(bytes.size(), 2 + 3 * 11u);
    TMemoryStream stream(ToBytes(bytes));
    TReader reader(stream, DataStreamBufferSize);
    // Starts with a leftover element to show that reading replaces the contents and does not
    // append to them.
    std::vector<float> read{9.0f};
    ReadSingleArray(reader, read);
    EXPECT_EQ(read, values);
}

TEST(TypedStreamTest, StreamValueIsABinaryValue)
{
    TMemoryStream content(QByteArray("xyz"));
    const Bytes bytes = Written([&](TWriter &w) {
        WriteStreamValue(w, content);
        // A boolean after the binary value supplies the foreign type byte for the second read
        // below.
        w.WriteBoolean(false);
    });
    EXPECT_EQ(bytes, (Bytes{10, 3, 0, 0, 0, 'x', 'y', 'z', 8}));

    TMemoryStream stream(ToBytes(bytes));
    TReader reader(stream, DataStreamBufferSize);
    std::unique_ptr<TMemoryStream> read;
    ReadStreamValue(reader, read);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Bytes(), QByteArray("xyz"));
    // Any other byte releases the stream held and consumes only itself.
    ReadStreamValue(reader, read);
    EXPECT_FALSE(read);
    // The binary value takes 1 + 4 + 3 = 8 bytes and the boolean one more, so position 9 is the
    // end of the data.
    EXPECT_EQ(reader.GetPosition(), 9);
}

TEST(TypedStreamTest, CountedBytesCarryNoTypeByte)
{
    const Bytes bytes = Written([](TWriter &w) { WriteCountedBytes(w, QByteArray(200, 'a')); });
    // The count is an ordinary integer; 200 exceeds 127 and so needs the two-byte form 3, 200, 0.
    // The raw bytes follow directly.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{3, 200, 0, 'a'}));
    TMemoryStream stream(ToBytes(bytes));
    TReader reader(stream, DataStreamBufferSize);
    EXPECT_EQ(ReadCountedBytes(reader), QByteArray(200, 'a'));
}

// --- skipping -------------------------------------------------------------------------------

TEST(TypedStreamTest, SkipValuePassesOverEveryKind)
{
    // One complete value for each type byte from 0 to 21. Lists and collections end with a zero
    // byte. In the type 14 sample, 2 0 is the index, 1 opens the first item, "Tag" with the value
    // 7 is its property, and 0 closes it; 1 0 is an empty second item and the final 0 ends the
    // collection. A new type byte needs its sample here.
    const Bytes values[] = {
        {0},
        {1, 2, 5, 6, 1, 'a', 1, 8, 0, 0},          // list holding a list
        {2, 1}, {3, 1, 2}, {4, 1, 2, 3, 4},
        Concat({{5}, Repeat(0, 10)}),
        {6, 2, 'a', 'b'}, {7, 1, 'x'}, {8}, {9},
        {10, 2, 0, 0, 0, 1, 2},
        {11, 2, 'f', 's', 1, 'b', 0},              // set of two names
        {12, 1, 0, 0, 0, 'c'}, {13},
        {14, 2, 0, 1, 3, 'T', 'a', 'g', 2, 7, 0, 1, 0, 0}, // two items, one indexed
        {15, 0, 0, 0, 0}, Concat({{16}, Repeat(0, 8)}), Concat({{17}, Repeat(0, 8)}),
        {18, 1, 0, 0, 0, 'd', 0}, Concat({{19}, Repeat(0, 8)}), {20, 2, 0, 0, 0, 0xC3, 0xA4},
        Concat({{21}, Repeat(0, 8)})};
    for (const Bytes &value : values) {
        // The trailing 9 is a marker: it reads as true only if SkipValue stopped exactly behind
        // the value.
        TMemoryStream stream(ToBytes(Concat({value, {9}})));
        TReader reader(stream, DataStreamBufferSize);
        reader.SkipValue();
        EXPECT_TRUE(reader.ReadBoolean()) << "type " << int(value[0]);
    }
}

TEST(TypedStreamTest, DeeplyNestedListsDoNotExhaustTheStack)
{
    // A million opened lists, then a million terminators. A skip that called itself per level
    // would need a million stack frames, so nesting must be tracked without recursion.
    Bytes bytes = Concat({Repeat(vaList, 1000000), Repeat(vaNull, 1000000), {9}});
    TMemoryStream stream(ToBytes(bytes));
    TReader reader(stream, LayoutStreamBufferSize);
    reader.SkipValue();
    EXPECT_TRUE(reader.ReadBoolean());
}

// --- positions ------------------------------------------------------------------------------

TEST(TypedStreamTest, DestroyedReaderLeavesTheStreamBehindTheLastValue)
{
    const Bytes bytes = Written([](TWriter &w) {
        for (int i = 0; i < 500; ++i)
            w.WriteString(QStringLiteral("Wert %1").arg(i));
    });
    TMemoryStream stream(ToBytes(bytes));
    qint64 expected = 0;
    {
        TReader reader(stream, DataStreamBufferSize);
        for (int i = 0; i < 123; ++i)
            reader.ReadString();
        // Has to be taken while the reader lives. Reading ahead moves the stream further than the
        // values handed out, and the destructor must bring it back to this point.
        expected = reader.GetPosition();
    }
    EXPECT_EQ(stream.pos(), expected);
    TReader again(stream, 16);
    // "Wert 0" to "Wert 122" were consumed, so a new reader on the same stream, with another
    // buffer size, continues with number 123.
    EXPECT_EQ(again.ReadString(), QStringLiteral("Wert 123"));
}

TEST(TypedStreamTest, WriterPositionCountsBufferedBytes)
{
    TMemoryStream stream;
    TWriter writer(stream, 64);
    writer.WriteString(QString(100, QLatin1Char('q')));
    writer.WriteBoolean(true);
    // The text needs a type byte, a count byte and 100 characters, the boolean one byte. The
    // position covers these 103 bytes even where some are still in the buffer; the stream itself
    // is only asked after the flush.
    EXPECT_EQ(writer.GetPosition(), 2 + 100 + 1);
    writer.FlushBuffer();
    EXPECT_EQ(stream.Size(), 103);
}

// --- damaged input --------------------------------------------------------------------------

struct DamagedCase
{
    const char *name;
    Bytes bytes;
    // The call that must fail; what it has already read from the bytes does not matter.
    std::function<void(TReader &)> read;
    const char *message;
};

class DamagedStreamTest : public ::testing::TestWithParam<DamagedCase>
{};

// Only EReadError is caught. Something else, such as std::bad_alloc from an oversized reservation,
// leaves the function and fails the test. FAIL() returns from the function, which is why it must
// return void.
void ExpectReadError(const DamagedCase &c, QIODevice &stream)
{
    TReader reader(stream, DataStreamBufferSize);
    try {
        c.read(reader);
        FAIL() << "no error raised";
    } catch (const EReadError &error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
    }
}

TEST_P(DamagedStreamTest, RaisesTheReadErrorWithoutReservingTheAnnouncedSize)
{
    TMemoryStream stream(ToBytes(GetParam().bytes));
    ExpectReadError(GetParam(), stream);
}

// A stream whose length is unknown until it ends, as a pipe.
class TPipeStream : public QIODevice
{
public:
    explicit TPipeStream(QByteArray bytes)
        : FBytes(std::move(bytes))
    {
        // Unbuffered, so QIODevice keeps no read buffer of its own and requests go straight to
        // readData.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // Being sequential takes away size and seeking, so a reader cannot check an announced length
    // against the bytes remaining.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // FOffset never passes the size, so the count is not negative; once the bytes are used up
        // it is 0.
        const qint64 count = std::min<qint64>(maxSize, FBytes.size() - FOffset);
        std::memcpy(data, FBytes.constData() + FOffset, size_t(count));
        FOffset += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray FBytes;
    qint64 FOffset = 0;
};

// Lets the process reserve at most a quarter of a gigabyte more address space while it lives,
// so a reader that reserves what a damaged count announces fails instead of getting lucky.
class TAddressSpaceLimit
{
public:
    TAddressSpaceLimit()
    {
        // Only the soft limit is lowered below. The hard limit stays, since an unprivileged
        // process could not raise it again in the destructor.
        getrlimit(RLIMIT_AS, &FBefore);
        rlimit limited = FBefore;
        limited.rlim_cur = std::min<rlim_t>(FBefore.rlim_cur, VirtualSize() + (rlim_t(1) << 28));
        setrlimit(RLIMIT_AS, &limited);
    }
    ~TAddressSpaceLimit() { setrlimit(RLIMIT_AS, &FBefore); }

private:
    static rlim_t VirtualSize()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        // Half of infinity leaves room for the 2^28 added by the constructor, which would
        // otherwise wrap around. With this fallback the limit is practically absent.
        if (!status.open(QIODevice::ReadOnly))
            return RLIM_INFINITY / 2;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmSize:"))
                return rlim_t(line.mid(7).trimmed().split(' ').front().toULongLong()) * 1024;
        }
        return RLIM_INFINITY / 2;
    }

    rlimit FBefore {};
};

class DamagedPipeTest : public ::testing::TestWithParam<DamagedCase>
{};

TEST_P(DamagedPipeTest, RaisesTheReadErrorAndReservesOnlyWhatArrives)
{
    TPipeStream stream(ToBytes(GetParam().bytes));
    // Declared after the stream, so it is destroyed first and the old limit is back before the
    // other objects go.
    TAddressSpaceLimit limit;
    ExpectReadError(GetParam(), stream);
}

// Shared by both suites. Input that ends early and impossible lengths give "Stream-Lesefehler"; an
// unknown type byte or one of the wrong kind gives "Ungültiger Eigenschaftswert". FF FF FF 7F is
// 2147483647, far above the address space granted to the pipe test, and four FF bytes are -1. The
// eight-byte count of HugeCountedBytes is 2^32, whose low 32 bits are zero: cut to 32 bits it
// would pass as an empty value.
const auto DamagedCases = ::testing::Values(
        DamagedCase{"Empty", {}, [](TReader &r) { r.ReadInteger(); }, "Stream-Lesefehler"},
        DamagedCase{"TruncatedInt32", {4, 1, 2}, [](TReader &r) { r.ReadInteger(); },
                    "Stream-Lesefehler"},
        DamagedCase{"TruncatedExtended", {5, 1, 2, 3}, [](TReader &r) { r.ReadFloat(); },
                    "Stream-Lesefehler"},
        DamagedCase{"UnknownTypeByte", {22}, [](TReader &r) { r.SkipValue(); },
                    "Ungültiger Eigenschaftswert"},
        DamagedCase{"StringForInteger", {6, 1, 'a'}, [](TReader &r) { r.ReadInteger(); },
                    "Ungültiger Eigenschaftswert"},
        DamagedCase{"IntegerForString", {2, 1}, [](TReader &r) { r.ReadString(); },
                    "Ungültiger Eigenschaftswert"},
        DamagedCase{"BooleanForFloat", {9}, [](TReader &r) { r.ReadFloat(); },
                    "Ungültiger Eigenschaftswert"},
        DamagedCase{"HugeUtf8Length", {20, 0xFF, 0xFF, 0xFF, 0x7F, 'a'},
                    [](TReader &r) { r.ReadString(); }, "Stream-Lesefehler"},
        DamagedCase{"HugeWideLength", {18, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0},
                    [](TReader &r) { r.ReadString(); }, "Stream-Lesefehler"},
        DamagedCase{"NegativeLength", {12, 0xFF, 0xFF, 0xFF, 0xFF},
                    [](TReader &r) { r.ReadString(); }, "Stream-Lesefehler"},
        DamagedCase{"ShortPascalString", {6, 10, 'a'}, [](TReader &r) { r.ReadString(); },
                    "Stream-Lesefehler"},
        DamagedCase{"HugeBinary", {10, 0xFF, 0xFF, 0xFF, 0x7F},
                    [](TReader &r) { std::unique_ptr<TMemoryStream> s; ReadStreamValue(r, s); },
                    "Stream-Lesefehler"},
        DamagedCase{"HugeCountedBytes", {19, 0, 0, 0, 0, 1, 0, 0, 0},
                    [](TReader &r) { ReadCountedBytes(r); }, "Stream-Lesefehler"},
        DamagedCase{"HugeFloatArray", {4, 0xFF, 0xFF, 0xFF, 0x7F},
                    [](TReader &r) { std::vector<float> v; ReadSingleArray(r, v); },
                    "Stream-Lesefehler"},
        DamagedCase{"HugeSkippedBinary", {10, 0xFF, 0xFF, 0xFF, 0x7F},
                    [](TReader &r) { r.SkipValue(); }, "Stream-Lesefehler"},
        DamagedCase{"UnterminatedList", {1, 2, 1}, [](TReader &r) { r.SkipValue(); },
                    "Stream-Lesefehler"});

INSTANTIATE_TEST_SUITE_P(Input, DamagedStreamTest, DamagedCases,
                         [](const auto &info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Input, DamagedPipeTest, DamagedCases,
    [](const auto &info) { return std::string(info.param.name); });

} // namespace opv
