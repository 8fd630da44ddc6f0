#pragma once
// "Verwaltung der Einzelnen Termine:": the single appointments of one group, with copy and paste,
// the deletion of expired ones, the text import and export and the import of older files.
#include "dialogs/data/DatenListeDlg.h"

#include <memory>

namespace opv {

class TETerminEingaben;
class TETerminInfo;

class TDlgTermineEinzelne : public TDlgDatenListe
{
    Q_OBJECT
public:
    explicit TDlgTermineEinzelne(QWidget *Parent = nullptr);
    ~TDlgTermineEinzelne() override;

    // Runs the form for the group; the collection's file is written when anything changed.
    static bool Execute(TTerminGruppe *AktGruppe, QWidget *Parent = nullptr);

    TETerminInfo *AktETInfo() const { return static_cast<TETerminInfo *>(Akt()); }
    bool AlteTermine() const { return FAlteTermine; }

    TETerminEingaben *Eingaben = nullptr;
    QPushButton *BtnImportV2 = nullptr;
    QPushButton *BtnAlteLoeschen = nullptr;
    QPushButton *BtnImport = nullptr;
    QPushButton *BtnExport = nullptr;
    TExtDialog *DlgTermineLoeschen = nullptr;
    TExtDialog *MsgLeseFehler = nullptr;

protected:
    void FuelleListe(TStrings &Eintraege) const override;
    void LadeEintrag(void *Eintrag) override;
    void *NeuerEintrag(bool AusKopie) override;
    void VerwirfNeu(void *Eintrag) override;
    void Kopieren(void *Eintrag) override;
    bool HatKopie() const override { return FETKopie != nullptr; }
    bool Uebernehmen(void *Eintrag, bool Neu) override;
    void Loeschen(void *Eintrag) override;
    QWidget *ErstesEingabefeld() const override;
    void Aktualisiere() override;

private:
    void ZeichneEintrag(int32_t Index, const QRect &Rect, bool Ausgewaehlt);
    void AlteLoeschen();
    void TextImport();
    void ImportV2();

    std::unique_ptr<TETerminInfo> FNeu;
    std::unique_ptr<TETerminInfo> FETKopie;
    bool FAlteTermine = false;
};

} // namespace opv
