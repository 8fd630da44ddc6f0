/*
 * Edits one picture field through five tabs that are built once in the constructor and reloaded
 * for each field. Two Execute overloads share the dialog: one for a field on a page, one for a
 * single month's picture called from another dialog. Each sets the undo flag, caption, help
 * numbers and visible controls before RunExecute, since the other may have run last. PrepareTabs
 * and LoadFrames fit the tabs to FOrgFeld.
 */
#include "props/OPV_FeldBildDlg.h"

#include "controls/ImgButtons.h"
#include "controls/MyTabCtrls.h"
#include "fields/FeldBild.h"
#include "pictures/BildInfo.h"
#include "props/Frame_BildAusrichtung.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_Schatten.h"
#include "props/OPV_FeldGrafikDlg.h"

#include <QCheckBox>

namespace opv {

TBildDlgExecute TDlgFeldBild::BildWahl;

TFeldDlgStand &TDlgFeldBild::KlassenStand()
{
    // Made at the first call and then shared, so the constructor can already pass it to the base
    // class.
    static TFeldDlgStand stand;
    return stand;
}

TDlgFeldBild &TDlgFeldBild::Instance()
{
    return FeldDlgInstanz<TDlgFeldBild>();
}

TDlgFeldBild::TDlgFeldBild()
    : TDlgFeldBasis(QStringLiteral("Eigenschaften des Bildes:"), 101, KlassenStand())
{
    setObjectName(QStringLiteral("DlgFeldBild"));
    FraBild = new TFraBild(this);
    CBAlleBilder = new QCheckBox(
        QStringLiteral("Layout-Eigenschaften für andere Bilder des Feldes übernehmen"), this);
    CBAlleBilder->setObjectName(QStringLiteral("CBAlleBilder"));
    CBAlleBilder->resize(CBAlleBilder->sizeHint());
    FraBildAusrichtung = new TFraBildAusrichtung(this);
    MakeSchatten();
    MakeLage(false);
    MakeEinrastpunkt();
    // The AddTab calls must keep the order of the header's enum, whose values serve as page
    // indexes: TabSchatten is 2, so its page is added third.
    AddTab(QStringLiteral("Eigenschaften des Bildes"), 2, 101, {FraBild, CBAlleBilder});
    AddTab(QStringLiteral("Ausrichtung"), 265, 213, {FraBildAusrichtung});
    AddTab(QStringLiteral("Bildschatten"), 274, 254, {FFraSchatten});
    AddTab(QStringLiteral("Lage + Größe des Objektes"), 267, 2, {FFraLageGroesse});
    AddTab(QStringLiteral("Einrastpunkt"), 266, 113, {FFraEinrastpunkt});
    BuildTabMenu();
    FraBild->OnChanged = [this](QObject *) { Changed(); };
    FraBild->OnTextChanged = [this](QObject *) { InputChanged(); };
    FraBildAusrichtung->OnChanged = [this](QObject *) { Changed(); };
}

bool TDlgFeldBild::Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    FMitUndo = true;
    setWindowTitle(StdCaption());
    FHelpContext = 101;
    PageControl1->widget(TabBild)->setProperty("HelpContext", 101);
    FraBild->setProperty("HelpContext", 101);
    CBAlleBilder->hide();
    for (QWidget *knopf : {FraDlgButtons->BtnVorschau, FraDlgButtons->BtnZuweisen,
                           FraDlgButtons->BtnReset})
        knopf->show();
    auto *feld = dynamic_cast<TFeldBild *>(Feld);
    if (feld && feld->FIstNeu) {
        // Nothing here depends on how the chooser ends, so the dialog opens either way. The const
        // reference keeps the temporary made by the conditional alive until the call.
        const TBildDlgExecute &wahl = BildWahl ? BildWahl : TBildDlgExecute(StandardBildDlgExecute);
        wahl(feld->Bild(), true);
    }
    return RunExecute(Feld, Preview, PageIndex);
}

bool TDlgFeldBild::Execute(TFeldBasis *Feld,
                           TPreview *Preview,
                           bool &AlleBilder,
                           const QString &MonatText,
                           QWidget *ParentDlg)
{
    FMitUndo = false;
    setWindowTitle(QStringLiteral("Eigenschaften des Kalenderbildes \"") + MonatText
                   + QStringLiteral("\":"));
    FHelpContext = 2201;
    PageControl1->widget(TabBild)->setProperty("HelpContext", 2201);
    FraBild->setProperty("HelpContext", 2201);
    CBAlleBilder->show();
    CBAlleBilder->setChecked(AlleBilder);
    for (QWidget *knopf : {FraDlgButtons->BtnVorschau, FraDlgButtons->BtnZuweisen,
                           FraDlgButtons->BtnReset})
        knopf->hide();
    const bool ergebnis
        = ExecuteVonDialog(ParentDlg, this, [&] { return RunExecute(Feld, Preview, -1); });
    // Written back whatever ergebnis is, so AlleBilder can change even when the call returns
    // false.
    AlleBilder = CBAlleBilder->isChecked();
    return ergebnis;
}

void TDlgFeldBild::PrepareTabs()
{
    // Shadow, position and snap point are offered only where Bereich() is true; picture and
    // alignment do not depend on it.
    const bool bereich = FOrgFeld->Bereich();
    SetTabHidden(TabSchatten, !bereich);
    SetTabHidden(TabLage, !bereich);
    SetTabHidden(TabEinrast, !bereich);
}

void TDlgFeldBild::LoadFrames()
{
    // A field of another class gives null here, and both picture frames are then loaded with null.
    auto *feld = dynamic_cast<TFeldBild *>(FOrgFeld);
    FraBild->SetInfos(feld ? &feld->Bild() : nullptr, true);
    FraBildAusrichtung->SetInfos(feld);
    LoadFlaeche();
    if (FOrgFeld->Bereich())
        LoadLage();
}

void TDlgFeldBild::BeforeShow() { }

void TDlgFeldBild::CommitFrames()
{
    FraBild->CommitPending();
}

void FillFeldBildMenu(QMenu *Menu)
{
    FillFeldDlgMenuOf<TDlgFeldBild>(Menu);
}

void TDlgFeldBild::UnbindFrames()
{
    // The two frames made by this class are given null before the base class does its own
    // unbinding.
    FraBild->SetInfos(nullptr, true);
    FraBildAusrichtung->SetInfos(nullptr);
    TDlgFeldBasis::UnbindFrames();
}

} // namespace opv
