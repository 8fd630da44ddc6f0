// The holiday file "Feiertage.pvd3", its older forms and the print package body.
#include "calendar/OPV_Feiertage.h"

#include "base/Clock.h"
#include "base/Exceptions.h"
#include "base/Optionen.h"
#include "base/TypedStream.h"

#include <QFile>

#include <algorithm>
#include <exception>
#include <set>

namespace opv {

namespace {

uint16_t AktuellesJahr()
{
    return uint16_t(TClock::Today().year());
}

} // namespace

void TFeiertage::LeseKopf(TReader &, int32_t version)
{
    FGelesenVersion = version;
}

void TFeiertage::BeginneLesen()
{
    FGelesen.clear();
    FGelesenVersion = 0;
    FGelesenNextID = 0;
}

void TFeiertage::LeseEintrag(TReader &reader, int32_t version)
{
    TFeiertagVersionScope scope(version);
    FGelesen.push_back(std::make_unique<TFeiertagInfo>(reader));
}

void TFeiertage::LeseSchluss(TReader &reader, int32_t version)
{
    FGelesenNextID = version == 1 ? int32_t(FGelesen.size()) + 1 : reader.ReadInteger();
    if (FGelesenNextID > HoechsteKennung)
        throw EReadError(QStringLiteral("Ungültiger Wert %1 für die nächste Kennung in der "
                                        "Feiertagsdatei")
                             .arg(FGelesenNextID));
}

void TFeiertage::VerwirfGelesenes()
{
    FGelesen.clear();
}

void TFeiertage::UebernimmGelesenes()
{
    // Files before version 4 hold only the general and German days.
    const int saetze
        = FGelesenVersion < 4 ? ssAndere | ssNachtraegeDeutschland | ssNachtraegeAndere : 0;
    Uebernimm(std::move(FGelesen), FGelesenVersion, FGelesenNextID, saetze);
    FGelesen.clear();
}

void TFeiertage::Uebernimm(std::vector<std::unique_ptr<TFeiertagInfo>> items,
                           int32_t version,
                           int32_t nextID,
                           int saetze)
{
    SetSorting(false);
    Clear();
    FNextID = 1;
    // An identifier names one holiday: bases and the layouts' choices refer to it, and the name
    // order falls back on it. The first holiday of the file with an identifier keeps it, so what
    // is based on it keeps that one base. Holidays without one are numbered after all the file's
    // identifiers, as its oldest form (which has none) always was; a holiday repeating an
    // identifier gets one never given, from the file's next identifier on.
    std::vector<TFeiertagInfo *> zuTeilen;
    std::vector<TFeiertagInfo *> ohneKennung;
    std::vector<TFeiertagInfo *> wiederholt;
    std::set<int32_t> gegeben;
    for (auto &item : items) {
        TFeiertagInfo *info = item.release();
        if (version <= 3 && info->FStaat == st_XY && !info->FOrgEinheiten.IsEmpty())
            zuTeilen.push_back(info);
        if (info->FIntID == 0)
            ohneKennung.push_back(info);
        else if (!gegeben.insert(info->FIntID).second)
            wiederholt.push_back(info);
        else
            AddInfo(info);
    }
    for (TFeiertagInfo *info : ohneKennung)
        AddInfo(info);
    // The file's next identifier never falls below one already given, so new holidays cannot
    // take the identifier of one that was read.
    FNextID = std::max(FNextID, nextID);
    for (TFeiertagInfo *info : wiederholt) {
        info->FIntID = 0;
        AddInfo(info);
    }
    for (TFeiertagInfo *info : zuTeilen) {
        // An old special day on a regional German date: the day itself becomes the German
        // holiday, a copy the general special day.
        auto *copy = new TFeiertagInfo(*info);
        copy->FIntID = 0;
        copy->FSondertag = true;
        copy->FOrgEinheiten = {};
        copy->FNurInOrgEinh = false;
        info->FStaat = st_DE;
        info->FSondertag = false;
        info->FIstWerktag = true;
        AddInfo(copy);
    }
    if (saetze)
        StandardFeiertageHinzu(*this, saetze);
    BasisAufloesen();
    SetSorting(true);
    BerechneAlleDaten(AktuellesJahr(), true);
}

int32_t TFeiertage::AnzahlEintraege() const
{
    return Count();
}

void TFeiertage::SchreibeEintraege(TWriter &writer) const
{
    for (TFeiertagInfo *info : FNamen)
        info->Write(writer);
}

void TFeiertage::SchreibeSchluss(TWriter &writer) const
{
    writer.WriteInteger(FNextID);
}

bool TFeiertage::DateiFehlt()
{
    const QString alt = Optionen().RootPath + AlteDateiName;
    if (QFile::exists(alt))
        return ConvertDcl(alt);
    SetSorting(false);
    Clear();
    FNextID = 1;
    StandardFeiertageAlle();
    SetSorting(true);
    BerechneAlleDaten(AktuellesJahr(), true);
    return true;
}

bool TFeiertage::Read()
{
    const bool ok = TDatenBestand::Read();
    // Built-in sets only into an empty collection, never on top of what a file gave.
    if (!ok && Count() == 0) {
        FNextID = 1;
        StandardFeiertageAlle();
        BerechneAlleDaten(AktuellesJahr(), true);
    }
    return ok;
}

bool TFeiertage::ConvertDcl(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetzeFehler(DatenDateiLesefehlerText(AlteDateiName));
        return false;
    }
    std::vector<std::unique_ptr<TFeiertagInfo>> items;
    try {
        TReader reader(file, DataStreamBufferSize);
        int version = 0;
        if (reader.NextValue() == vaString) {
            if (reader.ReadString() != QStringLiteral("@DCL@")) {
                SetzeFehler(DatenDateiFalscheKennungText(AlteDateiName));
                return false;
            }
            version = reader.ReadInteger();
        }
        for (bool sondertage : {false, true}) {
            const int32_t count = reader.ReadInteger();
            if (count < 0)
                throw EReadError(QStringLiteral("Ungültige Anzahl"));
            for (int32_t i = 0; i < count; ++i)
                items.push_back(TFeiertagInfo::CreateOld(reader, version, sondertage));
        }
        // The festivals behind the holidays of the oldest form belong to the festival file.
    } catch (const std::exception &) {
        SetzeFehler(DatenDateiLesefehlerText(AlteDateiName));
        return false;
    }
    const int32_t nextID = int32_t(items.size()) + 1;
    Uebernimm(std::move(items), 4, nextID,
              ssAllgemein | ssAndere | ssNachtraegeDeutschland | ssNachtraegeAndere);
    try {
        Write();
    } catch (const Exception &error) {
        // The converted holidays are in use; the new file follows with the next change.
        SetzeFehler(error.Message());
    }
    return true;
}

} // namespace opv
