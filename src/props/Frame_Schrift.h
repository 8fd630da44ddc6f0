#pragma once
// The font frame: family, style, size, colour, underline and strike-out of a field's own font,
// or the font of the enclosing area, written straight into the caller's font descriptions.
#include "base/Basics.h"
#include "text/FontInfo.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace opv {

class TDataComboBox;
class TFloatInput;
class TImgSpeedBtn;
class TOrvColorBox;
class TOrvPanel;

class TFraSchrift : public QWidget
{
    Q_OBJECT
public:
    explicit TFraSchrift(QWidget *parent = nullptr);
    ~TFraSchrift() override;

    // Binds the frame to the field's own font and the area's font (both owned by the caller and
    // kept until the next call) and shows the one in use. An empty DlgTitle keeps the previous
    // caption of the font picker. Raises nothing.
    void SetInfos(TFontInfo *DefinedFont,
                  TFontInfo *ParentFont,
                  const QString &DlgTitle,
                  const QString &Text,
                  bool UseParentFont);
    // The field moved to another area: shows its font when the field uses it.
    void UpdateParentFont(TFontInfo *ParentFont);
    // Fields that cannot draw underline and strike-out switch the two boxes off.
    void UpdateLineStyles(bool Enabled);

    bool AktUseParentFont() const { return FUseParentFont; }
    bool Changing() const { return FChanging; }
    void SetChanging(bool Value) { FChanging = Value; }
    // The description the preview draws (always 20 points).
    const TFontInfo &AktFontInfo() const { return FAktFontInfo; }

    QSize sizeHint() const override;

    QGroupBox *GBSchrift = nullptr;
    QRadioButton *RBFontParent = nullptr;
    QRadioButton *RBFontDefined = nullptr;
    QPushButton *BtnBereich = nullptr;
    TOrvPanel *PnFontInfos = nullptr;
    TDataComboBox *CBFontName = nullptr;
    TDataComboBox *CBFontStyle = nullptr;
    TFloatInput *FIFontSize = nullptr;
    TOrvColorBox *CBFontColor = nullptr;
    TImgSpeedBtn *BtnSchrift = nullptr;
    QCheckBox *CBUnderline = nullptr;
    QCheckBox *CBStrikeOut = nullptr;
    QWidget *PBVorschau = nullptr;

    // After every committed change.
    TNotifyEvent OnChange;
    // While the size is being typed.
    TNotifyEvent OnChangeInput;

private:
    class TPreview;

    void BuildControls();
    // Shows Font in the controls; false when its style had to be replaced by the family's first.
    bool ShowFont(const TGPFontInfo &Font);
    // Fills the style list for the family of Name; selects the style of Bits (bold 1, italic 2).
    bool FillStyles(const QString &Name, int32_t Bits);
    void SetFontEnabled(bool Enabled);
    void Changed();

    void RBFontParentClick();
    void RBFontDefinedClick();
    void CBFontNameChange();
    void CBFontStyleChange();
    void CBUnderlineClick();
    void CBStrikeOutClick();
    void CBFontColorBtnClick();
    void CBFontColorChanged();
    void FIFontSizeChangeValue();
    void FIFontSizeChangeText();
    void BtnBereichClick();
    void BtnSchriftClick();

    bool FChanging = false;
    TFontInfo *FDefinedFont = nullptr;
    TFontInfo *FParentFont = nullptr;
    bool FUseParentFont = false;
    TFontInfo FAktFontInfo;
    QString FText;
    QString FDlgTitle;
};

// The brightness rule of the preview: white behind dark text, grey behind light text
// (0.3 R + 0.6 G + 0.1 B of 192 or more).
bool IsLightFontColor(uint32_t Color);

} // namespace opv
