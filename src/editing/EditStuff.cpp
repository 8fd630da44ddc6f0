/*
 * Carries out the editing commands on the selected fields: selecting, copying, cutting, pasting,
 * cloning, arrow-key steps, aligning and placing. The selection, FSelBuffer, holds plain pointers
 * to fields that the page's collection owns, while FCopyBuffer owns its fields. Commands that
 * change the page mostly share one order: check for a current field or a selection, record the
 * undo entry (before a change or removal, after an addition), act, then mark the layout as
 * changed. The properties panel is told through GEditHooks, where each function may be empty, and
 * the current field is kept outside, behind AktFeld and SetAktFeld.
 */
#include "editing/EditStuff.h"

#include "base/ProgIdentity.h"
#include "base/Rounding.h"
#include "base/SortList.h"
#include "controls/AppInterface.h"
#include "controls/MyComboBox.h"
#include "controls/Status.h"
#include "document/EditorState.h"
#include "document/FeldGruppe.h"
#include "document/Felder.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutBasis.h"
#include "document/OPV_Felder.h"
#include "editing/UndoRedoStuff.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <algorithm>
#include <array>
#include <limits>

namespace opv {

namespace {

TEditHelperHooks GEditHooks;
TEditHelper *GEditHelper = nullptr;
bool GMoveUndoDone = false;
bool GSizeUndoDone = false;

// The copies of paste and duplicate lie 2 mm right and down of what they copy; the copy buffer's
// fields already lie 0.1 mm left and up of theirs.
constexpr float PasteOffset = 20;
// The two offsets add up: a field at 100 is buffered at 99 and pasted into its own area at 119,
// while a duplicate, made straight from the field, lies at 120.
constexpr float CopyOffset = -1;

QString Tilde(const QString &Text)
{
    return QStringLiteral("~") + Text + QStringLiteral("~");
}

// Switches capture by the grid and the guide lines off while an arrow key moves or sizes: the
// step is meant exactly. Their settings come back however the step ends.
class TFangAus
{
public:
    // Either pointer may be null, and then nothing is saved or restored for it. The pointers are
    // kept because the destructor must put the flags back on the same objects, even if others have
    // become current by then.
    TFangAus()
        : FGitter(AktGitter())
        , FLinien(AktFuehrungslinien())
    {
        if (FGitter) {
            FGitterFang = FGitter->FEinfangen;
            FGitter->FEinfangen = false;
        }
        if (FLinien) {
            FLinienFang = FLinien->FEinfangen;
            FLinien->FEinfangen = false;
        }
    }
    ~TFangAus()
    {
        if (FGitter)
            FGitter->FEinfangen = FGitterFang;
        if (FLinien)
            FLinien->FEinfangen = FLinienFang;
    }
    TFangAus(const TFangAus &) = delete;
    TFangAus &operator=(const TFangAus &) = delete;

private:
    TGitter *FGitter;
    TFuehrungslinien *FLinien;
    bool FGitterFang = false;
    bool FLinienFang = false;
};

// The clipboard flag and the status window, put back however the copy ends.
class TClipboardCopyScope
{
public:
    explicit TClipboardCopyScope(int32_t Anzahl)
    {
        if (FrmStatus)
            FrmStatus->ShowStatus(QStringLiteral("Kopieren in Zwischenablage ..."), Anzahl);
        // The flag is global and must be on while the bytes for the clipboard are made, so the
        // scope has to be opened before ClipboardBytes is called.
        SetCopyFullPictures(true);
    }
    ~TClipboardCopyScope()
    {
        // The flag goes to false and not back to an earlier value, so two of these scopes must not
        // be nested: the inner one would switch full pictures off for the rest of the outer one.
        SetCopyFullPictures(false);
        if (FrmStatus)
            FrmStatus->Hide();
    }
    TClipboardCopyScope(const TClipboardCopyScope &) = delete;
    TClipboardCopyScope &operator=(const TClipboardCopyScope &) = delete;
};

TUndoRedo *UndoListe()
{
    return UndoRedo();
}

} // namespace

const TEditHelperHooks &EditHelperHooks()
{
    return GEditHooks;
}
void SetEditHelperHooks(TEditHelperHooks Hooks)
{
    GEditHooks = std::move(Hooks);
}
bool MoveUndoDone()
{
    return GMoveUndoDone;
}
void SetMoveUndoDone(bool Value)
{
    GMoveUndoDone = Value;
}
bool SizeUndoDone()
{
    return GSizeUndoDone;
}
void SetSizeUndoDone(bool Value)
{
    GSizeUndoDone = Value;
}
TEditHelper *EditHelper()
{
    return GEditHelper;
}
void SetEditHelper(TEditHelper *Helper)
{
    // The pointer is not owned: the former helper is neither freed nor told.
    GEditHelper = Helper;
}

TEditHelper::TEditHelper()
    : FTimer(std::make_unique<QTimer>())
{
    FTimer->setInterval(250);
    FTimer->setSingleShot(true);
    // The hook is looked up when the timer fires, so hooks exchanged in the meantime take effect.
    // The timer is also the receiver, so the connection ends with it when the helper is destroyed.
    QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(), [] {
        if (GEditHooks.UpdateSizing)
            GEditHooks.UpdateSizing();
    });
}

TEditHelper::~TEditHelper()
{
    // The global is cleared only by the helper it points to; destroying a second helper leaves the
    // registered one in place.
    if (GEditHelper == this)
        GEditHelper = nullptr;
}

// ----- selection -----

bool TEditHelper::AufAktSeite(const TFeldBasis *Feld)
{
    const TLayers *layers = AktLayers();
    // A missing field, missing layers or layers without a page all give false, so two null pages
    // can never compare as equal.
    return Feld && layers && layers->Parent() && Feld->Seite() == layers->Parent();
}

bool TEditHelper::PreviewUpdate() const
{
    return GEditHooks.PreviewUpdate && GEditHooks.PreviewUpdate();
}

void TEditHelper::ShowEmptyStatus() const
{
    // While a guide line is current, the status text is left as it is instead of being replaced by
    // the hint about an empty selection.
    const TFuehrungslinien *linien = AktFuehrungslinien();
    if (linien && linien->AktLinie())
        return;
    SetStatusText(
        QStringLiteral("Keine Objekte ausgewählt. Klicken oder Ziehen um Objekte auszuwählen."));
}

void TEditHelper::ShowCountStatus() const
{
    const TLayer *layer = AktiverLayer();
    SetStatusText(Tilde(QString::number(SelCount())) + QStringLiteral(" Objekte auf Ebene ")
                  + Tilde(layer ? layer->FName : QString()) + QStringLiteral(" ausgewählt."));
}

// Adds a field to the selection, or replaces the selection with it when DoClear is set. A field
// that is already selected is not entered twice, but the panel and the status line are still
// refreshed. With exactly one field the panel shows it; with more the panel is cleared and the
// count shown. SetAktFeld is not called here, which is why EditPaste and EditDuplicate call it
// themselves.
void TEditHelper::AddSelBuffer(TFeldBasis *Feld, bool DoClear)
{
    if (!Feld)
        return;
    // The selection never mixes pages.
    if (DoClear || (!FSelBuffer.empty() && FSelBuffer.front()->Seite() != Feld->Seite()))
        ClearSelBuffer();
    // Tested after the clear above: with DoClear even a field that was selected before is entered
    // afresh and gets its Select call.
    if (!IsInSelBuffer(Feld)) {
        FSelBuffer.push_back(Feld);
        Feld->SetSelected(true);
        Feld->Select(DoClear);
    }
    if (SelCount() == 1) {
        TFeldBasis *einziges = FSelBuffer.front();
        if (GEditHooks.ShowProps)
            GEditHooks.ShowProps(einziges);
        if (einziges->FIstNeu) {
            const QString text = QStringLiteral("Neues Objekt ") + Tilde(einziges->GetTypeName())
                + QStringLiteral(": Ziehen legt die Größe fest.");
            if (AktGitter())
                AktGitter()->ZeigeStatus(text);
            else
                SetStatusText(text);
        } else {
            SetStatusText(einziges->StatusText());
        }
    } else if (SelCount() > 1) {
        if (GEditHooks.ShowPropsClear)
            GEditHooks.ShowPropsClear(true);
        ShowCountStatus();
    }
}

// Takes one field out of the selection and does nothing if it is not in it. If it was the current
// field, the first remaining one takes over, or none when the selection is now empty; this comes
// before UpdateStatus, which asks for the current field when one field is left.
void TEditHelper::DelSelBuffer(TFeldBasis *Feld)
{
    const auto at = std::find(FSelBuffer.begin(), FSelBuffer.end(), Feld);
    if (at == FSelBuffer.end())
        return;
    FSelBuffer.erase(at);
    if (AktFeld() == Feld)
        SetAktFeld(FSelBuffer.empty() ? nullptr : FSelBuffer.front());
    Feld->SetSelected(false);
    Feld->Deselect();
    UpdateStatus();
}

// Lets go of the current field, but only if it is marked as selected; a current field without that
// mark stays current. The panel is cleared and the empty status shown in either case. The entries
// of FSelBuffer are left to ClearSelBuffer.
void TEditHelper::ClearSelBasis()
{
    if (TFeldBasis *akt = AktFeld(); akt && akt->Selected()) {
        akt->SetSelected(false);
        SetAktFeld(nullptr);
        // Posted, as the window's message was: the actions are checked once the change is done.
        if (GEditHooks.CheckItems)
            QTimer::singleShot(0, FTimer.get(), [] {
                // Asked again because the hook may have been removed between posting and running.
                // With the timer as context, the call is dropped if the helper is destroyed first.
                if (GEditHooks.CheckItems)
                    GEditHooks.CheckItems();
            });
    }
    if (GEditHooks.ShowPropsClear)
        GEditHooks.ShowPropsClear(false);
    ShowEmptyStatus();
}

// ClearSelBasis comes first, so its panel hook runs while the selection still holds its fields.
// The list is then moved into a local one before the fields are told, so whatever Deselect sets
// off already finds an empty selection and cannot disturb the loop.
void TEditHelper::ClearSelBuffer()
{
    ClearSelBasis();
    const std::vector<TFeldBasis *> felder = std::move(FSelBuffer);
    FSelBuffer.clear();
    for (TFeldBasis *feld : felder) {
        feld->SetSelected(false);
        feld->Deselect();
    }
}

void TEditHelper::UpdateStatus()
{
    if (SelCount() == 1) {
        // With one field selected but no current field, the old status text stays.
        if (AktFeld())
            SetStatusText(FSelBuffer.front()->StatusText());
    } else if (FSelBuffer.empty()) {
        ShowEmptyStatus();
    } else {
        ShowCountStatus();
    }
}

bool TEditHelper::IsInSelBuffer(const TFeldBasis *Feld) const
{
    return std::find(FSelBuffer.begin(), FSelBuffer.end(), Feld) != FSelBuffer.end();
}

TFeldBasis *TEditHelper::GetAktFeld() const
{
    return FSelBuffer.empty() ? nullptr : FSelBuffer.front();
}

THitArea TEditHelper::HitArea(float X, float Y) const
{
    // The fields are asked in the order they were selected, so where two overlap, the one selected
    // earlier decides.
    for (const TFeldBasis *feld : FSelBuffer)
        if (const THitArea area = feld->HitArea(X, Y); area != haNoHit)
            return area;
    return haNoHit;
}

QString TEditHelper::AnzahlObjekte() const
{
    if (FSelBuffer.empty())
        return QStringLiteral("Keine Objekte");
    if (SelCount() == 1)
        return QStringLiteral("~Ein~ Objekt");
    return Tilde(QString::number(SelCount())) + QStringLiteral(" Objekte");
}

QString TEditHelper::SelectedObjekte() const
{
    if (FSelBuffer.empty())
        return QStringLiteral("Keine Objekte");
    if (SelCount() == 1) {
        const TFeldBasis *feld = AktFeld() ? AktFeld() : FSelBuffer.front();
        return QStringLiteral("Objekt ") + Tilde(feld->GetTypeName());
    }
    return Tilde(QString::number(SelCount())) + QStringLiteral(" Objekte");
}

void TEditHelper::GetSelected(TStrings &Strings) const
{
    // One counter for each field type, indexed by the type's number. ftVarText has to remain the
    // highest type: a field with a larger number would count outside the array. The lines come out
    // in the order of the type numbers, not of the selection, and types with a count of 0 are left
    // out.
    std::array<int32_t, size_t(ftVarText) + 1> anzahl {};
    for (const TFeldBasis *feld : FSelBuffer)
        ++anzahl[size_t(feld->FeldType())];
    for (size_t typ = 0; typ < anzahl.size(); ++typ)
        if (anzahl[typ] > 0)
            Strings.Add(FeldTypInfo(TFeldType(typ)).Name + QStringLiteral(": ")
                        + QString::number(anzahl[typ]));
}

void TEditHelper::SaveSelection(TLayer *Layer) const
{
    // This replaces what the layer remembered before, and an empty selection is stored as well.
    // The layer gets plain pointers and does not own the fields through them.
    if (Layer)
        Layer->FSelFelder = FSelBuffer;
}

// Puts back the selection that SaveSelection stored on the layer. Only the list and the selected
// marks are set: Select is not called, and the current field, the panel and the status line are
// left to the caller. Fields in the list until now are dropped without losing their marks, so
// ClearSelBuffer has to come first if there are any.
void TEditHelper::RestoreSelection(TLayer *Layer)
{
    if (!Layer)
        return;
    // Only fields still on the layer come back; the layer forgets those it gave away.
    FSelBuffer.clear();
    for (TFeldBasis *feld : Layer->FSelFelder)
        if (Layer->IndexOfFeld(feld) >= 0) {
            FSelBuffer.push_back(feld);
            feld->SetSelected(true);
        }
}

void TEditHelper::UpdateSelBuffer(TMyListBox *ListBox)
{
    if (!ListBox)
        return;
    for (int32_t i = 0; i < ListBox->count(); ++i) {
        // The cast is unchecked, so the list's item data must be TFeldBasis pointers or null.
        // ChangeField is called only for rows whose state differs from the selection; rows that
        // already agree are skipped, which spares them a needless change.
        auto *feld = static_cast<TFeldBasis *>(ListBox->ItemData(i));
        if (feld && ListBox->item(i)->isSelected() != IsInSelBuffer(feld))
            ChangeField(feld);
    }
}

// ----- commands -----

void TEditHelper::EditCopy()
{
    // The buffer is emptied before the checks, so copying with nothing selected leaves an empty
    // buffer, and a later paste does nothing.
    FCopyBuffer.clear();
    TFelder *felder = AktFelder();
    if (!felder)
        return;
    for (const TFeldBasis *feld : FSelBuffer) {
        std::unique_ptr<TFeldBasis> kopie = felder->CopyFeld(feld, CopyOffset, CopyOffset);
        if (!kopie)
            continue;
        // The buffer's fields belong to no page and no layer.
        kopie->SetSelected(false);
        kopie->SetLayer(nullptr);
        FCopyBuffer.push_back(std::move(kopie));
    }
}

// Moves the selected fields themselves, not copies, from the page into the copy buffer. The order
// matters: the panel lets go, the undo entry is recorded while the fields still lie on their page
// and layers, and only then are they taken off. As in EditCopy, the old buffer is emptied even
// when there is nothing to cut.
void TEditHelper::EditCut()
{
    FCopyBuffer.clear();
    TFelder *felder = AktFelder();
    if (FSelBuffer.empty() || !felder)
        return;
    // The panel lets go of the fields before they go; a value typed there is recorded first.
    if (GEditHooks.ShowPropsClear)
        GEditHooks.ShowPropsClear(false);
    if (UndoListe())
        UndoListe()->AddUndoDeleted(QStringLiteral("ausschneiden"), FSelBuffer, true);
    // The loop runs over a local list, so the selection is already empty while the fields are
    // deselected and removed.
    const std::vector<TFeldBasis *> auswahl = std::move(FSelBuffer);
    FSelBuffer.clear();
    for (TFeldBasis *feld : auswahl) {
        feld->SetSelected(false);
        feld->Deselect();
        // A rubber band selects across layers: each field leaves the layer it lies on, or that
        // layer would keep a field the buffer frees later.
        if (TLayer *layer = feld->Layer())
            layer->DelFeld(feld);
        // Remove hands over ownership: from here the field lives until the copy buffer is next
        // emptied or the helper is destroyed.
        if (std::unique_ptr<TFeldBasis> genommen = felder->Remove(feld))
            FCopyBuffer.push_back(std::move(genommen));
    }
    SetAktFeld(nullptr);
    SetLayoutGeaendert(true);
}

void TEditHelper::EditDelete()
{
    TFelder *felder = AktFelder();
    if (FSelBuffer.empty() || !felder)
        return;
    // The panel lets go of the fields before they go; a value typed there is recorded first.
    if (GEditHooks.ShowPropsClear)
        GEditHooks.ShowPropsClear(false);
    if (UndoListe())
        UndoListe()->AddUndoDeleted(QStringLiteral("löschen"), FSelBuffer, true);
    // The selection and the current field are given up before the loop, because Delete frees the
    // fields and neither may be left pointing at one of them.
    const std::vector<TFeldBasis *> auswahl = std::move(FSelBuffer);
    FSelBuffer.clear();
    SetAktFeld(nullptr);
    // The collection takes each field off the layer it lies on before freeing it.
    for (TFeldBasis *feld : auswahl)
        felder->Delete(feld);
    SetLayoutGeaendert(true);
}

// Puts copies of the buffer's fields on the page, on the active layer if there is one, and selects
// them. The buffer stays as it is, so it can be pasted again; a second paste into the same area
// lands on the same spot as the first. Fields that cannot be copied are skipped, and if none can,
// the page, the selection and the undo list stay unchanged.
void TEditHelper::EditPaste(TLayoutBereich *Bereich)
{
    TFelder *felder = AktFelder();
    if (FCopyBuffer.empty() || !felder)
        return;
    TLayer *layer = AktiverLayer();
    std::vector<TFeldBasis *> eingefuegt;
    for (const auto &puffer : FCopyBuffer) {
        // The offset keeps a copy from covering its source, so it is needed only in the source's
        // own area. In another area, or when no Bereich is given, the buffered position is used
        // with an offset of 0.
        const float versatz = Bereich && puffer->Bereich() == Bereich ? PasteOffset : 0;
        std::unique_ptr<TFeldBasis> kopie = felder->CopyFeld(puffer.get(), versatz, versatz);
        if (!kopie)
            continue;
        if (Bereich) {
            kopie->SetBereich(Bereich);
            // The area has just changed, so the rectangles are worked out again before the copy
            // joins the page.
            kopie->CalcRects();
        }
        TFeldBasis *neu = felder->Add(std::move(kopie));
        if (layer)
            layer->AddFeld(neu);
        // The list is still empty only for the first copy that succeeds, because the push comes
        // last in the loop. The old selection is therefore dropped once, and not at all if no copy
        // could be made.
        if (eingefuegt.empty())
            ClearSelBuffer();
        AddSelBuffer(neu, false);
        if (eingefuegt.empty())
            SetAktFeld(neu);
        eingefuegt.push_back(neu);
    }
    if (eingefuegt.empty())
        return;
    // The entry holds the copies on the page, so that undoing the paste removes them; the
    // buffer's fields belong to no page.
    if (UndoListe())
        UndoListe()->AddUndoNew(QStringLiteral("einfügen"), eingefuegt, true);
    SetLayoutGeaendert(true);
}

// Copies the selected fields directly, without touching the copy buffer. All copies go on the
// active layer, whichever layer their originals lie on. If no field could be copied, the method
// ends before the undo entry and the selection stays.
void TEditHelper::EditDuplicate()
{
    TFelder *felder = AktFelder();
    if (FSelBuffer.empty() || !felder)
        return;
    TLayer *layer = AktiverLayer();
    std::vector<TFeldBasis *> kopien;
    for (const TFeldBasis *feld : FSelBuffer) {
        std::unique_ptr<TFeldBasis> kopie = felder->CopyFeld(feld, PasteOffset, PasteOffset);
        if (!kopie)
            continue;
        TFeldBasis *neu = felder->Add(std::move(kopie));
        if (layer)
            layer->AddFeld(neu);
        kopien.push_back(neu);
    }
    if (kopien.empty())
        return;
    if (UndoListe())
        UndoListe()->AddUndoNew(QStringLiteral("duplizieren"), kopien, true);
    // The selection may change only now: the loop above runs over FSelBuffer, which ClearSelBuffer
    // empties. The first copy then becomes the current field.
    ClearSelBuffer();
    for (TFeldBasis *kopie : kopien)
        AddSelBuffer(kopie, false);
    SetAktFeld(kopien.front());
    SetLayoutGeaendert(true);
}

// Lays up to Kopien copies of each selected field in a row to the right or downwards, FeldAbstand
// apart, as far as the field's area reaches. Returns true if the area cut a row short; Kopiert
// then holds the number of copies of the field that got the fewest. The copies are not selected:
// the originals stay the selection.
bool TEditHelper::EditClone(int32_t Kopien, float FeldAbstand, bool Horizontal, int32_t &Kopiert)
{
    Kopiert = Kopien;
    TFelder *felder = AktFelder();
    if (!felder)
        return false;
    TLayer *layer = AktiverLayer();
    bool gekuerzt = false;
    std::vector<TFeldBasis *> kopien;
    for (TFeldBasis *feld : FSelBuffer) {
        TLayoutBereich *bereich = feld->Bereich();
        if (bereich)
            bereich->MoveBack();
        // The step is the field's size plus the gap. A field 100 wide at position 0 with a gap of
        // 20 gives a step of 120, so its copies are due at 120, 240 and 360.
        const float schritt = (Horizontal ? feld->Width() : feld->Height()) + FeldAbstand;
        float naechste = (Horizontal ? feld->AbsPosX() : feld->AbsPosY()) + schritt;
        const TGPRectF rahmen = bereich ? bereich->FPaintRect : TGPRectF {};
        const float ende = Horizontal ? rahmen.X + rahmen.Width : rahmen.Y + rahmen.Height;
        const TFeldBasis *vorige = feld;
        for (int32_t i = 1; i <= Kopien; ++i) {
            // The room tested includes the gap after the copy. With a step of 120 and an area
            // ending at 500, the copies at 120, 240 and 360 pass, the last because 480 is below
            // 500; the one at 480 would need 600. Horizontally the sum must stay below the edge,
            // vertically it may reach it.
            const bool passt = Horizontal ? naechste + schritt < ende : naechste + schritt <= ende;
            if (!bereich || !passt) {
                // Copy i did not fit, so this field got i - 1. The minimum over all fields is
                // kept: if 5 were asked for and one field stops at i = 4, Kopiert becomes 3. A
                // field without an area stops at i = 1 and makes it 0.
                Kopiert = std::min(Kopiert, i - 1);
                gekuerzt = true;
                break;
            }
            // Each copy is made from the one before it, so the offset is always a single step and
            // does not grow with i.
            std::unique_ptr<TFeldBasis> kopie
                = felder->CopyFeld(vorige, Horizontal ? schritt : 0, Horizontal ? 0 : schritt);
            if (!kopie)
                break;
            TFeldBasis *neu = felder->Add(std::move(kopie));
            if (layer)
                layer->AddFeld(neu);
            kopien.push_back(neu);
            vorige = neu;
            naechste += schritt;
        }
    }
    // A clone that fits no copy changes nothing and records nothing.
    if (!kopien.empty()) {
        if (UndoListe())
            UndoListe()->AddUndoNew(QStringLiteral("klonen"), kopien, true);
        SetLayoutGeaendert(true);
    }
    return gekuerzt;
}

QString TEditHelper::ClipboardFormat(const QString &Format) const
{
    // One special field is enough to use the format asked for; otherwise the general print field
    // format is taken, whatever the caller passed.
    const bool special = std::any_of(FSelBuffer.begin(), FSelBuffer.end(),
                                     [](const TFeldBasis *feld) { return feld->IsSpecial(); });
    return special ? Format : QString::fromLatin1(ClipboardPrintFieldFormatName);
}

QByteArray TEditHelper::ClipboardBytes() const
{
    std::vector<const TFeldBasis *> felder;
    for (const TFeldBasis *feld : FSelBuffer)
        // Another program cannot take an embedded object over.
        if (feld->FeldType() != ftObjekt)
            felder.push_back(feld);
    return TOPVFelder::ClipboardData(felder);
}

void TEditHelper::ClipboardCopy(const QString &Format)
{
    if (FSelBuffer.empty())
        return;
    int32_t anzahl = 0;
    for (const TFeldBasis *feld : FSelBuffer)
        anzahl += feld->AnzFelder(true);
    const QString mimeType = ClipboardMimeType(ClipboardFormat(Format));
    // Opened before the bytes are made and closed at the end of the method, so the full-picture
    // flag covers ClipboardBytes and the status window stays up until the clipboard has its data.
    const TClipboardCopyScope scope(anzahl);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    auto mime = std::make_unique<QMimeData>();
    mime->setData(mimeType, ClipboardBytes());
    // The clipboard takes ownership of the data object, hence the release; until this line the
    // unique_ptr would free it on an early exit.
    clipboard->setMimeData(mime.release());
}

TFeldGruppe *TEditHelper::CreateGruppe()
{
    return TFeldGruppe::Gruppiere(FSelBuffer);
}

// Throws away the current field, for a new field that is not to be kept. The whole selection list
// is emptied, but only the current field is freed. No undo entry is recorded and the layout is not
// marked as changed.
void TEditHelper::DeleteNewField()
{
    // The panel may show the new field: it lets go before the field goes.
    if (GEditHooks.ShowPropsClear)
        GEditHooks.ShowPropsClear(false);
    FSelBuffer.clear();
    if (TFeldBasis *akt = AktFeld()) {
        // The pointer is reset before the field is taken off its layer and freed, so nothing
        // called on the way can get the dying field from AktFeld.
        SetAktFeld(nullptr);
        if (TLayer *layer = akt->Layer())
            layer->DelFeld(akt);
        if (AktFelder())
            AktFelder()->Delete(akt);
    }
    ShowEmptyStatus();
}

// Records the selected fields as newly added, so it must be called when the pasted fields are on
// the page and form the selection. With an empty selection no entry is made.
void TEditHelper::AddUndoPaste()
{
    if (UndoListe() && !FSelBuffer.empty())
        UndoListe()->AddUndoNew(QStringLiteral("aus Zwischenablage einfügen"), FSelBuffer, true);
}

void TEditHelper::ChangeEnd()
{
    for (TFeldBasis *feld : FSelBuffer)
        feld->EndChanging();
}

void TEditHelper::EndSizing()
{
    // A waiting update is cancelled first, so the UpdateSizing hook does not run after the sizing
    // has ended.
    FTimer->stop();
    for (TFeldBasis *feld : FSelBuffer)
        feld->FreeShowBitmap();
}

void TEditHelper::ClearCopyBuffer()
{
    FCopyBuffer.clear();
}

// ----- undo and redo steps of the selection -----

void TEditHelper::UndoSchritt(void (*Schritt)(TUndoRedo &Liste,
                                              std::vector<TFeldBasis *> &SelBuffer),
                              bool AktFeldSetzen)
{
    // The common frame of all undo and redo steps. The old selection goes first, because a step
    // may take its fields off the page; the step then fills the empty list with the fields it
    // wants selected.
    ClearSelBuffer();
    if (UndoListe())
        Schritt(*UndoListe(), FSelBuffer);
    // GetAktFeld gives the first field the step entered, or null if it entered none. Where the
    // flag is false, a current field that was selected has already been reset by ClearSelBuffer,
    // and none is set in its place.
    if (AktFeldSetzen)
        SetAktFeld(GetAktFeld());
    UpdateStatus();
}

void TEditHelper::UndoGroupNew()
{
    UndoSchritt([](TUndoRedo &Liste, std::vector<TFeldBasis *> &Sel) { Liste.UndoGroupNew(Sel); },
                false);
}

void TEditHelper::UndoGroupChanged()
{
    UndoSchritt(
        [](TUndoRedo &Liste, std::vector<TFeldBasis *> &Sel) { Liste.UndoGroupChanged(Sel); },
        true);
}

void TEditHelper::UndoGroupDeleted()
{
    UndoSchritt(
        [](TUndoRedo &Liste, std::vector<TFeldBasis *> &Sel) { Liste.UndoGroupDeleted(Sel); },
        true);
}

void TEditHelper::UndoFldGroupGrouped()
{
    UndoSchritt(
        [](TUndoRedo &Liste, std::vector<TFeldBasis *> &Sel) { Liste.GetUndoFldGroupGrouped(Sel); },
        false);
}

void TEditHelper::RedoGroupNew()
{
    UndoSchritt([](TUndoRedo &Liste, std::vector<TFeldBasis *> &Sel) { Liste.RedoGroupNew(Sel); },
                true);
}

void TEditHelper::RedoGroupChanged()
{
    UndoSchritt(
        [](TUndoRedo &Liste, std::vector<TFeldBasis *> &Sel) { Liste.RedoGroupChanged(Sel); },
        true);
}

void TEditHelper::RedoGroupDeleted()
{
    UndoSchritt(
        [](TUndoRedo &Liste, std::vector<TFeldBasis *> &Sel) { Liste.RedoGroupDeleted(Sel); },
        false);
}

void TEditHelper::RedoFldGroupRemoved()
{
    UndoSchritt(
        [](TUndoRedo &Liste, std::vector<TFeldBasis *> &Sel) { Liste.GetRedoFldGroupRemoved(Sel); },
        false);
}

// ----- arrow keys -----

namespace {

// The current field of a move by keys: the current field, else the first selected.
TFeldBasis *SchrittFeld(const TEditHelper &Helper)
{
    return AktFeld() ? AktFeld() : Helper.GetAktFeld();
}

bool RasterSchritte(const TGitter *Gitter)
{
    // Three conditions must hold for steps from grid line to grid line: there is a grid, it is in
    // effect, and FEinrasten is set. This is not the flag FEinfangen, which TFangAus switches off.
    return Gitter && Gitter->Wirksam() && Gitter->FEinrasten;
}

} // namespace

// Moves the selection one key step; the sign of DirX and DirY gives the direction and 0 leaves
// that axis alone. The guide lines, the window and the field are told of the start first, then the
// distance is measured from the current field. On the grid only the sign counts, so -2 moves as
// far as -1; without it the number multiplies MoveSizeStep, so a step of 5 and DirX -2 give -10.
void TEditHelper::ChangePos(int32_t DirX, int32_t DirY)
{
    TFeldBasis *akt = SchrittFeld(*this);
    if (!akt)
        return;
    if (TFuehrungslinien *linien = AktFuehrungslinien())
        linien->StartObjMoving();
    if (GEditHooks.StartMoving)
        GEditHooks.StartMoving(false);
    akt->StartMoving();
    const TGitter *gitter = AktGitter();
    const bool raster = RasterSchritte(gitter);
    float dx = 0;
    float dy = 0;
    if (DirX != 0)
        dx = raster ? (DirX < 0 ? gitter->GetNextLeftRaster(akt, true)
                                : gitter->GetNextRightRaster(akt, true))
                    : float(DirX) * MoveSizeStep();
    if (DirY != 0)
        dy = raster ? (DirY < 0 ? gitter->GetNextTopRaster(akt, true)
                                : gitter->GetNextBottomRaster(akt, true))
                    : float(DirY) * MoveSizeStep();
    // A named object is needed: it must live until the move below is done, while a temporary would
    // switch capture on again at once. The grid distances above are taken before it starts.
    const TFangAus fangAus;
    ChangePos(dx, dy, false, true, false);
}

// The counterpart of ChangePos for sizes, with the same order of calls. The grid is asked with
// false instead of true, and the window gets StartSizing, while the field itself gets StartMoving
// here too.
void TEditHelper::ChangeSize(int32_t DirX, int32_t DirY)
{
    TFeldBasis *akt = SchrittFeld(*this);
    if (!akt)
        return;
    if (TFuehrungslinien *linien = AktFuehrungslinien())
        linien->StartObjMoving();
    if (GEditHooks.StartSizing)
        GEditHooks.StartSizing(false);
    akt->StartMoving();
    const TGitter *gitter = AktGitter();
    const bool raster = RasterSchritte(gitter);
    float dx = 0;
    float dy = 0;
    if (DirX != 0)
        dx = raster ? (DirX < 0 ? gitter->GetNextLeftRaster(akt, false)
                                : gitter->GetNextRightRaster(akt, false))
                    : float(DirX) * MoveSizeStep();
    if (DirY != 0)
        dy = raster ? (DirY < 0 ? gitter->GetNextTopRaster(akt, false)
                                : gitter->GetNextBottomRaster(akt, false))
                    : float(DirY) * MoveSizeStep();
    const TFangAus fangAus;
    ChangeSize(dx, dy, true);
}

// ----- aligning against the current field -----

void TEditHelper::GruppeAusrichten(const QString &UndoText,
                                   float (TFeldBasis::*Get)() const,
                                   void (TFeldBasis::*Set)(float))
{
    // Shared by the commands that give all selected fields one value of the current field, such as
    // its left edge or its width. At least two fields must be selected, since one has nothing to
    // be matched with. The getter and the setter must belong to the same value: with a current
    // left edge of 50, fields at 80 and 120 both get 50.
    TFeldBasis *akt = AktFeld();
    if (!akt || SelCount() < 2)
        return;
    if (UndoListe())
        UndoListe()->AddUndoChanged(UndoText, FSelBuffer, true);
    const float wert = (akt->*Get)();
    // Index 0 is left out: the loop relies on the current field being the first of the selection.
    for (size_t i = 1; i < FSelBuffer.size(); ++i)
        (FSelBuffer[i]->*Set)(wert);
    SetLayoutGeaendert(true);
}

void TEditHelper::GruppeHLeft()
{
    GruppeAusrichten(QStringLiteral("Linksbündig ausrichten"), &TFeldBasis::GetAlignLeft,
                     &TFeldBasis::SetAlignLeft);
}

void TEditHelper::GruppeHCenter()
{
    GruppeAusrichten(QStringLiteral("Horz. zentrieren"), &TFeldBasis::GetAlignCenterH,
                     &TFeldBasis::SetAlignCenterH);
}

void TEditHelper::GruppeHRight()
{
    GruppeAusrichten(QStringLiteral("Rechtsbündig ausrichten"), &TFeldBasis::GetAlignRight,
                     &TFeldBasis::SetAlignRight);
}

void TEditHelper::GruppeVTop()
{
    GruppeAusrichten(QStringLiteral("Nach oben ausrichten"), &TFeldBasis::GetAlignTop,
                     &TFeldBasis::SetAlignTop);
}

void TEditHelper::GruppeVCenter()
{
    GruppeAusrichten(QStringLiteral("Vert. zentrieren"), &TFeldBasis::GetAlignCenterV,
                     &TFeldBasis::SetAlignCenterV);
}

void TEditHelper::GruppeVBottom()
{
    GruppeAusrichten(QStringLiteral("Nach unten ausrichten"), &TFeldBasis::GetAlignBottom,
                     &TFeldBasis::SetAlignBottom);
}

void TEditHelper::GruppeBreite()
{
    GruppeAusrichten(QStringLiteral("Gleiche Breite"), &TFeldBasis::GetAlignWidth,
                     &TFeldBasis::SetAlignWidth);
}

void TEditHelper::GruppeHoehe()
{
    GruppeAusrichten(QStringLiteral("Gleiche Höhe"), &TFeldBasis::GetAlignHeight,
                     &TFeldBasis::SetAlignHeight);
}

namespace {

// The current field first, then the other selected fields in selection order.
std::vector<TFeldBasis *> AktUndAndere(TFeldBasis *Akt, const std::vector<TFeldBasis *> &Auswahl)
{
    // The current field is always in the result, even if it is not selected, and never twice.
    std::vector<TFeldBasis *> felder {Akt};
    for (TFeldBasis *feld : Auswahl)
        if (feld != Akt)
            felder.push_back(feld);
    return felder;
}

} // namespace

// Centres the selected fields as one block in the inner rectangle of the current field's area, so
// their distances from each other stay the same. Without a current field, an area or a selection
// nothing happens.
void TEditHelper::GruppeZentrieren(bool Horizontal)
{
    TFeldBasis *akt = AktFeld();
    if (!akt || !akt->Bereich() || FSelBuffer.empty())
        return;
    const std::vector<TFeldBasis *> felder = AktUndAndere(akt, FSelBuffer);
    float anfang = std::numeric_limits<float>::max();
    // It has to be lowest(), because min() of a float is the smallest positive number, and fields
    // lying wholly at negative positions would give a wrong end.
    float ende = std::numeric_limits<float>::lowest();
    for (const TFeldBasis *feld : felder) {
        anfang = std::min(anfang, Horizontal ? feld->GetAlignLeft() : feld->GetAlignTop());
        ende = std::max(ende, Horizontal ? feld->GetAlignRight() : feld->GetAlignBottom());
    }
    const TGPRectF innen = akt->Bereich()->GetInnerRect();
    const float mitte = Horizontal ? innen.X + innen.Width / 2 : innen.Y + innen.Height / 2;
    // One shift for all fields. Fields from 10 to 30 and from 50 to 70 span 10 to 70 with their
    // middle at 40; in an inner rectangle from 0 to 200 the shift is 100 - 40 = 60, and the block
    // then spans 70 to 130.
    const float versatz = mitte - (anfang + ende) / 2;
    if (UndoListe())
        UndoListe()->AddUndoChanged(Horizontal ? QStringLiteral("Horz. im Bereich zentrieren")
                                               : QStringLiteral("Vert. im Bereich zentrieren"),
                                    FSelBuffer, true);
    for (TFeldBasis *feld : FSelBuffer) {
        if (Horizontal)
            feld->SetAlignLeft(feld->GetAlignLeft() + versatz);
        else
            feld->SetAlignTop(feld->GetAlignTop() + versatz);
    }
    SetLayoutGeaendert(true);
}

void TEditHelper::GruppeHCentered()
{
    GruppeZentrieren(true);
}

void TEditHelper::GruppeVCentered()
{
    GruppeZentrieren(false);
}

// Spreads the fields so that the gaps between neighbours are equal, while the outer edges of the
// whole row stay where they are. The fields are handled in the order of their positions on the
// page, not in the order they were selected.
void TEditHelper::GruppeAbstand(bool Horizontal)
{
    TFeldBasis *akt = AktFeld();
    if (!akt)
        return;
    std::vector<TFeldBasis *> felder = AktUndAndere(akt, FSelBuffer);
    // One field has no gap to share: the gap would divide by zero.
    if (felder.size() < 2)
        return;
    // Positions that round to the same number count as equal, and the stable sort then keeps the
    // list's order, with the current field first.
    std::stable_sort(felder.begin(), felder.end(), [&](const TFeldBasis *a, const TFeldBasis *b) {
        return Horizontal ? Round(a->AbsPosX()) < Round(b->AbsPosX())
                          : Round(a->AbsPosY()) < Round(b->AbsPosY());
    });
    float anfang = std::numeric_limits<float>::max();
    float ende = std::numeric_limits<float>::lowest();
    float summe = 0;
    for (const TFeldBasis *feld : felder) {
        anfang = std::min(anfang, Horizontal ? feld->GetAlignLeft() : feld->GetAlignTop());
        ende = std::max(ende, Horizontal ? feld->GetAlignRight() : feld->GetAlignBottom());
        summe += Horizontal ? feld->GetAlignWidth() : feld->GetAlignHeight();
    }
    // What the fields leave free is shared among the gaps, one fewer than the fields. Widths of
    // 20, 30 and 10 in a span from 0 to 120 leave 60, so each gap is 30 and the fields go to 0, 50
    // and 110. If the fields need more than the span, the gap is negative and they overlap evenly.
    const float abstand = (ende - anfang - summe) / float(felder.size() - 1);
    if (UndoListe())
        UndoListe()->AddUndoChanged(Horizontal ? QStringLiteral("Gleicher horz. Abstand")
                                               : QStringLiteral("Gleicher vert. Abstand"),
                                    FSelBuffer, true);
    float pos = anfang;
    for (TFeldBasis *feld : felder) {
        if (Horizontal) {
            feld->SetAlignLeft(pos);
            pos += feld->GetAlignWidth() + abstand;
        } else {
            feld->SetAlignTop(pos);
            pos += feld->GetAlignHeight() + abstand;
        }
    }
    SetLayoutGeaendert(true);
}

void TEditHelper::GruppeHSame()
{
    GruppeAbstand(true);
}

void TEditHelper::GruppeVSame()
{
    GruppeAbstand(false);
}

// ----- placing within the area -----

void TEditHelper::PosBereich(const QString &Einzeln,
                             const QString &Mehrere,
                             const std::function<void(TFeldBasis *Feld)> &Aktion)
{
    // Shared frame of the placing commands: it records the undo entry and runs Aktion on the
    // fields concerned. With one field selected the text Einzeln is used, with several the text
    // Mehrere. The first selected field stands in when there is no current one.
    TFeldBasis *akt = AktFeld() ? AktFeld() : GetAktFeld();
    if (!akt || FSelBuffer.empty())
        return;
    if (SelCount() == 1) {
        if (UndoListe())
            UndoListe()->AddUndoChanged(Einzeln, akt, true);
        Aktion(akt);
    } else {
        // Only the fields of the current field's area take part.
        const TLayoutBereich *bereich = akt->Bereich();
        // The list is complete before the first Aktion runs, so an action that changes a field's
        // area, as in PosNachBereich, cannot alter which fields take part.
        std::vector<TFeldBasis *> felder;
        for (TFeldBasis *feld : FSelBuffer)
            if (feld->Bereich() == bereich)
                felder.push_back(feld);
        if (felder.empty())
            return;
        if (UndoListe()) {
            // The group is built field by field instead of from FSelBuffer, so the entry holds
            // just the fields that are about to change and not those of other areas.
            auto eintrag = std::make_unique<TUndoGroup>(uaSelGroupChanged, Mehrere);
            for (TFeldBasis *feld : felder)
                eintrag->AddField(feld);
            UndoListe()->AddUndo(std::move(eintrag), true);
        }
        for (TFeldBasis *feld : felder)
            Aktion(feld);
    }
    SetLayoutGeaendert(true);
}

void TEditHelper::PosBereichLeft(bool Shift)
{
    PosBereich(QStringLiteral("- Position verändert"), QStringLiteral("- Positionen verändert"),
               [Shift](TFeldBasis *feld) { feld->MoveLeft(Shift); });
}

void TEditHelper::PosBereichHCenter(bool Shift)
{
    PosBereich(QStringLiteral("- Position verändert"), QStringLiteral("- Positionen verändert"),
               [Shift](TFeldBasis *feld) { feld->MoveHCenter(Shift); });
}

void TEditHelper::PosBereichRight(bool Shift)
{
    PosBereich(QStringLiteral("- Position verändert"), QStringLiteral("- Positionen verändert"),
               [Shift](TFeldBasis *feld) { feld->MoveRight(Shift); });
}

void TEditHelper::PosBereichTop(bool Shift)
{
    PosBereich(QStringLiteral("- Position verändert"), QStringLiteral("- Positionen verändert"),
               [Shift](TFeldBasis *feld) { feld->MoveTop(Shift); });
}

void TEditHelper::PosBereichVCenter(bool Shift)
{
    PosBereich(QStringLiteral("- Position verändert"), QStringLiteral("- Positionen verändert"),
               [Shift](TFeldBasis *feld) { feld->MoveVCenter(Shift); });
}

void TEditHelper::PosBereichBottom(bool Shift)
{
    PosBereich(QStringLiteral("- Position verändert"), QStringLiteral("- Positionen verändert"),
               [Shift](TFeldBasis *feld) { feld->MoveBottom(Shift); });
}

void TEditHelper::PosBereichHAuto()
{
    PosBereich(QStringLiteral("- Größe verändert"), QStringLiteral("- Größen verändert"),
               [](TFeldBasis *feld) { feld->SizeHAuto(); });
}

void TEditHelper::PosBereichVAuto()
{
    PosBereich(QStringLiteral("- Größe verändert"), QStringLiteral("- Größen verändert"),
               [](TFeldBasis *feld) { feld->SizeVAuto(); });
}

void TEditHelper::PosNachBereich(TLayoutBereich *NachBereich, const QString &Msg)
{
    if (!NachBereich)
        return;
    PosBereich(QStringLiteral("- ") + Msg, QStringLiteral("- ") + Msg,
               [NachBereich](TFeldBasis *feld) {
                   // The area must be set before EndChanging, so that the change is finished with
                   // the field already in its new area. A single field and several get the same
                   // undo text.
                   feld->SetBereich(NachBereich);
                   feld->EndChanging(false);
               });
}

// Gives the fields the width or the height of the layout's page. Unlike PosBereich it does not
// sort out fields of other areas: the page size is the same for all, so the whole selection takes
// part.
void TEditHelper::WieSeite(bool Breite)
{
    TFeldBasis *akt = AktFeld() ? AktFeld() : GetAktFeld();
    const TLayoutBasis *layout = FeldLayout();
    if (!akt || !layout)
        return;
    const float wert = Breite ? layout->FBreite : layout->FHoehe;
    const auto setze = [&](TFeldBasis *feld) {
        if (Breite)
            feld->SizePageWidth(wert);
        else
            feld->SizePageHeight(wert);
    };
    // The count may also be 0: a current field is sized even when nothing is selected.
    if (SelCount() <= 1) {
        if (UndoListe())
            UndoListe()->AddUndoChanged(Breite ? QStringLiteral("- Breite verändert")
                                               : QStringLiteral("- Höhe verändert"),
                                        akt, true);
        setze(akt);
    } else {
        // The entry takes the whole selection and is recorded before the first field changes, so
        // that it holds the old sizes.
        if (UndoListe())
            UndoListe()->AddUndo(
                std::make_unique<TUndoGroup>(uaSelGroupChanged, FSelBuffer,
                                             Breite ? QStringLiteral("- Breiten verändert")
                                                    : QStringLiteral("- Höhen verändert")),
                true);
        for (TFeldBasis *feld : FSelBuffer)
            setze(feld);
    }
    SetLayoutGeaendert(true);
}

void TEditHelper::BreiteWieSeite()
{
    WieSeite(true);
}

void TEditHelper::HoeheWieSeite()
{
    WieSeite(false);
}

} // namespace opv
