#pragma once
// The week calendar field's dialog: the main frame, the date rows or columns with their holidays,
// the time scale, the lines, the appointments and the grid, beside the shared frames of font,
// outline and fill, shadow, position and snap point. One instance, kept between openings; the
// field is edited in place and restored from the snapshot when the dialog is not taken over.
#include "props/FeldDlgBasis.h"

#include <QString>

#include <array>
#include <cstdint>

class QMenu;
class QWidget;

namespace opv {

class TFeldWochenKal;
class TFraKalFeldFerien;
class TFraKalFeldInhalt;
class TFraObjWochenKal;
class TFraWoKalGitter;
class TFraWoKalLinienDatum;
class TFraWoKalLinienTag;
class TFraWoKalTermine;
class TFraWoKalUhrzeiten;

// The tabs in page order; the index is the tab index of Execute, the remembered tab and the menus.
enum TWoKalDlgTab : int32_t {
    wdtKalenderInfos,
    wdtDatumsZeileO,
    wdtDatumsZeileU,
    wdtFerienO,
    wdtFerienU,
    wdtUhrzeiten,
    wdtTagGitter,
    wdtDatGitter,
    wdtTermine,
    wdtGitter,
    wdtSchrift,
    wdtRahmenFuellung,
    wdtSchatten,
    wdtLageGroesse,
    wdtEinrastpunkt
};
inline constexpr int32_t WoKalDlgTabAnzahl = wdtEinrastpunkt + 1;

class TDlgFeldWochenKal : public TDlgFeldBasis
{
    Q_OBJECT
public:
    TDlgFeldWochenKal();
    ~TDlgFeldWochenKal() override;
    static TDlgFeldWochenKal &Instance();
    static TFeldDlgStand &KlassenStand();
    static bool Exists();

    // The field on tab PageIndex (negative: the tab of the last closing; hidden or out of range:
    // tab 0); true when taken over with "Übernehmen".
    bool Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);

    TFeldWochenKal *Feld() const;
    // The tab step: captions and visibility of the date, holiday and line tabs.
    void UpdateTabSheets();
    // The kind step: the frames' share of the kind, then the date frames bound anew.
    void KalTypeChanged();
    // The date and holiday frames edit the date rows or the date columns, by kind.
    void BindeDatumsFrames();
    // Only the active tab's lazy frame is shown, so hidden frames load when reached.
    void ShowActiveFrame();
    // The unit grid of Sender changed: its partner of the same row reloads its grid.
    void EinheitenChanged(QWidget *Sender);

    TFraObjWochenKal *FraObjWochenKal = nullptr;
    TFraKalFeldInhalt *FraDatumsZeileO = nullptr;
    TFraKalFeldInhalt *FraDatumsZeileU = nullptr;
    TFraKalFeldFerien *FraFerienOben = nullptr;
    TFraKalFeldFerien *FraFerienUnten = nullptr;
    TFraWoKalUhrzeiten *FraWoKalUhrzeiten = nullptr;
    TFraWoKalLinienTag *FraWoKalLinienTag = nullptr;
    TFraWoKalLinienDatum *FraWoKalLinienDatum = nullptr;
    TFraWoKalTermine *FraWoKalTermine = nullptr;
    TFraWoKalGitter *FraWoKalGitter = nullptr;
    TFraSchrift *FraSchrift = nullptr;

protected:
    void LoadFrames() override;
    void BeforeShow() override;
    void UnbindFrames() override;

private:
    void MakeFrames();
    void MakeTabs();
    void BindFrames();
    void SetFrames(TFeldWochenKal *Feld);
    void FeldChanged();
    bool FBinding = false;
};

// The menu filler of the main window's field popup for a week calendar field.
void FillFeldWochenKalMenu(QMenu *Menu);

// Hands the dialog to the field dialogs; called once at start.
void RegisterFeldWochenKalDlg();

} // namespace opv
