/*
 * Runs the loading, checking and saving that the calendar's data files share, while derived
 * collections fill in the steps through virtual methods. Read and both print readers pass through
 * LeseRumpf, Write and WritePrint through SchreibeRumpf, so files and print packages keep one
 * layout. Read notes in FGesperrt and FBeschaedigt what it found on disk, and a later Write obeys:
 * a locked file is refused, a damaged one is copied aside first. A global flag suppresses saving
 * while the data in memory came from a print package.
 */
#include "calendar/OPV_DatenDatei.h"

#include "base/Exceptions.h"
#include "base/Optionen.h"
#include "base/TypedStream.h"
#include "controls/ProgressLine.h"
#include "platform/CheckedSaveFile.h"

#include <QFile>

#include <exception>
#include <utility>

namespace opv {

QString DatenDateiNeuereVersionText(const QString &dateiName)
{
    return QStringLiteral("Die Datei \"%1\" stammt aus einer neueren Programmversion und wird "
                          "weder gelesen noch überschrieben.")
        .arg(dateiName);
}

QString DatenDateiLesefehlerText(const QString &dateiName)
{
    return QStringLiteral("Beim Lesen der Datei \"%1\" trat ein Lesefehler auf. (Vermutlich ist "
                          "die Datei beschädigt.)")
        .arg(dateiName);
}

QString DatenDateiFalscheKennungText(const QString &dateiName)
{
    return QStringLiteral("Die Datei \"%1\" hat nicht das erwartete Format.").arg(dateiName);
}

TDatenBestand::TDatenBestand(QString dateiName, QString magic, int32_t version)
    : FDateiName(std::move(dateiName))
    , FMagic(std::move(magic))
    , FVersion(version)
{
}

TDatenBestand::~TDatenBestand() = default;

QString TDatenBestand::DateiPfad() const
{
    return Optionen().RootPath + FDateiName;
}

QString TDatenBestand::AlteDatei(const QString &name)
{
    const QString path = Optionen().RootPath + name;
    return QFile::exists(path) ? path : QString();
}

// Zero and negative versions are refused too; LeseRumpf reports those as a read error, because
// only numbers above FVersion count as newer.
bool TDatenBestand::KenntVersion(int32_t version) const
{
    return version >= 1 && version <= FVersion;
}

void TDatenBestand::LeseKopf(TReader &, int32_t) { }

void TDatenBestand::SchreibeKopf(TWriter &) const { }

void TDatenBestand::LeseSchluss(TReader &, int32_t) { }

void TDatenBestand::SchreibeSchluss(TWriter &) const { }

bool TDatenBestand::DateiFehlt()
{
    return true;
}

// Every return path hands the staged items to UebernimmGelesenes or drops them. With ausDatei
// false the flags FGesperrt and FBeschaedigt stay as they are, so a bad print package has no
// effect on later saves of the user's file.
bool TDatenBestand::LeseRumpf(TReader &reader, bool ausDatei, bool uebernehmen)
{
    BeginneLesen();
    try {
        if (reader.ReadString() != FMagic) {
            VerwirfGelesenes();
            FFehlertext = DatenDateiFalscheKennungText(FDateiName);
            if (ausDatei)
                FBeschaedigt = true;
            return false;
        }
        const int32_t version = reader.ReadInteger();
        if (!KenntVersion(version)) {
            VerwirfGelesenes();
            FFehlertext = version > FVersion ? DatenDateiNeuereVersionText(FDateiName)
                                             : DatenDateiLesefehlerText(FDateiName);
            // With FVersion 3, a 4 in the file sets the lock, while a 0 marks the file as damaged;
            // one file never gets both marks.
            if (ausDatei)
                FGesperrt = version > FVersion;
            if (ausDatei && !FGesperrt)
                FBeschaedigt = true;
            return false;
        }
        LeseKopf(reader, version);
        const int32_t anzahl = reader.ReadInteger();
        // Every item takes at least one byte.
        const qint64 left = reader.BytesLeft();
        // Tested before the loop so that a corrupt count fails at once: 1000 items with 200 bytes
        // left raise here. A negative BytesLeft skips the upper limit.
        if (anzahl < 0 || (left >= 0 && qint64(anzahl) > left))
            throw EReadError(QStringLiteral("Ungültige Anzahl"));
        for (int32_t i = 0; i < anzahl; ++i)
            LeseEintrag(reader, version);
        LeseSchluss(reader, version);
    } catch (const std::exception &) {
        VerwirfGelesenes();
        FFehlertext = DatenDateiLesefehlerText(FDateiName);
        if (ausDatei)
            FBeschaedigt = true;
        return false;
    }
    // Outside the try block: an exception from UebernimmGelesenes reaches the caller and is not
    // reported as a read error.
    if (uebernehmen)
        UebernimmGelesenes();
    else
        VerwirfGelesenes();
    return true;
}

bool TDatenBestand::Read()
{
    // The marks describe the file as the previous Read found it; a lock left standing would go on
    // blocking Write.
    FFehlertext.clear();
    FGesperrt = false;
    FBeschaedigt = false;
    const QString pfad = DateiPfad();
    if (!QFile::exists(pfad))
        return DateiFehlt();
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        FFehlertext = DatenDateiLesefehlerText(FDateiName);
        // Unreadable is not damaged: nothing is known of its content, so Write keeps away.
        FGesperrt = true;
        return false;
    }
    TReader reader(datei, DataStreamBufferSize);
    return LeseRumpf(reader, true);
}

bool TDatenBestand::ReadPrint(TReader &reader)
{
    FFehlertext.clear();
    const bool ok = LeseRumpf(reader, false);
    ProgressLine.PaintLine(static_cast<int32_t>(reader.GetPosition()));
    return ok;
}

bool TDatenBestand::PruefePrint(TReader &reader)
{
    FFehlertext.clear();
    return LeseRumpf(reader, false, false);
}

// The order must match LeseRumpf, and AnzahlEintraege must equal the number of items
// SchreibeEintraege writes, or the reader takes item data for the closing values.
void TDatenBestand::SchreibeRumpf(TWriter &writer) const
{
    writer.WriteString(FMagic);
    writer.WriteInteger(FVersion);
    SchreibeKopf(writer);
    writer.WriteInteger(AnzahlEintraege());
    SchreibeEintraege(writer);
    SchreibeSchluss(writer);
}

void TDatenBestand::WritePrint(TWriter &writer) const
{
    SchreibeRumpf(writer);
}

namespace {
bool GDatenAusDruckdatei = false;
} // namespace

bool DatenAusDruckdatei()
{
    return GDatenAusDruckdatei;
}

void SetDatenAusDruckdatei(bool Wert)
{
    GDatenAusDruckdatei = Wert;
}

void TDatenBestand::Write()
{
    // The package's copy would replace the user's own file.
    if (GDatenAusDruckdatei)
        return;
    const QString pfad = DateiPfad();
    if (FGesperrt)
        throw EWriteError(DatenDateiNeuereVersionText(FDateiName));
    SchreibeDatenDatei(pfad, FDateiName, FBeschaedigt,
                       [this](TWriter &writer) { SchreibeRumpf(writer); });
    // Reached only after a successful save; when SchreibeDatenDatei raises, the mark stays and the
    // next attempt makes the copy again.
    FBeschaedigt = false;
}

void SchreibeDatenDatei(const QString &pfad,
                        const QString &dateiName,
                        bool beschaedigt,
                        const std::function<void(TWriter &)> &rumpf)
{
    if (beschaedigt && QFile::exists(pfad)) {
        // The damaged file may still hold what the user wants back; it is kept once.
        const QString kopie = pfad + QStringLiteral(".defekt");
        // QFile::copy does not overwrite, so a copy from an earlier time has to go first.
        QFile::remove(kopie);
        QFile::copy(pfad, kopie);
    }
    QString grund;
    const bool geschrieben = SaveFileChecked(
        pfad,
        [&rumpf](QIODevice &datei) {
            TWriter writer(datei, DataStreamBufferSize);
            rumpf(writer);
            // The writer buffers its output; without the flush the end of the body could be
            // missing when the file is completed.
            writer.FlushBuffer();
        },
        &grund);
    if (!geschrieben)
        throw EWriteError(
            QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\nGrund: %2")
                .arg(dateiName, grund));
}

} // namespace opv
