#pragma once
// The editor of the colour run of a pattern frame's wave line: 2 to 8 colours, the length of
// each colour and whether the run swings back. Works on a copy made for one call.
#include "base/Basics.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QCheckBox;

namespace opv {

class TDrawGrid;
class TFloatInput;
class TImgButton;
class TOrvColorBox;

constexpr int32_t FarbenMusterMin = 2;
constexpr int32_t FarbenMusterMax = 8;

// The colours the run shows in order: the list, or when oscillating with more than two colours
// the list followed by its inner colours backwards.
TColors FarbenLauf(const TColors &Colors, bool Oszilated);
// The width of one cell of a run of Anzahl colours drawn as 2 x Anzahl cells into Breite pixels:
// 40 at most, at least 1.
int32_t FarbenZellBreite(int32_t Anzahl, int32_t Breite);

class TDlgFarbenMuster : public QDialog
{
    Q_OBJECT
public:
    TDlgFarbenMuster(const TColors &Colors, int32_t ColorWidth, bool Oszilated, QWidget *Parent = nullptr);
    ~TDlgFarbenMuster() override;

    // Edits copies; writes colours, colour length (tenths of a millimetre) and oscillation back
    // and answers true when left with "Übernehmen".
    static bool Execute(TColors &Colors, int32_t &ColorWidth, bool &Oszilated, QWidget *Parent = nullptr);
    // Called with the dialog just before it runs (tests answer it from here).
    static std::function<void(TDlgFarbenMuster *)> OnShowHook;

    const TColors &Colors() const { return FColors; }
    // The column selected, -1 while the run holds no colour.
    int32_t Selected() const { return FSelected; }
    void SelectColumn(int32_t Column);
    // Moves the colour of column From to column To, as dragging a column does.
    void MoveColumn(int32_t From, int32_t To);
    // The result as Execute writes it back.
    int32_t ColorWidth() const;
    bool Oszilated() const;

    TDrawGrid *DGFarben = nullptr;
    TOrvColorBox *CBFarbe = nullptr;
    TImgButton *BtnHinzufuegen = nullptr;
    TImgButton *BtnEinfuegen = nullptr;
    TImgButton *BtnEntfernen = nullptr;
    TFloatInput *FIAbstand = nullptr;
    QCheckBox *CBOszillierend = nullptr;
    QWidget *PBVorschau = nullptr;
    TImgButton *BtnUebernehmen = nullptr;
    TImgButton *BtnVerwerfen = nullptr;
    TImgButton *BtnHilfe = nullptr;

private:
    class TVorschau;

    void BuildControls();
    void LoadControls();
    void UpdateGrid();
    void UpdateButtons();
    void BtnHinzufuegenClick();
    void BtnEinfuegenClick();
    void BtnEntfernenClick();
    void FarbeChanged();

    TColors FColors;
    int32_t FSelected = -1;
    bool FSetting = false;
};

} // namespace opv
