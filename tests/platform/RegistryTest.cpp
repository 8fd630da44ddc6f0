#include "platform/Registry.h"
#include "support/VollerOrdner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

class RegistryStoreTest : public ::testing::Test
{
protected:
    QString StorePath() const { return folder.path() + QStringLiteral("/sub/store.ini"); }
    QTemporaryDir folder;
};

TEST_F(RegistryStoreTest, TypedValuesSurviveTheFile)
{
    {
        TRegistryStore store(StorePath(), false);
        ASSERT_TRUE(store.WriteString(QStringLiteral("Software\\Orvak\\Orvak's \\Status"),
                                      QStringLiteral("Ort"), QStringLiteral("Köln\\Süd\nzwei")));
        ASSERT_TRUE(store.WriteInteger(QStringLiteral("Software\\Orvak\\Orvak's "),
                                       QStringLiteral("NewFunc"), -7));
        ASSERT_TRUE(store.WriteBinary(QStringLiteral("Software\\Orvak\\Orvak's "),
                                      QStringLiteral("a=b "), QByteArray("\x00\x01\xFF", 3)));
    }
    const TRegistryStore reread(StorePath(), true);
    const QString status = QStringLiteral("\\Software\\orvak\\ORVAK'S \\Status\\");
    EXPECT_EQ(reread.ReadString(status, QStringLiteral("ort")), QStringLiteral("Köln\\Süd\nzwei"));
    EXPECT_EQ(
        reread.ReadInteger(QStringLiteral("Software\\Orvak\\Orvak's "), QStringLiteral("NewFunc")),
        -7);
    EXPECT_EQ(
        reread.ReadBinary(QStringLiteral("Software\\Orvak\\Orvak's "), QStringLiteral("A=B ")),
        QByteArray("\x00\x01\xFF", 3));
    // The blank at the end of a key name belongs to it.
    EXPECT_FALSE(reread.KeyExists(QStringLiteral("Software\\Orvak\\Orvak's")));
}

TEST_F(RegistryStoreTest, MissingOrOtherTypedValuesGiveNothing)
{
    TRegistryStore store(StorePath(), false);
    store.WriteInteger(QStringLiteral("K"), QStringLiteral("Zahl"), 5);
    EXPECT_FALSE(store.ReadString(QStringLiteral("K"), QStringLiteral("Zahl")).has_value());
    EXPECT_FALSE(store.ReadInteger(QStringLiteral("K"), QStringLiteral("Fehlt")).has_value());
    EXPECT_FALSE(store.ReadInteger(QStringLiteral("Fehlt"), QStringLiteral("Zahl")).has_value());
}

TEST_F(RegistryStoreTest, FileFormatIsOurOwnAndExact)
{
    TRegistryStore store(StorePath(), false);
    store.WriteInteger(QStringLiteral("A\\B"), QStringLiteral("i"), 1);
    store.WriteString(QStringLiteral("A"), QStringLiteral("s"), QStringLiteral("x=y"));
    QFile file(StorePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              QByteArray("; Orvak registry store 1\n"
                         "[A]\n"
                         "s:s=x=y\n"
                         "[A\\B]\n"
                         "i:i=1\n"));
}

TEST_F(RegistryStoreTest, MalformedLinesAreSkipped)
{
    QDir().mkpath(folder.path() + QStringLiteral("/sub"));
    QFile file(StorePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("i:vor=1\n[K]\ni:gut=3\ni:schlecht=drei\nb:ungerade=ABC\nx:typ=1\nohne\n"
               "s:ohnegleich\n[\n[K2\ns:text=ok\n");
    file.close();
    const TRegistryStore store(StorePath(), true);
    EXPECT_EQ(store.ReadInteger(QStringLiteral("K"), QStringLiteral("gut")), 3);
    EXPECT_EQ(store.ValueNames(QStringLiteral("K")), QStringList {QStringLiteral("gut")});
    // After a broken header no line belongs to any key.
    EXPECT_FALSE(store.ReadString(QStringLiteral("K"), QStringLiteral("text")).has_value());
    EXPECT_FALSE(store.KeyExists(QStringLiteral("K2")));
}

TEST_F(RegistryStoreTest, ReadOnlyStoreRefusesChanges)
{
    {
        TRegistryStore writer(StorePath(), false);
        writer.WriteInteger(QStringLiteral("K"), QStringLiteral("v"), 1);
    }
    TRegistryStore store(StorePath(), true);
    EXPECT_FALSE(store.WriteInteger(QStringLiteral("K"), QStringLiteral("v"), 2));
    EXPECT_FALSE(store.CreateKey(QStringLiteral("Neu")));
    EXPECT_FALSE(store.DeleteKey(QStringLiteral("K")));
    EXPECT_EQ(store.ReadInteger(QStringLiteral("K"), QStringLiteral("v")), 1);
}

class RegistryStoreVollTest : public ::testing::TestWithParam<test::TVollArt>
{
};

TEST_P(RegistryStoreVollTest, AChangeThatCannotBeWrittenIsRefusedAndTheFileKept)
{
    test::TVollerOrdner ordner(GetParam());
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    const QString pfad = ordner.Pfad(QStringLiteral("registry-user.ini"));
    TRegistryStore store(pfad, false);
    ASSERT_TRUE(store.WriteString(QStringLiteral("Software\\Orvak"), QStringLiteral("Ort"),
                                  QStringLiteral("Kassel")));
    QFile vorher(pfad);
    ASSERT_TRUE(vorher.open(QIODevice::ReadOnly));
    const QByteArray alt = vorher.readAll();
    vorher.close();

    ordner.Fuellen();
    const bool geschrieben
        = store.WriteString(QStringLiteral("Software\\Orvak\\Status"), QStringLiteral("History"),
                            QString(300, QLatin1Char('h')));
    const bool angelegt = store.CreateKey(QStringLiteral("Software\\Neu"));
    ordner.Leeren();

    EXPECT_FALSE(geschrieben);
    EXPECT_FALSE(angelegt);
    QFile nachher(pfad);
    ASSERT_TRUE(nachher.open(QIODevice::ReadOnly));
    EXPECT_EQ(nachher.readAll(), alt);
    EXPECT_EQ(ordner.Dateien(), QStringList {QStringLiteral("registry-user.ini")});
    // The store says what the file says.
    EXPECT_FALSE(
        store.ReadString(QStringLiteral("Software\\Orvak\\Status"), QStringLiteral("History"))
            .has_value());
    EXPECT_FALSE(store.KeyExists(QStringLiteral("Software\\Neu")));
    EXPECT_EQ(store.ReadString(QStringLiteral("Software\\Orvak"), QStringLiteral("Ort")),
              QStringLiteral("Kassel"));
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         RegistryStoreVollTest,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

TEST(RegistryTest, LocalMachineIsReadOnlyAndCurrentUserWritable)
{
    ResetRegistryStores();
    TRegistry registry;
    registry.RootKey = HKEY_LOCAL_MACHINE;
    EXPECT_FALSE(registry.OpenKey(QStringLiteral("Software\\Test"), true));
    registry.RootKey = HKEY_CURRENT_USER;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\Test"), true));
    EXPECT_TRUE(registry.WriteDateTime(QStringLiteral("Datum"), 45000.25));
    EXPECT_EQ(registry.ReadDateTime(QStringLiteral("Datum")), 45000.25);
    EXPECT_EQ(registry.GetDataSize(QStringLiteral("Datum")), 8);
    registry.CloseKey();
    ASSERT_TRUE(registry.OpenKeyReadOnly(QStringLiteral("Software\\Test")));
    EXPECT_FALSE(registry.WriteInteger(QStringLiteral("x"), 1));
    EXPECT_TRUE(QFile::exists(RegistryStore(HKEY_CURRENT_USER).FileName()));
    RegistryStore(HKEY_CURRENT_USER).DeleteKey(QStringLiteral("Software\\Test"));
    ResetRegistryStores();
}

} // namespace
} // namespace opv
