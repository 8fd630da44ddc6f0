// The frame shared by the calendar data files, seen through the appointment groups' file.
#include "calendar/OPV_DatenDatei.h"

#include "CalendarTestSupport.h"
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "calendar/OPV_TerminGruppen.h"
#include "support/VollerOrdner.h"

#include <QFile>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Cat;
using test::TempDataFolder;
using test::VInt;
using test::VStr;

const QString GruppenDatei = QStringLiteral("TGruppen.pvd3");

// Spells out a whole file: mark, version, number of entries, entries. The number is taken from the
// list, so a damaged count has to be built by hand or by cutting bytes off.
QByteArray GruppenBytes(int32_t version, std::initializer_list<QByteArray> items)
{
    QByteArray out = Cat({VStr("@PVD_GRUPPEN@"), VInt(version), VInt(int32_t(items.size()))});
    for (const QByteArray &item : items)
        out += item;
    return out;
}

QByteArray Gruppe(int32_t intID, const char *name)
{
    return Cat({VInt(intID), VStr(name)});
}

TEST(DatenDateiTest, MissingFileIsSuccessAndLeavesCollectionAsItWas)
{
    TempDataFolder folder;
    TTerminGruppen gruppen;
    // An entry is put in beforehand to show that a missing file does not empty the collection.
    gruppen.AddGruppe(QStringLiteral("Familie"));
    EXPECT_TRUE(gruppen.Read());
    EXPECT_EQ(gruppen.Count(), 1);
    EXPECT_TRUE(gruppen.Fehlertext().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.Path(GruppenDatei)));
}

TEST(DatenDateiTest, WriteReadWriteIsByteIdentical)
{
    TempDataFolder folder;
    // The IDs cover the three integer widths: 1 and 2 take one byte, 300 two and 70000 four. The
    // name with the umlaut is stored as a UTF-8 string, the others as short strings. The writer
    // must choose the same forms to reproduce the bytes.
    const QByteArray original
        = GruppenBytes(1,
                       {Gruppe(1, "Familie"), Gruppe(2, "Verein"),
                        Cat({VInt(300), test::VUtf8("B\xC3\xBCro")}), Gruppe(70000, "Kegelclub")});
    folder.Put(GruppenDatei, original);

    TTerminGruppen gruppen;
    ASSERT_TRUE(gruppen.Read());
    ASSERT_EQ(gruppen.Count(), 4);
    EXPECT_EQ(gruppen.GetGruppe(300)->FName, QStringLiteral("Büro"));
    gruppen.Write();
    const QByteArray first = folder.Get(GruppenDatei);
    EXPECT_EQ(first, original);
    TTerminGruppen wieder;
    ASSERT_TRUE(wieder.Read());
    wieder.Write();
    EXPECT_EQ(folder.Get(GruppenDatei), first);
}

TEST(DatenDateiTest, SevenBitFileIsWrittenBackUnchanged)
{
    TempDataFolder folder;
    // 200 no longer fits a signed byte, so it is stored in two: 03 C8 00.
    const QByteArray original = GruppenBytes(1, {Gruppe(1, "Familie"), Gruppe(200, "Verein")});
    folder.Put(GruppenDatei, original);
    TTerminGruppen gruppen;
    ASSERT_TRUE(gruppen.Read());
    gruppen.Write();
    EXPECT_EQ(folder.Get(GruppenDatei), original);
}

TEST(DatenDateiTest, NewerVersionIsRefusedAndTheFileIsNeverOverwritten)
{
    TempDataFolder folder;
    // Well formed apart from the version, which is one above the version 1 that is read elsewhere
    // here, so the refusal can come from nothing else.
    const QByteArray neuer = GruppenBytes(2, {Gruppe(7, "Zukunft")});
    folder.Put(GruppenDatei, neuer);

    TTerminGruppen gruppen;
    gruppen.AddGruppe(QStringLiteral("Vorher"));
    EXPECT_FALSE(gruppen.Read());
    EXPECT_TRUE(gruppen.DateiGesperrt());
    EXPECT_TRUE(gruppen.Fehlertext().contains(QStringLiteral("neueren Programmversion")));
    // Nothing of the refused file, and what was there before stays.
    ASSERT_EQ(gruppen.Count(), 1);
    EXPECT_EQ(gruppen.Items(0)->FName, QStringLiteral("Vorher"));

    // The refusal of the reading is remembered: writing now would replace data that this program
    // cannot understand.
    EXPECT_THROW(gruppen.Write(), EWriteError);
    EXPECT_EQ(folder.Get(GruppenDatei), neuer);
}

struct DefektCase
{
    const char *name;
    QByteArray bytes;
};

class DefekteDateiTest : public ::testing::TestWithParam<DefektCase>
{
};

// Reading must be all or nothing: whatever was parsed before the error is dropped and the earlier
// entry stays. Unlike a file of a newer version, a damaged one does not block writing.
TEST_P(DefekteDateiTest, ReaderLeavesNoHalfReadCollection)
{
    TempDataFolder folder;
    folder.Put(GruppenDatei, GetParam().bytes);
    TTerminGruppen gruppen;
    gruppen.AddGruppe(QStringLiteral("Vorher"));
    EXPECT_FALSE(gruppen.Read());
    EXPECT_FALSE(gruppen.Fehlertext().isEmpty());
    ASSERT_EQ(gruppen.Count(), 1);
    EXPECT_EQ(gruppen.Items(0)->FName, QStringLiteral("Vorher"));

    // The damaged file is kept once beside the new one.
    gruppen.Write();
    EXPECT_EQ(folder.Get(GruppenDatei + QStringLiteral(".defekt")), GetParam().bytes);
    TTerminGruppen wieder;
    EXPECT_TRUE(wieder.Read());
    EXPECT_EQ(wieder.Count(), 1);
}

// Truncated loses the length and the letter of the last name, after a complete first entry.
// WrongMagic is a proper header of another kind of file, WrongType has a string where the ID
// belongs. Empty is a file of zero bytes, which is an error, whereas a missing file is not. The
// names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faelle,
    DefekteDateiTest,
    ::testing::Values(
        DefektCase {"Truncated", GruppenBytes(1, {Gruppe(1, "A"), Gruppe(2, "B")}).chopped(2)},
        DefektCase {"WrongMagic", Cat({VStr("@PVD_FERIEN@"), VInt(1), VInt(0)})},
        DefektCase {"WrongType",
                    Cat({VStr("@PVD_GRUPPEN@"), VInt(1), VInt(1), VStr("x"), VStr("y")})},
        DefektCase {"VersionZero", GruppenBytes(0, {})},
        DefektCase {"Empty", QByteArray()}),
    [](const auto &info) { return std::string(info.param.name); });

// A collection whose writing breaks off half-way, as a full disk would make it.
class AbbrechendeGruppen : public TTerminGruppen
{
protected:
    // Writes the ID of an entry and fails before its name, so the error comes in the middle of the
    // body.
    void SchreibeEintraege(TWriter &writer) const override
    {
        writer.WriteInteger(1);
        throw EWriteError(QStringLiteral("Datenträger voll"));
    }
};

TEST(DatenDateiTest, FailedWriteKeepsThePreviousFile)
{
    TempDataFolder folder;
    const QByteArray original = GruppenBytes(1, {Gruppe(1, "Familie")});
    folder.Put(GruppenDatei, original);
    AbbrechendeGruppen gruppen;
    ASSERT_TRUE(gruppen.Read());
    EXPECT_THROW(gruppen.Write(), EWriteError);
    // Holds only if the old file is left alone until the new content has been written completely.
    EXPECT_EQ(folder.Get(GruppenDatei), original);
}

class DatenDateiVollTest : public ::testing::TestWithParam<test::TVollArt>
{
};

TEST_P(DatenDateiVollTest, WritingOnAFullDiskRaisesAndKeepsThePreviousFile)
{
    test::TVollerOrdner ordner(GetParam());
    // Stands before RootPath is changed, so a test skipped here has nothing to restore.
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    const QString alterOrdner = Optionen().RootPath;
    Optionen().RootPath = ordner.Ordner();
    TTerminGruppen gruppen;
    const test::TSchreibVersuch versuch
        = ordner.SchreibeVoll(GruppenDatei, GruppenBytes(1, {Gruppe(1, "Familie")}), [&gruppen] {
              // Must be an EXPECT: the ASSERT macros return without a value, which a lambda
              // returning bool does not allow.
              EXPECT_TRUE(gruppen.Read());
              gruppen.AddGruppe(QStringLiteral("Verein"));
              gruppen.Write();
              return true;
          });
    // Put back before the checks, so that later tests find their data folder whatever the outcome.
    Optionen().RootPath = alterOrdner;
    EXPECT_TRUE(versuch.Gemeldet);
    // Only the beginning is compared, as the reason that follows can differ between the two kinds
    // of full disk.
    EXPECT_TRUE(versuch.Meldung.startsWith(
        QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\nGrund: ")
            .arg(GruppenDatei)))
        << versuch.Meldung.toStdString();
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         DatenDateiVollTest,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

TEST(DatenDateiTest, PrintPackageCarriesTheFileBody)
{
    TempDataFolder folder;
    const QByteArray original = GruppenBytes(1, {Gruppe(3, "Drei"), Gruppe(4, "Vier")});
    folder.Put(GruppenDatei, original);
    TTerminGruppen gruppen;
    ASSERT_TRUE(gruppen.Read());

    TMemoryStream paket;
    {
        // The writer has to be destroyed before the package is compared, or buffered bytes could
        // be missing.
        TWriter writer(paket, 1024);
        writer.WriteInteger(99); // something of the package before the body
        gruppen.WritePrint(writer);
        writer.WriteInteger(77);
    }
    // The body in the package is the file byte for byte, including mark and version.
    EXPECT_EQ(paket.Bytes(), VInt(99) + original + VInt(77));

    // Writing left the position at the end. The 77 read last proves that ReadPrint takes exactly
    // its own body and leaves what follows to the next reader.
    paket.SetPosition(0);
    TReader reader(paket, 1024);
    EXPECT_EQ(reader.ReadInteger(), 99);
    TTerminGruppen gelesen;
    EXPECT_TRUE(gelesen.ReadPrint(reader));
    EXPECT_EQ(gelesen.Count(), 2);
    EXPECT_EQ(reader.ReadInteger(), 77);
}

TEST(DatenDateiTest, PrintPackageWithNewerVersionIsRefused)
{
    TMemoryStream paket(GruppenBytes(2, {Gruppe(3, "Drei")}));
    TReader reader(paket, 1024);
    TTerminGruppen gelesen;
    EXPECT_FALSE(gelesen.ReadPrint(reader));
    EXPECT_EQ(gelesen.Count(), 0);
    // A package is no file: refusing it locks nothing.
    EXPECT_FALSE(gelesen.DateiGesperrt());
}

} // namespace
} // namespace opv
