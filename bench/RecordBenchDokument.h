/*
 * Builds a repeatable calendar document in memory and takes it down again. The constructor
 * registers the field factory, installs its own calendar and field list through the free setters,
 * then collects the pages before filling them. Those setters are shared state: a second document
 * alive at the same time would replace the first one's entries, and either destructor resets them
 * to null.
 */
#pragma once
// The calendar document the benchmarks of the document record and of the layout file measure:
// twelve different calendar pages and the title page (13 pages) with 200 area fields spread over
// them, a quarter of them turned, every page with a second layer.
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"

#include <random>

namespace opv::bench {

// Accepts every sheet size and stays landscape whatever is set, so the layout does not depend on
// an installed printer.
class TRecordBenchDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

inline void RegisterRecordBenchFlaeche()
{
    RegisterFeldKlasse(
        ftFlaeche,
        {[](TPreview *) { return std::make_unique<TFeldFlaeche>(nullptr, 0, 0, nullptr); },
         {},
         {},
         {}});
}

struct TRecordBenchDokument
{
    TRecordBenchDokument()
    {
        RegisterRecordBenchFlaeche();
        SetFeldLayout(&kalender);
        SetAktFelder(&felder);
        kalender.SetAktLayout(LayoutVorlagen().GetVorlage(ltLayoutJS));
        std::vector<TKalenderSeite *> seiten;
        for (int32_t i = 0; i < kalender.GetBlatt(0)->AnzSeiten(); ++i)
            seiten.push_back(kalender.GetKalenderSeite(i));
        seiten.push_back(kalender.Titelseite());
        for (TKalenderSeite *seite : seiten)
            seite->Layers()->AddNewLayer(seite->Layers()->GetNextID(), QStringLiteral("Oben"));
        // The fixed seed gives the same number sequence on every run, which keeps timings
        // comparable.
        std::mt19937 random(11);
        for (int i = 0; i < 200; ++i) {
            // With 13 pages, field 13 lands on page 0, layer 1, unturned; field 52 on page 0,
            // layer 0, turned.
            TKalenderSeite *seite = seiten[size_t(i) % seiten.size()];
            auto feld = std::make_unique<TFeldFlaeche>(seite->Bereich1(), float(random() % 2700),
                                                       float(random() % 900), nullptr);
            feld->SetWidth(50 + float(random() % 200));
            feld->SetHeight(50 + float(random() % 100));
            feld->EndChanging();
            // Angles run from -90 to 89. Multiples of four are even, so turned fields all go to
            // layer 0.
            if (i % 4 == 0)
                feld->SetFldAngle(float(random() % 180) - 90);
            seite->Layers()->GetLayer(i % 2)->AddFeld(felder.Add(std::move(feld)));
        }
        seitenAnzahl = int32_t(seiten.size());
    }
    ~TRecordBenchDokument()
    {
        // The layers were given fields that the list owns, so the calendar is reset before the
        // list is cleared.
        kalender.Neu();
        felder.ClearList();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }

    TKalenderSeite *Seite(int32_t i) const { return kalender.GetKalenderSeite(i); }

    TLayoutKalender kalender {nullptr, kfDIN_A4_Querformat,
                              std::make_shared<TRecordBenchDrucker>()};
    TFelder felder {nullptr};
    // Includes the title page, which the constructor fetches through Titelseite() and not by
    // index.
    int32_t seitenAnzahl = 0;
};

} // namespace opv::bench
