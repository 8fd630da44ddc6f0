// The small language helpers every unit relies on: dates, rounding, the ANSI code page, the
// clock and the random generator.
#include "base/AnsiCodec.h"
#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/MemoryStream.h"
#include "base/Rounding.h"

#include <gtest/gtest.h>

namespace opv {

struct DateCase
{
    TDateTime value;
    QDateTime dateTime;
};

class DateTimeTest : public ::testing::TestWithParam<DateCase>
{};

TEST_P(DateTimeTest, ConvertsBothWays)
{
    const DateCase &c = GetParam();
    EXPECT_EQ(DateTimeToQDateTime(c.value), c.dateTime);
    EXPECT_DOUBLE_EQ(QDateTimeToDateTime(c.dateTime), c.value);
}

// Known values: day 0 is 30 December 1899; before it the fraction still counts forwards.
INSTANTIATE_TEST_SUITE_P(
    KnownDays, DateTimeTest,
    ::testing::Values(DateCase{0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
                      DateCase{2.75, QDateTime(QDate(1900, 1, 1), QTime(18, 0))},
                      DateCase{-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
                      DateCase{36526.5, QDateTime(QDate(2000, 1, 1), QTime(12, 0))},
                      DateCase{46370.0, QDateTime(QDate(2026, 12, 14), QTime(0, 0))}));

TEST(DateTimeTest, MillisecondRoundingNeverGivesTwentyFourHours)
{
    const TDateTime almostMidnight = 45000.0 + (86400000.0 - 0.2) / MSecsPerDay;
    EXPECT_EQ(DateTimeToQDateTime(almostMidnight), QDateTime(QDate(2023, 3, 16), QTime(0, 0)));
}

TEST(DateTimeTest, GermanFormats)
{
    const TDateTime value = EncodeDate(2026, 3, 5) + EncodeTime(7, 4, 9, 0);
    EXPECT_EQ(FormatDate(value), QStringLiteral("05.03.2026"));
    EXPECT_EQ(FormatTime(value), QStringLiteral("07:04"));
    EXPECT_EQ(FormatTime(value, true), QStringLiteral("07:04:09"));
}

TEST(RoundingTest, HalvesGoToTheEvenNeighbour)
{
    const std::pair<double, int64_t> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0},
                                                {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (const auto &[value, rounded] : cases)
        EXPECT_EQ(Round(value), rounded) << value;
    EXPECT_EQ(Trunc(-2.7), -2);
}

TEST(AnsiCodecTest, RoundTripsTheWindows1252Range)
{
    const QString text = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ äöüÄÖÜß");
    const QByteArray bytes = StringToAnsi(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(uint8_t(bytes[0]), 0x80);
    EXPECT_EQ(AnsiToString(bytes), text);
}

TEST(AnsiCodecTest, SevenBitFindsAHighByteAtEveryPlace)
{
    // Lengths and places around the blocks the check works in.
    for (const qsizetype length : {0, 1, 7, 63, 64, 65, 127, 128, 200}) {
        const QByteArray plain(length, 'a');
        EXPECT_TRUE(IsSevenBit(plain.constData(), length)) << length;
        for (qsizetype place = 0; place < length; ++place) {
            QByteArray text = plain;
            text[place] = char(0x80);
            EXPECT_FALSE(IsSevenBit(text.constData(), length)) << length << " " << place;
            // A high byte just beyond the length does not count.
            EXPECT_TRUE(IsSevenBit(text.constData(), place)) << length << " " << place;
        }
    }
}

TEST(ClockTest, AFixedSourceReplacesTheSystemClock)
{
    const QDateTime fixed(QDate(2026, 12, 14), QTime(9, 30));
    TClock::SetSource([fixed] { return fixed; });
    EXPECT_EQ(TClock::Today(), QDate(2026, 12, 14));
    EXPECT_DOUBLE_EQ(TClock::NowValue(), QDateTimeToDateTime(fixed));
    TClock::SetSource({});
    EXPECT_NE(TClock::Now(), fixed);
}

TEST(ClockTest, TodayOfTheSystemClockIsTheLocalDateAfterAFixedSource)
{
    TClock::SetSource([] { return QDateTime(QDate(2001, 2, 3), QTime(4, 5)); });
    EXPECT_EQ(TClock::Today(), QDate(2001, 2, 3));
    TClock::SetSource({});
    // Asked twice, so that a midnight passing in between cannot fail the test.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QDate before = QDate::currentDate();
        const QDate today = TClock::Today();
        const QDate again = TClock::Today();
        if (before == QDate::currentDate()) {
            EXPECT_EQ(today, before);
            EXPECT_EQ(again, before);
            break;
        }
    }
}

TEST(RandomTest, TheSameSeedGivesTheSameSequenceWithinRange)
{
    TRandom::SetSeed(42);
    std::vector<int32_t> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(TRandom::Next(10));
    TRandom::SetSeed(42);
    for (int i = 0; i < 100; ++i) {
        const int32_t value = TRandom::Next(10);
        EXPECT_EQ(value, first[size_t(i)]);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 10);
    }
    EXPECT_EQ(TRandom::Next(0), 0);
}

TEST(MemoryStreamTest, SetSizeKeepsOrClampsThePosition)
{
    TMemoryStream stream(QByteArray("abcdef"));
    stream.SetPosition(4);
    stream.SetSize(8);
    EXPECT_EQ(stream.Position(), 4);
    EXPECT_EQ(stream.Bytes(), QByteArray("abcdef\0\0", 8));
    stream.SetSize(2);
    EXPECT_EQ(stream.Position(), 2);
}

} // namespace opv
