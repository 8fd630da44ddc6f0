#pragma once
// The editor of one wave line of a pattern frame: pattern type, length, the two heights and the
// lengths and slope kinds of the nine sections, with a preview of the line and a diagram of its
// sections. Works on a copy made for one call.
#include "base/Basics.h"
#include "fields/FeldRahmen.h"

#include <QDialog>
#include <QPainterPath>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QPainter;

namespace opv {

class TFloatInput;
class TImgButton;
class TIntInput;
class TMyComboBox;

// Lowest and highest sum of the eight editable sections: a sum must lie above the first and at
// most at the second.
constexpr int32_t MusterSummeMin = 5;
constexpr int32_t MusterSummeMax = 100;

// The sections A to H of a record in order.
std::array<int32_t, 8> MusterAbschnitte(const TRMusterInfo &Muster);
// Whether section Index (0 = A ... 7 = H) may take Wert: the sum of all eight with it lies in
// (MusterSummeMin, MusterSummeMax].
bool MusterAbschnittErlaubt(const TRMusterInfo &Muster, int32_t Index, int32_t Wert);
// Section I: what A to H leave of the pattern.
int32_t MusterAbschnittI(const TRMusterInfo &Muster);

// Which way the slope of a section runs: away from the middle line up or down, or back to it
// from above or from below.
enum TSteigRichtung { srAufwaerts, srAbwaerts, srZurueckVonOben, srZurueckVonUnten };
// The direction the pattern type gives the slope section B, D, F or H (0 to 3).
TSteigRichtung SteigRichtung(int32_t MusterType, int32_t Steigung);
// The curve of a slope kind from Start to End (the corners of its box) in the given direction;
// the path starts at Start. Unknown kinds are straight lines.
void AddSteigung(QPainterPath &Path, int32_t Kind, const QPointF &Start, const QPointF &End);
// The section diagram (pixels): guide lines, section marks and the pattern's line.
void PaintMusterAbschnitte(QPainter &Painter, const QRect &Rect, const TRMusterInfo &Muster);
// The icon of a pattern type inside Rect in Color (the type list's entries).
void PaintMusterTypIcon(QPainter &Painter, const QRect &Rect, int32_t MusterType, const QColor &Color);
// The icon of a slope kind inside the square Rect in the direction Richtung.
void PaintSteigungIcon(
    QPainter &Painter, const QRect &Rect, int32_t Kind, TSteigRichtung Richtung, const QColor &Color);

class TDlgRahmenMuster : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgRahmenMuster(const TRMusterInfo &Muster, QWidget *Parent = nullptr);
    ~TDlgRahmenMuster() override;

    // Edits a copy of Muster; writes it back and answers true when left with "Übernehmen".
    static bool Execute(TRMusterInfo &Muster, QWidget *Parent = nullptr);
    // Called with the dialog just before it runs (tests answer it from here).
    static std::function<void(TDlgRahmenMuster *)> OnShowHook;

    const TRMusterInfo &Muster() const { return FMuster; }

    TMyComboBox *CBMusterTyp = nullptr;
    TFloatInput *FIMusterLaenge = nullptr;
    QCheckBox *CBDynamisch = nullptr;
    // Sections A to H in order.
    std::array<TIntInput *, 8> NIAbschnitt {};
    QLabel *LblAbschnittI = nullptr;
    // The slope lists under B, D, F and H.
    std::array<TMyComboBox *, 4> CBSteigung {};
    TFloatInput *FIHoeheO = nullptr;
    TFloatInput *FIHoeheU = nullptr;
    QWidget *PBVorschau = nullptr;
    QWidget *PBAbschnitte = nullptr;
    TImgButton *BtnUebernehmen = nullptr;
    TImgButton *BtnVerwerfen = nullptr;
    TImgButton *BtnHilfe = nullptr;

private:
    class TVorschau;
    class TAbschnitte;

    void BuildControls();
    void LoadControls();
    void AbschnittChanged(int32_t Index);
    void UpdateAbschnittI();
    void Repaint(bool Abschnitte);

    TRMusterInfo FMuster;
    bool FSetting = false;
};

} // namespace opv
