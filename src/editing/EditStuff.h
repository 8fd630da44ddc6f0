#pragma once
// The edit helper: the selection of fields on the shown page, the internal copy buffer and the
// editing commands on them (copy, cut, paste, delete, duplicate, clone, the system clipboard,
// groups), the selection steps of undo and redo, and moving, sizing, turning and aligning.
#include "document/FelderBasis.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace opv {

class TLayer;
class TLayoutBereich;
class TLayoutWindow;
class TMyListBox;
class TStrings;
class TUndoRedo;
class TFeldGruppe;

// What the edit helper asks of the main window, the property panel and the painter; the main
// window sets them at start. An empty hook does nothing (PreviewUpdate then answers false).
struct TEditHelperHooks
{
    // The property panel shows one field, or is cleared (for several fields or none).
    std::function<void(TFeldBasis *Feld)> ShowProps;
    std::function<void(bool Several)> ShowPropsClear;
    // The panel's position and size frame follows the current field.
    std::function<void()> UpdateLageGroesse;
    // The main window's change of the current field.
    std::function<void(TFeldBasis *Feld, bool ClearSelBuffer, bool DoEdit, bool DoMark)> ChangeFeld;
    // The main window re-checks its actions.
    std::function<void()> CheckItems;
    // The painter's moving and sizing modes; Mouse false for arrow keys (no status text).
    std::function<void(bool Mouse)> StartMoving;
    std::function<void(bool Mouse)> StartSizing;
    // The painter makes the fields' moving pictures at their new size.
    std::function<void()> UpdateSizing;
    std::function<void()> Repaint;
    // The page view is repainted as a whole after a change by keyboard.
    std::function<bool()> PreviewUpdate;
    // The page view the marks are drawn on.
    std::function<TLayoutWindow *()> PageView;
};
const TEditHelperHooks &EditHelperHooks();
void SetEditHelperHooks(TEditHelperHooks Hooks);

// The undo entry of the running move or resize has been recorded, so that one drag or one run of
// arrow keys makes one undo step.
bool MoveUndoDone();
void SetMoveUndoDone(bool Value);
bool SizeUndoDone();
void SetSizeUndoDone(bool Value);

// The general edit helper; the program's one instance is a TOPVEditHelper.
class TEditHelper
{
public:
    TEditHelper();
    virtual ~TEditHelper();
    TEditHelper(const TEditHelper &) = delete;
    TEditHelper &operator=(const TEditHelper &) = delete;

    // --- virtual operations ---
    virtual void BreiteWieSeite();
    virtual void ChangeAngle(double NewRotate) = 0;
    virtual void ChangeField(TFeldBasis *Feld) = 0;
    virtual void ChangePos(float DX, float DY, bool ShiftKey, bool Undo, bool CanFlip) = 0;
    virtual void ChangeSize(float DX, float DY, bool Undo) = 0;
    virtual void ChangeSize(
        float DX, float DY, TSizeTypeSet SizeTypeSet, bool ShiftKey, bool AllowRotate, bool CanFlip)
        = 0;
    virtual void ClearSelBuffer();
    virtual void EditFeld(TFeldBasis *Feld) = 0;
    virtual void HoeheWieSeite();
    virtual void ShowMarks() = 0;

    // --- selection ---
    void AddSelBuffer(TFeldBasis *Feld, bool DoClear);
    void DelSelBuffer(TFeldBasis *Feld);
    void UpdateStatus();
    int32_t SelCount() const { return int32_t(FSelBuffer.size()); }
    int32_t CopyCount() const { return int32_t(FCopyBuffer.size()); }
    TFeldBasis *GetSelItem(int32_t Index) const { return FSelBuffer.at(size_t(Index)); }
    TFeldBasis *GetCopyItem(int32_t Index) const { return FCopyBuffer.at(size_t(Index)).get(); }
    bool IsInSelBuffer(const TFeldBasis *Feld) const;
    TFeldBasis *GetAktFeld() const;
    THitArea HitArea(float X, float Y) const;
    QString AnzahlObjekte() const;
    QString SelectedObjekte() const;
    // "Kind: count" per kind that occurs, in the kinds' order.
    void GetSelected(TStrings &Strings) const;
    void SaveSelection(TLayer *Layer) const;
    void RestoreSelection(TLayer *Layer);
    // A list whose entries carry fields as their data selects and deselects them.
    void UpdateSelBuffer(TMyListBox *ListBox);
    const std::vector<TFeldBasis *> &SelBuffer() const { return FSelBuffer; }
    std::vector<TFeldBasis *> &SelBufferRef() { return FSelBuffer; }

    // --- commands ---
    void EditCopy();
    void EditCut();
    void EditDelete();
    void EditPaste(TLayoutBereich *Bereich);
    void EditDuplicate();
    // True when some field got fewer copies than asked; Kopiert the least number made.
    bool EditClone(int32_t Kopien, float FeldAbstand, bool Horizontal, int32_t &Kopiert);
    void ClipboardCopy(const QString &Format);
    // The bytes ClipboardCopy puts on the clipboard, and the format it chooses.
    QByteArray ClipboardBytes() const;
    QString ClipboardFormat(const QString &Format) const;
    // A group made from the selection's fields of the first one's area, in that field's place on
    // its layer; none without a selection.
    TFeldGruppe *CreateGruppe();
    void DeleteNewField();
    // Records a paste from the system clipboard; the pasted fields are the selection.
    void AddUndoPaste();
    void ChangeEnd();
    void EndSizing();
    // Frees the copied fields; the main window calls it when the document is replaced, since
    // the copies point at the document's areas.
    void ClearCopyBuffer();

    // --- undo and redo steps that concern the selection ---
    void UndoGroupNew();
    void UndoGroupChanged();
    void UndoGroupDeleted();
    void UndoFldGroupGrouped();
    void RedoGroupNew();
    void RedoGroupChanged();
    void RedoGroupDeleted();
    void RedoFldGroupRemoved();

    // --- arrow keys: one step in a direction (-1, 0, 1 each) ---
    void ChangePos(int32_t DirX, int32_t DirY);
    void ChangeSize(int32_t DirX, int32_t DirY);

    // --- aligning against the current field ---
    void GruppeHLeft();
    void GruppeHCenter();
    void GruppeHRight();
    void GruppeVTop();
    void GruppeVCenter();
    void GruppeVBottom();
    void GruppeBreite();
    void GruppeHoehe();
    void GruppeHCentered();
    void GruppeVCentered();
    void GruppeHSame();
    void GruppeVSame();

    // --- placing within the area ---
    void PosBereichLeft(bool Shift);
    void PosBereichHCenter(bool Shift);
    void PosBereichRight(bool Shift);
    void PosBereichTop(bool Shift);
    void PosBereichVCenter(bool Shift);
    void PosBereichBottom(bool Shift);
    void PosBereichHAuto();
    void PosBereichVAuto();
    void PosNachBereich(TLayoutBereich *NachBereich, const QString &Msg);

    // The 250 ms pause after a resize step, after which the painter makes the moving pictures.
    QTimer *Timer() const { return FTimer.get(); }

protected:
    // The first half of clearing: the current field loses its mark, the panel is cleared and the
    // empty-selection status shown; the selected fields are still listed.
    void ClearSelBasis();
    // Whether a field lies on the page the page view shows.
    static bool AufAktSeite(const TFeldBasis *Feld);
    void ShowEmptyStatus() const;
    bool PreviewUpdate() const;

    std::vector<std::unique_ptr<TFeldBasis>> FCopyBuffer;
    std::vector<TFeldBasis *> FSelBuffer;
    std::unique_ptr<QTimer> FTimer;

private:
    void ShowCountStatus() const;
    void GruppeAusrichten(const QString &UndoText,
                          float (TFeldBasis::*Get)() const,
                          void (TFeldBasis::*Set)(float));
    void GruppeZentrieren(bool Horizontal);
    void GruppeAbstand(bool Horizontal);
    void PosBereich(const QString &Einzeln,
                    const QString &Mehrere,
                    const std::function<void(TFeldBasis *Feld)> &Aktion);
    void WieSeite(bool Breite);
    // An undo or redo step of the selection: the selection empties, the undo lists fill it
    // again; with AktFeldSetzen its first field becomes the current one.
    void UndoSchritt(void (*Schritt)(TUndoRedo &Liste, std::vector<TFeldBasis *> &SelBuffer),
                     bool AktFeldSetzen);
};

TEditHelper *EditHelper();
void SetEditHelper(TEditHelper *Helper);

} // namespace opv
