// Switching the calendar's page template on a document that already has fields.
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"

#include <map>

namespace opv {

void TLayoutKalender::ChangeAktLayout(TLayoutVorlage *Vorlage, bool DelUnused)
{
    if (!Vorlage || Vorlage == FAktLayout)
        return;
    FAktLayout = Vorlage;
    TLayoutBlatt *blatt = GetBlatt(0);
    TLayers *sonderLayers = FSonderseite->Layers();
    TLayer *unbenutzt = DelUnused || !sonderLayers || sonderLayers->Count() == 0
        ? nullptr
        : sonderLayers->GetLayer(0);
    // The kinds of the areas that may go with their pages, taken while the areas still exist: a
    // field keeps its kind of area on the special page.
    std::map<const TLayoutBereich *, TBereichTyp> bereichTypen;
    for (const auto &seite : blatt->Seiten())
        for (int32_t i = 0; i < seite->AnzahlBereiche(); ++i)
            bereichTypen[seite->GetBereiche(i)] = seite->GetBereiche(i)->FBereichTyp;

    FAktLayout->CreateSeiten(this, this, FPreview, FZeitraum.FZeitraumMonate, unbenutzt, blatt);

    if (unbenutzt) {
        TLayoutBereich *sonder1 = FSonderseite->Bereich1();
        TLayoutBereich *sonder2 = FSonderseite->Bereich2();
        for (TFeldBasis *feld : unbenutzt->Felder()) {
            const TLayoutBereich *bereich = feld->Bereich();
            if (bereich == sonder1 || bereich == sonder2)
                continue;
            const auto bekannt = bereichTypen.find(bereich);
            const TBereichTyp typ = bekannt != bereichTypen.end() ? bekannt->second
                : bereich                                         ? bereich->FBereichTyp
                                                                  : 0;
            feld->SetBereich(typ == 0 ? sonder1 : sonder2);
        }
    }
    UpdateBereichGroessen();
}

} // namespace opv
