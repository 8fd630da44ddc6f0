#pragma once
#include "gdiplus/MyGDIPAPI.h"

#include <QDialog>
#include <QImage>
#include <QList>

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace opv {

class TReader;
class TWriter;
class TColorCircle;
class TColorSlider;
class TIntInput;
class TZoomTrackBar;
class TDlgColorsBox;

// The palette of the colour dialog: 11 rows ("0" to "9", "-") of 13 columns ("A" to "M"), as
// red-green-blue values (hexadecimal RRGGBB).
inline constexpr int32_t DlgColorsRows = 11;
inline constexpr int32_t DlgColorsColumns = 13;
extern const std::array<std::array<uint32_t, DlgColorsColumns>, DlgColorsRows> DlgColorsPalette;

// The list of the colours chosen last, newest first: at most this many, no two equal.
inline constexpr qsizetype MaxUsedColors = 60;
QList<ARGB> &UsedColors();
// Black, the twelve hues from red in steps of 30 degrees, and white.
QList<ARGB> DefaultUsedColors();
// Moves the colour to the front, or puts it there and drops the oldest beyond the limit.
void AddUsedColor(ARGB color);
// Replaces the list by the record; a damaged record raises EReadError and leaves it as it was.
void ReadUsedColors(TReader &reader);
// The same list read without taking it over.
QList<ARGB> ReadUsedColorList(TReader &reader);
void WriteUsedColors(TWriter &writer);
// LocalAppDataFolder + ProgName + ".clrs".
QString UsedColorsFileName();
// The list from the file, or the defaults when there is none or it cannot be read.
void LoadUsedColors(const QString &fileName = UsedColorsFileName());
// Writes the list in place of the file; the old file stays when the writing fails.
bool SaveUsedColors(const QString &fileName = UsedColorsFileName());

// Help contexts of the pages "Erweitert", "Farbkreis" and "Standard"; any of them 0 hides "Hilfe".
extern std::array<int32_t, 3> DlgColorsHelpContexts;

// The colour-space picture: hue across, saturation then value down (256 by 256).
const QImage &DlgColorsSpace();

// Reads the screen's colour under a point; clNone where it cannot be read.
using TScreenPixelReader = std::function<TColor(const QPoint &globalPos)>;
void SetScreenPixelReader(TScreenPixelReader reader);

// The program's colour dialog "Farben": palette, used colours, colour space with pipette,
// colour wheel with component sliders, and transparency or opacity depending on the caller.
class TDlgColors : public QDialog
{
    Q_OBJECT
public:
    // The modal result of "Keine Farbe".
    static constexpr int ResultNoColor = 7;

    explicit TDlgColors(QWidget *parent = nullptr);
    ~TDlgColors() override;

    static bool Execute(TColor &color, bool transparent);
    static bool Execute(TColor &color, uint8_t &deckung);
    static bool Execute(ARGB &color);
    // Called with each fresh dialog before it is shown (tests drive it from here).
    static std::function<void(TDlgColors *)> OnShowHook;

    ARGB AktColor() const { return FAktColor; }
    uint8_t ColorA() const { return FColorA; }
    int32_t IdxX() const { return FIdxX; }
    int32_t IdxY() const { return FIdxY; }
    bool PipetteActive() const { return FPipetteActive; }

    // Opening: the colour with its alpha, the extra page (0 none, 1 transparency, 2 opacity).
    void Open(ARGB color, int32_t extraPage);
    void SelectColor(ARGB color);
    // The grid cell of palette column and row (for tests and pictures).
    QRect CellRect(int32_t column, int32_t row) const;
    // The colour-space point where a colour's crosshair stands, at 96 pixels per inch.
    QPoint SpacePoint(int32_t hue, int32_t saturation, int32_t value) const;
    void PickSpace(const QPoint &point);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildControls();
    void BuildUsedColors();
    void ArrangeShared();
    void LookUpPalette();
    void UpdateControls();
    void UpdateViews();
    void SelectCell(int32_t column, int32_t row);
    bool StandardKey(QKeyEvent *event);
    void FromHSV();
    void FromRGB();
    void ComponentsChanged();
    void TransparentClicked();
    void Accept();
    void NoColor();
    void StartPipette();
    void EndPipette(bool take);
    void PaintGrid(QPainter &painter);
    void PaintSpace(QPainter &painter);
    void PaintSlider(QPainter &painter);
    void PaintOpacity(QPainter &painter, QWidget *box, ARGB color);
    void BuildSlider();
    void GridPress(const QPoint &point, bool doubleClick);
    void SliderPick(int32_t y);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TSStandard = nullptr;
    QWidget *TSErweitert = nullptr;
    QWidget *TSFarbkreis = nullptr;
    TDlgColorsBox *DGColors = nullptr;
    QLabel *PnFarbe = nullptr;
    QStackedWidget *NBZusatz = nullptr;
    QCheckBox *CBTransparent = nullptr;
    TZoomTrackBar *TBDeckung = nullptr;
    QWidget *FPUsedColors = nullptr;
    TDlgColorsBox *PBFarbraum = nullptr;
    TDlgColorsBox *PBSlider = nullptr;
    QPushButton *BtnPipette = nullptr;
    TDlgColorsBox *PBPipette = nullptr;
    TColorCircle *ColorCircle1 = nullptr;
    QWidget *PnFarbwerte = nullptr;
    std::array<TColorSlider *, 6> FSliders {};
    std::array<TIntInput *, 6> FInputs {};
    QWidget *PnVorschau = nullptr;
    TDlgColorsBox *PBAktuell = nullptr;
    TDlgColorsBox *PBAktTrans = nullptr;
    TDlgColorsBox *PBVorher = nullptr;
    TDlgColorsBox *PBVorTrans = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnKeine = nullptr;
    QPushButton *BtnAbbrechen = nullptr;
    QPushButton *BtnHilfe = nullptr;

    int32_t FColClicked = -1;
    int32_t FRowClicked = -1;
    int32_t FIdxX = -1;
    int32_t FIdxY = -1;
    QImage FBmpSlider;
    QImage FBmpTransBG;
    uint8_t FColorA = 255;
    uint8_t FColorR = 255;
    uint8_t FColorG = 255;
    uint8_t FColorB = 255;
    int32_t FColorH = 0;
    uint8_t FColorS = 0;
    uint8_t FColorV = 100;
    bool FMouseDown = false;
    TColor FPipetteClr = clNone;
    bool FPipetteActive = false;
    ARGB FAktColor = 0xFFFFFFFFu;
    ARGB FOldColor = 0xFFFFFFFFu;
    bool FUpdating = false;
};

} // namespace opv
