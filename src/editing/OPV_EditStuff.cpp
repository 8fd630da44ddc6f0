/*
 * Applies moves, resizes and turns to the selected fields and keeps their marks on the page view
 * in step. For moves and resizes an undo entry is recorded first, then the step is corrected by
 * guide lines or the grid, and the corrected step is passed to the fields. MoveUndoDone and
 * SizeUndoDone are shared flags: once set here they stop further recording, so they have to be
 * reset before the next drag. Changes of the current field go out through the ChangeFeld hook.
 */
#include "editing/OPV_EditStuff.h"

#include "document/EditorState.h"
#include "document/Hilfslinien.h"
#include "editing/UndoRedoStuff.h"

#include <QTimer>

namespace opv {

TOPVEditHelper::TOPVEditHelper() = default;

TOPVEditHelper::~TOPVEditHelper() = default;

void TOPVEditHelper::ClearSelBuffer()
{
    ClearSelBasis();
    // The list is emptied before the fields are deselected, so whatever SetSelected and Deselect
    // reach already finds an empty selection.
    const std::vector<TFeldBasis *> felder = std::move(FSelBuffer);
    FSelBuffer.clear();
    // Marks invert what lies below them: drawing them again takes them off the view.
    for (TFeldBasis *feld : felder)
        if (AufAktSeite(feld))
            feld->PaintMarks(true);
    for (TFeldBasis *feld : felder) {
        feld->SetSelected(false);
        feld->Deselect();
    }
}

void TOPVEditHelper::ShowMarks()
{
    for (TFeldBasis *feld : FSelBuffer)
        if (AufAktSeite(feld))
            feld->PaintMarks(true);
}

void TOPVEditHelper::ChangeField(TFeldBasis *Feld)
{
    if (EditHelperHooks().ChangeFeld)
        EditHelperHooks().ChangeFeld(Feld, false, false, true);
}

void TOPVEditHelper::EditFeld(TFeldBasis *Feld)
{
    if (EditHelperHooks().ChangeFeld)
        EditHelperHooks().ChangeFeld(Feld, true, true, true);
}

void TOPVEditHelper::ChangePos(float DX, float DY, bool ShiftKey, bool Undo, bool CanFlip)
{
    // Recorded before capture and move, since the entry copies the fields' present positions.
    if (Undo && !MoveUndoDone() && !FSelBuffer.empty()) {
        if (UndoRedo())
            UndoRedo()->AddUndoChanged(QStringLiteral("verschoben"), FSelBuffer, true);
        SetMoveUndoDone(true);
    }
    TFeldBasis *akt = AktFeld() ? AktFeld() : GetAktFeld();
    // Guide lines first: where they capture, their correction already holds the grid's for the
    // other direction. Shift frees the field from the grid and from diagonal lines only.
    bool gefangen = false;
    if (TFuehrungslinien *linien = AktFuehrungslinien(); linien && akt)
        gefangen = linien->FeldEinfangen(akt, DX, DY, ShiftKey);
    if (!gefangen && !ShiftKey) {
        if (const TGitter *gitter = AktGitter(); gitter && akt)
            gitter->FeldEinfangen(akt, DX, DY);
    }
    // The captured step was worked out for the current field alone; passing the same step to the
    // whole selection keeps the fields' distances.
    if (DX != 0 || DY != 0) {
        for (TFeldBasis *feld : FSelBuffer)
            feld->ChangePos(CanFlip, DX, DY);
        if (EditHelperHooks().Repaint)
            EditHelperHooks().Repaint();
    }
    SetLayoutGeaendert(true);
}

void TOPVEditHelper::ChangeSize(float DX, float DY, bool Undo)
{
    // Stopped here and started again at the end, so the timeout comes after the last of several
    // quick steps.
    FTimer->stop();
    TFeldBasis *akt = AktFeld();
    const bool previewUpdate = PreviewUpdate();
    // The marks must be taken off at the old size, before the fields change.
    if (!previewUpdate && !(akt && akt->FIstNeu))
        ShowMarks();
    if (Undo && !SizeUndoDone() && !FSelBuffer.empty()) {
        if (UndoRedo())
            UndoRedo()->AddUndoChanged(QStringLiteral("Größe verändert"), FSelBuffer, true);
        SetSizeUndoDone(true);
    }
    for (TFeldBasis *feld : FSelBuffer) {
        if (previewUpdate)
            feld->DrawFocusRect(false);
        // A step that would leave no width or height is not taken: the field keeps its last
        // positive size.
        if (feld->Width() + DX > 0)
            feld->SetWidth(feld->Width() + DX);
        // Width and height are tested apart: a field of 5 by 20 with a step of -5, -5 stays 5 wide
        // and becomes 15 high.
        if (feld->Height() + DY > 0)
            feld->SetHeight(feld->Height() + DY);
        feld->ResetTextChars();
        feld->DrawFocusRect(true);
    }
    SetLayoutGeaendert(true);
    FTimer->start();
}

void TOPVEditHelper::ChangeSize(
    float DX, float DY, TSizeTypeSet SizeTypeSet, bool ShiftKey, bool /*AllowRotate*/, bool CanFlip)
{
    FTimer->stop();
    if (!SizeUndoDone() && !FSelBuffer.empty()) {
        if (UndoRedo())
            UndoRedo()->AddUndoChanged(QStringLiteral("Größe verändert"), FSelBuffer, true);
        SetSizeUndoDone(true);
    }
    TFeldBasis *akt = AktFeld() ? AktFeld() : GetAktFeld();
    if (!ShiftKey) {
        if (const TGitter *gitter = AktGitter(); gitter && akt && gitter->Wirksam()) {
            gitter->FeldEinfangen(akt, SizeTypeSet, DX, DY);
            // The grid has used up the step. The fields stay as they are, but the timer stopped
            // above still has to run again.
            if (DX == 0 && DY == 0) {
                SetLayoutGeaendert(true);
                FTimer->start();
                return;
            }
        }
    }
    const bool previewUpdate = PreviewUpdate();
    for (TFeldBasis *feld : FSelBuffer) {
        if (previewUpdate)
            feld->DrawFocusRect(false);
        feld->ChangeSize(SizeTypeSet, CanFlip, DX, DY);
        feld->DrawFocusRect(true);
    }
    SetLayoutGeaendert(true);
    FTimer->start();
}

// Turns the current field alone, whatever else is selected, and records no undo entry itself.
void TOPVEditHelper::ChangeAngle(double NewRotate)
{
    TFeldBasis *akt = AktFeld();
    if (!akt)
        return;
    if (PreviewUpdate())
        akt->DrawFocusRect(false);
    else
        ShowMarks();
    akt->SetRotate(NewRotate);
    akt->DrawFocusRect(false);
    SetLayoutGeaendert(true);
}

} // namespace opv
