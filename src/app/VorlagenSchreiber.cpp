#include "app/VorlagenSchreiber.h"

#include "app/LayoutDatei.h"
#include "base/Optionen.h"
#include "calendar/OPV_FeiertagBilder.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"
#include "text/FontInfo.h"

#include <QDir>

namespace opv {

namespace {

const QString VorlagenSchrift = QStringLiteral("Liberation Sans");

class TVorlagenDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

TFeldText *VorlagenText(TFelder &Felder, TKalenderSeite &Seite, const TGPRectF &Lage, float Groesse)
{
    auto text = std::make_unique<TFeldText>(Seite.Bereich1(), nullptr, Lage.X, Lage.Y);
    text->SetWidth(Lage.Width);
    text->SetHeight(Lage.Height);
    text->SetUseParentFont(false);
    text->DefinedFontInfo().SetName(VorlagenSchrift);
    text->DefinedFontInfo().SetSize(Groesse);
    text->DefinedFontInfo().SetBold(true);
    auto *feld = static_cast<TFeldText *>(Felder.Add(std::move(text)));
    Seite.Layers()->GetLayer(0)->AddFeld(feld);
    return feld;
}

} // namespace

void BaueWandkalenderVorlage(TLayoutKalender &Kalender, TFelder &Felder)
{
    Felder.ClearList();
    Kalender.Neu();
    Kalender.SetFormat(kfDIN_A4_Querformat, Kalender.ProzHoehe1());
    Kalender.SetAktLayout(LayoutVorlagen().GetVorlage(ltLayout1));
    Kalender.Zeitraum().FVerwTitelseite = true;
    Kalender.Zeitraum().FAnfangJahr = 2027;
    Kalender.Zeitraum().FAnfangMonat = 1;
    Kalender.Zeitraum().UpdateKalenderEnde();
    Feiertage().AlleVerwenden();
    FeierBilder().Clear();
    const float breite = Kalender.FBreite;
    const float hoehe = Kalender.FHoehe;

    if (TKalenderSeite *titel = Kalender.Titelseite()) {
        TFeldText *name
            = VorlagenText(Felder, *titel, TGPRectF {200, hoehe / 2 - 300, breite - 400, 300}, 48);
        name->SetText(QStringLiteral("Wandkalender"));
        TFeldText *jahr
            = VorlagenText(Felder, *titel, TGPRectF {200, hoehe / 2 + 50, breite - 400, 250}, 36);
        jahr->FTextType = ttVar;
        jahr->FVarText = vtJahr;
    }
    if (TKalenderSeite *monat = Kalender.GetKalenderSeite(0)) {
        TFeldText *kopf = VorlagenText(Felder, *monat, TGPRectF {100, 80, breite - 200, 220}, 28);
        kopf->FTextType = ttVar;
        kopf->FVarText = vtMonatJahr;
        auto gitter = std::make_unique<TFeldKalender>(monat->Bereich1(), 100, 350, nullptr);
        gitter->FKalenderType = ktMonatBlock1;
        gitter->StandardWerte();
        gitter->SetWidth(breite - 200);
        gitter->SetHeight(hoehe - 450);
        gitter->SetUseParentFont(false);
        gitter->DefinedFontInfo().SetName(VorlagenSchrift);
        gitter->WoTagFontInfo().SetName(VorlagenSchrift);
        gitter->KWFontInfo().SetName(VorlagenSchrift);
        gitter->FZeKopf = true;
        TTagInhaltInfos &infos = gitter->TagInhaltInfos();
        infos[tiDatum].Anzeigen = true;
        infos[tiFeiertag].Anzeigen = true;
        infos[tiMPhasen].Anzeigen = true;
        gitter->EndChanging();
        monat->Layers()->GetLayer(0)->AddFeld(Felder.Add(std::move(gitter)));
    }
}

bool SchreibeVorlagen(const QString &Ordner, QString &Fehler)
{
    if (!QDir().mkpath(Ordner)) {
        Fehler = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(Ordner);
        return false;
    }
    CreateGPTextures();
    CreateStrukturen();
    RegisterFeldKalender();
    RegisterFeldText();
    TLayoutKalender kalender(nullptr, kfDIN_A4_Querformat, std::make_shared<TVorlagenDrucker>());
    TOPVFelder felder(nullptr);
    SetFeldLayout(&kalender);
    SetAktFelder(&felder);
    SetLayoutMeldungHook([&Fehler](const TLayoutMeldung &Meldung) { Fehler = Meldung.Text; });
    TLayoutDatei datei(kalender, felder);
    // A template carries no backup and enters no history.
    const TOptionen alt = Optionen();
    Optionen().BackupFile = false;
    BaueWandkalenderVorlage(kalender, felder);
    const bool ok = datei.SaveLayout(QDir(Ordner).filePath(QStringLiteral("Wandkalender A4 quer")));
    Optionen() = alt;
    SetLayoutMeldungHook({});
    felder.ClearList();
    kalender.Neu();
    SetAktFelder(nullptr);
    SetFeldLayout(nullptr);
    return ok;
}

} // namespace opv
