// The place file: its lines to the byte, lines that are short or odd, the encoding both ways and
// the program's own list.
#include "dialogs/data/OPV_Orte.h"

#include "base/AnsiCodec.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace opv {
namespace {

QByteArray Ansi(const char *Utf8)
{
    return StringToAnsi(QString::fromUtf8(Utf8));
}

QByteArray Geteilt()
{
    QFile file(QStringLiteral(OPV_SHARED_RESOURCES "/Orte.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lines as the file holds them, in Windows-1252; the offset's sign and the side's marker.
TEST(OrteTest, LinesAreWrittenToTheByte)
{
    const struct
    {
        TOrtsDaten Ort;
        const char *Zeile;
    } faelle[] = {
        {{QStringLiteral("Muenchen"), 48, 8, 11, 34, false, 0}, "Muenchen=48,08|11,34Ö+00"},
        {{QStringLiteral("Kassel"), 51, 19, 9, 29, false, 0}, "Kassel=51,19|09,29Ö+00"},
        {{QStringLiteral("Tromsø"), 69, 39, 18, 57, false, -1}, "Tromsø=69,39|18,57Ö-01"},
        {{QStringLiteral("Westdorf"), 52, 0, 10, 5, true, 2}, "Westdorf=52,00|10,05W+02"},
        {{QStringLiteral("Helsinki"), 60, 10, 24, 56, false, 1}, "Helsinki=60,10|24,56Ö+01"},
        {{QStringLiteral(" Ort mit Blank "), 0, 0, 0, 0, true, -3},
         " Ort mit Blank =00,00|00,00W-03"},
    };
    for (const auto &fall : faelle) {
        const QString zeile = OrtsZeile(fall.Ort);
        EXPECT_EQ(zeile, QString::fromUtf8(fall.Zeile));
        EXPECT_EQ(OrteBytes({zeile}), Ansi(fall.Zeile) + "\r\n") << fall.Zeile;
        EXPECT_EQ(LiesOrtsZeile(zeile), fall.Ort) << fall.Zeile;
    }
}

// Any marker but "W" is east; fields that are missing or no number read as 0; nothing is read
// beyond the end; without "=" the whole line is the name.
TEST(OrteTest, ShortAndOddLinesReadTheirMissingFieldsAsZero)
{
    const struct
    {
        const char *Zeile;
        TOrtsDaten Ort;
    } faelle[] = {
        {"Ort=51,19|09,29X+00", {QStringLiteral("Ort"), 51, 19, 9, 29, false, 0}},
        {"Ort=51,19|09,29w-02", {QStringLiteral("Ort"), 51, 19, 9, 29, false, -2}},
        {"Ort=51,19|09,29W", {QStringLiteral("Ort"), 51, 19, 9, 29, true, 0}},
        {"Ort=51,19|0", {QStringLiteral("Ort"), 51, 19, 0, 0, false, 0}},
        {"Ort=5", {QStringLiteral("Ort"), 5, 0, 0, 0, false, 0}},
        {"Ort=", {QStringLiteral("Ort"), 0, 0, 0, 0, false, 0}},
        {"Ohne Gleichheitszeichen 51,19",
         {QStringLiteral("Ohne Gleichheitszeichen 51,19"), 0, 0, 0, 0, false, 0}},
        {"Ort=a1,-9|+9,  W-0x", {QStringLiteral("Ort"), 0, 0, 0, 0, true, 0}},
        {"A=B=51,19|09,29W+01", {QStringLiteral("A"), 0, 0, 0, 0, false, 0}},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(LiesOrtsZeile(QString::fromUtf8(fall.Zeile)), fall.Ort) << fall.Zeile;
}

// West longitudes are positive, east ones negative; minutes are sixtieths.
TEST(OrteTest, PlaceOfTheProgram)
{
    const TOrtslage west = OrtslageAus({QStringLiteral("W"), 52, 30, 10, 6, true, 2});
    EXPECT_DOUBLE_EQ(west.FBreite, 52.5);
    EXPECT_DOUBLE_EQ(west.FLaenge, 10.1);
    EXPECT_DOUBLE_EQ(west.FOffset, 2);
    EXPECT_DOUBLE_EQ(OrtslageAus({QStringLiteral("O"), 0, 0, 9, 30, false, 0}).FLaenge, -9.5);
}

// Read: valid UTF-8 as such (a byte-order mark skipped), else Windows-1252; lines at CR LF, LF
// or CR, empty ones left out. Written: Windows-1252 when every character fits, else UTF-8 with
// a byte-order mark.
TEST(OrteTest, EncodingBothWays)
{
    const QStringList tromso {QStringLiteral("Tromsø=69,39|18,57Ö-01")};
    EXPECT_EQ(OrteZeilen(Ansi("Tromsø=69,39|18,57Ö-01\r\n")), tromso);
    EXPECT_EQ(OrteZeilen(QByteArray("Troms\xC3\xB8=69,39|18,57\xC3\x96-01\n")), tromso);
    EXPECT_EQ(OrteZeilen(QByteArray("\xEF\xBB\xBFTroms\xC3\xB8=69,39|18,57\xC3\x96-01")), tromso);
    EXPECT_EQ(OrteZeilen(QByteArray("A=1\r\rB=2\n\r\n  \nC=3")),
              (QStringList {QStringLiteral("A=1"), QStringLiteral("B=2"), QStringLiteral("C=3")}));
    EXPECT_EQ(OrteBytes(tromso), Ansi("Tromsø=69,39|18,57Ö-01\r\n"));
    const QStringList krakau {QStringLiteral("Łódź=51,46|19,27Ö+00")};
    const QByteArray utf8 = OrteBytes(krakau);
    EXPECT_TRUE(utf8.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(OrteZeilen(utf8), krakau);
}

// A line whose first bytes look like a byte-order mark (the bytes of U+FEFF in UTF-8, or "ï»¿",
// "þÿ" and "ÿþ" in Windows-1252) reads back as the same line after one save: the reader takes a
// mark only at the very start, and the writer never begins its bytes with one not meant as one.
TEST(OrteTest, LinesThatBeginLikeAByteOrderMarkReadBackTheSame)
{
    const QByteArray faelle[] = {
        QByteArray("\n\xEF\xBB\xBF"),
        QByteArray("\n\xFE\xFF"),
        QByteArray("\n\xFF\xFE"
                   "Ort=01,02|03,04\xD6+00\r\n"),
        QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                   "Ort=01,02|03,04W-01"),
        // "ï»¿" sorts before the other line, which makes the whole no UTF-8.
        QByteArray(44, '\xFF') + "\n\xEF\xBB\xBF",
    };
    for (const QByteArray &bytes : faelle) {
        QStringList zeilen = OrteZeilen(bytes);
        OrteSortieren(zeilen);
        ASSERT_FALSE(zeilen.isEmpty()) << bytes.toHex().constData();
        const QByteArray geschrieben = OrteBytes(zeilen);
        EXPECT_EQ(OrteZeilen(geschrieben), zeilen) << bytes.toHex().constData();
        EXPECT_EQ(OrteBytes(OrteZeilen(geschrieben)), geschrieben) << bytes.toHex().constData();
    }
    // The mark of U+FEFF stays part of the name.
    EXPECT_EQ(OrteZeilen(QByteArray("\n\xEF\xBB\xBF", 4)), QStringList {QString(QChar(0xFEFF))});
    EXPECT_EQ(OrteZeilen(QByteArray("\n\xFE\xFF", 3)), QStringList {QStringLiteral("þÿ")});
}

// The program's list reads and writes back to its own bytes; it holds the capitals and Kassel,
// each line in the file's form.
TEST(OrteTest, ShippedListKeepsItsBytes)
{
    const QByteArray bytes = Geteilt();
    ASSERT_FALSE(bytes.isEmpty());
    QStringList zeilen = OrteZeilen(bytes);
    OrteSortieren(zeilen);
    EXPECT_EQ(OrteBytes(zeilen), bytes);
    for (const QString &zeile : std::as_const(zeilen))
        EXPECT_EQ(OrtsZeile(LiesOrtsZeile(zeile)), zeile);
    for (const char *name : {"Kassel", "München", "Berlin", "Wien", "Bern", "Helsinki", "Reykjavík",
                             "Ankara", "Saarbrücken", "Wiesbaden"})
        EXPECT_TRUE(std::any_of(zeilen.cbegin(), zeilen.cend(), [name](const QString &Zeile) {
            return OrtsName(Zeile) == QString::fromUtf8(name);
        })) << name;
    EXPECT_EQ(zeilen.size(), 16 + 1 + 35);
}

// Sorted ignoring case and accents first, so that "Ö" stands beside "O"; the insert position
// keeps the order.
TEST(OrteTest, SortedAsTheListShowsThem)
{
    QStringList zeilen {QStringLiteral("zell=1"), QStringLiteral("Österreich=1"),
                        QStringLiteral("Oslo=1"), QStringLiteral("Aachen=1"),
                        QStringLiteral("ober=1")};
    OrteSortieren(zeilen);
    EXPECT_EQ(zeilen,
              (QStringList {QStringLiteral("Aachen=1"), QStringLiteral("ober=1"),
                            QStringLiteral("Oslo=1"), QStringLiteral("Österreich=1"),
                            QStringLiteral("zell=1")}));
    EXPECT_EQ(OrteEinfuegeStelle(zeilen, QStringLiteral("Paris=1")), 4);
    EXPECT_EQ(OrteEinfuegeStelle(zeilen, QStringLiteral("A=1")), 0);
}

// Files beyond 1 MB are refused with a German message; a missing one too.
TEST(OrteTest, LargeFilesAreRefused)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Orte.txt"));
    QStringList zeilen;
    QString fehler;
    EXPECT_FALSE(OrteLesen(datei, zeilen, fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("kann nicht gelesen werden")));
    QFile file(datei);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(OrteMaxBytes + 1, 'A'));
    file.close();
    EXPECT_FALSE(OrteLesen(datei, zeilen, fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("größer als 1 MB")));
}

} // namespace
} // namespace opv
