#pragma once
// The frame every list-and-edit data dialog shares: the group choice with its management, the
// list of the group's entries, "&Neu", "&Ändern", "&Löschen", copy and paste, the edit panel
// left with "&Übernehmen" or "&Verwerfen", and closing, which is refused while an entry is
// edited. The dialogs add their entries, edit controls and extra buttons.
#include <QDialog>
#include <QString>

#include <cstdint>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace opv {

class TDataComboBox;
class TExtDialog;
class TImgButton;
class TImgSpeedBtn;
class TMyListBox;
class TOrvPanel;
class TStrings;
class TTerminGruppe;

// The object names of a dialog's form, its edit panel and the panel's two buttons.
struct TDatenListeNamen
{
    const char *Form;
    const char *Titel;
    int32_t HelpContext;
    const char *Panel;
    const char *OK;
    const char *Cancel;
    // The copy button's hint.
    const char *KopieHinweis;
};

class TDlgDatenListe : public QDialog
{
    Q_OBJECT
public:
    TDlgDatenListe(QWidget *Parent, const TDatenListeNamen &Namen);
    ~TDlgDatenListe() override;

    TTerminGruppe *AktGruppe() const { return FAktGruppe; }
    bool EditMode() const { return FEditMode; }
    bool Geaendert() const { return FChanged; }

    TOrvPanel *PnGruppe = nullptr;
    TDataComboBox *CBGruppen = nullptr;
    QPushButton *BtnGruppenVerw = nullptr;
    TMyListBox *LBListe = nullptr;
    QPushButton *BtnNeu = nullptr;
    QPushButton *BtnAendern = nullptr;
    QPushButton *BtnLoeschen = nullptr;
    TImgSpeedBtn *BtnCopy = nullptr;
    TImgSpeedBtn *BtnPaste = nullptr;
    TOrvPanel *PnEdit = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    TImgButton *BtnHilfe = nullptr;
    TImgButton *BtnSchliessen = nullptr;
    TExtDialog *MsgNameLeer = nullptr;
    TExtDialog *DlgLoeschen = nullptr;

    // Fills the group list, selects the group, shows its entries, clears the edit panel and
    // switches edit mode off; Execute calls it before showing the form.
    void Starte(TTerminGruppe *Gruppe);
    void *Akt() const { return FAkt; }

protected:
    // The group's entries, each with its list text.
    virtual void FuelleListe(TStrings &Eintraege) const = 0;
    // Loads an entry into the edit controls; nullptr clears them.
    virtual void LadeEintrag(void *Eintrag) = 0;
    // A new entry of the group (with a copy, one made from it); the dialog keeps it until it is
    // taken over or discarded.
    virtual void *NeuerEintrag(bool AusKopie) = 0;
    virtual void VerwirfNeu(void *Eintrag) = 0;
    virtual void Kopieren(void *Eintrag) = 0;
    virtual bool HatKopie() const = 0;
    // Checks the controls and stores them into the entry (a new one joins the collection); false
    // when a check refused them.
    virtual bool Uebernehmen(void *Eintrag, bool Neu) = 0;
    // Asks and deletes; calls OhneEintragNeu when it did.
    virtual void Loeschen(void *Eintrag) = 0;
    virtual QWidget *ErstesEingabefeld() const = 0;
    // After every filling of the list and every switch of edit mode.
    virtual void Aktualisiere() { }
    // Before the controls follow a switch of edit mode.
    virtual void EditModeGeaendert(bool) { }

    void ListeFuellen();
    void Zeige(void *Eintrag);
    void SetEditMode(bool An);
    // The collection changed (a deletion, an import): nothing shown, the list anew.
    void OhneEintragNeu();
    void SetChanged() { FChanged = true; }
    bool NeuInfo() const { return FNeuInfo; }

    QVBoxLayout *EditLayout = nullptr;
    QVBoxLayout *ListenKnoepfe = nullptr;
    QHBoxLayout *UntenKnoepfe = nullptr;

    void closeEvent(QCloseEvent *Event) override;
    void reject() override;

private:
    void NeuKlick(bool AusKopie);
    void OKKlick();
    void CancelKlick();
    void GruppenVerwaltung();
    void GruppeGewaehlt();

    TTerminGruppe *FAktGruppe = nullptr;
    void *FAkt = nullptr;
    bool FNeuInfo = false;
    bool FEditMode = false;
    bool FChanged = false;
};

} // namespace opv
