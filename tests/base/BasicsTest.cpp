#include "base/Basics.h"

#include "base/MemoryStream.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QScreen>
#include <QTemporaryFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <numbers>
#include <unistd.h>

namespace opv {

void PrintTo(const TRect &rect, std::ostream *out)
{
    *out << "(" << rect.Left << ", " << rect.Top << ", " << rect.Right << ", " << rect.Bottom
         << ")";
}

namespace {

// Texts and characters

TEST(BasicsTextTest, CharAtCountsFromOneAndGivesZeroOutside)
{
    const QString text = QStringLiteral("abc");
    EXPECT_EQ(CharAt(text, 0), QChar(0));
    EXPECT_EQ(CharAt(text, 1), QLatin1Char('a'));
    EXPECT_EQ(CharAt(text, 3), QLatin1Char('c'));
    EXPECT_EQ(CharAt(text, 4), QChar(0));
    EXPECT_EQ(CharAt(text, -1), QChar(0));
}

TEST(BasicsTextTest, DigitTests)
{
    EXPECT_TRUE(IsAllDigits(QString()));
    EXPECT_TRUE(IsAllDigits(QStringLiteral("0123456789")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("12a")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("-1")));
    // Arabic-Indic digit three: a digit to Unicode, not to this routine.
    EXPECT_FALSE(IsDigitChar(QChar(0x0663)));
    EXPECT_FALSE(IsDigitChar(QLatin1Char('/')));
    EXPECT_FALSE(IsDigitChar(QLatin1Char(':')));
}

struct TrailingCase
{
    const char *text;
    const char *included;
    const char *excluded;
};

class BasicsTrailingCharTest : public ::testing::TestWithParam<TrailingCase>
{
};

TEST_P(BasicsTrailingCharTest, AddsOrDropsOneDelimiter)
{
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(IncludeTrailingChar(text, QLatin1Char('/')), QString::fromUtf8(GetParam().included));
    EXPECT_EQ(ExcludeTrailingChar(text, QLatin1Char('/')), QString::fromUtf8(GetParam().excluded));
}

INSTANTIATE_TEST_SUITE_P(Basics,
                         BasicsTrailingCharTest,
                         ::testing::Values(TrailingCase {"", "/", ""},
                                           TrailingCase {"a", "a/", "a"},
                                           TrailingCase {"a/", "a/", "a"},
                                           TrailingCase {"a//", "a//", "a/"},
                                           TrailingCase {"/", "/", ""}));

TEST(BasicsTextTest, ReplaceTextAllIsCaseSensitiveAndLeftToRight)
{
    EXPECT_EQ(ReplaceTextAll(QStringLiteral("aAaA"), QStringLiteral("a"), QStringLiteral("x")),
              QStringLiteral("xAxA"));
    EXPECT_EQ(ReplaceTextAll(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")),
              QStringLiteral("ba"));
    EXPECT_EQ(ReplaceTextAll(QStringLiteral("abc"), QString(), QStringLiteral("-")),
              QStringLiteral("abc"));
}

TEST(BasicsTextTest, FilterCharsRemovesListedLatinCharacters)
{
    EXPECT_EQ(FilterChars(QStringLiteral("12-34 56"), QStringLiteral("- ")),
              QStringLiteral("123456"));
    EXPECT_EQ(FilterChars(QStringLiteral("12-34 56"), QString()), QStringLiteral("12-34 56"));
    // Characters above 255 are outside the set and always stay, even when listed.
    EXPECT_EQ(FilterChars(QStringLiteral("a€bä"), QStringLiteral("€ä")), QStringLiteral("a€b"));
    EXPECT_EQ(RemoveChars(QStringLiteral("x\ty z"), MakeCharSet(u"\t ")), QStringLiteral("xyz"));
}

struct TokenCase
{
    const char *text;
    int32_t start;
    const char *token;
    int32_t next;
};

class BasicsNextTokenTest : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(BasicsNextTokenTest, TakesTrimmedTextUpToTheSemicolon)
{
    const TokenCase &c = GetParam();
    int32_t position = c.start;
    EXPECT_EQ(NextToken(QString::fromUtf8(c.text), position), QString::fromUtf8(c.token));
    EXPECT_EQ(position, c.next);
}

INSTANTIATE_TEST_SUITE_P(Basics,
                         BasicsNextTokenTest,
                         ::testing::Values(TokenCase {"a;b", 1, "a", 3},
                                           TokenCase {"a;b", 3, "b", 4},
                                           TokenCase {" a ; bc ;", 1, "a", 5},
                                           TokenCase {" a ; bc ;", 5, "bc", 10},
                                           TokenCase {";x", 1, "", 2},
                                           TokenCase {"ab;cd", 2, "b", 4},
                                           TokenCase {"abc", 4, "", 4},
                                           TokenCase {"abc", 9, "", 4},
                                           TokenCase {"", 1, "", 1}));

TEST(BasicsTextTest, NextTokenWalksThroughAllFields)
{
    const QString text = QStringLiteral("1; 2 ;;3");
    int32_t position = 1;
    QStringList tokens;
    while (position <= text.size())
        tokens << NextToken(text, position);
    EXPECT_EQ(tokens, (QStringList {"1", "2", "", "3"}));
}

struct IntTokenCase
{
    const char *text;
    int32_t start;
    int32_t defaultValue;
    int32_t value;
    int32_t next;
};

void PrintTo(const IntTokenCase &c, std::ostream *out)
{
    *out << '"' << c.text << "\" from " << c.start << ", default " << c.defaultValue;
}

class BasicsNextIntTokenTest : public ::testing::TestWithParam<IntTokenCase>
{
};

TEST_P(BasicsNextIntTokenTest, SkipsTokensEqualToTheDefault)
{
    const IntTokenCase &c = GetParam();
    int32_t position = c.start;
    EXPECT_EQ(NextIntToken(QString::fromUtf8(c.text), position, c.defaultValue), c.value);
    EXPECT_EQ(position, c.next);
}

INSTANTIATE_TEST_SUITE_P(Basics,
                         BasicsNextIntTokenTest,
                         ::testing::Values(IntTokenCase {"x;0;7", 1, 0, 7, 6},
                                           IntTokenCase {"5;6", 1, 0, 5, 3},
                                           IntTokenCase {"x;0;7;8", 1, 0, 7, 7},
                                           IntTokenCase {"x;y", 1, -1, -1, 4},
                                           IntTokenCase {" -12 ;3", 1, 0, -12, 7},
                                           IntTokenCase {"0;0", 1, 0, 0, 4},
                                           IntTokenCase {"9999999999;4", 1, 0, 4, 13},
                                           IntTokenCase {"", 1, 3, 3, 1}));

struct GetTokenCase
{
    const char *text;
    int32_t n;
    const char *field;
};

class BasicsGetTokenTest : public ::testing::TestWithParam<GetTokenCase>
{
};

TEST_P(BasicsGetTokenTest, GivesTheNthFieldOrNothing)
{
    EXPECT_EQ(GetToken(QString::fromUtf8(GetParam().text), GetParam().n, QLatin1Char(';')),
              QString::fromUtf8(GetParam().field));
}

INSTANTIATE_TEST_SUITE_P(Basics,
                         BasicsGetTokenTest,
                         ::testing::Values(GetTokenCase {"a;b;c", 2, "b"},
                                           GetTokenCase {"a;b;c", 3, "c"},
                                           GetTokenCase {"a;b", 5, ""},
                                           GetTokenCase {"a;b", 0, ""},
                                           GetTokenCase {";;x", 3, "x"},
                                           GetTokenCase {" a ;b", 1, " a "}));

struct DigitsCase
{
    const char *text;
    int32_t index;
    const char *digits;
};

class BasicsDigitsFromTest : public ::testing::TestWithParam<DigitsCase>
{
};

TEST_P(BasicsDigitsFromTest, PassesOverGermanThousandsSeparators)
{
    EXPECT_EQ(DigitsFrom(QString::fromUtf8(GetParam().text), GetParam().index),
              QString::fromUtf8(GetParam().digits));
}

INSTANTIATE_TEST_SUITE_P(Basics,
                         BasicsDigitsFromTest,
                         ::testing::Values(DigitsCase {"1.234.567 Stück", 1, "1234567"},
                                           DigitsCase {"-1.234,56", 1, "-1234"},
                                           DigitsCase {"Nr. 42a", 5, "42"},
                                           DigitsCase {"Nr. 42a", 1, ""},
                                           DigitsCase {"12 34", 1, "12"},
                                           DigitsCase {"abc", 9, ""}));

TEST(BasicsTextTest, DigitsToIntDefConvertsTheLeadingRun)
{
    EXPECT_EQ(DigitsToIntDef(QStringLiteral("10.240 Bytes"), -1), 10240);
    EXPECT_EQ(DigitsToIntDef(QStringLiteral("-7 Tage"), 0), -7);
    EXPECT_EQ(DigitsToIntDef(QStringLiteral("Tage"), 99), 99);
    EXPECT_EQ(DigitsToIntDef(QStringLiteral("1-2"), 99), 99);
}

// Numbers

TEST(BasicsNumberTest, LeadingZerosFollowThePrintfPattern)
{
    // The expected texts are what printf("%.*d") gives.
    EXPECT_EQ(IntToStrLeadingZeros(5, 3), QStringLiteral("005"));
    EXPECT_EQ(IntToStrLeadingZeros(-5, 3), QStringLiteral("-005"));
    EXPECT_EQ(IntToStrLeadingZeros(12345, 3), QStringLiteral("12345"));
    EXPECT_EQ(IntToStrLeadingZeros(7, 0), QStringLiteral("7"));
    EXPECT_EQ(IntToStrLeadingZeros(INT32_MIN, 12), QStringLiteral("-002147483648"));
}

struct ThousandsCase
{
    int32_t value;
    const char *text;
};

class BasicsThousandsTest : public ::testing::TestWithParam<ThousandsCase>
{
};

TEST_P(BasicsThousandsTest, GroupsInThrees)
{
    EXPECT_EQ(IntToStrThousands(GetParam().value), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Basics,
                         BasicsThousandsTest,
                         ::testing::Values(ThousandsCase {0, "0"},
                                           ThousandsCase {999, "999"},
                                           ThousandsCase {1000, "1.000"},
                                           ThousandsCase {-1234567, "-1.234.567"},
                                           ThousandsCase {-100, "-100"},
                                           ThousandsCase {INT32_MIN, "-2.147.483.648"},
                                           ThousandsCase {INT32_MAX, "2.147.483.647"}));

struct SizeCase
{
    int64_t bytes;
    const char *text;
};

void PrintTo(const SizeCase &c, std::ostream *out)
{
    *out << c.bytes << " bytes";
}

class BasicsSizeToTextTest : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(BasicsSizeToTextTest, ChoosesTheUnitAtItsLimits)
{
    EXPECT_EQ(SizeToText(GetParam().bytes), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Basics,
    BasicsSizeToTextTest,
    ::testing::Values(SizeCase {0, "0 Bytes"},
                      SizeCase {10239, "10.239 Bytes"},
                      SizeCase {10240, "10,0 KB"},
                      // 10,25 and 10,75 KB: ties go to the even tenth.
                      SizeCase {10496, "10,2 KB"},
                      SizeCase {11008, "10,8 KB"},
                      SizeCase {1048575, "1.024,0 KB"},
                      SizeCase {1048576, "1,0 MB"},
                      // 1.5 MB plus 1023 bytes: the bytes below a whole KB are dropped first.
                      SizeCase {1572864 + 1023, "1,5 MB"},
                      SizeCase {int64_t(5000) * 1048576, "5.000,0 MB"}));

TEST(BasicsNumberTest, StreamWordSumReadsLittleEndianWordsAndWraps)
{
    EXPECT_EQ(StreamWordSum(TMemoryStream()), 0u);
    EXPECT_EQ(StreamWordSum(TMemoryStream(QByteArray::fromHex("01020304"))), 0x04030201u);
    // Two words and a remainder of three bytes, which is not counted.
    EXPECT_EQ(StreamWordSum(TMemoryStream(QByteArray::fromHex("ffffffff02000000aabbcc"))), 1u);
    EXPECT_EQ(StreamWordSum(TMemoryStream(QByteArray::fromHex("aabbcc"))), 0u);
}

TEST(BasicsNumberTest, StreamWordSumIgnoresThePosition)
{
    TMemoryStream stream(QByteArray::fromHex("0100000002000000"));
    stream.SetPosition(6);
    EXPECT_EQ(StreamWordSum(stream), 3u);
    EXPECT_EQ(stream.Position(), 6);
}

TEST(BasicsNumberTest, IncAndDecFloat)
{
    float value = 1.5f;
    IncFloat(value, 2.25f);
    EXPECT_EQ(value, 3.75f);
    DecFloat(value, 4.0f);
    EXPECT_EQ(value, -0.25f);
}

// Memory and files

TEST(BasicsSystemTest, InstalledMemoryMatchesThePageCount)
{
    const int64_t pages = sysconf(_SC_PHYS_PAGES);
    const int64_t pageSize = sysconf(_SC_PAGESIZE);
    ASSERT_GT(pages, 0);
    const int64_t expectedMB = pages * pageSize / 1048576;
    EXPECT_NEAR(TotalMemoryMB(), expectedMB, 2);
    EXPECT_GT(FreeMemoryMB(), 0);
    EXPECT_LE(FreeMemoryMB(), TotalMemoryMB());
}

TEST(BasicsSystemTest, MemoryStatusFiguresAreConsistent)
{
    TMemoryStatusMB status;
    GetMemoryStatusMB(status);
    EXPECT_GE(status.MemoryLoad, 0);
    EXPECT_LE(status.MemoryLoad, 100);
    EXPECT_LE(status.AvailPhys, status.TotalPhys);
    EXPECT_LE(status.AvailPageFile, status.TotalPageFile);
    EXPECT_NEAR(status.TotalVirtual, status.TotalPhys + status.TotalPageFile, 1);
    EXPECT_NEAR(status.AvailVirtual, status.AvailPhys + status.AvailPageFile, 1);
    const int32_t usedPercent
        = (status.TotalPhys - status.AvailPhys) * 100 / std::max(status.TotalPhys, 1);
    EXPECT_NEAR(status.MemoryLoad, usedPercent, 2);
}

TEST(BasicsSystemTest, FileVersionPartsAreZeroWithAnErrorCode)
{
    int32_t major = 9, minor = 9, release = 9, build = 9;
    EXPECT_EQ(
        GetFileVersionParts(QStringLiteral("/nonexistent/x.dll"), major, minor, release, build),
        uint32_t(ENOENT));
    EXPECT_EQ(major + minor + release + build, 0);

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    major = minor = release = build = 9;
    EXPECT_EQ(GetFileVersionParts(file.fileName(), major, minor, release, build),
              uint32_t(ENODATA));
    EXPECT_EQ(major + minor + release + build, 0);
}

// Command line

TEST(BasicsCommandLineTest, SwitchesMatchTheBeginningIgnoringCase)
{
    const QStringList parameters {"-x", "/save=  /home/u/Sicherung  ", "/SAVE=/other"};
    EXPECT_TRUE(HasSwitch(parameters, QStringLiteral("/SAVE=")));
    EXPECT_TRUE(HasSwitch(parameters, QStringLiteral("-X")));
    EXPECT_FALSE(HasSwitch(parameters, QStringLiteral("/SAVEALL")));
    EXPECT_FALSE(HasSwitch(QStringList(), QStringLiteral("-x")));
    EXPECT_EQ(GetSwitchValue(parameters, QStringLiteral("/SAVE=")),
              QStringLiteral("/home/u/Sicherung"));
    EXPECT_EQ(GetSwitchValue(parameters, QStringLiteral("/LOG=")), QString());
    EXPECT_EQ(GetSwitchValue(parameters, QStringLiteral("-x")), QString());
}

TEST(BasicsCommandLineTest, SwitchValueIsCutAfter255Characters)
{
    const QString value = QString(300, QLatin1Char('v'));
    EXPECT_EQ(GetSwitchValue({QStringLiteral("/A=") + value}, QStringLiteral("/a=")),
              QString(255, QLatin1Char('v')));
}

TEST(BasicsCommandLineTest, ProgramPathIsNoParameter)
{
    const QString program = QCoreApplication::arguments().value(0);
    ASSERT_FALSE(program.isEmpty());
    EXPECT_FALSE(HasSwitch(program));
}

// Geometry

TEST(BasicsGeometryTest, RectConvertsToQtWithoutLosingAPixel)
{
    const TRect rect = Rect(10, 20, 30, 25);
    const QRect qtRect = rect.ToQRect();
    EXPECT_EQ(qtRect.width(), 20);
    EXPECT_EQ(qtRect.height(), 5);
    EXPECT_EQ(qtRect.right(), 29);
    EXPECT_EQ(TRect::FromQRect(qtRect), rect);
    EXPECT_EQ(Bounds(10, 20, 20, 5), rect);
}

TEST(BasicsGeometryTest, NormalizeAndInside)
{
    EXPECT_EQ(NormalizeRect(Rect(10, 20, 0, 5)), Rect(0, 5, 10, 20));
    EXPECT_EQ(NormalizeRect(Rect(0, 5, 10, 20)), Rect(0, 5, 10, 20));
    const TRect outer = Rect(0, 0, 10, 10);
    EXPECT_TRUE(RectInside(outer, outer));
    EXPECT_TRUE(RectInside(Rect(2, 2, 3, 3), outer));
    EXPECT_FALSE(RectInside(Rect(-1, 2, 3, 3), outer));
    EXPECT_FALSE(RectInside(Rect(2, 2, 3, 11), outer));
}

TEST(BasicsGeometryTest, CenterRectHalvesOffsetsTowardsZero)
{
    // Offsets 3/2 = 1 and -5/2 = -2.
    EXPECT_EQ(CenterRect(Rect(0, 0, 7, 7), Rect(100, 100, 110, 110)), Rect(101, 101, 108, 108));
    EXPECT_EQ(CenterRect(Rect(0, 0, 15, 15), Rect(0, 0, 10, 10)), Rect(-2, -2, 13, 13));
}

struct AlignCase
{
    int32_t horizontal;
    int32_t vertical;
    TRect expected;
};

class BasicsAlignRectTest : public ::testing::TestWithParam<AlignCase>
{
};

TEST_P(BasicsAlignRectTest, PlacesTheSizeInTheArea)
{
    // A 4×2 rectangle in the 11×9 area from (10, 20).
    EXPECT_EQ(AlignRectIn(Rect(0, 0, 4, 2), Rect(10, 20, 21, 29), GetParam().horizontal,
                          GetParam().vertical),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Basics,
                         BasicsAlignRectTest,
                         ::testing::Values(AlignCase {0, 0, Rect(10, 20, 14, 22)},
                                           AlignCase {1, 0, Rect(17, 20, 21, 22)},
                                           AlignCase {2, 0, Rect(13, 20, 17, 22)},
                                           AlignCase {0, 1, Rect(10, 23, 14, 25)},
                                           AlignCase {0, 2, Rect(10, 27, 14, 29)},
                                           AlignCase {1, 2, Rect(17, 27, 21, 29)},
                                           AlignCase {2, 1, Rect(13, 23, 17, 25)}));

TEST(BasicsGeometryTest, AlignedSquareTakesTheShorterSide)
{
    EXPECT_EQ(AlignedSquare(Rect(0, 0, 10, 4), 1, 0), Rect(6, 0, 10, 4));
    EXPECT_EQ(AlignedSquare(Rect(0, 0, 10, 4), 2, 0), Rect(3, 0, 7, 4));
    EXPECT_EQ(AlignedSquare(Rect(0, 0, 3, 9), 0, 2), Rect(0, 6, 3, 9));
}

struct FitCase
{
    QRectF source;
    TRect target;
    TRect expected;
};

void PrintTo(const FitCase &c, std::ostream *out)
{
    *out << c.source.width() << " x " << c.source.height() << " into ";
    PrintTo(c.target, out);
}

class BasicsAspectFitTest : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(BasicsAspectFitTest, KeepsTheRatioAndCentres)
{
    EXPECT_EQ(AspectFitRect(GetParam().source, GetParam().target), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Basics,
    BasicsAspectFitTest,
    ::testing::Values(
        // Wide picture in a square: full width, height 50, centred vertically.
        FitCase {QRectF(0, 0, 200, 100), Rect(0, 0, 100, 100), Rect(0, 25, 100, 75)},
        // Tall picture: full height, width 50.
        FitCase {QRectF(5, 5, 1, 2), Rect(10, 10, 110, 110), Rect(35, 10, 85, 110)},
        // Same ratio: fills the target.
        FitCase {QRectF(0, 0, 4, 3), Rect(0, 0, 40, 30), Rect(0, 0, 40, 30)},
        // 100 × 3/7 = 42.86 rounds to 43; the offset (100 - 43) / 2 = 28.
        FitCase {QRectF(0, 0, 7, 3), Rect(0, 0, 100, 100), Rect(0, 28, 100, 71)},
        // A ratio ending in one half rounds to even: 10 / 4 = 2.5 → 2.
        FitCase {QRectF(0, 0, 4, 1), Rect(0, 0, 10, 10), Rect(0, 4, 10, 6)},
        // A picture without size gives an empty rectangle in the middle.
        FitCase {QRectF(0, 0, 0, 0), Rect(0, 0, 10, 20), Rect(5, 10, 5, 10)}));

struct NearCase
{
    int32_t x;
    int32_t y;
    int32_t corner;
    int32_t margin;
    int32_t zone;
};

void PrintTo(const NearCase &c, std::ostream *out)
{
    *out << "(" << c.x << ", " << c.y << ") corner " << c.corner << " margin " << c.margin;
}

class BasicsPtNearRectTest : public ::testing::TestWithParam<NearCase>
{
};

TEST_P(BasicsPtNearRectTest, FindsTheZone)
{
    // The rectangle from (100, 200) to (160, 260).
    const NearCase &c = GetParam();
    EXPECT_EQ(PtNearRect(Rect(100, 200, 160, 260), c.x, c.y, c.corner, c.margin), c.zone);
}

INSTANTIATE_TEST_SUITE_P(
    Basics,
    BasicsPtNearRectTest,
    ::testing::Values(
        // Corner 0, margin 0: the top-left corner point is in, the bottom-right one out.
        NearCase {100, 200, 0, 0, 1},
        NearCase {160, 260, 0, 0, 0},
        NearCase {159, 259, 0, 0, 5},
        NearCase {99, 230, 0, 0, 0},
        // One margin left of the left edge at mid-height.
        NearCase {95, 230, 3, 5, 4},
        NearCase {94, 230, 3, 5, 0},
        // The grown rectangle keeps its right and bottom edges outside.
        NearCase {164, 230, 3, 5, 6},
        NearCase {165, 230, 3, 5, 0},
        NearCase {130, 264, 3, 5, 8},
        NearCase {130, 265, 3, 5, 0},
        // Band limits with corner 10: the grown left edge is 95, the band reaches to 105
        // inclusive; the right band begins at 165 - 10 = 155.
        NearCase {105, 230, 10, 5, 4},
        NearCase {106, 230, 10, 5, 5},
        NearCase {154, 230, 10, 5, 5},
        NearCase {155, 230, 10, 5, 6},
        // Every zone once.
        NearCase {96, 196, 10, 5, 1},
        NearCase {130, 196, 10, 5, 2},
        NearCase {160, 196, 10, 5, 3},
        NearCase {130, 230, 10, 5, 5},
        NearCase {96, 262, 10, 5, 7},
        NearCase {130, 262, 10, 5, 8},
        NearCase {162, 262, 10, 5, 9}));

struct RotateCase
{
    int32_t x;
    int32_t y;
    double degrees;
    int32_t rotatedX;
    int32_t rotatedY;
};

void PrintTo(const RotateCase &c, std::ostream *out)
{
    *out << "(" << c.x << ", " << c.y << ") by " << c.degrees << " degrees";
}

class BasicsRotatePointTest : public ::testing::TestWithParam<RotateCase>
{
};

TEST_P(BasicsRotatePointTest, TurnsClockwiseOnTheScreen)
{
    const RotateCase &c = GetParam();
    int32_t x = c.x;
    int32_t y = c.y;
    RotatePoint(x, y, TPoint {10, 20}, c.degrees * std::numbers::pi / 180);
    EXPECT_EQ(x, c.rotatedX);
    EXPECT_EQ(y, c.rotatedY);
}

INSTANTIATE_TEST_SUITE_P(
    Basics,
    BasicsRotatePointTest,
    ::testing::Values(
        // With y pointing down, +90° turns a point right of the centre to below it.
        RotateCase {20, 20, 90, 10, 30},
        RotateCase {20, 20, 180, 0, 20},
        RotateCase {20, 20, 270, 10, 10},
        RotateCase {20, 20, 0, 20, 20},
        RotateCase {10, 20, 45, 10, 20},
        // (3, 4) from the centre at 45°: x' = (3 - 4)·0.7071 = -0.707 → -1,
        // y' = (3 + 4)·0.7071 = 4.95 → 5.
        RotateCase {13, 24, 45, 9, 25}));

TEST(BasicsGeometryTest, AngleOfVectorOnTheVerticalAxis)
{
    const double pi = std::numbers::pi;
    EXPECT_DOUBLE_EQ(AngleOfVector(QPointF(0, 0), QPointF(0, 5)), pi / 2);
    EXPECT_DOUBLE_EQ(AngleOfVector(QPointF(0, 0), QPointF(0, -5)), -pi / 2);
    EXPECT_DOUBLE_EQ(AngleOfVector(QPointF(0, 0), QPointF(0, 0)), -pi / 2);
    EXPECT_DOUBLE_EQ(AngleOfVector(QPointF(1, 1), QPointF(0, 0)), -3 * pi / 4);
    EXPECT_DOUBLE_EQ(AngleOfVector(QPointF(0, 0), QPointF(-2, 0)), pi);
}

TEST(BasicsGeometryTest, SortStringsUsesGermanOrderIgnoringCase)
{
    QStringList strings {"Zebra", "äpfel", "birne", "Apfel", "Ähre"};
    SortStrings(strings);
    // German dictionary order: umlauts sort with their base letter, after it when otherwise equal.
    EXPECT_EQ(strings, (QStringList {"Ähre", "Apfel", "äpfel", "birne", "Zebra"}));
}

// Opening addresses

QList<QUrl> OpenedAddresses;

bool RecordOpen(const QUrl &address)
{
    OpenedAddresses.append(address);
    return true;
}

struct UrlCase
{
    const char *address;
    const char *opened; // nullptr: refused
};

void PrintTo(const UrlCase &c, std::ostream *out)
{
    *out << '"' << c.address << '"';
}

class BasicsOpenUrlTest : public ::testing::TestWithParam<UrlCase>
{
protected:
    void SetUp() override
    {
        OpenedAddresses.clear();
        SetShellOpenHandler(RecordOpen);
    }
    void TearDown() override { SetShellOpenHandler(nullptr); }
};

TEST_P(BasicsOpenUrlTest, OpensOnlyWebAddresses)
{
    const UrlCase &c = GetParam();
    const bool opened = OpenURL(QString::fromUtf8(c.address));
    if (c.opened) {
        EXPECT_TRUE(opened);
        ASSERT_EQ(OpenedAddresses.size(), 1);
        EXPECT_EQ(OpenedAddresses.front(), QUrl(QString::fromUtf8(c.opened)));
    } else {
        EXPECT_FALSE(opened);
        EXPECT_TRUE(OpenedAddresses.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Basics,
    BasicsOpenUrlTest,
    ::testing::Values(UrlCase {"http://example.org/a", "http://example.org/a"},
                      UrlCase {"HTTPS://example.org/a?b=1", "HTTPS://example.org/a?b=1"},
                      UrlCase {"https://example.org", "https://example.org"},
                      UrlCase {"www.example.org/x", "http://www.example.org/x"},
                      UrlCase {"  www.example.org  ", "http://www.example.org"},
                      UrlCase {"example.org:8080/x", "http://example.org:8080/x"},
                      UrlCase {"localhost:8080", "http://localhost:8080"},
                      UrlCase {"file:///etc/passwd", nullptr},
                      UrlCase {"javascript:alert(1)", nullptr},
                      UrlCase {"ftp://example.org", nullptr},
                      UrlCase {"mailto:a@example.org", nullptr},
                      UrlCase {"C:\\Programme\\x.exe", nullptr},
                      UrlCase {"http:example.org", nullptr},
                      UrlCase {"", nullptr},
                      UrlCase {"http://", nullptr}));

// Forms

TEST(BasicsFormTest, KeepOneCheckedLocksTheLastCheckedBox)
{
    QCheckBox first, second, third;
    const QList<QAbstractButton *> boxes {&first, &second, &third};
    first.setChecked(true);
    second.setChecked(true);
    KeepOneChecked(boxes);
    EXPECT_TRUE(first.isEnabled() && second.isEnabled() && third.isEnabled());

    second.setChecked(false);
    KeepOneChecked(boxes);
    EXPECT_FALSE(first.isEnabled());
    EXPECT_TRUE(second.isEnabled());
    EXPECT_TRUE(third.isEnabled());

    first.setChecked(false);
    KeepOneChecked(boxes);
    EXPECT_TRUE(first.isEnabled() && second.isEnabled() && third.isEnabled());
}

TEST(BasicsFormTest, PlaceExtDialogFallsBackToTheScreenWithoutMainForm)
{
    ASSERT_EQ(MainForm(), nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    dialog.setGeometry(3, 4, 200, 100);

    PlaceExtDialog(&dialog, poDefault);
    EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(3, 4));

    for (const TDlgPos placement : {poAppCenter, poParentCenter, poActiveCenter}) {
        dialog.move(3, 4);
        PlaceExtDialog(&dialog, placement);
        const QRect frame = dialog.frameGeometry();
        EXPECT_EQ(frame.left(), screen.left() + (screen.width() - frame.width()) / 2);
        EXPECT_EQ(frame.top(), screen.top() + (screen.height() - frame.height()) / 2);
    }
}

} // namespace
} // namespace opv
