/*
 * Builds the tabbed property dialog of the quantity text field and ties its frames to the field in
 * FOrgFeld. The constructor makes the frames, puts them on tabs and sets their callbacks; Execute
 * passes control to RunExecute, and the overrides prepare the tabs and load, commit and unbind the
 * frames. Callbacks that alter the text area also run EditorBreite, which has the editor wrap its
 * text again. The last function enters the dialog for ftMengenText.
 */
#include "dialogs/fields/OPV_FeldMengenTextDlg.h"

#include "controls/MyTabCtrls.h"
#include "fields/FeldMengenText.h"
#include "props/FeldDialoge.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_ObjMengentext.h"

#include "props/Frame_RahmenFuellung.h"
#include "props/Frame_Schatten.h"
#include <QTabWidget>
#include <QTimer>

namespace opv {

TFeldDlgStand &TDlgFeldMengenText::KlassenStand()
{
    // A static local of a static method, so the constructor can already pass it to the base while
    // the dialog itself is not built yet.
    static TFeldDlgStand stand;
    return stand;
}

TDlgFeldMengenText &TDlgFeldMengenText::Instance()
{
    return FeldDlgInstanz<TDlgFeldMengenText>();
}

TDlgFeldMengenText::TDlgFeldMengenText()
    : TDlgFeldBasis(QStringLiteral("Eigenschaften des Mengentextes:"), 0, KlassenStand())
{
    setObjectName(QStringLiteral("DlgFeldMengenText"));
    FraObjMengentext = new TFraObjMengentext(this);
    FraObjMengentext->setObjectName(QStringLiteral("FraObjMengentext"));
    MakeRahmenFuellung();
    MakeSchatten();
    MakeLage(true);
    MakeEinrastpunkt();
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The order of the AddTab calls must match the enum in the header, because tabs are addressed
    // by number: the fourth call makes the tab that TabLage (3) hides.
    AddTab(QStringLiteral("Text"), 11, 0, {FraObjMengentext})
        ->setObjectName(QStringLiteral("TSTextInfos"));
    AddTab(QStringLiteral("Rahmen + Füllung"), 269, 88, {FFraRahmenFuellung})
        ->setObjectName(QStringLiteral("TSRahmenFuellung"));
    AddTab(QStringLiteral("Objektschatten"), 274, 255, {FFraSchatten})
        ->setObjectName(QStringLiteral("TSSchatten"));
    AddTab(QStringLiteral("Lage + Größe des Objektes"), 267, 2, {FFraLageGroesse})
        ->setObjectName(QStringLiteral("TSLageGroesse"));
    AddTab(QStringLiteral("Einrastpunkt"), 266, 0, {FFraEinrastpunkt})
        ->setObjectName(QStringLiteral("TSEinrastpunkt"));
    BuildTabMenu();
    FraObjMengentext->OnTextChanged = [this](QObject *) {
        Changed();
    };
    // Distance, area and size change the text area: the editor follows at once.
    FFraLageGroesse->OnAbstandChanged
        = [this, basis = FFraLageGroesse->OnAbstandChanged](QWidget *Sender, float Wert) {
              // basis is a copy of the handler that was set before this assignment replaced it;
              // without this call its work would be lost. It runs first so that the wrap comes
              // after its changes.
              basis(Sender, Wert);
              EditorBreite();
          };
    FFraLageGroesse->OnBereichChanged
        = [this, basis = FFraLageGroesse->OnBereichChanged](TLayoutBereich *Bereich) {
              basis(Bereich);
              EditorBreite();
          };
    FFraLageGroesse->OnGroesseChanged
        = [this, basis = FFraLageGroesse->OnGroesseChanged](QObject *Sender) {
              basis(Sender);
              EditorBreite();
          };
}

bool TDlgFeldMengenText::Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    return RunExecute(Feld, Preview, PageIndex);
}

void TDlgFeldMengenText::EditorBreite()
{
    // Nothing happens while FUpdating is set or without a field; the queued call from BeforeShow
    // relies on the second check.
    if (!FUpdating && FOrgFeld)
        FraObjMengentext->Umbruch();
}

void TDlgFeldMengenText::PrepareTabs()
{
    // Set in both directions, so a tab hidden for a field without Bereich() comes back for the
    // next one that has it.
    SetTabHidden(TabLage, !FOrgFeld->Bereich());
}

void TDlgFeldMengenText::LoadFrames()
{
    FraObjMengentext->SetInfos(dynamic_cast<TFeldMengenText *>(FOrgFeld));
    LoadFlaeche();
    LoadLage();
    TextVorne();
}

void TDlgFeldMengenText::TextVorne()
{
    // Any other field stays on the tab that is already open.
    if (FOrgFeld && FOrgFeld->FIstNeu) {
        PageControl1->setCurrentIndex(TabText);
        FraObjMengentext->REText->setFocus();
    }
}

// A zero timeout only queues the call until an event loop runs again; with the dialog as context
// object it is dropped if the dialog is destroyed first.
void TDlgFeldMengenText::BeforeShow()
{
    // Sized again once the dialog shows.
    QTimer::singleShot(0, this, [this] { EditorBreite(); });
}

void TDlgFeldMengenText::CommitFrames()
{
    FraObjMengentext->CommitPending();
}

void TDlgFeldMengenText::UnbindFrames()
{
    FraObjMengentext->SetInfos(nullptr);
    TDlgFeldBasis::UnbindFrames();
}

void FillFeldMengenTextMenu(QMenu *Menu)
{
    FillFeldDlgMenuOf<TDlgFeldMengenText>(Menu);
}

void RegisterFeldMengenTextDlg()
{
    // Instance() is called inside the Execute callback and not here, so registering builds no
    // dialog.
    TKalenderFeldDialog dialog;
    dialog.Execute = [](TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex) {
        return TDlgFeldMengenText::Instance().Execute(Feld, Preview, PageIndex);
    };
    dialog.HatDialog = [](const TFeldBasis *Feld) {
        return dynamic_cast<const TFeldMengenText *>(Feld) != nullptr;
    };
    dialog.FillMenu = [](const TFeldBasis *, QMenu *Menu) {
        FillFeldMengenTextMenu(Menu);
    };
    SetFeldDialogFuer(ftMengenText, std::move(dialog));
}

} // namespace opv
