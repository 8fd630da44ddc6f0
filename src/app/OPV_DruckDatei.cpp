#include "app/OPV_DruckDatei.h"

#include "app/LayoutDatei.h"
#include "base/Exceptions.h"
#include "base/FileStuff.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/Optionen.h"
#include "base/TypedStream.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_FeiertagBilder.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_Ferien.h"
#include "calendar/OPV_Festtage.h"
#include "calendar/OPV_Moonstuff.h"
#include "calendar/OPV_PersZeitplan.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_ResBelegungen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_Sternzeichen.h"
#include "calendar/OPV_TerminArten.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineEinzel.h"
#include "calendar/OPV_TermineWieder.h"
#include "calendar/OPV_TermineZyklisch.h"
#include "calendar/OPV_Urlaub.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "document/OPV_Felder.h"
#include "graphics/PrintFonts.h"
#include "platform/CheckedSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <vector>

namespace opv {

namespace {

const char *const DruckDateiMagic = "@@OPV-VCP@@";
constexpr int32_t DruckDateiVersion = 1;
constexpr int32_t DruckDateiLayoutVersion = 23;
constexpr int32_t DruckDateiDateiVersion = 32;
constexpr int32_t DruckDateiPuffer = 1024;

[[noreturn]] void DruckDateiSchreibFehler(const QString &Datei, const QString &Grund = {})
{
    QString text = QStringLiteral("Die Druckdatei \"%1\" kann nicht geschrieben werden.")
                       .arg(QDir::toNativeSeparators(Datei));
    if (!Grund.isEmpty())
        text += QStringLiteral("\nGrund: ") + Grund;
    throw EInOutError(text);
}

// The collections of items 7 to 19, in the package's order.
std::vector<TDatenBestand *> DruckBestaende()
{
    return {&TerminGruppen(), &Feiertage(),     &Festtage(),      &WTermine(), &ZTermine(),
            &ETermine(),      &Urlaube(),       &Schulferien(),   &Personen(), &TerminArten(),
            &Ressourcen(),    &ResBelegungen(), &PersZeitplaene()};
}

// Place, collections, zodiac settings and the holiday choice in their print forms: what a
// package replaces of the user's, kept to be put back.
QByteArray DatenSichern()
{
    TMemoryStream stream;
    {
        TWriter writer(stream, DruckDateiPuffer);
        SchreibeOrtslage(writer);
        for (const TDatenBestand *bestand : DruckBestaende())
            bestand->WritePrint(writer);
        SchreibeSternzeichen(writer);
        Feiertage().WriteLayout(writer);
        writer.FlushBuffer();
    }
    return stream.Bytes();
}

void DatenZurueck(const QByteArray &Gesichert)
{
    TMemoryStream stream(Gesichert);
    stream.seek(0);
    const TLeseVersionScope versionen(DruckDateiLayoutVersion, DruckDateiDateiVersion);
    TReader reader(stream, DruckDateiPuffer);
    LeseOrtslage(reader);
    for (TDatenBestand *bestand : DruckBestaende())
        bestand->ReadPrint(reader);
    LeseSternzeichen(reader);
    Feiertage().SetLayoutAuswahl(TFeiertage::ReadLayoutAuswahl(reader));
}

// The user's own data while a package's are in memory.
std::optional<QByteArray> &DatenVorDruckdatei()
{
    static std::optional<QByteArray> gesichert;
    return gesichert;
}

const QString DruckDateiUnbekannterFehler
    = QStringLiteral("Das Lesen der Datei verursachte eine unbekannten Fehler");

QString VersionsText(const char *Art, int32_t Version, int32_t Hoechste)
{
    return QStringLiteral("Die Datei hat die %1 %2,\ndas Programm kann aber nur bis Version %3 "
                          "verarbeiten!")
        .arg(QString::fromLatin1(Art))
        .arg(Version)
        .arg(Hoechste);
}

// Items 6 to 20: the place, the collections and the zodiac settings, taken over or only tested;
// a part that cannot be read raises an EReadError.
void LiesDaten(TReader &Reader, bool Uebernehmen)
{
    TOptionen &optionen = Optionen();
    const TOptionen ort = optionen;
    LeseOrtslage(Reader);
    if (!Uebernehmen) {
        optionen.Ort = ort.Ort;
        optionen.Breite = ort.Breite;
        optionen.Laenge = ort.Laenge;
        optionen.Offset = ort.Offset;
    }
    for (TDatenBestand *bestand : DruckBestaende())
        if (!(Uebernehmen ? bestand->ReadPrint(Reader) : bestand->PruefePrint(Reader)))
            throw EReadError(bestand->Fehlertext());
    if (Uebernehmen) {
        LeseSternzeichen(Reader);
        return;
    }
    TMemoryStream alt;
    {
        TWriter writer(alt, DruckDateiPuffer);
        SchreibeSternzeichen(writer);
        writer.FlushBuffer();
    }
    LeseSternzeichen(Reader);
    alt.seek(0);
    TReader zurueck(alt, DruckDateiPuffer);
    LeseSternzeichen(zurueck);
}

// Items 22 to 25 into a document: the calendar, the layout's holiday choice and pictures, the
// fields, which the package holds without layers and which join the active layer of their pages.
void LiesDokument(TReader &Reader,
                  TLayoutKalender &Kalender,
                  TFelder &Felder,
                  std::vector<int32_t> &Ungenutzt,
                  std::vector<std::unique_ptr<TFeierBild>> &Bilder,
                  const std::function<void()> &ZeigeStand)
{
    auto *felder = dynamic_cast<TOPVFelder *>(&Felder);
    if (!felder)
        throw EReadError(DruckDateiUnbekannterFehler);
    const TLeseDokumentScope scope(Kalender, Felder);
    if (!Kalender._ReadPrint(Reader))
        throw EReadError(Kalender.LeseFehler());
    Ungenutzt = TFeiertage::ReadLayoutAuswahl(Reader);
    Bilder = TFeierBilder::ReadListe(Reader);
    ZeigeStand();
    felder->_ReadPrint(Reader);
    for (int32_t i = 0; i < felder->Count(); ++i) {
        TFeldBasis *feld = felder->Items(i);
        const auto *seite = dynamic_cast<const TLayoutSeite *>(feld->Seite());
        if (feld->Gruppe() || !seite || !seite->Layers())
            continue;
        if (TLayer *layer = seite->Layers()->AktLayer())
            layer->TakeFeld(feld, true);
    }
}

} // namespace

QString DruckDateiTeil(const QString &Datei, int32_t Nummer)
{
    return Datei + QStringLiteral("%1").arg(Nummer, 2, 10, QLatin1Char('0'));
}

void DruckDateiErzeugen(QIODevice &Stream,
                        const TLayoutDatei &Datei,
                        const std::function<void()> &Schritt)
{
    const auto schritt = [&Schritt] {
        if (Schritt)
            Schritt();
    };
    TLayoutKalender &kalender = Datei.Kalender();
    TFelder &felder = Datei.Felder();
    // The fonts the fields use are the ones the package carries.
    felder.GetUsedFonts();
    TWriter writer(Stream, DruckDateiPuffer);
    writer.WriteString(QString::fromLatin1(DruckDateiMagic));
    writer.WriteInteger(DruckDateiVersion);
    writer.WriteInteger(DruckDateiLayoutVersion);
    writer.WriteInteger(DruckDateiDateiVersion);
    SchreibeSchriften(writer);
    schritt();
    SchreibeOrtslage(writer);
    schritt();
    const TDatenBestand *bestaende[]
        = {&TerminGruppen(), &Feiertage(),     &Festtage(),      &WTermine(), &ZTermine(),
           &ETermine(),      &Urlaube(),       &Schulferien(),   &Personen(), &TerminArten(),
           &Ressourcen(),    &ResBelegungen(), &PersZeitplaene()};
    for (const TDatenBestand *bestand : bestaende) {
        bestand->WritePrint(writer);
        schritt();
    }
    SchreibeSternzeichen(writer);
    schritt();
    if (Datei.BilderPool.Write)
        Datei.BilderPool.Write(writer);
    else
        StandardBilderPool().Write(writer);
    schritt();
    kalender._WritePrint(writer);
    schritt();
    Feiertage().WriteLayout(writer);
    schritt();
    FeierBilder().Write(writer);
    schritt();
    writer.WriteInteger(felder.Count());
    for (int32_t i = 0; i < felder.Count(); ++i)
        felder.Items(i)->_WritePrint(writer);
    for (int i = 0; i < 4; ++i)
        writer.WriteBoolean(false);
    writer.FlushBuffer();
}

int32_t DruckDateiSpeichern(const QString &Datei,
                            const TLayoutDatei &Layout,
                            const std::function<void()> &Schritt)
{
    return DruckDateiAblegen(
        Datei, [&](QIODevice &Stream) { DruckDateiErzeugen(Stream, Layout, Schritt); });
}

int32_t DruckDateiAblegen(const QString &Datei, const std::function<void(QIODevice &)> &Schreibe)
{
    // The whole package is written beside its place first; it or its parts replace an older
    // package only once every byte is on the disk.
    TTemporaryBeside temp(Datei);
    QFile paket;
    if (!temp.Create()
        || !paket.open(temp.Handle(), QIODevice::ReadWrite, QFileDevice::DontCloseHandle))
        DruckDateiSchreibFehler(Datei, temp.Reason());
    Schreibe(paket);
    if (!paket.flush() || paket.error() != QFileDevice::NoError)
        DruckDateiSchreibFehler(
            Datei, FileErrorReason(paket.error() == QFileDevice::ResourceError ? ENOSPC : errno));
    int32_t teile = 0;
    if (paket.size() > DruckDateiTeilGroesse) {
        paket.close();
        teile = SplitFile(temp.Name(), DruckDateiTeilGroesse, Datei);
        QFile::remove(Datei);
    } else {
        paket.close();
        if (!temp.Replace())
            DruckDateiSchreibFehler(Datei, temp.Reason());
    }
    // Parts of an earlier, larger package would be joined to this one when it is read.
    for (int32_t i = teile + 1; QFile::exists(DruckDateiTeil(Datei, i)); ++i)
        QFile::remove(DruckDateiTeil(Datei, i));
    return teile == 0 ? 1 : teile;
}

TDruckDateiLesen DruckDateiLesen(const QString &Datei,
                                 TLayoutDatei &Layout,
                                 const std::function<void(int64_t Stand)> &Stand)
{
    QString pfad = Datei;
    if (pfad.endsWith(QStringLiteral(".pvp01"), Qt::CaseInsensitive)) {
        try {
            JoinFileParts(pfad);
        } catch (const Exception &fehler) {
            return {false, fehler.Message(), {}};
        }
        pfad.chop(2);
    }
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("Die Datei kann nicht geöffnet werden."), {}};
    const QByteArray bytes = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        return {false, datei.errorString(), {}};
    return DruckDateiLesen(bytes, Layout, Stand);
}

TDruckDateiLesen DruckDateiLesen(const QByteArray &Bytes,
                                 TLayoutDatei &Layout,
                                 const std::function<void(int64_t Stand)> &Stand)
{
    TMemoryStream stream(Bytes);
    stream.seek(0);
    TReader reader(stream, DruckDateiPuffer);
    const auto zeigeStand = [&reader, &Stand] {
        if (Stand)
            Stand(reader.GetPosition());
    };
    // The head first: nothing is touched for a file that is none or too new.
    int32_t lv = 0;
    int32_t fv = 0;
    try {
        if (reader.ReadString() != QLatin1String(DruckDateiMagic))
            return {false, QStringLiteral("Die Datei ist keine Druckdatei!"), {}};
        const int32_t version = reader.ReadInteger();
        if (version > DruckDateiVersion)
            return {false, VersionsText("Version", version, DruckDateiVersion), {}};
        lv = reader.ReadInteger();
        if (lv > DruckDateiLayoutVersion)
            return {false, VersionsText("Layout-Version", lv, DruckDateiLayoutVersion), {}};
        fv = lv >= 17 ? reader.ReadInteger() : lv;
        if (fv > DruckDateiDateiVersion)
            return {false, VersionsText("Layout-Version", fv, DruckDateiDateiVersion), {}};
        if (version < 1 || lv < 1 || fv < 1)
            return {false, QStringLiteral("Die Datei ist keine Druckdatei!"), {}};
    } catch (const std::exception &) {
        return {false, QStringLiteral("Die Datei ist keine Druckdatei!"), {}};
    }
    const TLeseVersionScope versionen(lv, fv);
    TDruckDateiLesen ergebnis;
    // First the whole package is read without replacing anything of the user's: the data only
    // tested, the document into one beside the open one and then dropped, since it took its
    // references from the user's data. Only a whole package is then read for good.
    int64_t datenAnfang = 0;
    int64_t poolAnfang = 0;
    int64_t dokumentAnfang = 0;
    try {
        if (LeseSchriften(reader) > 0)
            ergebnis.NeueSchriften = UsedFonts();
        datenAnfang = reader.GetPosition();
        LiesDaten(reader, false);
        zeigeStand();
        poolAnfang = reader.GetPosition();
        if (fv >= 20 && Layout.BilderPool.Read)
            Layout.BilderPool.Read(reader);
        dokumentAnfang = reader.GetPosition();
        TLayoutDokument probe = Layout.NeuesDokument();
        std::vector<int32_t> ungenutzt;
        std::vector<std::unique_ptr<TFeierBild>> bilder;
        // Its fields give back the masters they took; the staged pictures stay for the second
        // reading.
        const struct TProbeFrei
        {
            TLayoutDokument &D;
            ~TProbeFrei() { D.Felder->ClearList(); }
        } frei {probe};
        LiesDokument(reader, *probe.Kalender, *probe.Felder, ungenutzt, bilder, zeigeStand);
    } catch (const std::exception &) {
        if (Layout.BilderPool.Verwerfen)
            Layout.BilderPool.Verwerfen();
        return {false, DruckDateiUnbekannterFehler, {}};
    }
    const QByteArray gesichert = DatenSichern();
    const TTerminGruppe *offen = Layout.Kalender().FTerminGruppe;
    const int32_t offeneGruppe = offen ? offen->FIntID : -1;
    TLayoutDokument neu = Layout.NeuesDokument();
    std::vector<int32_t> ungenutzt;
    std::vector<std::unique_ptr<TFeierBild>> bilder;
    try {
        stream.seek(datenAnfang);
        TReader daten(stream, DruckDateiPuffer);
        LiesDaten(daten, true);
        stream.seek(dokumentAnfang);
        TReader dokument(stream, DruckDateiPuffer);
        LiesDokument(dokument, *neu.Kalender, *neu.Felder, ungenutzt, bilder, [] {});
    } catch (const std::exception &) {
        // The same bytes read once already: only a lack of memory comes here.
        Layout.VerwirfDokument(neu);
        DatenZurueck(gesichert);
        // The groups are new objects: the open document finds its own again.
        Layout.Kalender().FTerminGruppe = TerminGruppen().GetGruppe(offeneGruppe);
        return {false, DruckDateiUnbekannterFehler, {}};
    }
    if (!DatenAusDruckdatei())
        DatenVorDruckdatei() = gesichert;
    SetDatenAusDruckdatei(true);
    SetDruckdateiGeladen(true);
    Layout.UebernimmDokument(std::move(neu), std::move(ungenutzt), std::move(bilder), [&] {
        // Known to be whole: read again into the open document, with the pictures it takes,
        // which went with the document beside it.
        if (fv >= 20 && Layout.BilderPool.Read) {
            stream.seek(poolAnfang);
            TReader pool(stream, DruckDateiPuffer);
            Layout.BilderPool.Read(pool);
        }
        stream.seek(dokumentAnfang);
        TReader nochmal(stream, DruckDateiPuffer);
        std::vector<int32_t> auswahl;
        std::vector<std::unique_ptr<TFeierBild>> feierBilder;
        LiesDokument(nochmal, Layout.Kalender(), Layout.Felder(), auswahl, feierBilder, [] {});
    });
    ergebnis.Gelesen = true;
    return ergebnis;
}

void DatenVorDruckdateiZurueck()
{
    if (!DatenAusDruckdatei())
        return;
    SetDatenAusDruckdatei(false);
    SetDruckdateiGeladen(false);
    if (DatenVorDruckdatei())
        DatenZurueck(*DatenVorDruckdatei());
    DatenVorDruckdatei().reset();
}

} // namespace opv
