#pragma once
// The chooser of a symbol frame's character: a symbol font, size, colour and one of the
// characters that font itself maps, with a preview. Works on a copy made for one call.
#include "base/Basics.h"
#include "fields/FeldRahmen.h"
#include "props/FrameEingaben.h"

#include <QDialog>
#include <QFont>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QShowEvent;

namespace opv {

class TImgButton;
class TIntInput;
class TOrvColorBox;

constexpr int32_t ZeichenSpalten = 10;
constexpr int32_t ZeichenZelle = 34;
// Every character the font family maps itself (never through a fallback font), one for each
// glyph of some width, in order of their codes. A family not installed maps none.
std::vector<char16_t> FontZeichen(const QString &Family);

class TDlgRahmenZeichen : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgRahmenZeichen(const TRSFontChar &Zeichen, QWidget *Parent = nullptr);
    ~TDlgRahmenZeichen() override;

    // Edits a copy; writes name, size, colour and character back and answers true when left
    // with "Übernehmen".
    static bool Execute(TRSFontChar &Zeichen, QWidget *Parent = nullptr);
    // Called with the dialog just before it runs (tests answer it from here).
    static std::function<void(TDlgRahmenZeichen *)> OnShowHook;

    // Taking over first commits the number being typed; a value outside its range keeps the
    // dialog open.
    void done(int Result) override;

protected:
    void showEvent(QShowEvent *Event) override;

public:
    // The record as Execute writes it back.
    TRSFontChar Result() const;
    // The characters of the grid in cell order (row by row, ten to a row).
    const std::vector<char16_t> &Zeichen() const { return FZeichenListe; }
    // Takes the character of a cell, as a click does; cells beyond the list take nothing.
    void ClickCell(int32_t Row, int32_t Col);
    // The cell of the current character, -1 when the grid does not hold it.
    int32_t SelectedCell() const;

    QComboBox *CBFontName = nullptr;
    TIntInput *NIGroesse = nullptr;
    TOrvColorBox *CBFarbe = nullptr;
    QWidget *PBVorschau = nullptr;
    // The character grid: ten cells to a row, in a scroll box.
    QWidget *PBZeichen = nullptr;
    TImgButton *BtnUebernehmen = nullptr;
    TImgButton *BtnVerwerfen = nullptr;
    TImgButton *BtnHilfe = nullptr;

private:
    class TVorschau;
    class TGitter;

    void BuildControls();
    void LoadControls();
    void FontChanged();
    void BuildGrid();
    // Scrolls the grid to the cell of the current character.
    void ZeigeGewaehlte();

    QString FName;
    int32_t FGroesse = 0;
    QFont FFont;
    TColor FFarbe = 0;
    char16_t FZeichen = 0;
    std::vector<char16_t> FZeichenListe;
    QString FZeichenListeFamilie;
    TEingabeWerte FWerte;
    bool FSetting = false;
};

} // namespace opv
