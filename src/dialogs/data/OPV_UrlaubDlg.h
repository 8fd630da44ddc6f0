#pragma once
// The vacations and other periods of an appointment group, by category: listed, edited, added,
// copied, pasted and deleted; past periods deleted.
#include "calendar/OPV_FerienUrlaub.h"
#include "dialogs/data/DatenListeDlg.h"

#include <memory>

class QGroupBox;

namespace opv {

class TMyCheckBox;
class TMyComboBox;
class TUrlaubInfo;
class TZeitraumEingaben;

class TDlgUrlaub : public TDlgDatenListe
{
    Q_OBJECT
public:
    // New periods start on 1 January of StartJahr (0: the year of today).
    explicit TDlgUrlaub(QWidget *Parent = nullptr, int32_t StartJahr = 0);
    ~TDlgUrlaub() override;

    // Runs the dialog for the group and writes the collection when it changed; always true.
    static bool Execute(TTerminGruppe *Gruppe, QWidget *Parent = nullptr, int32_t StartJahr = 0);

    TUrlaubInfo *AktInfo() const { return static_cast<TUrlaubInfo *>(Akt()); }
    TUKategorie Kategorie() const { return FKategorie; }
    // The two lines the list draws for the period at Index, and whether it is drawn grey.
    QString ZeilenName(int32_t Index) const;
    QString ZeilenZeit(int32_t Index) const;
    bool IstAlt(int32_t Index) const;

    TOrvPanel *PnKategorie = nullptr;
    TMyComboBox *CBKategorie = nullptr;
    TZeitraumEingaben *Eingaben = nullptr;
    QGroupBox *GBName = nullptr;
    TMyCheckBox *CBNameStart = nullptr;
    TMyCheckBox *CBNameMonat = nullptr;
    TMyCheckBox *CBNameEnde = nullptr;
    QPushButton *BtnDelOld = nullptr;
    TExtDialog *DlgDeleteOld = nullptr;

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

private:
    void AlteLoeschen();
    void ZeichneEintrag(int32_t Index, const QRect &Rect, bool Ausgewaehlt);

    TUKategorie FKategorie = ukUrlaub1;
    int32_t FStartJahr = 0;
    std::unique_ptr<TUrlaubInfo> FNeu;
    std::unique_ptr<TUrlaubInfo> FKopie;
};

} // namespace opv
