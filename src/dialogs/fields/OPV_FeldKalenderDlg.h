#pragma once
// The calendar grid field's dialog: the main frame and one tab per aspect of the field, shown by
// display kind, beside the shared frames of font, outline and fill, shadow, position and snap
// point. One instance, kept between openings; the field is edited in place and restored from the
// snapshot when the dialog is not taken over.
#include "calfields/OPV_FeldKalender.h"
#include "document/OPV_KalPlanerStuff.h"
#include "props/FeldDlgBasis.h"

#include <QString>

#include <array>
#include <cstdint>

class QMenu;
class QWidget;

namespace opv {

class TFraKalBilder;
class TFraKalFeldFerien;
class TFraKalFeldInhalt;
class TFraKalGitter;
class TFraKalKalenderWochen;
class TFraKalLeereZellen;
class TFraKalLinienTag;
class TFraKalMonatsnamen;
class TFraKalPersonen;
class TFraKalPlaSpalten;
class TFraKalPlaZeile;
class TFraKalRessourcen;
class TFraKalSpaltenKoepfe;
class TFraKalTagNotizen;
class TFraKalTagesdatum;
class TFraKalWochentage;
class TFraKalZeilenKoepfe;
class TFraObjKalender;
class TKalPlaZeile;

// The tabs in page order; the index is the tab index of Execute, the remembered tab and the menus.
enum TKalDlgTab : int32_t {
    kdtKalenderInfos,
    kdtFamPlaSpalte,
    kdtKalPlaZeile,
    kdtTagesfeld,
    kdtFerien,
    kdtPersonen,
    kdtRessourcen,
    kdtNotizen,
    kdtTagBilder,
    kdtTagGitter,
    kdtMonat,
    kdtKalWoche,
    kdtWoTag,
    kdtTagDa,
    kdtLeereZellen,
    kdtGitter,
    kdtZeilenkoepfe,
    kdtSpaltenKoepfe,
    kdtSchrift,
    kdtRahmenFuellung,
    kdtSchatten,
    kdtLageGroesse,
    kdtEinrastpunkt
};
inline constexpr int32_t KalDlgTabAnzahl = kdtEinrastpunkt + 1;

// Whether tab Tab is shown for the field by its kind (tabs 0, 3 and 18 to 22 always).
bool KalDlgTabSichtbar(int32_t Tab, const TFeldKalender &Feld);

// The rows tab of the planner kinds 14 to 18: caption, content kind and help context.
struct TKalPlanerTab
{
    QString Caption;
    TKalPlanerInh Inhalt = kpiLeer;
    int32_t Help = 0;
};
// False for the kinds without planner rows.
bool KalPlanerTab(TKalenderType Typ, TKalPlanerTab &Tab);

// The row the planner content step shows: Akt when it is a row of Feld, else Feld's first row;
// a row of the field shown before may be gone already.
TKalPlaZeile *KalPlanerZeileFuer(const TFeldKalender &Feld, const TKalPlaZeile *Akt);

class TDlgFeldKalender : public TDlgFeldBasis
{
    Q_OBJECT
public:
    TDlgFeldKalender();
    ~TDlgFeldKalender() override;
    static TDlgFeldKalender &Instance();
    static TFeldDlgStand &KlassenStand();
    // True once the first opening or menu filling made the dialog.
    static bool Exists();

    // The field on tab PageIndex (negative: the tab of the last closing; hidden or out of range:
    // tab 0); true when taken over with "Übernehmen".
    bool Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex);
    // The field's "Eigenschaften" submenu: the first item stays, one item per tab of the field's
    // kind follows (tab index in its data); the rows tab takes its caption and help context.
    void FillMenu(QMenu *Menu, const TFeldKalender &Feld);

    TFeldKalender *Feld() const;
    // The frame of tab Tab that is switched with its tab; nullptr for the others.
    QWidget *AspektFrame(int32_t Tab) const;

    // The tab step: tabs shown and hidden by the field's kind, the kind rules of the frames and
    // the planner content step.
    void UpdateTabSheets();
    // Loads every frame in the order the aspects depend on each other, then the tab step.
    void UpdateFrames();
    // Only the active tab's aspect frame is shown, so hidden frames load when reached.
    void ShowActiveFrame();
    // The planner kinds' content kind and rows caption; then the rows frame with Zeile.
    void UpdateKalPlanerInh(TKalPlaZeile *Zeile);
    // The day cell's unit grid changed in Sender: the other three content frames follow.
    void EinheitenChanged(QWidget *Sender);

    TFraObjKalender *FraObjKalender = nullptr;
    TFraKalPlaSpalten *FraKalPlaSpalten = nullptr;
    TFraKalPlaZeile *FraKalPlaZeile = nullptr;
    TFraKalFeldInhalt *FraKalFeldInhalt = nullptr;
    TFraKalFeldFerien *FraKalFeldFerien = nullptr;
    TFraKalPersonen *FraKalPersonen = nullptr;
    TFraKalRessourcen *FraKalRessourcen = nullptr;
    TFraKalTagNotizen *FraKalTagNotizen = nullptr;
    TFraKalBilder *FraKalBilder = nullptr;
    TFraKalLinienTag *FraKalLinienTag = nullptr;
    TFraKalMonatsnamen *FraKalMonatsnamen = nullptr;
    TFraKalKalenderWochen *FraKalKalenderWochen = nullptr;
    TFraKalWochentage *FraKalWochentage = nullptr;
    TFraKalTagesdatum *FraKalTagesdatum = nullptr;
    TFraKalLeereZellen *FraKalLeereZellen = nullptr;
    TFraKalGitter *FraKalGitter = nullptr;
    TFraKalZeilenKoepfe *FraKalZeilenKoepfe = nullptr;
    TFraKalSpaltenKoepfe *FraKalSpaltenKoepfe = nullptr;
    TFraSchrift *FraSchrift = nullptr;

protected:
    void PrepareTabs() override;
    void LoadFrames() override;
    void CommitFrames() override;
    void BeforeShow() override;
    void AfterShow() override;
    void UnbindFrames() override;
    int32_t AktHelpContext() const override;

private:
    void MakeFrames();
    void MakeTabs();
    void BindFrames();
    void SetFrames(TFeldKalender *Feld);
    // The change step: repaint while automatic update is on, the button bar comes on.
    void FeldChanged();

    std::array<QWidget *, KalDlgTabAnzahl> FAspekte {};
};

// The menu filler of the main window's field popup for a calendar grid field.
void FillFeldKalenderMenu(QMenu *Menu, const TFeldKalender &Feld);

// Hands the dialog to the field dialogs; called once at start.
void RegisterFeldKalenderDlg();

} // namespace opv
