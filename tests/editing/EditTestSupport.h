#pragma once
// Two calendar pages of a bare A4 landscape layout, each with two areas (1 above 2, 1050 high),
// the first page shown with two layers, the program's field collection and undo lists, and one
// edit helper: what the edit helper's tests stand on. Everything program-wide is put back when a
// case ends.
#include "document/DocumentTestSupport.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "document/OPV_Felder.h"
#include "editing/OPV_EditStuff.h"
#include "editing/UndoRedoStuff.h"

#include <gtest/gtest.h>

#include <memory>

namespace opv::test {

class EditFixture : public ::testing::Test
{
protected:
    struct TAufteilung : TSeitenAufteilung
    {
        bool BuchKalender() const override { return false; }
        float ProzHoehe1() const override { return 0.5f; }
    };

    void SetUp() override
    {
        SetFeldLayout(&layout);
        SetAktFelder(&felder);
        seite1 = std::make_unique<TKalenderSeite>(&aufteilung, &layout, nullptr,
                                                  QStringLiteral("Januar"), 39, 37, 0, nullptr);
        seite2 = std::make_unique<TKalenderSeite>(&aufteilung, &layout, nullptr,
                                                  QStringLiteral("Februar"), 39, 37, 1, nullptr);
        TLayers *layers = seite1->Layers();
        unten = layers->AktLayer();
        oben = layers->AddNewLayer();
        layers->Activate();
        SetUndoRedo(&undo);
        SetEditHelper(&helper);
        SetMoveUndoDone(false);
        SetSizeUndoDone(false);
        SetLayoutGeaendert(false);
    }
    void TearDown() override
    {
        helper.ClearCopyBuffer();
        SetAktFeld(nullptr);
        SetEditHelper(nullptr);
        SetUndoRedo(nullptr);
        SetAktGitter(nullptr);
        SetAktFuehrungslinien(nullptr);
        SetEditHelperHooks({});
        SetMoveSizeStep(10.0f);
        SetMoveUndoDone(false);
        SetSizeUndoDone(false);
        helper.ClearSelBuffer();
        seite1->Layers()->DelFelder();
        seite2->Layers()->DelFelder();
        felder.ClearList();
        SetAktLayers(nullptr);
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }

    // Area 1 (top) or 2 (bottom) of page 1 or 2.
    TLayoutBereich *Bereich(int32_t seite, int32_t bereich) const
    {
        const TKalenderSeite *s = seite == 1 ? seite1.get() : seite2.get();
        return bereich == 1 ? s->Bereich1() : s->Bereich2();
    }

    // An area field at an absolute place of the area, put on the layer (the active one by default).
    TFeldBasis *
    Flaeche(TLayoutBereich *bereich, float x, float y, float w, float h, TLayer *layer = nullptr)
    {
        auto feld = std::make_unique<TFeldFlaeche>(bereich, x, y, nullptr);
        feld->SetWidth(w);
        feld->SetHeight(h);
        feld->EndChanging();
        TFeldBasis *raw = felder.Add(std::move(feld));
        (layer ? layer : AktiverLayer())->AddFeld(raw);
        return raw;
    }

    // Selects the fields, the first becoming the current field, as a click and shift-clicks do.
    void Waehle(std::initializer_list<TFeldBasis *> auswahl)
    {
        helper.ClearSelBuffer();
        for (TFeldBasis *feld : auswahl)
            helper.AddSelBuffer(feld, false);
        SetAktFeld(*auswahl.begin());
    }

    TTestLayout layout;
    TAufteilung aufteilung;
    TOPVFelder felder {nullptr};
    std::unique_ptr<TKalenderSeite> seite1;
    std::unique_ptr<TKalenderSeite> seite2;
    TLayer *unten = nullptr;
    TLayer *oben = nullptr;
    TUndoRedo undo;
    TOPVEditHelper helper;
};

} // namespace opv::test
