// The main window's two text editing modes: the text path of a text or graphic text field and
// the text rectangle of a shape field are edited with the mouse on the page view, beside the
// tool window of the mode, while the rest of the window is locked.
#include "app/OPV_Main.h"

#include "app/AnsichtsSchalter.h"
#include "app/FeldInspektorFrm.h"
#include "app/OPV_PaintingStuff.h"
#include "controls/LayoutWindow.h"
#include "controls/MyTabCtrls.h"
#include "controls/Preview.h"
#include "dialogs/fields/EditTextPathFrm.h"
#include "dialogs/fields/EditTextRectFrm.h"
#include "document/EditorState.h"
#include "document/FelderBasis.h"
#include "fields/FeldGrafikText.h"
#include "fields/FeldShape.h"
#include "props/OPV_Eigenschaften.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>
#include <QToolBar>

namespace opv {

namespace {

// The cursor after a point was added: the point can be moved at once.
constexpr int32_t CursorPunktBewegen = 204;

TTextInfo *PfadInfo(TFeldBasis *Feld)
{
    if (auto *text = dynamic_cast<TFeldTextBasis *>(Feld))
        return &text->TextInfo();
    if (auto *grafik = dynamic_cast<TFeldGrafikText *>(Feld))
        return &grafik->TextInfo();
    return nullptr;
}

} // namespace

void TFrmMain::ErzeugeTextEditoren()
{
    FFrmEditTextPath = new TFrmEditTextPath(this);
    FFrmEditTextRect = new TFrmEditTextRect(this);
    FFrmEditTextPath->OnHide = [this](QObject *) {
        if (FTextPfadModus)
            TextModusEnde(true);
    };
    FFrmEditTextRect->OnHide = [this](QObject *) {
        if (FTextRechteckModus)
            TextModusEnde(false);
    };
    FFrmEditTextPath->OnUebernommen = [this](QObject *) {
        SetLayoutGeaendert(true);
        if (TOPVFieldProps *props = EigenschaftenModell())
            if (TTextInfo *info = FFrmEditTextPath->TextInfo())
                props->UpdateTextFormatierung(*info);
    };
    FFrmEditTextRect->OnUebernommen = [](QObject *) {
        SetLayoutGeaendert(true);
    };
    FFrmEditTextPath->OnModeChanged = [this](QObject *) {
        if (FTextPfadModus && !FMouseDown)
            TextModusMaus();
    };
}

void TFrmMain::TextModus(bool Pfad)
{
    QAction *action = Action(Pfad ? "AcEditTextPath" : "AcEditTextRect");
    const bool an = action->isChecked() && action->isEnabled();
    FPainter->ClearEditBGBitmap();
    if (!an) {
        // Unchecking ends the mode as the editor's buttons do: the edits are kept.
        TFrmEditTextBasis *editor = Pfad ? static_cast<TFrmEditTextBasis *>(FFrmEditTextPath)
                                         : static_cast<TFrmEditTextBasis *>(FFrmEditTextRect);
        if (editor && editor->isVisible())
            editor->hide();
        else
            TextModusEnde(Pfad);
        return;
    }
    TFeldBasis *feld = AktFeld();
    TTextInfo *info = Pfad ? PfadInfo(feld) : nullptr;
    auto *shape = Pfad ? nullptr : dynamic_cast<TFeldShape *>(feld);
    // The mode follows its action; the editor comes only for a field it can edit.
    (Pfad ? FTextPfadModus : FTextRechteckModus) = true;
    (Pfad ? AnsichtsSchalter().TextPfadBearbeiten : AnsichtsSchalter().TextRechteckBearbeiten)
        = true;
    FTextModusTab = TCPreview ? TCPreview->TabIndex() : -1;
    SperreFuerTextModus(true);
    if (Pfad && info)
        FFrmEditTextPath->ShowForm(info, LWPreview->Preview());
    else if (shape)
        FFrmEditTextRect->ShowForm(&shape->OFPolygons(), LWPreview->Preview());
    Repaint();
}

void TFrmMain::TextModusEnde(bool Pfad)
{
    (Pfad ? FTextPfadModus : FTextRechteckModus) = false;
    // A mode ended by its action (a field that cannot edit any more) takes its window along.
    if (QWidget *editor = Pfad ? static_cast<QWidget *>(FFrmEditTextPath)
                               : static_cast<QWidget *>(FFrmEditTextRect))
        editor->hide();
    (Pfad ? AnsichtsSchalter().TextPfadBearbeiten : AnsichtsSchalter().TextRechteckBearbeiten)
        = false;
    Action(Pfad ? "AcEditTextPath" : "AcEditTextRect")->setChecked(false);
    if (!FTextPfadModus && !FTextRechteckModus)
        SperreFuerTextModus(false);
    FPainter->ClearEditBGBitmap();
    if (TFeldBasis *feld = AktFeld())
        feld->ResetTextChars();
    SetCursorNr(0);
    Repaint();
}

void TFrmMain::SperreFuerTextModus(bool Sperren)
{
    menuBar()->setEnabled(!Sperren);
    for (QToolBar *leiste : findChildren<QToolBar *>())
        leiste->setEnabled(!Sperren);
    if (PnEigenschaften)
        PnEigenschaften->setEnabled(!Sperren);
    if (TFrmFeldInspektor *uebersicht = FrmFeldInspektor())
        uebersicht->setEnabled(!Sperren);
    // The page view loses its pop-up menu meanwhile.
    LWPreview->setContextMenuPolicy(Sperren ? Qt::PreventContextMenu : Qt::DefaultContextMenu);
}

void TFrmMain::TextModusMaus()
{
    TFeldBasis *feld = AktFeld();
    if (!feld)
        return;
    int32_t x = FLastMouseX;
    int32_t y = FLastMouseY;
    if (FMouseDown)
        ClampToPage(x, y);
    const TGPPointF punkt {float(x), float(y)};
    auto *shape = dynamic_cast<TFeldShape *>(feld);
    if (FMouseDown) {
        if (FTextPfadModus)
            feld->EditTextPathPointMove(punkt);
        else if (shape)
            shape->EditTextRectLineMove(punkt);
        Repaint();
        return;
    }
    if (FTextPfadModus)
        SetCursorNr(feld->EditTextPathMouseMove(punkt, FFrmEditTextPath->AddMode(),
                                                FFrmEditTextPath->DelMode(),
                                                float(LWPreview->Preview()->Scale())));
    else if (shape)
        SetCursorNr(shape->EditTextRectMouseMove(punkt));
}

void TFrmMain::TextModusDruck(int32_t X, int32_t Y)
{
    TFeldBasis *feld = AktFeld();
    if (!feld)
        return;
    ClampToPage(X, Y);
    const TGPPointF punkt {float(X), float(Y)};
    if (FTextRechteckModus) {
        if (auto *shape = dynamic_cast<TFeldShape *>(feld))
            shape->EditTextRectMouseDown(punkt);
        return;
    }
    const bool hinzu = FFrmEditTextPath->AddMode();
    if (!feld->EditTextPathMouseDown(punkt, hinzu, FFrmEditTextPath->DelMode()))
        return;
    FFrmEditTextPath->PointDone();
    if (hinzu)
        SetCursorNr(CursorPunktBewegen);
    Repaint();
}

void TFrmMain::TextModusTaste(QKeyEvent *Event, bool Gedrueckt)
{
    if (!FTextPfadModus || !FFrmEditTextPath)
        return;
    if (Gedrueckt)
        FFrmEditTextPath->KeyDown(Event->key(), Event->modifiers());
    else
        FFrmEditTextPath->KeyUp(Event->key());
}

} // namespace opv
