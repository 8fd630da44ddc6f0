#include "app/OPV_DruckDatei.h"

#include "app/LayoutDatei.h"
#include "app/VorlagenSchreiber.h"
#include "base/Exceptions.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_Sternzeichen.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "document/EditorState.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "document/OPV_Felder.h"
#include "fields/FeldBild.h"
#include "fields/SeitenFelder.h"
#include "graphics/GPTextures.h"
#include "graphics/PrintFonts.h"
#include "graphics/Strukturen.h"
#include "pictures/BildFuellung.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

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

// A package of a little more than one part onto a disk with room for the package and its first
// part, not for the second: the parts of the earlier package stay whole, nothing is left beside
// them, and the message names the part and the reason.
TEST_F(DruckDateiTest, PartsThatDoNotFitKeepTheEarlierParts)
{
    const qint64 seite = ::sysconf(_SC_PAGESIZE);
    const auto seiten = [seite](qint64 Bytes) {
        return (Bytes + seite - 1) / seite;
    };
    const qint64 groesse = DruckDateiTeilGroesse + 1000;
    // The whole package, its first part and the two earlier parts.
    const qint64 kilobytes = (seiten(groesse) + seiten(DruckDateiTeilGroesse) + 2) * seite / 1024;
    test::TVollerOrdner ordner(test::TVollArt::Tmpfs, int(kilobytes));
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    const QString datei = ordner.Pfad(QStringLiteral("x.pvp"));
    test::WriteFile(datei + QStringLiteral("01"), "Teil 1");
    test::WriteFile(datei + QStringLiteral("02"), "Teil 2");
    QString meldung;
    try {
        DruckDateiAblegen(datei,
                          [groesse](QIODevice &Stream) { Stream.write(QByteArray(groesse, 'a')); });
    } catch (const EInOutError &fehler) {
        meldung = fehler.Message();
    }
    EXPECT_EQ(meldung.toStdString(),
              (QStringLiteral("Die Datei ") + datei
               + QStringLiteral("02 kann nicht geschrieben werden.\nGrund: Auf dem Datenträger "
                                "ist kein Platz mehr frei."))
                  .toStdString());
    EXPECT_EQ(test::ReadFile(datei + QStringLiteral("01")), QByteArray("Teil 1"));
    EXPECT_EQ(test::ReadFile(datei + QStringLiteral("02")), QByteArray("Teil 2"));
    EXPECT_EQ(ordner.Dateien(),
              (QStringList {QStringLiteral("x.pvp01"), QStringLiteral("x.pvp02")}));
}

// The template's package alone, without the program's data files, in
// build/artifacts/export/package/ (the window's test writes the one with them).
TEST_F(DruckDateiTest, PackageArtifact)
{
    const QString artefakte = test::ArtifactsFolder();
    if (artefakte.isEmpty())
        GTEST_SKIP() << "no artifacts asked for";
    const QString ordner = QDir(artefakte).filePath(QStringLiteral("export/package"));
    QDir().mkpath(ordner);
    const QString datei = ordner + QStringLiteral("/wandkalender-2027-ohne-daten.pvp");
    EXPECT_EQ(DruckDateiSpeichern(datei, FDatei), 1);
    EXPECT_EQ(Lies(datei), Paket());
}

// The template with a large photo comes to more than one part: gross.pvp01, gross.pvp02, ... in
// build/artifacts/export/package/. Choosing the first part joins them and reads the whole, into
// a document its owner keeps itself (read again into it), which gives the same package again.
TEST_F(DruckDateiTest, LargePackageArtifact)
{
    const QString artefakte = test::ArtifactsFolder();
    if (artefakte.isEmpty())
        GTEST_SKIP() << "no artifacts asked for";
    CreateGPTextures();
    CreateStrukturen();
    RegisterBildFuellung();
    RegisterFeldKalender();
    RegisterFeldText();
    RegisterSeitenFelder();
    RegisterFeldBild();
    // Noise does not compress: about 8 MB as PNG.
    QImage foto(2000, 1400, QImage::Format_RGB32);
    uint32_t zufall = 12345;
    for (int y = 0; y < foto.height(); ++y) {
        auto *zeile = reinterpret_cast<uint32_t *>(foto.scanLine(y));
        for (int x = 0; x < foto.width(); ++x) {
            zufall = zufall * 1664525u + 1013904223u;
            zeile[x] = 0xFF000000u | (zufall >> 8);
        }
    }
    TKalenderSeite *seite = FKalender.GetKalenderSeite(0);
    ASSERT_NE(seite, nullptr);
    std::unique_ptr<TFeldBild> bild
        = TFeldBild::AusBitmap(foto, seite->Bereich1(), nullptr, 100, 100);
    ASSERT_NE(bild, nullptr);
    TFeldBasis *feld = FFelder.Add(std::move(bild));
    seite->Layers()->AktLayer()->TakeFeld(feld, true);

    const QString ordner = QDir(artefakte).filePath(QStringLiteral("export/package"));
    QDir().mkpath(ordner);
    const QString datei = ordner + QStringLiteral("/gross.pvp");
    const QByteArray paket = Paket();
    ASSERT_GT(paket.size(), DruckDateiTeilGroesse);
    const int32_t teile = DruckDateiSpeichern(datei, FDatei);
    EXPECT_EQ(teile, int32_t((paket.size() + DruckDateiTeilGroesse - 1) / DruckDateiTeilGroesse));
    EXPECT_FALSE(QFile::exists(datei));
    QByteArray zusammen;
    for (int32_t i = 1; i <= teile; ++i)
        zusammen += Lies(DruckDateiTeil(datei, i));
    EXPECT_EQ(zusammen, paket);

    const TDruckDateiLesen gelesen = DruckDateiLesen(DruckDateiTeil(datei, 1), FDatei);
    ASSERT_TRUE(gelesen.Gelesen) << gelesen.Grund.toStdString();
    EXPECT_EQ(Lies(datei), paket);
    EXPECT_EQ(Paket(), paket);
    DatenVorDruckdateiZurueck();
    // The parts are the artifact.
    QFile::remove(datei);
}

// Reading: the fixture's document is owned as the main window owns its own, so that a package
// read whole takes its place.
class DruckDateiLesenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The template's kinds of fields are read back.
        CreateGPTextures();
        CreateStrukturen();
        RegisterBildFuellung();
        RegisterFeldKalender();
        RegisterFeldText();
        RegisterSeitenFelder();
        FAltDatum = CurrentDate();
        FDok.Kalender = std::make_unique<TLayoutKalender>(
            nullptr, kfUnbekannt, std::make_shared<TDruckDateiKalDrucker>());
        FDok.Felder = std::make_unique<TOPVFelder>(nullptr);
        SetFeldLayout(FDok.Kalender.get());
        SetAktFelder(FDok.Felder.get());
        BaueWandkalenderVorlage(*FDok.Kalender, static_cast<TOPVFelder &>(*FDok.Felder));
        FDatei = std::make_unique<TLayoutDatei>(*FDok.Kalender, *FDok.Felder);
        FDatei->DokumentTauschen = [this](TLayoutDokument &&Neu) {
            TLayoutDokument alt = std::move(FDok);
            FDok = std::move(Neu);
            SetFeldLayout(FDok.Kalender.get());
            SetAktFelder(FDok.Felder.get());
            FDatei->SetDokument(*FDok.Kalender, *FDok.Felder);
            return alt;
        };
    }
    void TearDown() override
    {
        DatenVorDruckdateiZurueck();
        FDok.Felder->ClearList();
        FDatei.reset();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
        FDok.Kalender.reset();
        FDok.Felder.reset();
        CurrentDate() = FAltDatum;
    }
    // The open document and the program's data, as a package holds them.
    QByteArray Paket() const
    {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        DruckDateiErzeugen(puffer, *FDatei);
        return puffer.data();
    }
    // The open document with its layers, as a layout file holds it.
    QByteArray Layout() const
    {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        FDatei->Write(puffer, false);
        return puffer.data();
    }
    static QByteArray Kopf(int32_t Paket, int32_t Lv, int32_t Fv)
    {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        TWriter writer(puffer, 64);
        writer.WriteString(QStringLiteral("@@OPV-VCP@@"));
        writer.WriteInteger(Paket);
        writer.WriteInteger(Lv);
        writer.WriteInteger(Fv);
        writer.FlushBuffer();
        return puffer.data();
    }

    TCurrentDate FAltDatum;
    TLayoutDokument FDok;
    std::unique_ptr<TLayoutDatei> FDatei;
};

// A package read back gives the same package again; its fields stand on their pages' layers, and
// the data are marked as the package's.
TEST_F(DruckDateiLesenTest, WriteReadWriteGivesTheSameBytes)
{
    const QByteArray paket = Paket();
    const TLayoutKalender *vorher = FDok.Kalender.get();
    const TDruckDateiLesen gelesen = DruckDateiLesen(paket, *FDatei);
    ASSERT_TRUE(gelesen.Gelesen) << gelesen.Grund.toStdString();
    EXPECT_NE(FDok.Kalender.get(), vorher);
    EXPECT_TRUE(DatenAusDruckdatei());
    EXPECT_TRUE(DruckdateiGeladen());
    EXPECT_EQ(Paket(), paket);
    ASSERT_GT(FDok.Felder->Count(), 0);
    int32_t aufLayern = 0;
    for (int32_t i = 0; i < FDok.Felder->Count(); ++i) {
        const TFeldBasis *feld = FDok.Felder->Items(i);
        const auto *seite = dynamic_cast<const TLayoutSeite *>(feld->Seite());
        for (int32_t l = 0; seite && l < seite->Layers()->Count(); ++l)
            aufLayern += seite->Layers()->GetLayer(l)->IndexOfFeld(feld) >= 0 ? 1 : 0;
    }
    EXPECT_EQ(aufLayern, FDok.Felder->Count());
    DatenVorDruckdateiZurueck();
    EXPECT_FALSE(DatenAusDruckdatei());
    EXPECT_FALSE(DruckdateiGeladen());
}

// Refused heads and damaged packages leave the open document, the data in memory and the mark as
// they were; the head's reasons name the versions.
TEST_F(DruckDateiLesenTest, RefusedAndDamagedPackagesChangeNothing)
{
    const QByteArray paket = Paket();
    const QByteArray rumpf = paket.mid(Kopf(1, 23, 32).size());
    const char *unbekannt = "Das Lesen der Datei verursachte eine unbekannten Fehler";
    struct TFall
    {
        QByteArray Bytes;
        const char *Grund;
    };
    std::vector<TFall> faelle = {
        {QByteArray("@@OPV-PVL@@") + rumpf, "Die Datei ist keine Druckdatei!"},
        {QByteArray(), "Die Datei ist keine Druckdatei!"},
        {Kopf(2, 23, 32) + rumpf,
         "Die Datei hat die Version 2,\ndas Programm kann aber nur bis Version 1 verarbeiten!"},
        {Kopf(1, 24, 32) + rumpf,
         "Die Datei hat die Layout-Version 24,\ndas Programm kann aber "
         "nur bis Version 23 verarbeiten!"},
        {Kopf(1, 23, 33) + rumpf,
         "Die Datei hat die Layout-Version 33,\ndas Programm kann aber "
         "nur bis Version 32 verarbeiten!"},
    };
    // The font files come first and take most of the package; the sections after them are where
    // a half-read package would leave something behind.
    qint64 anfang = 0;
    {
        QBuffer puffer;
        puffer.setData(paket);
        puffer.open(QIODevice::ReadOnly);
        TReader reader(puffer, 1024);
        reader.ReadString();
        for (int i = 0; i < 3; ++i)
            reader.ReadInteger();
        LeseSchriften(reader);
        anfang = reader.GetPosition();
    }
    const qint64 laenge = paket.size() - 5 - anfang;
    // Cuts anywhere before the four closing Booleans, which are not read.
    faelle.push_back({paket.left(anfang / 2), unbekannt});
    for (int k = 0; k < 24; ++k)
        faelle.push_back({paket.left(anfang + laenge * k / 24), unbekannt});
    faelle.push_back({paket.left(paket.size() - 5), unbekannt});
    // Bytes overwritten through the whole package; many land in values that still read, and only
    // those that are refused are checked.
    for (int k = 1; k < 64; ++k) {
        QByteArray kaputt = paket;
        kaputt.replace(anfang + laenge * k / 64, 4, QByteArray(4, char(0xFF)));
        faelle.push_back({kaputt, nullptr});
    }
    int32_t abgelehnt = 0;
    for (const TFall &fall : faelle) {
        const QByteArray layoutVorher = Layout();
        const QByteArray paketVorher = Paket();
        const TLayoutKalender *kalender = FDok.Kalender.get();
        const TDruckDateiLesen gelesen = DruckDateiLesen(fall.Bytes, *FDatei);
        if (gelesen.Gelesen) {
            EXPECT_EQ(fall.Grund, nullptr) << fall.Bytes.size();
            ASSERT_TRUE(DruckDateiLesen(paket, *FDatei).Gelesen);
            DatenVorDruckdateiZurueck();
            continue;
        }
        ++abgelehnt;
        EXPECT_EQ(gelesen.Grund.toStdString(), fall.Grund ? fall.Grund : unbekannt);
        EXPECT_EQ(FDok.Kalender.get(), kalender);
        EXPECT_EQ(Layout(), layoutVorher);
        EXPECT_EQ(Paket(), paketVorher);
        EXPECT_FALSE(DatenAusDruckdatei());
        EXPECT_FALSE(DruckdateiGeladen());
    }
    EXPECT_GT(abgelehnt, 40);
}

// While the package's data are in memory, the collections and the zodiac settings are not
// written over the user's files.
TEST_F(DruckDateiLesenTest, ThePackagesDataAreNotWrittenIntoTheUsersFiles)
{
    const QByteArray eigene("die eigene Datei");
    const QStringList pfade = {Feiertage().DateiPfad(), SternzeichenDateiPfad()};
    for (const QString &pfad : pfade) {
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(eigene);
    }
    ASSERT_TRUE(DruckDateiLesen(Paket(), *FDatei).Gelesen);
    Feiertage().Write();
    SpeichereSternzeichen();
    for (const QString &pfad : pfade) {
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        EXPECT_EQ(datei.readAll(), eigene) << pfad.toStdString();
        datei.close();
        QFile::remove(pfad);
    }
}

} // namespace
} // namespace opv
