#pragma once
// The font picker: installed families filtered by class, the styles each family offers with a
// character sample, and a free preview text at the chosen size.
#include "base/Basics.h"
#include "graphics/FontStuff.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

class QLabel;
class QRadioButton;

namespace opv {

class TFloatInput;
class TFontClassGroup;
class TFontFamilyBox;
class TGPFontInfo;
class TImgButton;
class TOrvColorBox;
class TOrvScrollBox;
class TPromptEdit;

class TDlgSchriften : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgSchriften(QWidget *parent = nullptr);
    ~TDlgSchriften() override;

    // Shows the picker for FontInfo with Text as the preview text; on acceptance writes name,
    // style, size and colour back and returns true.
    bool Execute(const QString &DlgTitle, TGPFontInfo &FontInfo, const QString &Text);

    // Puts the dialog into the state Execute shows, without running it (the modal run is
    // Execute's last step); for callers that drive the dialog themselves.
    void Prepare(const QString &DlgTitle, const TGPFontInfo &FontInfo, const QString &Text);
    // Writes the dialog's choice into FontInfo as an accepted Execute does.
    void TakeResult(TGPFontInfo &FontInfo) const;

    const QString &FamilyName() const { return FFamilyName; }
    TFontFamilies FontFamilies() const { return FFontFamilies; }
    // The class filter the next opening starts with (empty: the shown font's class).
    void SetFontFamilies(TFontFamilies Value) { FFontFamilies = Value; }
    bool WrongStyle() const { return FWrongStyle; }
    const QString &VorschauText() const { return FVorschauText; }
    float VorschauSize() const { return FVorschauSize; }
    int32_t VorschauStyle() const { return FVorschauStyle; }

    TFontFamilyBox *CBFontname = nullptr;
    TFloatInput *FIFontSize = nullptr;
    TOrvColorBox *CBFontColor = nullptr;
    QRadioButton *RBNormal = nullptr;
    QRadioButton *RBKursiv = nullptr;
    QRadioButton *RBFett = nullptr;
    QRadioButton *RBFettKursiv = nullptr;
    TOrvScrollBox *SCNormal = nullptr;
    TOrvScrollBox *SCKursiv = nullptr;
    TOrvScrollBox *SCFett = nullptr;
    TOrvScrollBox *SCFettKursiv = nullptr;
    QWidget *PBNormal = nullptr;
    QWidget *PbKursiv = nullptr;
    QWidget *PBFett = nullptr;
    QWidget *PBFettKursiv = nullptr;
    TFontClassGroup *GBFontFamilies = nullptr;
    QLabel *LblVorschau = nullptr;
    TPromptEdit *PEVorschau = nullptr;
    TOrvScrollBox *SCVorschau = nullptr;
    QWidget *PBVorschau = nullptr;
    TImgButton *BtnOK = nullptr;
    TImgButton *BtnCancel = nullptr;
    TImgButton *ImgButton1 = nullptr;

    // The style the radio buttons choose: 0 regular, 1 bold, 2 italic, 3 bold italic.
    int32_t ChosenStyle() const;
    bool StyleOffered(int32_t Style) const;

private:
    class TSampleBox;
    class TPreviewBox;

    void BuildControls();
    void SelectFamily(const QString &Name);
    void CheckStyle();
    void SizePreview();
    void SizeSample(int32_t Style, QWidget *Box, TOrvScrollBox *Scroll);
    void FillFamilies();
    void FilterChanged();
    void StyleClicked();

    QString FFamilyName;
    TFontFamilies FFontFamilies;
    bool FStyleRegular = false;
    bool FStyleItalic = false;
    bool FStyleBold = false;
    bool FStyleBoldItalic = false;
    bool FWrongStyle = false;
    QString FVorschauText;
    float FVorschauSize = 10.0f;
    int32_t FVorschauStyle = 0;
};

// The program-wide picker, made on first use.
TDlgSchriften &DlgSchriften();

} // namespace opv
