#include "app/OPV_DruckDatei.h"

#include "app/LayoutDatei.h"
#include "app/VorlagenSchreiber.h"
#include "base/Exceptions.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "document/EditorState.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

class TDruckDateiKalDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

class DruckDateiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        FAltDatum = CurrentDate();
        SetFeldLayout(&FKalender);
        SetAktFelder(&FFelder);
        BaueWandkalenderVorlage(FKalender, FFelder);
    }
    void TearDown() override
    {
        FFelder.ClearList();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
        CurrentDate() = FAltDatum;
    }
    QByteArray Paket() const
    {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        DruckDateiErzeugen(puffer, FDatei);
        return puffer.data();
    }
    QString Pfad(const QString &Name) const { return FOrdner.filePath(Name); }
    static QByteArray Lies(const QString &Datei)
    {
        QFile datei(Datei);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }

    QTemporaryDir FOrdner;
    TCurrentDate FAltDatum;
    TLayoutKalender FKalender {nullptr, kfUnbekannt, std::make_shared<TDruckDateiKalDrucker>()};
    TOPVFelder FFelder {nullptr};
    TLayoutDatei FDatei {FKalender, FFelder};
};

// The head carries the magic, package version 1, layout version 23 and file version 32; the
// package of an unchanged layout is the same bytes each time, and the last values are the four
// false Booleans.
TEST_F(DruckDateiTest, TheHeadAndTheSameBytesEachTime)
{
    const QByteArray paket = Paket();
    EXPECT_EQ(paket, Paket());
    QBuffer puffer;
    puffer.setData(paket);
    puffer.open(QIODevice::ReadOnly);
    TReader reader(puffer, 1024);
    EXPECT_EQ(reader.ReadString(), QStringLiteral("@@OPV-VCP@@"));
    EXPECT_EQ(reader.ReadInteger(), 1);
    EXPECT_EQ(reader.ReadInteger(), 23);
    EXPECT_EQ(reader.ReadInteger(), 32);
    // Four false Booleans close it: the typed stream's value code for false, four times.
    QBuffer ende;
    ende.open(QIODevice::WriteOnly);
    {
        TWriter writer(ende, 16);
        for (int i = 0; i < 4; ++i)
            writer.WriteBoolean(false);
        writer.FlushBuffer();
    }
    EXPECT_TRUE(paket.endsWith(ende.data()));
}

// 5,242,880 bytes stay one file; one byte more gives the parts 01 and 02 and no whole file;
// a smaller package afterwards removes the parts, a larger one the parts past its count.
TEST_F(DruckDateiTest, PartsAtTheFiveMegabyteEdge)
{
    const QString datei = Pfad(QStringLiteral("x.pvp"));
    const auto schreibe = [](qint64 Groesse) {
        return [Groesse](QIODevice &Stream) {
            Stream.write(QByteArray(Groesse, 'a'));
        };
    };
    EXPECT_EQ(DruckDateiAblegen(datei, schreibe(5242880)), 1);
    EXPECT_EQ(QFileInfo(datei).size(), 5242880);
    EXPECT_FALSE(QFile::exists(datei + QStringLiteral("01")));
    EXPECT_EQ(DruckDateiAblegen(datei, schreibe(3 * 5242880 + 1)), 4);
    EXPECT_FALSE(QFile::exists(datei));
    EXPECT_EQ(QFileInfo(datei + QStringLiteral("04")).size(), 1);
    EXPECT_EQ(DruckDateiAblegen(datei, schreibe(5242881)), 2);
    EXPECT_EQ(QFileInfo(datei + QStringLiteral("01")).size(), 5242880);
    EXPECT_EQ(QFileInfo(datei + QStringLiteral("02")).size(), 1);
    EXPECT_FALSE(QFile::exists(datei + QStringLiteral("03")));
    EXPECT_FALSE(QFile::exists(datei + QStringLiteral("04")));
    EXPECT_EQ(DruckDateiAblegen(datei, schreibe(10)), 1);
    EXPECT_FALSE(QFile::exists(datei + QStringLiteral("01")));
    EXPECT_EQ(QDir(FOrdner.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList {QStringLiteral("x.pvp")});
}

// A writer that fails leaves the earlier package as it was and no temporary file behind.
TEST_F(DruckDateiTest, AFailedWriteKeepsTheEarlierPackage)
{
    const QString datei = Pfad(QStringLiteral("wand.pvp"));
    ASSERT_EQ(DruckDateiSpeichern(datei, FDatei), 1);
    const QByteArray vorher = Lies(datei);
    EXPECT_EQ(vorher, Paket());
    EXPECT_THROW(DruckDateiAblegen(datei,
                                   [](QIODevice &Stream) {
                                       Stream.write("halb");
                                       throw EWriteError(QStringLiteral("Abbruch"));
                                   }),
                 EWriteError);
    EXPECT_EQ(Lies(datei), vorher);
    EXPECT_EQ(QDir(FOrdner.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList {QStringLiteral("wand.pvp")});
}

// The template's package in build/artifacts/export/package/.
TEST_F(DruckDateiTest, PackageArtifact)
{
    const QString artefakte = test::ArtifactsFolder();
    if (artefakte.isEmpty())
        GTEST_SKIP() << "no artifacts asked for";
    const QString ordner = QDir(artefakte).filePath(QStringLiteral("export/package"));
    QDir().mkpath(ordner);
    const QString datei = ordner + QStringLiteral("/wandkalender-2027.pvp");
    EXPECT_EQ(DruckDateiSpeichern(datei, FDatei), 1);
    EXPECT_EQ(Lies(datei), Paket());
}

} // namespace
} // namespace opv
