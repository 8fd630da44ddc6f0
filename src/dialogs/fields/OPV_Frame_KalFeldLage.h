#pragma once
// The placement of one piece of day-cell content on the cell's grid of units: the column and row
// counts of the grid and a rectangle of whole units chosen with the mouse. The frames of the day
// cell contents, the holidays, the persons and the resources embed it; they answer its events and
// write into the field themselves.
#include "base/Basics.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QPainter;

namespace opv {

class TIntInput;
class TExtDialog;

// The content unit whose placement a frame edits.
enum TKalFeldTabType : int32_t {
    kfttTagesfeld,
    kfttFerien,
    kfttPersonen,
    kfttRessourcen,
    kfttDatumOben,
    kfttDatumUnten,
    kfttFerienOben,
    kfttFerienUnten
};

// The counts the user chose.
using TKalFeldChanged = std::function<void(QObject *Sender, int32_t Spalten, int32_t Zeilen)>;
// The ordered rectangle the user dragged, in units.
using TKalFeldLageChanged = std::function<void(QObject *Sender, const TRect &Lage)>;
// The size of the cell, which gives the grid its aspect; both come preset to 10.
using TKalFeldGroesse = std::function<void(QObject *Sender, float &Breite, float &Hoehe)>;
// The placement of the content that covers the complete cell; preset to an empty rectangle.
using TKalFeldKomplett = std::function<void(QObject *Sender, TRect &Komplett)>;

inline constexpr int32_t KalEinheitenMin = 1;
inline constexpr int32_t KalEinheitenMax = 35;

// What one painting of the grid laid out, for the mouse and for tests.
struct TKalGitterLage
{
    bool Gueltig = false; // a grid was laid out (the box enabled and large enough)
    int32_t Links = 0;
    int32_t Oben = 0;
    int32_t HEinh = 1;
    int32_t VEinh = 1;
    int32_t EinhBreite = 5;
    int32_t EinhHoehe = 5;
};

// The picture of the grid in Box: the cell's shape, the units, the selection. Counts outside
// 1 to 35 are held to that range and a cell size that is not positive and finite draws a 10 x 10
// cell, so a field read from a damaged file or not painted yet cannot divide by zero.
TKalGitterLage PaintKalGitter(QPainter &Painter,
                              const QRect &Box,
                              float ZellBreite,
                              float ZellHoehe,
                              int32_t Spalten,
                              int32_t Zeilen,
                              const TRect &Auswahl,
                              bool MitAuswahl,
                              bool GitterZeigen,
                              bool Enabled);

class TFraKalFeldLage : public QWidget
{
    Q_OBJECT
public:
    explicit TFraKalFeldLage(QWidget *parent = nullptr);

    // Feldname is "Tagesfeld" or "Datumsfeld".
    void InitFrame(TKalFeldTabType ParentTabType, const QString &Feldname);
    // Loads the counts without raising OnChanged, sets complete-field mode and repaints.
    void UpdateInfos(int32_t Spalten, int32_t Zeilen, bool Komplett);

    TRect EinhSelected() const { return FEinhSelected; }
    void SetEinhSelected(const TRect &Value);
    bool Komplett() const { return FKomplett; }
    void SetKomplett(bool Value);
    // Enables or disables the whole panel.
    void SetLageEnabled(bool Value);
    bool LageEnabled() const;
    TKalFeldTabType ParentTabType() const { return FParentTabType; }
    // The layout of the last painting.
    const TKalGitterLage &GitterLage() const { return FLage; }
    // The counts held to 1 to 35.
    int32_t Spalten() const;
    int32_t Zeilen() const;
    // Paints the grid box as the screen shows it.
    void PaintGitter(QPainter &Painter, const QRect &Box);

    QSize sizeHint() const override;

    QWidget *PnLage = nullptr;
    QLabel *LbFormat = nullptr;
    TIntInput *IISpalten = nullptr;
    TIntInput *IIZeilen = nullptr;
    QWidget *PBGitter = nullptr;
    QCheckBox *CBGitter = nullptr;

    TKalFeldChanged OnChanged;
    TKalFeldLageChanged OnLageChanged;
    TKalFeldGroesse OnGetGroesse;
    TKalFeldKomplett OnGetKomplett;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void EinheitenChanged();
    bool MausErlaubt() const;
    // The unit under a point of the paint box, held to the grid.
    TPoint PunktZuEinheit(const QPoint &P) const;

    TKalFeldTabType FParentTabType = kfttTagesfeld;
    bool FKomplett = false;
    bool FUpdating = false;
    bool FZiehen = false;
    // The counts loaded or reported last: typing and the spin buttons report each change once.
    int32_t FGemeldetSpalten = 1;
    int32_t FGemeldetZeilen = 1;
    TRect FEinhSelected;
    TKalGitterLage FLage;
    TExtDialog *FRangeError = nullptr;
};

} // namespace opv
