#pragma once
// The twin dialogs of dated entries a planner shows as bars: resource bookings and person
// schedules. Each entry of the group has a text, an item of the first chooser (a resource or an
// appointment kind), a person, a begin and an end, and its own colour and hatch when asked.
#include "dialogs/data/DatenListeDlg.h"

#include <memory>

class QPushButton;

namespace opv {

class TDataComboBox;
class TETerminEingaben;
class TGPHatchStyleBox;
class TImgSpeedBtn;
class TMyCheckBox;
class TOrvColorBox;

template<class T> struct TZeitEintragArt;

template<class T> class TDlgZeitEintraege : public TDlgDatenListe
{
public:
    explicit TDlgZeitEintraege(QWidget *Parent);
    ~TDlgZeitEintraege() override;

    T *AktInfo() const { return static_cast<T *>(Akt()); }
    // "&Übernehmen" is enabled.
    bool KannUebernehmen() const;

    TETerminEingaben *Eingaben = nullptr;
    TDataComboBox *CBErste = nullptr;
    TImgSpeedBtn *BtnVerwErste = nullptr;
    TDataComboBox *CBPerson = nullptr;
    TImgSpeedBtn *BtnVerwPersonen = nullptr;
    TMyCheckBox *CBVerwFarbe = nullptr;
    TOrvColorBox *CBFarbe = nullptr;
    TMyCheckBox *CBVerwMuster = nullptr;
    TGPHatchStyleBox *HSBMuster = nullptr;
    QPushButton *BtnAlteLoeschen = nullptr;
    TExtDialog *DlgTermineLoeschen = nullptr;

    // Runs the form for the group; writes the collection when something changed.
    static bool Execute(TTerminGruppe *Gruppe, QWidget *Parent = nullptr);

protected:
    void FuelleListe(TStrings &Eintraege) const override;
    void LadeEintrag(void *Eintrag) override;
    void *NeuerEintrag(bool AusKopie) override;
    void VerwirfNeu(void *Eintrag) override;
    void Kopieren(void *Eintrag) override;
    bool HatKopie() const override { return FKopie != nullptr; }
    bool Uebernehmen(void *Eintrag, bool Neu) override;
    void Loeschen(void *Eintrag) override;
    QWidget *ErstesEingabefeld() const override;
    void Aktualisiere() override;
    void EditModeGeaendert(bool An) override;

private:
    void FuelleAuswahl();
    void Freigabe();
    void SetzeOK();
    void Verwaltung(bool Erste);

    std::unique_ptr<T> FNeu;
    std::unique_ptr<T> FKopie;
    bool FAlteTermine = false;
};

} // namespace opv
