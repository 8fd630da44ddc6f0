#pragma once
// The user's own festivals (birthdays and the like) of an appointment group: listed by name,
// edited, added, copied, pasted, deleted and imported from the older program's files; each
// with its day, an optional year and an optional picture.
#include "dialogs/data/DatenListeDlg.h"

#include <memory>

class QLineEdit;

namespace opv {

class TFesttagInfo;
class TInfoLabel;
class TIntInput;
class TMyCheckBox;
class TOrvCheckPanel;

class TDlgFesttage : public TDlgDatenListe
{
    Q_OBJECT
public:
    explicit TDlgFesttage(QWidget *Parent = nullptr);
    ~TDlgFesttage() override;

    // Runs the dialog for the group; a changed collection is written and its computed dates
    // emptied. Always true.
    static bool Execute(TTerminGruppe *Gruppe, QWidget *Parent = nullptr);

    TFesttagInfo *AktInfo() const { return static_cast<TFesttagInfo *>(Akt()); }

    TInfoLabel *TxtName = nullptr;
    QLineEdit *EdtText = nullptr;
    TImgSpeedBtn *BtnTrennstelle = nullptr;
    TImgSpeedBtn *BtnMainBreak = nullptr;
    TIntInput *IITag = nullptr;
    TIntInput *IIMonat = nullptr;
    TImgSpeedBtn *BtnDate = nullptr;
    TMyCheckBox *CBAnzeigen = nullptr;
    TMyCheckBox *CBHervorheben = nullptr;
    TMyCheckBox *CBVerwJahr = nullptr;
    TOrvPanel *PnJahr = nullptr;
    TIntInput *IIJahr = nullptr;
    TMyCheckBox *CBEinmalig = nullptr;
    TMyCheckBox *CBXMal = nullptr;
    TOrvCheckPanel *CPBild = nullptr;
    QWidget *PBBild = nullptr;
    TImgSpeedBtn *BtnBildNew = nullptr;
    TImgSpeedBtn *BtnBildEdit = nullptr;
    TImgSpeedBtn *BtnBildDel = nullptr;
    QPushButton *BtnImport = nullptr;
    TExtDialog *MsgLeseFehler = nullptr;
    TExtDialog *DlgBildDel = nullptr;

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
    void JahrFreigabe();
    void BildKnoepfe();
    void BildBearbeiten();
    void BildLoeschen();
    // A picture of a festival already in the collection changed: the file must be written.
    void BildGeaendert();
    void Importieren();

    std::unique_ptr<TFesttagInfo> FNeu;
    std::unique_ptr<TFesttagInfo> FKopie;
};

} // namespace opv
