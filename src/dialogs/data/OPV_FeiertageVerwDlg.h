#pragma once
// Which holidays the open layout shows: up to four selections of a country (the first the
// standard one), each narrowed to a regional unit if asked, with their fills; and the check
// lists of the holidays and special days the layout uses. The dialog works on copies and the
// holidays' temporary use flags; the layout changes only when the user accepts.
#include "calendar/OPV_Bundeslaender.h"

#include <QDialog>

#include <array>
#include <memory>

class QListWidget;
class QPushButton;

namespace opv {

class TDataComboBox;
class TFillInfo;
class TFraFuellung3;
class TImgButton;
class TLayoutFeiertage;
class TMultilineCheckBox;
class TMyCheckBox;
class TMyPageControl;
class TOrvGroupBox;
class TOrvPanel;

class TDlgFeiertageVerw : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgFeiertageVerw(TLayoutFeiertage &Auswahl, QWidget *Parent = nullptr);
    ~TDlgFeiertageVerw() override;

    // True when the user accepted: the selection and the holidays' use flags are then taken over.
    static bool Execute(TLayoutFeiertage &Auswahl, QWidget *Parent = nullptr);

    // The opening steps: working copies, the combos, the visibility and list steps.
    void Starte();
    // "Übernehmen": the copies and check marks go into the layout and the holidays.
    void Uebernimm();

    // The controls of one selection (1 to 4 in their object names).
    struct TAuswahl
    {
        TOrvGroupBox *GB = nullptr;
        TDataComboBox *CBAnzStaat = nullptr;
        TFraFuellung3 *FraFuelStaat = nullptr;
        TMyCheckBox *CBNatName = nullptr;
        TOrvPanel *GBOrgEinh = nullptr;
        TMyCheckBox *CBNurOrgEinh = nullptr;
        TDataComboBox *CBAnzOrgEinh = nullptr;
        TMyCheckBox *CBAndereOE = nullptr;
        TMultilineCheckBox *CBAnzAndere = nullptr;
        TFraFuellung3 *FraFuelAndere = nullptr;
        // The working copies.
        TStaat FAnzStaat = st_XY;
        bool FNurOrgEinh = false;
        TOrgEinheit FAnzOrgEinh = OE_XY;
        std::unique_ptr<TFillInfo> FFuelStaat;
        std::unique_ptr<TFillInfo> FFuelAndere;
    };
    std::array<TAuswahl, 4> Auswahl;

    TMyPageControl *PageControl = nullptr;
    TMyCheckBox *CBFeiertage = nullptr;
    QListWidget *CLBFeiertage = nullptr;
    TMyCheckBox *CBSondertage = nullptr;
    QListWidget *CLBSondertage = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    TImgButton *BtnHilfe = nullptr;

private:
    void StaatWechsel(int I);
    void OrgEinhFreigabe(int I);
    void Sichtbarkeit();
    void ListenSchritt();

    TLayoutFeiertage &FLayout;
    bool FStartet = false;
};

} // namespace opv
