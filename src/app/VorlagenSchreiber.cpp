/*
 * Builds the shipped template layouts in code and saves them into a folder. SchreibeVorlagen sets
 * up the textures and field kinds, then uses one calendar and one field collection for both
 * templates in turn, saving the first before the second is built. BeginneVorlage resets the two
 * objects, and BaueWandkalenderVorlage then places fields on the title page and the first month
 * page. The global pointers and the message hook refer to locals of SchreibeVorlagen, so they are
 * cleared before it returns.
 */
#include "app/VorlagenSchreiber.h"

#include "app/FotoVorlage.h"
#include "app/LayoutDatei.h"
#include "base/Optionen.h"
#include "calendar/OPV_FeiertagBilder.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "fields/SeitenFelder.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"
#include "pictures/BildFuellung.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <QDir>

namespace opv {

namespace {

const QString VorlagenSchrift = QStringLiteral("Liberation Sans");

// Handed to the calendar as its printer: it accepts every sheet size and stays landscape whatever
// is set, so its answers do not depend on the machine.
class TVorlagenDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// Makes a bold text field at the given place on the page. The collection takes ownership; the
// page's bottom layer and the caller get the plain pointer, which must not be used once the field
// is gone from the collection.
TFeldText *VorlagenText(TFelder &Felder, TKalenderSeite &Seite, const TGPRectF &Lage, float Groesse)
{
    auto text = std::make_unique<TFeldText>(Seite.Bereich1(), nullptr, Lage.X, Lage.Y);
    text->SetWidth(Lage.Width);
    text->SetHeight(Lage.Height);
    // Without this the field would follow its parent's font instead of the name and size set
    // below.
    text->SetUseParentFont(false);
    text->DefinedFontInfo().SetName(VorlagenSchrift);
    text->DefinedFontInfo().SetSize(Groesse);
    text->DefinedFontInfo().SetBold(true);
    auto *feld = static_cast<TFeldText *>(Felder.Add(std::move(text)));
    Seite.Layers()->GetLayer(0)->AddFeld(feld);
    return feld;
}

} // namespace

void BeginneVorlage(TLayoutKalender &Kalender, TFelder &Felder, TKalenderFormat Format)
{
    Felder.ClearList();
    Kalender.Neu();
    Kalender.SetFormat(Format, Kalender.ProzHoehe1());
    Kalender.SetAktLayout(LayoutVorlagen().GetVorlage(ltLayout1));
    Kalender.Zeitraum().FVerwTitelseite = true;
    Kalender.Zeitraum().FAnfangJahr = 2027;
    Kalender.Zeitraum().FAnfangMonat = 1;
    // Follows the start year and month, from which the end is worked out.
    Kalender.Zeitraum().UpdateKalenderEnde();
    // These two calls change shared holiday data, not just the calendar and collection passed in.
    Feiertage().AlleVerwenden();
    FeierBilder().Clear();
    // Germany's holidays whatever the options of the machine that builds the template say;
    // the holiday cells are tinted.
    TLayoutFeiertage &auswahl = Kalender.Feiertage();
    auswahl.SetDefault();
    // Every entry is set to st_XY first, so that only entry 0, given st_DE below, names a country.
    // SetDefault must leave at least one entry.
    for (int32_t i = 0; i < auswahl.Count(); ++i)
        auswahl.GetInfo(i).FAnzStaat = st_XY;
    auswahl.GetInfo(0).FAnzStaat = st_DE;
    auswahl.GetInfo(0).FNurOrgEinh = false;
    auswahl.GetInfo(0).FAnzOrgEinh = OE_XY;
    auswahl.GetInfo(0).FFuelStaat->SetDoFill(true);
}

void BaueWandkalenderVorlage(TLayoutKalender &Kalender, TFelder &Felder)
{
    BeginneVorlage(Kalender, Felder, kfDIN_A4_Querformat);
    // Read after BeginneVorlage, which sets the format these sizes belong to.
    const float breite = Kalender.FBreite;
    const float hoehe = Kalender.FHoehe;

    if (TKalenderSeite *titel = Kalender.Titelseite()) {
        // Name and year sit around the middle of the page with margins of 200 at the sides. With a
        // height of 2100 the name runs from 750 to 1050 and the year from 1100 to 1350.
        TFeldText *name
            = VorlagenText(Felder, *titel, TGPRectF {200, hoehe / 2 - 300, breite - 400, 300}, 48);
        name->SetText(QStringLiteral("Wandkalender"));
        TFeldText *jahr
            = VorlagenText(Felder, *titel, TGPRectF {200, hoehe / 2 + 50, breite - 400, 250}, 36);
        // A variable in place of fixed text, so the year is taken from the calendar.
        jahr->FTextType = ttVar;
        jahr->FVarText = vtJahr;
    }
    if (TKalenderSeite *monat = Kalender.GetKalenderSeite(0)) {
        TFeldText *kopf = VorlagenText(Felder, *monat, TGPRectF {100, 80, breite - 200, 220}, 28);
        kopf->FTextType = ttVar;
        kopf->FVarText = vtMonatJahr;
        // The grid starts 50 below the heading, which ends at 300, and leaves 100 free at the
        // bottom: with a height of 2100 it is 1650 high and ends at 2000.
        auto gitter = std::make_unique<TFeldKalender>(monat->Bereich1(), 100, 350, nullptr);
        gitter->FKalenderType = ktMonatBlock1;
        // Called after the type is chosen and before the settings below, so that the defaults
        // cannot overwrite them.
        gitter->StandardWerte();
        gitter->SetWidth(breite - 200);
        gitter->SetHeight(hoehe - 450);
        gitter->SetUseParentFont(false);
        gitter->DefinedFontInfo().SetName(VorlagenSchrift);
        gitter->DefinedFontInfo().SetSize(9);
        // The headings take the field's font in sizes of their own.
        gitter->WoTagFontInfo().SetSize(12);
        gitter->WoTagFontInfo().SetUseSize(true);
        gitter->KWFontInfo().SetSize(9);
        gitter->KWFontInfo().SetUseSize(true);
        gitter->FZeKopf = true;
        // A wall calendar: large day numbers, the holiday's name under them, the moon phase in
        // the corner, holiday cells tinted.
        TTagInhaltInfos &infos = gitter->TagInhaltInfos();
        infos[tiDatum].Anzeigen = true;
        infos[tiDatum].SGroesseEigen = true;
        infos[tiDatum].SGroesse = 20;
        infos[tiFeiertag].Anzeigen = true;
        infos[tiFeiertag].SGroesseEigen = true;
        infos[tiFeiertag].SGroesse = 8;
        // Black on the holiday's bar, weekday or not.
        infos[tiFeiertag].SFarbeEigen[0] = true;
        infos[tiFeiertag].SFarbe[0] = 0xFF000000u;
        infos[tiFeiertag].SFarbeEigen[3] = true;
        infos[tiFeiertag].SFarbe[3] = 0xFF000000u;
        infos[tiMPhasen].Anzeigen = true;
        // Works together with the fill BeginneVorlage turns on for holiday entry 0; this one
        // belongs to the grid's cells.
        infos[tiKomplett].FuellungFe().SetVerwenden(true);
        // Has to come before the move below, which leaves gitter empty.
        gitter->EndChanging();
        monat->Layers()->GetLayer(0)->AddFeld(Felder.Add(std::move(gitter)));
    }
}

// A folder that cannot be made ends the call before any global state is touched. If the first save
// fails, the second template is not built, but the clean-up below still runs.
bool SchreibeVorlagen(const QString &Ordner, QString &Fehler)
{
    if (!QDir().mkpath(Ordner)) {
        Fehler = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(Ordner);
        return false;
    }
    CreateGPTextures();
    CreateStrukturen();
    RegisterBildFuellung();
    RegisterFeldKalender();
    RegisterFeldText();
    RegisterSeitenFelder();
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat, std::make_shared<TVorlagenDrucker>());
    TOPVFelder felder(nullptr);
    SetFeldLayout(&kalender);
    SetAktFelder(&felder);
    // Each message overwrites the one before, so Fehler holds the last. Only the return value
    // tells whether the saving worked.
    SetLayoutMeldungHook([&Fehler](const TLayoutMeldung &Meldung) { Fehler = Meldung.Text; });
    TLayoutDatei datei(kalender, felder);
    // A template carries no backup and enters no history.
    const TOptionen alt = Optionen();
    Optionen().BackupFile = false;
    BaueWandkalenderVorlage(kalender, felder);
    // The stored preview shows the template's own holidays.
    SetAktLayoutFeiertage(&kalender.Feiertage());
    bool ok = datei.SaveLayout(QDir(Ordner).filePath(QStringLiteral("Wandkalender A4 quer")));
    if (ok) {
        BaueFotoKalenderVorlage(kalender, felder);
        SetAktLayoutFeiertage(&kalender.Feiertage());
        ok = datei.SaveLayout(QDir(Ordner).filePath(QStringLiteral("Foto-Wandkalender")));
    }
    SetAktLayoutFeiertage(nullptr);
    Optionen() = alt;
    SetLayoutMeldungHook({});
    // Both objects are emptied while the globals still point to them; the pointers are cleared
    // afterwards, before the locals are destroyed.
    felder.ClearList();
    kalender.Neu();
    SetAktFelder(nullptr);
    SetFeldLayout(nullptr);
    return ok;
}

} // namespace opv
