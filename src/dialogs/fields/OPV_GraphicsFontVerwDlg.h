#pragma once
// The manager of the graphic fonts: the pool's fonts in a list drawn by the fonts themselves, the
// characters of the selected one, and the font editor for a new or the selected font. It reads,
// writes and deletes no file itself.
#include <QDialog>
#include <QWidget>

#include <functional>

class QListWidget;

namespace opv {

class TGraphicFont;
class TImgButton;

// The selected font's characters, or a plain silver area without one.
class TGraphicFontChars : public QWidget
{
public:
    using QWidget::QWidget;
    TGraphicFont *Font = nullptr;

protected:
    void paintEvent(QPaintEvent *Event) override;
};

class TDlgGraphicsFontVerw : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgGraphicsFontVerw(QWidget *Parent = nullptr);
    static TDlgGraphicsFontVerw &Instance();

    // Shows the manager modally over the main window; the font argument is not used. True only
    // for the modal result "Ja", which none of its buttons gives.
    bool Execute(TGraphicFont *Unused = nullptr);

    // Fills the list from the pool; "Bearbeiten" waits for a selection.
    void FillList();
    TGraphicFont *GraphicFont() const { return FGraphicFont; }

    // The font editor; tests answer in its place.
    static std::function<bool(TGraphicFont &Font, QWidget *Parent)> EditFont;

    QListWidget *LBSchriften = nullptr;
    TGraphicFontChars *PBSchrift = nullptr;
    TImgButton *BtnNeu = nullptr;
    TImgButton *BtnAendern = nullptr;
    TImgButton *BtnLoeschen = nullptr;
    TImgButton *BtnSchliessen = nullptr;
    TImgButton *BtnHilfe = nullptr;

private:
    void SelectionChanged();
    void BtnNeuClick();
    void BtnAendernClick();

    TGraphicFont *FGraphicFont = nullptr;
};

} // namespace opv
