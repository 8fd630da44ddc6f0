/*
 * Tests the undo and redo lists of TUndoRedo on a small real document: a one-page view of a
 * calendar, its layers and a field collection. A test records an entry, makes the change itself,
 * then calls the fixture's Undo() and Redo(), which pick the TUndoRedo method by the kind of the
 * next entry. Results are mostly compared as serialized bytes, so a lost value or a changed order
 * shows up. The fixture publishes its collection, layers, layout and undo object through global
 * setters, so SetUp() and TearDown() have to stay paired. Layer frames installed by the fixture
 * look for duplicate identifiers while the operations run.
 */
#include "editing/UndoRedoStuff.h"

#include "base/Clock.h"
#include "base/TypedStream.h"
#include "document/EditorState.h"
#include "document/FeldGruppe.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "support/StreamBytes.h"

#include <QAction>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace opv {
namespace {

using test::Written;

// A printer without a device: it accepts whatever sheet size is asked for, reports landscape and
// ignores a change of orientation, so the calendar in SetUp() can be built on any machine.
class TUndoTestDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// The area field, registered so that the collection clones it by its kind.
class TUndoTestFlaeche : public TFeldFlaeche
{
public:
    TUndoTestFlaeche(TLayoutBereich *Bereich, float X, float Y)
        : TFeldFlaeche(Bereich, X, Y, nullptr)
    {
    }
    // Both clone and copy arrive here; Kind tells the base class which one is meant, and DX and DY
    // carry the shift. The factories below pass a shift of zero for a clone.
    TUndoTestFlaeche(const TUndoTestFlaeche &Source, TCopyKind Kind, float DX, float DY)
        : TFeldFlaeche(Source, Kind, DX, DY)
    {
    }
};

void RegisterUndoTestFlaeche()
{
    // The registration holds a creator, a clone function, a copy function and an empty last slot.
    // The creator makes a field without a region at 0, 0. The static_cast is unchecked, so a field
    // of kind ftFlaeche in these tests has to be a TUndoTestFlaeche; NewField() keeps that rule by
    // creating nothing else.
    RegisterFeldKlasse(
        ftFlaeche,
        {[](TPreview *) { return std::make_unique<TUndoTestFlaeche>(nullptr, 0.f, 0.f); },
         [](const TFeldBasis &s) -> std::unique_ptr<TFeldBasis> {
             return std::make_unique<TUndoTestFlaeche>(static_cast<const TUndoTestFlaeche &>(s),
                                                       TFeldBasis::ckClone, 0, 0);
         },
         [](const TFeldBasis &s, float dx, float dy) -> std::unique_ptr<TFeldBasis> {
             return std::make_unique<TUndoTestFlaeche>(static_cast<const TUndoTestFlaeche &>(s),
                                                       TFeldBasis::ckCopy, dx, dy);
         },
         {}});
}

// The collection must never hold an identifier twice, not even for a moment: the layers' frames
// look whenever their lists change.
bool GDoppelt = false;
// A set refuses a second equal value, so for the identifiers 4, 7, 4 the third insert reports
// false and raises GDoppelt. The flag is sticky: a duplicate that exists only in the middle of an
// operation is still seen at the end of the test. Without a current collection the loop does not
// run, which matters while the fixture is being built or torn down.
void PruefeIDs()
{
    std::set<int32_t> ids;
    for (int32_t i = 0; AktFelder() && i < AktFelder()->Count(); ++i)
        if (!ids.insert(AktFelder()->Items(i)->ID()).second)
            GDoppelt = true;
}

// The frame given to the layers under test. UpdateFrame() does no drawing and uses the call as the
// moment to check the identifiers. FName is a copy taken in SetLayer(), so writing TLayer::FName
// directly does not change it.
class TPruefFrame : public TLayerFrame
{
public:
    void SetLayer(TLayer *Layer) override { FName = Layer->FName; }
    bool Active() const override { return FActive; }
    void SetActive(bool Value) override { FActive = Value; }
    void UpdateFrame() override { PruefeIDs(); }

    QString FName;
    bool FActive = false;
};

// Holds one document per test and the helpers to change, serialize, undo and redo it. The undo
// tests share the selection member, which plays the part of the selection a main window would keep
// between two commands.
class UndoRedoStuffTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The factory is installed before the calendar is built, so a frame made from here on is a
        // TPruefFrame. LayerChangesUndoneTwice relies on that when it casts a layer's frame
        // without a check.
        SetLayerFrameFactory([](TLayer *) -> std::unique_ptr<TLayerFrame> {
            return std::make_unique<TPruefFrame>();
        });
        kalender = std::make_unique<TLayoutKalender>(nullptr, kfDIN_A4_Querformat,
                                                     std::make_shared<TUndoTestDrucker>());
        // Both field kinds are registered before a test can record anything, because entries
        // restore fields through the registered clone functions. Plain fields and groups are the
        // two kinds used here.
        RegisterUndoTestFlaeche();
        RegisterFeldGruppe();
        SetAktFelder(&felder);
        SetFeldLayout(kalender.get());
        SetAktLayers(Layers());
        SetAktFeld(nullptr);
        // Reset here because the flag is a global that outlives the fixture; a duplicate found in
        // one test would otherwise fail the next one too.
        GDoppelt = false;
        SetUndoRedo(&undo);
        // Two layers on the page; a third field list to move fields between.
        Layers()->ActivateLayer(Layers()->GetLayer(0));
        Layers()->AddNewLayer();
    }
    // The document goes before the fields its layers point at.
    void TearDown() override
    {
        // Raw pointers go first: the selection, then the undo entries, then the globals that point
        // into this fixture. Some tests call TearDown() and SetUp() themselves to start over, so
        // this has to leave a state that SetUp() can build on again.
        selection.clear();
        undo.Clear();
        SetUndoRedo(nullptr);
        SetAktFeld(nullptr);
        SetAktLayers(nullptr);
        SetFeldLayout(nullptr);
        kalender.reset();
        felder.ClearList();
        SetAktFelder(nullptr);
        SetLayerFrameFactory(nullptr);
    }

    TKalenderSeite *Seite() const { return kalender->GetKalenderSeite(0); }
    TLayers *Layers() const { return Seite()->Layers(); }
    TLayer *Layer(int32_t Index) const { return Layers()->GetLayer(Index); }
    int32_t SeitenID() const { return Seite()->FSeitenID; }

    // The collection owns the field, while the layer gets the plain pointer that Add() returns.
    // The size is set before EndChanging(), and the field joins the collection only when it is
    // complete. The region is Bereich1 whatever the layer, so a test that moves fields between
    // layers changes the layer alone.
    TFeldBasis *NewField(TLayer *Layer, float X, float Y, float W = 100, float H = 50)
    {
        auto feld = std::make_unique<TUndoTestFlaeche>(Seite()->Bereich1(), X, Y);
        feld->SetWidth(W);
        feld->SetHeight(H);
        feld->EndChanging();
        TFeldBasis *live = felder.Add(std::move(feld));
        Layer->AddFeld(live);
        return live;
    }
    // The fields of the page as a layer holds them: what the file holds of them.
    QByteArray Bytes() const
    {
        // The order of the writes is part of the comparison and has to be the same for each
        // snapshot, which one shared function guarantees. The calendar's own values are not in it;
        // LayoutChangesUndoAndRedo writes the whole calendar for those.
        return Written([&](TWriter &w) {
            felder._Write(w);
            Layers()->Write(w);
            Seite()->Gitter()->Write(w);
            Seite()->FLinien()->Write(w);
            Seite()->Bereich1()->_Write(w);
            Seite()->Bereich2()->_Write(w);
        });
    }

    // As the main window's commands: the selection emptied, then the entry's operation.
    void Undo()
    {
        std::vector<TFeldBasis *> sel;
        // Deselecting comes before the operation, because undo may free the very fields that the
        // last step left selected.
        Deselect();
        // GetUndoAction() only tells the kind of the next entry; the matching call then does the
        // work and moves the entry on. A new kind needs a case here and in Redo().
        switch (undo.GetUndoAction()) {
        case uaFieldNew:
            undo.GetUndoFieldNew();
            break;
        case uaFieldChanged:
            undo.GetUndoFieldChanged();
            break;
        case uaFieldDeleted:
            undo.GetUndoFieldDeleted();
            break;
        case uaFldGroupNew:
            undo.GetUndoFldGroupNew();
            break;
        case uaFldGroupChanged:
            undo.GetUndoFldGroupChanged();
            break;
        case uaFldGroupDeleted:
            undo.GetUndoFldGroupDeleted();
            break;
        // Undoing a grouping hands the former members back in sel, whereas the undo of a dissolved
        // group takes no list. In Redo() the two are the other way round, since there it is the
        // removal that sets the members free.
        case uaFldGroupGrouped:
            undo.GetUndoFldGroupGrouped(sel);
            break;
        case uaFldGroupRemoved:
            undo.GetUndoFldGroupRemoved();
            break;
        case uaSelGroupNew:
            undo.UndoGroupNew(sel);
            break;
        case uaSelGroupChanged:
            undo.UndoGroupChanged(sel);
            break;
        case uaSelGroupDeleted:
            undo.UndoGroupDeleted(sel);
            break;
        case uaFieldsChanged:
            undo.UndoFieldsChanged();
            break;
        case uaLayerNew:
            undo.UndoLayerNew();
            break;
        case uaLayerChanged:
            undo.UndoLayerChanged();
            break;
        case uaLayerFields:
            undo.UndoLayerFields();
            break;
        case uaLayerFldMoved:
            undo.UndoLayerFldMoved();
            break;
        case uaLayerFldCopied:
            undo.UndoLayerFldCopied();
            break;
        case uaLayerMoved:
            undo.UndoLayerMoved();
            break;
        case uaLayerDeleted:
            undo.UndoLayerDeleted();
            break;
        case uaLayerDelMoved:
            undo.UndoLayerDelMoved();
            break;
        case uaLayoutChanged:
            undo.UndoLayout();
            break;
        case uaRegionChanged:
            undo.UndoRegion();
            break;
        case uaGridChanged:
            undo.UndoGrid();
            break;
        case uaGuidelinesChanged:
            undo.UndoGuidelines();
            break;
        case uaGuidelineNew:
            undo.UndoGuidelineNew();
            break;
        case uaGuidelineChanged:
            undo.UndoGuidelineChanged();
            break;
        case uaGuidelineDeleted:
            undo.UndoGuidelineDeleted();
            break;
        default:
            // FAIL() returns from this function only, so the calling test goes on. The entry is
            // then still in its list and the selection stays empty.
            FAIL() << "no undo for kind " << int(undo.GetUndoAction());
        }
        // Kinds whose call takes no list leave sel empty, so after them nothing counts as
        // selected.
        selection = sel;
    }
    void Redo()
    {
        std::vector<TFeldBasis *> sel;
        Deselect();
        switch (undo.GetRedoAction()) {
        case uaFieldNew:
            undo.GetRedoFieldNew();
            break;
        case uaFieldChanged:
            undo.GetRedoFieldChanged();
            break;
        case uaFieldDeleted:
            undo.GetRedoFieldDeleted();
            break;
        case uaFldGroupNew:
            undo.GetRedoFldGroupNew();
            break;
        case uaFldGroupChanged:
            undo.GetRedoFldGroupChanged();
            break;
        case uaFldGroupDeleted:
            undo.GetRedoFldGroupDeleted();
            break;
        case uaFldGroupGrouped:
            undo.GetRedoFldGroupGrouped();
            break;
        // Redoing the removal dissolves the group once more, and its members come back in sel, as
        // they do when a grouping is undone.
        case uaFldGroupRemoved:
            undo.GetRedoFldGroupRemoved(sel);
            break;
        case uaSelGroupNew:
            undo.RedoGroupNew(sel);
            break;
        case uaSelGroupChanged:
            undo.RedoGroupChanged(sel);
            break;
        case uaSelGroupDeleted:
            undo.RedoGroupDeleted(sel);
            break;
        case uaFieldsChanged:
            undo.RedoFieldsChanged();
            break;
        case uaLayerNew:
            undo.RedoLayerNew();
            break;
        case uaLayerChanged:
            undo.RedoLayerChanged();
            break;
        case uaLayerFields:
            undo.RedoLayerFields();
            break;
        case uaLayerFldMoved:
            undo.RedoLayerFldMoved();
            break;
        case uaLayerFldCopied:
            undo.RedoLayerFldCopied();
            break;
        case uaLayerMoved:
            undo.RedoLayerMoved();
            break;
        case uaLayerDeleted:
            undo.RedoLayerDeleted();
            break;
        case uaLayerDelMoved:
            undo.RedoLayerDelMoved();
            break;
        case uaLayoutChanged:
            undo.RedoLayout();
            break;
        case uaRegionChanged:
            undo.RedoRegion();
            break;
        case uaGridChanged:
            undo.RedoGrid();
            break;
        case uaGuidelinesChanged:
            undo.RedoGuidelines();
            break;
        case uaGuidelineNew:
            undo.RedoGuidelineNew();
            break;
        case uaGuidelineChanged:
            undo.RedoGuidelineChanged();
            break;
        case uaGuidelineDeleted:
            undo.RedoGuidelineDeleted();
            break;
        default:
            FAIL() << "no redo for kind " << int(undo.GetRedoAction());
        }
        selection = sel;
    }
    void Deselect()
    {
        for (TFeldBasis *feld : selection)
            if (felder.Find(feld->ID()) == feld)
                feld->SetSelected(false);
        selection.clear();
        SetAktFeld(nullptr);
    }

    // Every layer's remembered selection lies in its own list.
    bool SelectionsInLists() const
    {
        // Only addresses are compared and the fields themselves are not read, so a pointer to a
        // field that is already gone is reported as missing from the list instead of being
        // followed. A layer with an empty remembered selection passes.
        for (int32_t i = 0; i < Layers()->Count(); ++i) {
            const TLayer *layer = Layer(i);
            for (TFeldBasis *feld : layer->FSelFelder)
                if (std::find(layer->Felder().begin(), layer->Felder().end(), feld)
                    == layer->Felder().end())
                    return false;
        }
        return true;
    }

    // Members are destroyed in reverse order, which would take the fields before the calendar.
    // TearDown() therefore releases the calendar explicitly first, and by the time the members go
    // it is already null.
    std::unique_ptr<TLayoutKalender> kalender;
    TFelder felder {nullptr};
    TUndoRedo undo;
    std::vector<TFeldBasis *> selection;
};

// Adds the common starting document for the table of operations below, and short ways to reach its
// fields and to group them.
class UndoRedoPerOperation : public UndoRedoStuffTest
{
public:
    // Fields a, b, c, d on the bottom layer, e, f on the top one.
    void Grundstock()
    {
        // With the default width of 100 the fields of a layer do not touch: a covers 100 to 200
        // and b starts at 300. The table rows address them by index, so b is F(0, 1) and f is F(1,
        // 1).
        for (float x : {100.f, 300.f, 500.f, 700.f})
            NewField(Layer(0), x, 100);
        for (float x : {150.f, 350.f})
            NewField(Layer(1), x, 400);
    }
    // Looks into the layer's present list at each call, so the same index can mean another object
    // after a change. Once b and c are grouped, the layer holds a, the group, d, and F(0, 1) is
    // the group.
    TFeldBasis *F(int32_t Layer, int32_t Index) const
    {
        return Layers()->GetLayer(Layer)->GetFeld(Index);
    }
    // Takes the list by value, so the caller's vector keeps the members it needs afterwards for
    // AddUndoGrouped().
    TFeldGruppe *Group(std::vector<TFeldBasis *> Felder) { return TFeldGruppe::Gruppiere(Felder); }
};

// One row of the table. Aufbau is optional and prepares the document before the first snapshot.
// Tun has to record exactly one entry of the given Kind and has to change the serialized bytes,
// since the test checks both. Name only labels a failure.
struct TSchritt
{
    const char *Name;
    TUndoAction Kind;
    std::function<void(UndoRedoPerOperation &)> Aufbau;
    std::function<void(UndoRedoPerOperation &)> Tun;
};

const std::vector<TSchritt> &Schritte()
{
    using T = UndoRedoPerOperation;
    // The table is built once and outlives the single fixture, so its functions capture nothing
    // and get the fixture as a parameter. The order inside a row matters: a change, move or
    // deletion is recorded before it is made, while the old state can still be read; a new object
    // or a finished copy is recorded afterwards, when it exists.
    static const std::vector<TSchritt> schritte = {
        {"FieldNew", uaFieldNew, nullptr,
         [](T &t) {
             t.undo.AddUndoNew("neu", t.NewField(t.Layer(0), 20, 20), true);
         }},
        {"FieldChanged", uaFieldChanged, nullptr,
         [](T &t) {
             // b moves from 300 to 355 and grows from 100 to 222 wide, two changes under a single
             // entry, so the undo has to restore the field as a whole and not just one value.
             TFeldBasis *f = t.F(0, 1);
             t.undo.AddUndoChanged("geändert", f, true);
             f->SetPosX(f->PosX() + 55);
             f->SetWidth(222);
         }},
        {"FieldDeleted", uaFieldDeleted, nullptr,
         [](T &t) {
             TFeldBasis *f = t.F(0, 1);
             t.undo.AddUndoDeleted("löschen", f, true);
             t.felder.Delete(f);
         }},
        {"GroupNew", uaFldGroupNew, nullptr,
         [](T &t) {
             // A pasted group: the group and its members are new.
             TFeldBasis *g
                 = t.Group({t.NewField(t.Layer(1), 10, 10), t.NewField(t.Layer(1), 60, 10)});
             t.undo.AddUndoNew("neu (aus Zwischenablage)", g, true);
         }},
        {"GroupChanged", uaFldGroupChanged,
         [](T &t) {
             t.Group({t.F(0, 1), t.F(0, 2)});
         },
         [](T &t) {
             // The setup grouped b and c, so this index now yields the group standing at b's old
             // place.
             TFeldBasis *g = t.F(0, 1);
             t.undo.AddUndoChanged("geändert", g, true);
             g->SetPosX(g->PosX() + 40);
             g->SetPosY(g->PosY() + 10);
         }},
        {"GroupDeleted", uaFldGroupDeleted,
         [](T &t) {
             t.Group({t.F(0, 1), t.F(0, 2)});
         },
         [](T &t) {
             TFeldBasis *g = t.F(0, 1);
             t.undo.AddUndoDeleted("löschen", g, true);
             t.felder.Delete(g);
         }},
        // The last fields of the layer: their old places are the end, where undo puts them.
        {"Grouped", uaFldGroupGrouped, nullptr,
         [](T &t) {
             std::vector<TFeldBasis *> felder {t.F(0, 2), t.F(0, 3)};
             TFeldBasis *g = t.Group(felder);
             t.undo.AddUndoGrouped(g, felder, true);
         }},
        {"Removed", uaFldGroupRemoved,
         [](T &t) {
             t.Group({t.F(0, 2), t.F(0, 3)});
         },
         [](T &t) {
             // After the setup the group stands at c's old index. It is recorded while it still
             // holds its members, then the members are moved out, and the group itself is deleted
             // last; the random test keeps the same order.
             auto *g = static_cast<TFeldGruppe *>(t.F(0, 2));
             t.undo.AddUndoRemoved(g, true);
             g->MoveObjects();
             t.felder.Delete(g);
         }},
        {"SelGroupNew", uaSelGroupNew, nullptr,
         [](T &t) {
             std::vector<TFeldBasis *> neu {t.NewField(t.Layer(1), 10, 10),
                                            t.NewField(t.Layer(1), 30, 30)};
             t.undo.AddUndoNew("einfügen", neu, true);
         }},
        {"SelGroupChanged", uaSelGroupChanged, nullptr,
         [](T &t) {
             // The selection is a, d and f: not neighbours, and from two layers, so the entry
             // cannot assume one layer or a closed run of places.
             std::vector<TFeldBasis *> sel {t.F(0, 0), t.F(0, 3), t.F(1, 1)};
             t.undo.AddUndoChanged("- Position verändert", sel, true);
             for (TFeldBasis *f : sel)
                 f->SetPosY(f->PosY() + 33);
         }},
        // Across both layers, as a rubber band selects.
        {"SelGroupDeleted", uaSelGroupDeleted, nullptr,
         [](T &t) {
             std::vector<TFeldBasis *> sel {t.F(0, 1), t.F(1, 0), t.F(0, 2)};
             t.undo.AddUndoDeleted("ausschneiden", sel, true);
             for (TFeldBasis *f : sel)
                 t.felder.Delete(f);
         }},
        {"FieldsChanged", uaFieldsChanged, nullptr,
         [](T &t) {
             std::vector<TFeldBasis *> felder {t.F(0, 0), t.F(1, 1)};
             t.undo.AddUndoFields("geändert", felder, true);
             for (TFeldBasis *f : felder)
                 f->SetHeight(f->Height() * 2);
         }},
        {"LayerNew", uaLayerNew, nullptr,
         [](T &t) {
             // The active layer is read before the new one is added and goes into the entry along
             // with it. The activation itself comes after the recording.
             TLayer *alt = t.Layers()->AktLayer();
             TLayer *neu = t.Layers()->AddNewLayer();
             t.undo.AddUndoLayerNew(t.SeitenID(), neu, true, alt);
             t.Layers()->ActivateLayer(neu);
         }},
        {"LayerChanged", uaLayerChanged, nullptr,
         [](T &t) {
             t.undo.AddUndoLayerChanged("Name geändert", t.SeitenID(), true, t.Layer(1));
             t.Layer(1)->FName = "Hinten";
             t.Layer(1)->FSichtbar = false;
         }},
        {"LayerFields", uaLayerFields, nullptr,
         [](T &t) {
             t.undo.AddUndoLayerFields(t.SeitenID(), t.Layer(0), true);
             t.Layer(0)->MoveToFirst(t.F(0, 3));
         }},
        {"LayerFldMoved", uaLayerFldMoved, nullptr,
         [](T &t) {
             t.undo.AddUndoLayerFldMoved(t.SeitenID(), t.Layer(0), true, t.Layer(1));
             t.Layer(1)->MoveFelder(t.Layer(0), true);
         }},
        {"LayerFldCopied", uaLayerFldCopied, nullptr,
         [](T &t) {
             // The loop runs over a copy of the source list, so that adding fields cannot disturb
             // the iteration. The entry is recorded last, because undo has to know which fields at
             // the target are the copies.
             for (TFeldBasis *f : std::vector<TFeldBasis *>(t.Layer(1)->Felder()))
                 t.Layer(0)->AddFeld(t.felder.Add(t.felder.CopyFeld(f, -1, -1)));
             t.undo.AddUndoLayerFldCopied(t.SeitenID(), t.Layer(1), true, t.Layer(0));
         }},
        {"LayerMoved", uaLayerMoved, nullptr,
         [](T &t) {
             t.undo.AddUndoLayerMoved(t.Layers(), t.Layer(0), true);
             t.Layers()->MoveTop(t.Layer(0));
         }},
        {"LayerDeleted", uaLayerDeleted, nullptr,
         [](T &t) {
             TLayer *weg = t.Layer(0);
             // b and d are put into the layer's remembered selection, so the layer is recorded and
             // deleted with pointers to its own fields still in it. The fields go before the layer
             // that lists them.
             weg->FSelFelder = {t.F(0, 1), t.F(0, 3)};
             t.undo.AddUndoLayerDeleted(t.Layers(), weg, true);
             weg->DelFelder();
             t.Layers()->DeleteLayer(weg);
         }},
        {"LayerDelMoved", uaLayerDelMoved, nullptr,
         [](T &t) {
             TLayer *weg = t.Layer(1);
             t.undo.AddUndoLayerDelMoved(t.Layers(), weg, true, t.Layer(0));
             // Here the fields are moved with false, while the LayerFldMoved row passes true, so
             // the table covers both settings of MoveFelder().
             t.Layer(0)->MoveFelder(weg, false);
             t.Layers()->DeleteLayer(weg, t.Layer(0));
         }},
        {"Region", uaRegionChanged, nullptr,
         [](T &t) {
             TLayoutBereich *b = t.Seite()->Bereich2();
             t.undo.AddUndoRegion(b, true);
             b->FRndLinks = 77;
             b->FRndOben = 12;
         }},
        {"Grid", uaGridChanged, nullptr,
         [](T &t) {
             TGitter *g = t.Seite()->Gitter();
             t.undo.AddUndoGrid(t.SeitenID(), g, true);
             g->FGitterX = 75;
             g->FEinrasten = true;
         }},
        {"Guidelines", uaGuidelinesChanged,
         [](T &t) { t.Seite()->FLinien()->NeueLinie(0, 100, 200); },
         [](T &t) {
             // One line exists from the setup, so undo has to bring back a list that is not empty:
             // the second line must go, the first must stay, and the changed FFangDelta must
             // return to its old value.
             TFuehrungslinien *l = t.Seite()->FLinien();
             t.undo.AddUndoGuidelines(t.SeitenID(), l, true);
             l->NeueLinie(90, 400, 100);
             l->FFangDelta = 35;
         }},
        {"GuidelineNew", uaGuidelineNew, [](T &t) { t.Seite()->FLinien()->NeueLinie(0, 100, 200); },
         [](T &t) {
             TFuehrungslinien *l = t.Seite()->FLinien();
             // The active line is read before the new one is made. When there is none, 0 is
             // recorded in place of an identifier.
             const int32_t alt = l->AktLinie() ? l->AktLinie()->ID() : 0;
             TFuehrungslinie *neu = l->NeueLinie(90, 400, 100);
             t.undo.AddUndoGuidelineNew(t.SeitenID(), alt, true, *neu);
             l->ActivateLine(neu->ID());
         }},
        {"GuidelineChanged", uaGuidelineChanged,
         [](T &t) { t.Seite()->FLinien()->NeueLinie(0, 100, 200); },
         [](T &t) {
             TFuehrungslinie *l = t.Seite()->FLinien()->GetLinie(0);
             t.undo.AddUndoGuidelineChanged("verschoben", t.SeitenID(), true, *l);
             l->SetDrehPos(150, 260);
         }},
        {"GuidelineDeleted", uaGuidelineDeleted,
         [](T &t) {
             t.Seite()->FLinien()->NeueLinie(0, 100, 200);
             t.Seite()->FLinien()->NeueLinie(90, 300, 200);
         },
         [](T &t) {
             TFuehrungslinien *l = t.Seite()->FLinien();
             // The first of two lines is deleted, not the last, so undo has to restore its place
             // in the list as well as its values.
             TFuehrungslinie *weg = l->GetLinie(0);
             t.undo.AddUndoGuidelineDeleted(t.SeitenID(), weg->ID(), true, *weg);
             l->DelLinie(weg);
         }},
    };
    return schritte;
}

// Every recording operation: undone equals before, redone equals after, byte for byte, and
// both can be repeated.
TEST_F(UndoRedoPerOperation, UndoneEqualsBeforeRedoneEqualsAfter)
{
    for (const TSchritt &s : Schritte()) {
        SCOPED_TRACE(s.Name);
        // The framework has already run SetUp() once, so each round first tears down and then
        // builds anew. The SetUp() of the last round is matched by the framework's own TearDown().
        TearDown();
        SetUp();
        Grundstock();
        if (s.Aufbau)
            s.Aufbau(*this);
        // Whatever the setup may have recorded is dropped, so the list holds just the entry of
        // Tun. That is what makes the later check for an UndoCount() of 0 after one undo
        // meaningful.
        undo.Clear();
        const QByteArray vorher = Bytes();
        s.Tun(*this);
        const QByteArray nachher = Bytes();
        // A step that changes nothing would pass the comparisons below without proving anything.
        // ASSERT leaves the whole test, so the rows after a failing one are not run.
        ASSERT_NE(vorher, nachher);
        ASSERT_EQ(undo.GetUndoAction(), s.Kind);
        const QString text = undo.GetUndoText();
        Undo();
        EXPECT_EQ(Bytes(), vorher);
        EXPECT_EQ(undo.GetRedoAction(), s.Kind);
        EXPECT_EQ(undo.GetRedoText(), text);
        EXPECT_EQ(undo.UndoCount(), 0);
        Redo();
        EXPECT_EQ(Bytes(), nachher);
        EXPECT_EQ(undo.GetUndoAction(), s.Kind);
        EXPECT_EQ(undo.GetUndoText(), text);
        EXPECT_EQ(undo.RedoCount(), 0);
        // The second round works on objects that the first undo and redo have put back, not on
        // those Tun created. An entry that kept a stale pointer, or that was used up by its first
        // run, would show here.
        Undo();
        EXPECT_EQ(Bytes(), vorher);
        Redo();
        EXPECT_EQ(Bytes(), nachher);
        // Covers the whole round since SetUp(), including states that existed only inside an
        // operation.
        EXPECT_FALSE(GDoppelt);
        EXPECT_TRUE(SelectionsInLists());
    }
}

TEST_F(UndoRedoPerOperation, TextsOfTheEntries)
{
    Grundstock();
    // The cases run in order on one document and build on each other. The third one groups c and
    // d, which makes F(0, 2) the group that the next two cases record; the guideline made for the
    // first guideline case is the one the last two look up. Moving a case can therefore break
    // others.
    struct TFall
    {
        std::function<void()> Tun;
        QString Text;
    } faelle[] = {
        {[&] { undo.AddUndoChanged("geändert", F(0, 0), true); }, "Fläche geändert"},
        {[&] {
             // The braces build a vector and so choose the overload for a selection. Its text says
             // "Gruppe" although no group object exists, whereas the next case records a real
             // group and gets the number of its members.
             undo.AddUndoChanged("geändert", std::vector {F(0, 0), F(0, 1)}, true);
         },
         "Gruppe geändert"},
        {[&] {
             undo.AddUndoNew("neu", Group({F(0, 2), F(0, 3)}), true);
         },
         "Gruppe (2 Objekte) neu"},
        {[&] { undo.AddUndoRemoved(F(0, 2), true); }, "Gruppenobjekt aufgelöst"},
        {[&] { undo.AddUndoGrouped(F(0, 2), {}, true); }, "Neues Gruppenobjekt"},
        {[&] { undo.AddUndoLayerNew(SeitenID(), Layer(1), true, Layer(0)); },
         "Ebene \"Ebene 1\" neu"},
        {[&] { undo.AddUndoLayerChanged("Sichtbarkeit geändert", SeitenID(), true, Layer(1)); },
         "Ebene \"Ebene 1\": Sichtbarkeit geändert"},
        {[&] { undo.AddUndoLayerFields(SeitenID(), Layer(0), true); },
         "Ebene \"Standard\": Objektreihenfolge geändert"},
        {[&] { undo.AddUndoLayerFldMoved(SeitenID(), Layer(0), true, Layer(1)); },
         "Ebene \"Standard\": Objekte nach \"Ebene 1\" verschoben"},
        {[&] { undo.AddUndoLayerFldCopied(SeitenID(), Layer(1), true, Layer(0)); },
         "Ebene \"Ebene 1\": Objekte nach \"Standard\" dupliziert"},
        {[&] { undo.AddUndoLayerMoved(Layers(), Layer(1), true); }, "Layer \"Ebene 1\" verschoben"},
        {[&] { undo.AddUndoLayerDeleted(Layers(), Layer(1), true); },
         "Layer \"Ebene 1\" inkl. Objekte gelöscht"},
        {[&] { undo.AddUndoLayerDelMoved(Layers(), Layer(1), true, Layer(0)); },
         "Layer \"Ebene 1\" gelöscht (Objekte verschoben)"},
        {[&] { undo.AddUndoRegion(Seite()->Bereich1(), true); },
         "Änderungen " + Seite()->Bereich1()->FName},
        {[&] { undo.AddUndoPage(Seite(), true); }, "Änderungen " + Seite()->FName},
        {[&] { undo.AddUndoGrid(SeitenID(), Seite()->Gitter(), true); },
         "Gitterlinien/Raster verändert"},
        {[&] { undo.AddUndoGuidelines(SeitenID(), Seite()->FLinien(), true); },
         "Führungslinien verändert"},
        {[&] {
             undo.AddUndoGuidelineNew(SeitenID(), 0, true,
                                      *Seite()->FLinien()->NeueLinie(0, 10, 10));
         },
         "Neue Führungslinie"},
        {[&] {
             undo.AddUndoGuidelineChanged("Drehung", SeitenID(), true,
                                          *Seite()->FLinien()->GetLinie(0));
         },
         "Führungslinie geändert (Drehung)"},
        {[&] {
             undo.AddUndoGuidelineDeleted(SeitenID(), 0, true, *Seite()->FLinien()->GetLinie(0));
         },
         "Führungslinie gelöscht"},
    };
    for (const TFall &fall : faelle) {
        fall.Tun();
        EXPECT_EQ(undo.GetUndoText(), fall.Text);
    }
    QStringList steps;
    undo.FillUndoSteps(steps);
    // One step per case shows that each call recorded exactly one entry. The list runs from the
    // newest to the oldest, so the last case stands in front and the first at the back.
    ASSERT_EQ(steps.size(), int(std::size(faelle)));
    EXPECT_EQ(steps.front(), faelle[std::size(faelle) - 1].Text);
    EXPECT_EQ(steps.back(), faelle[0].Text);
}

// A layer renamed, then hidden, undone twice: old name and visibility back; the redo hint names
// the layer once.
TEST_F(UndoRedoStuffTest, LayerChangesUndoneTwice)
{
    TLayer *layer = Layer(1);
    undo.AddUndoLayerChanged("Name geändert", SeitenID(), true, layer);
    layer->FName = "Vorne";
    undo.AddUndoLayerChanged("Sichtbarkeit geändert", SeitenID(), true, layer);
    layer->FSichtbar = false;
    // The entries come off in reverse order: the first undo brings the visibility back, the second
    // the name. The pointer stays usable, because a layer change is undone in the same layer
    // object.
    Undo();
    Undo();
    EXPECT_EQ(layer->FName, "Ebene 1");
    EXPECT_TRUE(layer->FSichtbar);
    EXPECT_EQ(static_cast<TPruefFrame *>(layer->Frame())->FName, "Ebene 1");
    EXPECT_EQ(undo.GetRedoText(), "Ebene \"Ebene 1\": Name geändert");
    Redo();
    EXPECT_EQ(undo.GetUndoText(), "Ebene \"Ebene 1\": Name geändert");
    // An entry's text carries the name the layer had when it was recorded. The renaming was
    // recorded under "Ebene 1", the hiding after it under "Vorne", and undoing both does not
    // rewrite the texts.
    EXPECT_EQ(undo.GetRedoText(), "Ebene \"Vorne\": Sichtbarkeit geändert");
}

TEST_F(UndoRedoStuffTest, HintsAndEnabledStatesFollowTheLists)
{
    QAction rueck, wieder;
    // An action takes on the present state as soon as it is attached, so with empty lists both are
    // disabled and show the default texts at once, before anything is recorded.
    undo.SetUndoAction(&rueck);
    undo.SetRedoAction(&wieder);
    EXPECT_EQ(undo.GetUndoText(), "Rückgängig");
    EXPECT_EQ(undo.GetRedoText(), "Wiederholen");
    EXPECT_EQ(rueck.toolTip(), "Rückgängig");
    EXPECT_EQ(wieder.statusTip(), "Wiederholen");
    EXPECT_FALSE(rueck.isEnabled());
    EXPECT_FALSE(wieder.isEnabled());
    EXPECT_EQ(undo.GetUndoAction(), uaNoAction);

    TFeldBasis *f = NewField(Layer(0), 10, 10);
    undo.AddUndoChanged("geändert", f, true);
    EXPECT_TRUE(rueck.isEnabled());
    EXPECT_EQ(rueck.toolTip(), "Fläche geändert");
    Undo();
    EXPECT_FALSE(rueck.isEnabled());
    EXPECT_TRUE(wieder.isEnabled());
    EXPECT_EQ(wieder.statusTip(), "Fläche geändert");
    // The other action may be absent.
    undo.SetUndoAction(nullptr);
    Redo();
    EXPECT_FALSE(wieder.isEnabled());
    EXPECT_EQ(wieder.toolTip(), "Wiederholen");
    // The actions are locals of this test, while the undo object lives on and is cleared in
    // TearDown(). Both have to be detached before the test ends, or that clearing would reach
    // destroyed actions.
    undo.SetRedoAction(nullptr);
}

TEST_F(UndoRedoStuffTest, TheHundredAndFirstStepDropsTheOldest)
{
    TFeldBasis *f = NewField(Layer(0), 10, 10);
    std::vector<QByteArray> stand;
    // stand[i] is the document before step i, and the step's number becomes its text. Of the steps
    // 0 to 100 only the newest 100 are kept, so step 0 falls out and "Fläche 1" is the oldest
    // left.
    for (int i = 0; i < 101; ++i) {
        stand.push_back(Bytes());
        undo.AddUndoChanged(QString::number(i), f, true);
        f->SetPosX(f->PosX() + 1);
    }
    EXPECT_EQ(undo.UndoCount(), 100);
    QStringList steps;
    undo.FillUndoSteps(steps);
    EXPECT_EQ(steps.front(), "Fläche 100");
    EXPECT_EQ(steps.back(), "Fläche 1");
    for (int i = 100; i >= 1; --i)
        Undo();
    EXPECT_EQ(undo.GetUndoAction(), uaNoAction);
    // A hundred undos end before step 1, not at the start: the field is at 11, because the move
    // from 10 to 11 belonged to the dropped step 0.
    EXPECT_EQ(Bytes(), stand[1]);
    EXPECT_EQ(undo.RedoCount(), 100);
    // The list still holds the undo texts with "Fläche 100" in front, so the next check also needs
    // FillRedoSteps() to begin afresh and not to append. The step to be redone next comes first.
    undo.FillRedoSteps(steps);
    EXPECT_EQ(steps.front(), "Fläche 1");

    // A new step after undos empties the redo list; undo and redo themselves never do.
    Redo();
    EXPECT_EQ(undo.RedoCount(), 99);
    undo.AddUndoChanged("neu", f, true);
    EXPECT_EQ(undo.RedoCount(), 0);
}

TEST_F(UndoRedoStuffTest, AFieldDeletedFromTheMiddleComesBackAtItsPlace)
{
    for (float x : {10.f, 20.f, 30.f, 40.f, 50.f})
        NewField(Layer(0), x, 10);
    TFeldBasis *mitte = Layer(0)->GetFeld(2);
    // The identifier is kept because the pointer is no longer usable once the field is deleted;
    // undo puts another object with the same identifier in its place.
    const int32_t id = mitte->ID();
    undo.AddUndoDeleted("löschen", mitte, true);
    felder.Delete(mitte);
    Undo();
    ASSERT_EQ(Layer(0)->Count(), 5);
    EXPECT_EQ(Layer(0)->GetFeld(2)->ID(), id);
    EXPECT_EQ(Layer(0)->GetFeld(2)->Layer(), Layer(0));

    // An old place beyond the end of the list appends.
    TFeldBasis *oben = Layer(0)->GetFeld(4);
    // The field at 50 is recorded with place 4. Two more fields are then deleted from the front
    // without being recorded, which leaves those at 30 and 40. Place 4 lies beyond a list of two,
    // so the field is appended and ends up at index 2.
    undo.AddUndoDeleted("löschen", oben, true);
    felder.Delete(oben);
    felder.Delete(Layer(0)->GetFeld(0));
    felder.Delete(Layer(0)->GetFeld(0));
    Undo();
    ASSERT_EQ(Layer(0)->Count(), 3);
    EXPECT_EQ(Layer(0)->GetFeld(2)->PosX(), 50);
}

TEST_F(UndoRedoStuffTest, SeveralDeletedFieldsComeBackSelectedInAscendingPlaces)
{
    for (float x : {10.f, 20.f, 30.f, 40.f, 50.f})
        NewField(Layer(0), x, 10);
    // The places are given as 3, 0, 2 on purpose. After the deletion 20 and 50 remain; inserting
    // at 0, 2, 3 gives 10, 20, 30, 40, 50 again. Taken in the order of the selection, 40 would be
    // appended behind 50 first, and the layer would end as 10, 20, 30, 50, 40.
    const std::vector<TFeldBasis *> sel {Layer(0)->GetFeld(3), Layer(0)->GetFeld(0),
                                         Layer(0)->GetFeld(2)};
    undo.AddUndoDeleted("löschen", sel, true);
    for (TFeldBasis *f : sel)
        felder.Delete(f);
    Undo();
    ASSERT_EQ(Layer(0)->Count(), 5);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(Layer(0)->GetFeld(i)->PosX(), 10.f * float(i + 1));
    ASSERT_EQ(selection.size(), 3u);
    // The returned selection follows the places in the layer, not the order in which the fields
    // were selected.
    EXPECT_EQ(selection[0]->PosX(), 10);
    EXPECT_EQ(selection[1]->PosX(), 30);
    EXPECT_EQ(selection[2]->PosX(), 40);
    for (TFeldBasis *f : selection)
        EXPECT_TRUE(f->Selected());
}

// Cut across layers: each field goes back to the layer it came from.
TEST_F(UndoRedoStuffTest, FieldsOfTwoLayersGoBackToTheirOwnLayers)
{
    TFeldBasis *unten = NewField(Layer(0), 10, 10);
    TFeldBasis *oben = NewField(Layer(1), 20, 20);
    const int32_t u = unten->ID(), o = oben->ID();
    undo.AddUndoDeleted("ausschneiden", std::vector {unten, oben}, true);
    felder.Delete(unten);
    felder.Delete(oben);
    Undo();
    ASSERT_EQ(Layer(0)->Count(), 1);
    ASSERT_EQ(Layer(1)->Count(), 1);
    EXPECT_EQ(Layer(0)->GetFeld(0)->ID(), u);
    EXPECT_EQ(Layer(1)->GetFeld(0)->ID(), o);
}

// An empty list (a clone that fitted no copy) records nothing: an empty entry has no first
// field to find its layer by.
TEST_F(UndoRedoStuffTest, AnEmptyListRecordsNothing)
{
    // The random test depends on this rule too: its selections are drawn by chance and can be
    // empty, and it still passes them on to be recorded.
    const std::vector<TFeldBasis *> leer;
    undo.AddUndoNew("duplizieren", leer, true);
    undo.AddUndoChanged("geändert", leer, true);
    undo.AddUndoDeleted("löschen", leer, true);
    undo.AddUndoFields("geändert", leer, true);
    EXPECT_EQ(undo.UndoCount(), 0);
    EXPECT_EQ(undo.GetUndoAction(), uaNoAction);
}

// After an unrecorded addition took an identifier that undo freed, the change empties the redo
// list; should a redo still come, it does not make a second field of the identifier.
TEST_F(UndoRedoStuffTest, IdentifiersNeverComeTwice)
{
    TFeldBasis *f = NewField(Layer(0), 10, 10);
    const int32_t id = f->ID();
    undo.AddUndoNew("neu", f, true);
    Undo();
    TFeldBasis *fremd = NewField(Layer(1), 50, 50);
    // This is the premise of the test: the new field must really have got the freed identifier, or
    // the redo below would meet no conflict.
    ASSERT_EQ(fremd->ID(), id);
    Redo();
    std::set<int32_t> ids;
    for (int32_t i = 0; i < felder.Count(); ++i)
        EXPECT_TRUE(ids.insert(felder.Items(i)->ID()).second);
    // Two fields with different identifiers: the redone field is not dropped in favour of the one
    // that took its identifier, it comes back under another.
    EXPECT_EQ(felder.Count(), 2);

    QAction wieder;
    undo.SetRedoAction(&wieder);
    Undo();
    EXPECT_TRUE(wieder.isEnabled());
    // Clearing the redo list has to reach the attached action as well, which was enabled by the
    // undo just before.
    undo.ClearRedo();
    EXPECT_EQ(undo.GetRedoAction(), uaNoAction);
    EXPECT_FALSE(wieder.isEnabled());
    undo.SetRedoAction(nullptr);

    // The same for layers: a duplicated layer takes the identifier of one whose creation was
    // undone.
    TLayer *neu = Layers()->AddNewLayer();
    undo.AddUndoLayerNew(SeitenID(), neu, true, Layer(0));
    // Read now, since the undo removes the layer and the pointer with it. The assertion below then
    // makes sure the next layer really takes the same identifier.
    const int32_t layerID = neu->FLayerID;
    Undo();
    ASSERT_EQ(Layers()->AddNewLayer()->FLayerID, layerID);
    Redo();
    std::set<int32_t> layerIDs;
    for (int32_t i = 0; i < Layers()->Count(); ++i)
        EXPECT_TRUE(layerIDs.insert(Layer(i)->FLayerID).second);
}

// An entry finds its layer by identifier: a field change recorded before its layer was deleted
// and restored goes to the restored layer.
TEST_F(UndoRedoStuffTest, EntriesFindLayersAgainByIdentifier)
{
    TFeldBasis *f = NewField(Layer(1), 10, 10);
    const int32_t id = f->ID();
    undo.AddUndoChanged("geändert", f, true);
    f->SetPosX(99);
    const int32_t layerID = Layer(1)->FLayerID;
    undo.AddUndoLayerDeleted(Layers(), Layer(1), true);
    Layer(1)->DelFelder();
    Layers()->DeleteLayer(Layer(1));
    // Something else now lives where the old layer was.
    std::vector<std::unique_ptr<TLayer>> platz;
    for (int i = 0; i < 8; ++i)
        platz.push_back(std::make_unique<TLayer>(nullptr, "X"));
    // The first undo restores the deleted layer as a new object, the second undoes the field
    // change recorded before it. The field is then looked up by its identifier, because f pointed
    // to the object that DelFelder() removed.
    Undo();
    Undo();
    TFeldBasis *live = felder.Find(id);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->PosX(), 10);
    EXPECT_EQ(live->Layer(), Layers()->Find(layerID));
    EXPECT_EQ(Layers()->Find(layerID)->GetFeld(0), live);
}

// The whole document: its own values come back, the live document stays the one object.
TEST_F(UndoRedoStuffTest, LayoutChangesUndoAndRedo)
{
    // Writes the whole calendar, since the two values changed here belong to it and not to the
    // page parts that Bytes() covers. It goes through the fixture's own pointer each time, so undo
    // has to change that object and not replace it.
    auto record = [&] {
        return Written([&](TWriter &w) { kalender->_Write(w); });
    };
    const QByteArray vorher = record();
    undo.AddUndoLayout("Layout geändert", kalender.get(), true);
    kalender->FAnschnLinks = 55;
    kalender->FSchnittmarken = !kalender->FSchnittmarken;
    const QByteArray nachher = record();
    ASSERT_NE(vorher, nachher);
    EXPECT_EQ(undo.GetUndoText(), "Layout geändert");
    Undo();
    EXPECT_EQ(record(), vorher);
    Redo();
    EXPECT_EQ(record(), nachher);
}

// Layer steps leave no layer pointing at a field it no longer lists, and the current field is
// never one that undo frees.
TEST_F(UndoRedoStuffTest, LayerStepsLeaveNoFieldReferenced)
{
    TFeldBasis *x = NewField(Layer(0), 10, 10);
    NewField(Layer(0), 20, 20);
    NewField(Layer(1), 30, 30);
    undo.AddUndoLayerFldMoved(SeitenID(), Layer(0), true, Layer(1));
    Layer(1)->MoveFelder(Layer(0), true);
    // x lies in the upper layer after the move, and that layer remembers it as selected. Undoing
    // the move takes x back to the lower layer, so the upper one has to forget it. The move keeps
    // the field object, which is why x can still be deleted directly afterwards.
    Layer(1)->FSelFelder = {x};
    Undo();
    EXPECT_TRUE(SelectionsInLists());
    felder.Delete(x);
    EXPECT_TRUE(SelectionsInLists());

    NewField(Layer(1), 40, 40);
    for (TFeldBasis *f : std::vector<TFeldBasis *>(Layer(1)->Felder()))
        Layer(0)->AddFeld(felder.Add(felder.CopyFeld(f, -1, -1)));
    undo.AddUndoLayerFldCopied(SeitenID(), Layer(1), true, Layer(0));
    SetAktFeld(Layer(0)->Last());
    // Called directly and not through Undo(), because the fixture's Deselect() would already have
    // set the current field to null and the check would prove nothing.
    undo.UndoLayerFldCopied();
    EXPECT_EQ(AktFeld(), nullptr);
}

// Undoing a grouping: the group and its members leave before the copies return, and the former
// members come back selected at the end of the layer; redoing rebuilds the group at its place.
TEST_F(UndoRedoStuffTest, UndoingAGroupingPutsTheMembersBackSelected)
{
    for (float x : {10.f, 20.f, 30.f, 40.f})
        NewField(Layer(0), x, 10);
    std::vector<TFeldBasis *> felder_ {Layer(0)->GetFeld(1), Layer(0)->GetFeld(2)};
    TFeldGruppe *g = TFeldGruppe::Gruppiere(felder_);
    const int32_t gid = g->ID();
    undo.AddUndoGrouped(g, felder_, true);
    Undo();
    EXPECT_FALSE(GDoppelt);
    EXPECT_FALSE(felder.Find(gid));
    ASSERT_EQ(Layer(0)->Count(), 4);
    // Grouping 20 and 30 leaves 10, the group, 40. Undo removes the group and appends the members,
    // giving 10, 40, 20, 30, so the bytes would not equal those before the grouping. The Grouped
    // row of the table avoids that by grouping the last two fields.
    EXPECT_EQ(Layer(0)->GetFeld(2)->PosX(), 20);
    EXPECT_EQ(Layer(0)->GetFeld(3)->PosX(), 30);
    EXPECT_TRUE(Layer(0)->GetFeld(3)->Selected());
    EXPECT_EQ(selection.size(), 2u);
    Redo();
    EXPECT_FALSE(GDoppelt);
    ASSERT_EQ(Layer(0)->Count(), 3);
    auto *neu = dynamic_cast<TFeldGruppe *>(Layer(0)->GetFeld(1));
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->ID(), gid);
    EXPECT_EQ(neu->Count(), 2);
    // The members must point to the group that redo has built, not to the one the undo removed.
    EXPECT_EQ(neu->GetFeld(0)->Gruppe(), neu);
}

// Undoing a duplication into another layer takes only the copies away.
TEST_F(UndoRedoStuffTest, UndoingADuplicationRemovesOnlyTheCopies)
{
    NewField(Layer(0), 10, 10);
    NewField(Layer(1), 20, 20);
    NewField(Layer(1), 30, 30);
    const TFeldBasis *frueher = Layer(0)->GetFeld(0);
    for (TFeldBasis *f : std::vector<TFeldBasis *>(Layer(1)->Felder()))
        Layer(0)->AddFeld(felder.Add(felder.CopyFeld(f, -1, -1)));
    undo.AddUndoLayerFldCopied(SeitenID(), Layer(1), true, Layer(0));
    Undo();
    ASSERT_EQ(Layer(0)->Count(), 1);
    // The same address as before: the older field was left alone, not deleted and restored. Of the
    // five fields after the duplication, the three originals remain.
    EXPECT_EQ(Layer(0)->GetFeld(0), frueher);
    EXPECT_EQ(felder.Count(), 3);
    // Undoing the duplication leaves the source layer active, not the one the copies were in.
    EXPECT_EQ(Layers()->AktLayer(), Layer(1));
}

// Seeded sequences of every kind a user can record here: all undone equal the start, all
// redone equal the end.
TEST_F(UndoRedoStuffTest, RandomSequencesUndoAndRedoWhole)
{
    for (uint32_t seed : {1u, 7u, 42u, 2024u, 31337u}) {
        SCOPED_TRACE(seed);
        TearDown();
        SetUp();
        // The generator is global, so it is seeded anew for each round; the trace above names the
        // seed with which a failure can be repeated.
        TRandom::SetSeed(seed);
        for (int i = 0; i < 6; ++i)
            NewField(Layer(i % 2), 50.f * float(i), 20);
        const QByteArray start = Bytes();
        auto zufall = [](int32_t n) {
            return TRandom::Next(n);
        };
        auto layer = [&]() {
            return Layer(zufall(Layers()->Count()));
        };
        // Gives null for an empty layer without drawing a number, so the cases that use it test
        // the result before they record anything.
        auto feld = [&](TLayer *l) {
            return l->Count() ? l->GetFeld(zufall(l->Count())) : nullptr;
        };
        // An iteration records at most one entry, so 80 steps stay below the limit of 100. With
        // more steps the oldest entries could be dropped, and undoing everything would no longer
        // lead back to the start.
        for (int schritt = 0; schritt < 80; ++schritt) {
            TLayer *l = layer();
            switch (zufall(22)) {
            case 0:
                undo.AddUndoNew("neu", NewField(l, float(zufall(2000)), float(zufall(900))), true);
                break;
            case 1:
                if (TFeldBasis *f = feld(l)) {
                    undo.AddUndoChanged("geändert", f, true);
                    f->SetPosX(float(zufall(2000)));
                    f->SetWidth(float(10 + zufall(300)));
                }
                break;
            case 2:
                if (TFeldBasis *f = feld(l)) {
                    undo.AddUndoDeleted("löschen", f, true);
                    felder.Delete(f);
                }
                break;
            case 3: {
                std::vector<TFeldBasis *> sel;
                for (int32_t k = 0; k < Layers()->Count(); ++k)
                    for (TFeldBasis *f : Layer(k)->Felder())
                        if (zufall(2))
                            sel.push_back(f);
                // The selection may be empty, in which case nothing is recorded and nothing is
                // changed, so list and document still agree.
                undo.AddUndoChanged("- Position verändert", sel, true);
                for (TFeldBasis *f : sel)
                    f->SetPosY(f->PosY() + 7);
                break;
            }
            case 4: {
                std::vector<TFeldBasis *> sel;
                for (int32_t k = 0; k < Layers()->Count(); ++k)
                    for (TFeldBasis *f : Layer(k)->Felder())
                        if (zufall(3) == 0)
                            sel.push_back(f);
                undo.AddUndoDeleted("ausschneiden", sel, true);
                for (TFeldBasis *f : sel)
                    felder.Delete(f);
                break;
            }
            case 5: {
                std::vector<TFeldBasis *> neu {NewField(l, 5, 5), NewField(l, 15, 15)};
                undo.AddUndoNew("einfügen", neu, true);
                break;
            }
            case 6:
                // Only the last two fields of a layer are grouped. Undo puts members back at the
                // end, so grouping others would change their order and the comparison with the
                // start would fail.
                if (l->Count() >= 2) {
                    std::vector<TFeldBasis *> sel {l->GetFeld(l->Count() - 2),
                                                   l->GetFeld(l->Count() - 1)};
                    TFeldGruppe *g = TFeldGruppe::Gruppiere(sel);
                    undo.AddUndoGrouped(g, sel, true);
                }
                break;
            case 7:
                if (TFeldBasis *f = feld(l)) {
                    undo.AddUndoLayerFields(SeitenID(), l, true);
                    l->MoveToFirst(f);
                }
                break;
            case 8: {
                TLayer *alt = Layers()->AktLayer();
                TLayer *neu = Layers()->AddNewLayer();
                undo.AddUndoLayerNew(SeitenID(), neu, true, alt);
                Layers()->ActivateLayer(neu);
                break;
            }
            case 9:
                undo.AddUndoLayerChanged("Name geändert", SeitenID(), true, l);
                l->FName = QStringLiteral("Ebene %1").arg(schritt + 100);
                break;
            case 10:
                // The last remaining layer is never deleted, since the draw at the top of the loop
                // needs at least one layer to choose from.
                if (Layers()->Count() > 1) {
                    // The current field must not stay set when its layer is about to lose its
                    // fields, because DelFelder() would leave the global pointing at a removed
                    // field.
                    if (AktFeld() && AktFeld()->Layer() == l)
                        SetAktFeld(nullptr);
                    undo.AddUndoLayerDeleted(Layers(), l, true);
                    l->DelFelder();
                    Layers()->DeleteLayer(l);
                }
                break;
            case 11: {
                TLayer *ziel = layer();
                if (ziel != l) {
                    undo.AddUndoLayerFldMoved(SeitenID(), l, true, ziel);
                    ziel->MoveFelder(l, zufall(2) == 0);
                }
                break;
            }
            case 12:
                undo.AddUndoLayerMoved(Layers(), l, true);
                Layers()->MoveBottom(l);
                break;
            case 13: {
                std::vector<TFeldBasis *> sel(l->Felder());
                undo.AddUndoFields("geändert", sel, true);
                for (TFeldBasis *f : sel)
                    f->SetHeight(f->Height() + 3);
                break;
            }
            case 14: {
                TLayer *ziel = layer();
                // The target may be the source layer itself. Its list then grows during the loop,
                // so the loop runs over a copy and the number is taken beforehand: with three
                // fields the layer ends with six, and 3 is what the entry needs to find the
                // copies.
                const int32_t anzahl = l->Count();
                for (TFeldBasis *f : std::vector<TFeldBasis *>(l->Felder()))
                    ziel->AddFeld(felder.Add(felder.CopyFeld(f, -1, -1)));
                undo.AddUndoLayerFldCopied(SeitenID(), l, true, ziel, anzahl);
                break;
            }
            case 15: {
                TLayer *ziel = layer();
                if (ziel != l) {
                    undo.AddUndoLayerDelMoved(Layers(), l, true, ziel);
                    ziel->MoveFelder(l, zufall(2) == 0);
                    Layers()->DeleteLayer(l, ziel);
                }
                break;
            }
            case 16:
                // The kind is checked first, which makes the cast below valid. As in the Removed
                // row of the table, only a group at the end of its layer is dissolved.
                if (l->Last() && l->Last()->FeldType() == ftGruppe) {
                    auto *g = static_cast<TFeldGruppe *>(l->Last());
                    Layers()->ActivateLayer(l);
                    undo.AddUndoRemoved(g, true);
                    g->MoveObjects();
                    felder.Delete(g);
                }
                break;
            case 17:
                undo.AddUndoGrid(SeitenID(), Seite()->Gitter(), true);
                Seite()->Gitter()->FGitterX += 5;
                break;
            case 18:
                undo.AddUndoRegion(Seite()->Bereich1(), true);
                Seite()->Bereich1()->FRndLinks += 2;
                break;
            case 19:
                if (Seite()->FLinien()->Count()) {
                    TFuehrungslinie *linie = Seite()->FLinien()->GetLinie(0);
                    undo.AddUndoGuidelineChanged("verschoben", SeitenID(), true, *linie);
                    linie->SetDrehPos(linie->DrehPosX() + 10, linie->DrehPosY());
                }
                break;
            case 20:
                if (Seite()->FLinien()->Count()) {
                    TFuehrungslinien *linien = Seite()->FLinien();
                    TFuehrungslinie *weg = linien->GetLinie(linien->Count() - 1);
                    undo.AddUndoGuidelineDeleted(SeitenID(), weg->ID(), true, *weg);
                    linien->DelLinie(weg);
                }
                break;
            // Reached only for 21, the last of the 22 values that can be drawn.
            default: {
                TFuehrungslinien *linien = Seite()->FLinien();
                const int32_t alt = linien->AktLinie() ? linien->AktLinie()->ID() : 0;
                TFuehrungslinie *neu
                    = linien->NeueLinie(float(zufall(2) * 90), float(zufall(900)), 100);
                undo.AddUndoGuidelineNew(SeitenID(), alt, true, *neu);
                linien->ActivateLine(neu->ID());
                break;
            }
            }
        }
        const QByteArray ende = Bytes();
        EXPECT_NE(ende, start);
        // Many draws do nothing, for example when a layer is empty or source and target are the
        // same. At least half of the 80 steps must have recorded something, so that the round is a
        // real trial.
        EXPECT_GE(undo.UndoCount(), 40);
        // The loops end only when the list reports no further entry. A kind recorded above
        // therefore needs its case in both Undo() and Redo(); their default branch leaves the
        // entry where it is, and the loop would go on forever.
        while (undo.GetUndoAction() != uaNoAction)
            Undo();
        EXPECT_EQ(Bytes(), start);
        while (undo.GetRedoAction() != uaNoAction)
            Redo();
        EXPECT_EQ(Bytes(), ende);
        EXPECT_FALSE(GDoppelt);
        EXPECT_TRUE(SelectionsInLists());
    }
}

} // namespace
} // namespace opv
