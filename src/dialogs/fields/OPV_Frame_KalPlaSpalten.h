#pragma once
// The columns of the family planner of a grid field: per column a heading text with its font and
// fill, the appointment group it shows, the cell font, and which holiday and vacation kinds its
// cells mark where, on a unit grid of the column's own.
#include "base/Basics.h"

#include <QRect>
#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTimer;

namespace opv {

class TDataComboBox;
class TFamPlaSpalte;
class TFeldKalender;
class TIntInput;
class TPlanerFuellung;
class TPlanerSchrift;

using TOnKalPlaSpalten = std::function<void(QObject *Sender, int32_t Count)>;

// Where a unit grid sits in a paint box, and its units.
struct TPlanerGitter
{
    QRect Rahmen; // the outline of the cell's shape
    int32_t Links = 0;
    int32_t Oben = 0;
    int32_t HEinh = 1;
    int32_t VEinh = 1;
    int32_t EinhBreite = 0;
    int32_t EinhHoehe = 0;
    // The unit under a point, limited to the grid on both sides.
    QPoint Einheit(const QPoint &Punkt) const;
};

// The grid of H x V units (held to 1 to 35) for a cell of Breite x Hoehe (a size that is not
// positive and finite counts as 10 x 10) in a box of BoxBreite x BoxHoehe pixels.
TPlanerGitter PlanerGitterMass(
    int32_t BoxBreite, int32_t BoxHoehe, double Breite, double Hoehe, int32_t H, int32_t V);

class TFraKalPlaSpalten : public QWidget
{
public:
    explicit TFraKalPlaSpalten(QWidget *Parent = nullptr);
    ~TFraKalPlaSpalten() override;

    // Loads at once while the frame is shown, else when it is next shown. A heading text report
    // still pending is made first, for the field it was typed for.
    void SetInfos(TFeldKalender *Feld);
    // The highest selectable column becomes Spalten; the column at the current number held to
    // the count is shown again. Raises nothing.
    void UpdateSpalten(int32_t Spalten);
    // The current column of the field loaded, or nullptr.
    TFamPlaSpalte *AktFPSpalte() const;
    int32_t AktSpaltenNr() const { return FAktSpalte; }
    void CommitText();

    QScrollArea *SBSpalten = nullptr;
    TIntInput *IIFPSpalte = nullptr;
    QLineEdit *EdtFPUebText = nullptr;
    TPlanerSchrift *FraUebSchrift = nullptr;
    TPlanerFuellung *FraUebFuellung = nullptr;
    QCheckBox *CBFPGruppe = nullptr;
    TDataComboBox *CoBFPGruppe = nullptr;
    QGroupBox *GBFPZellen = nullptr;
    QListWidget *CLBFPInfoTypes = nullptr;
    QWidget *PnFPInfoLage = nullptr;
    TIntInput *IIFPInfoBreite = nullptr;
    TIntInput *IIFPInfoHoehe = nullptr;
    QWidget *PBFPGitter = nullptr;
    QCheckBox *CBFPGitter = nullptr;
    TPlanerSchrift *FraZellSchrift = nullptr;
    QPushButton *BtnSpalteEinfuegen = nullptr;
    QPushButton *BtnSpalteEntfernen = nullptr;
    QTimer *TimerText = nullptr;

    TNotifyEvent OnChanged;
    TOnKalPlaSpalten OnSpalten;

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void LoadFeld();
    void LoadSpalte();
    void SelectInfo(int32_t Index);
    void UpdateGruppenRegel();
    TPlanerGitter GitterMass() const;
    void PaintGitter();
    void GitterMaus(QEvent *Event);
    void EinheitenChanged();
    void SpalteEinfuegen();
    void SpalteEntfernen();
    // After a column came or went: shows the new count and reports it.
    void AnzahlGeaendert(int32_t Anzahl);
    void Changed();

    TFeldKalender *FFeld = nullptr;
    // Numbers, not pointers: columns are freed when the count is lowered or another field loads.
    int32_t FAktSpalte = -1;
    int32_t FAktInfo = 0;
    bool FUpdating = false;
    bool FMustUpdate = false;
    TFeldKalender *FTextFeld = nullptr;
    QRect FEinhSelected;
    bool FZiehen = false;
    int32_t FGezeigtH = 0;
    int32_t FGezeigtV = 0;
};

} // namespace opv
