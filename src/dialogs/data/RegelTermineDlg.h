#pragma once
// What the recurring and the cyclic appointments dialogs share: the list of the group's
// appointments by text, a working copy that every control writes into and that "&Übernehmen"
// takes over, text, display, colour and hatch, the rule pages, the period of validity and the
// exceptions button. Each dialog adds its own controls and checks.
#include "dialogs/data/DatenListeDlg.h"

#include <memory>

class QLineEdit;

namespace opv {

class TDateTimePicker;
class TGPHatchStyleBox;
class TImgSpeedBtn;
class TMyCheckBox;
class TOrvCheckPanel;
class TOrvColorBox;
class TTerminRegelSeiten;

template<class T> class TDlgRegelTermine : public TDlgDatenListe
{
public:
    // Kuerzel: "WT" or "ZT" in the control names; AlleTageMin: the least count of days.
    TDlgRegelTermine(QWidget *Parent,
                     const TDatenListeNamen &Namen,
                     const QString &Kuerzel,
                     int32_t AlleTageMin);
    ~TDlgRegelTermine() override;

    T *AktInfo() const { return static_cast<T *>(Akt()); }
    // The working copy, which the controls write into.
    T &Bearbeitet() const { return *FEdit; }

    TTerminRegelSeiten *Regel = nullptr;
    QLineEdit *EdtText = nullptr;
    TMyCheckBox *CBAnzeigen = nullptr;
    TMyCheckBox *CBMarkieren = nullptr;
    TOrvColorBox *CBFarbe = nullptr;
    TGPHatchStyleBox *HSBMuster = nullptr;
    TOrvCheckPanel *CPZeitraum = nullptr;
    TDateTimePicker *DTPAbDatum = nullptr;
    TImgSpeedBtn *BtnAbDatum = nullptr;
    TDateTimePicker *DTPBisDatum = nullptr;
    TImgSpeedBtn *BtnBisDatum = nullptr;
    QPushButton *BtnAusnahmen = nullptr;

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
    void EditModeGeaendert(bool An) override;

    // The dialog's own controls: loading (nullptr clears), enabling inside the panel, the checks
    // of taking over after the empty text, the exceptions dialog on the working copy.
    virtual void LadeZusatz(const T *Info) = 0;
    virtual void FreigabeZusatz(bool Aktiv) = 0;
    virtual bool PruefeZusatz() { return true; }
    virtual bool Ausnahmen(T &Info) = 0;

    // Writes into the working copy unless the controls are being loaded.
    template<class F> void Schreibe(F &&Aendern)
    {
        if (!FLaedt && FEdit)
            Aendern(*FEdit);
    }
    void Freigabe();
    // The end date follows a begin date set after it.
    static void BeginnVorEnde(TDateTimePicker *Von, TDateTimePicker *Bis);

    QVBoxLayout *ZusatzLayout = nullptr;
    bool FLaedt = false;

private:
    std::unique_ptr<T> FEdit;
    std::unique_ptr<T> FNeu;
    std::unique_ptr<T> FKopie;
};

} // namespace opv
