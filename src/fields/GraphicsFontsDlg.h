#pragma once
// The dialog that edits one graphic font: the picture of each of its 90 characters with baseline
// and bearings, the width of the space and the gap between characters; it saves the font into
// the graphic-fonts folder.
#include "fields/GraphicFonts.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QScrollArea;

namespace opv {

class TExtDialog;
class TFloatInput;
class TFraGraphicsFonts;
class TGraphicFont;
class TImgButton;

class TDlgGraphicFonts : public QDialog
{
    Q_OBJECT
public:
    TDlgGraphicFonts(TGraphicFont &GraphicFont, QWidget *Parent = nullptr);
    ~TDlgGraphicFonts() override;

    // Edits the font; true when it was saved and the dialog closed with "Übernehmen". A new font
    // saved so is not in the font pool yet: the caller adds it.
    static bool Execute(TGraphicFont &GraphicFont, QWidget *Parent = nullptr);

    // Loads files into consecutive frames from StartIdx, sorted by name; those beyond the last
    // slot are left out.
    void SetMultiChars(QStringList Files, int32_t StartIdx);
    TFraGraphicsFonts *Frame(int32_t Index) const { return FFrames.at(size_t(Index)); }
    // Whether closing without saving would lose anything.
    bool AnyChanged() const;
    bool Saved() const { return FSaved; }

    void done(int Result) override;

    // The save dialog: starts in the folder and answers the chosen file, empty when cancelled.
    // Tests put their own answer in.
    static std::function<QString(QWidget *Parent, const QString &Folder)> ChooseFontFile;
    static QString ShowSaveDialog(QWidget *Parent, const QString &Folder);

    TFloatInput *FISpaceSize = nullptr;
    TFloatInput *FICharSpace = nullptr;
    QScrollArea *SCZeichen = nullptr;
    TImgButton *BtnUebernehmen = nullptr;
    TImgButton *BtnVerwerfen = nullptr;
    TImgButton *BtnZuordnen = nullptr;
    TImgButton *BtnHelp = nullptr;

private:
    void LoadFont();
    // Asks for the font's name in the graphic-fonts folder; false when the user gave none.
    bool PickName();
    void BtnUebernehmenClick();
    void BtnZuordnenClick();

    std::array<TFraGraphicsFonts *, GraphicFontSlots> FFrames {};
    bool FChanged = false;
    bool FSaved = false;
    TGraphicFont &FGraphicFont;
};

// Opens the dialog on a new font; a saved one joins the font pool. True when saved.
bool ExecuteNewGraphicFont(QWidget *Parent = nullptr);

// "Falscher Ordner!", with the graphic-fonts folder as its argument.
TExtDialog &MsgWrongPath();
// "Verwerfen?" of the font dialog.
TExtDialog &DlgVerwerfenGraphicFont();

} // namespace opv
