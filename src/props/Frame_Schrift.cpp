/*
 * Edits a field's own font in place, or shows the font of the enclosing area. SetInfos binds both
 * descriptions; ShowFont copies the one in use into FAktFontInfo, which the preview paints at a
 * fixed size, and fills the controls. User edits go to FDefinedFont and, where the preview shows
 * them, to FAktFontInfo, then OnChange is raised. Whenever the frame fills its own controls,
 * FChanging must be set, because the handlers would otherwise take the new values for user input.
 */
#include "props/Frame_Schrift.h"

#include "base/SortList.h"
#include "controls/AppInterface.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/MyImageList.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/FontStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "props/FrameBilder.h"
#include "props/SchriftenDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <utility>

namespace opv {

namespace {

// Read once per frame in BuildControls, so a later change of these captions reaches only frames
// built afterwards.
QString SchriftCaptionFontParent = QStringLiteral("wie Bereich");
QString SchriftCaptionBtnBereich = QStringLiteral("Übernehme Bereichsschrift");

const QString SchriftPreviewText = QStringLiteral("AaBbCc ÄäÖöÜüß 01234");
constexpr float SchriftPreviewSize = 20.0f;
constexpr int32_t SchriftFrameWidth = 400;
constexpr int32_t SchriftFrameHeight = 236;

// The style bits (bold 1, italic 2) an entry of the style list carries.
int32_t SchriftItemBits(const TMyComboBox &Box, int32_t Index)
{
    // An empty selection has index -1 and counts as 0, neither bold nor italic.
    if (Index < 0 || Index >= Box.count())
        return 0;
    // The object pointer holds the style number itself, not an address. The mask drops everything
    // but bold and italic, so 3 means bold italic.
    return int32_t(reinterpret_cast<quintptr>(Box.Items().GetObject(Index))) & FontStyleBoldItalic;
}

// Keeps the frame silent while it shows a font from one of its own handlers.
class TSchriftChangingScope
{
public:
    // Remembers the previous state instead of assuming false: if a host has already called
    // SetChanging(true), the frame stays silent after an inner scope ends.
    explicit TSchriftChangingScope(TFraSchrift &Frame)
        : FFrame(Frame)
        , FWas(Frame.Changing())
    {
        FFrame.SetChanging(true);
    }
    ~TSchriftChangingScope() { FFrame.SetChanging(FWas); }
    // A copy would restore the flag a second time, possibly after someone else has set it.
    TSchriftChangingScope(const TSchriftChangingScope &) = delete;
    TSchriftChangingScope &operator=(const TSchriftChangingScope &) = delete;

private:
    TFraSchrift &FFrame;
    bool FWas;
};

} // namespace

bool IsLightFontColor(uint32_t Color)
{
    // Derives the answer from the background the preview picks, so both follow one rule: anything
    // but opaque white behind the text means a light colour.
    return PreviewBackgroundColor(Color) != MakeGPColor(255, 255, 255);
}

// The preview: the sample in the frame's preview font, centred, on white or, behind light
// colours, on grey.
class TFraSchrift::TPreview : public QWidget
{
public:
    TPreview(TFraSchrift &Frame, QWidget *Parent)
        : QWidget(Parent)
        , FFrame(Frame)
    {
        // Tells Qt not to clear the widget first, so paintEvent has to cover every pixel; the
        // fillRect over the whole rect does that.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const TFontInfo &font = FFrame.FAktFontInfo;
        const ARGB background = PreviewBackgroundColor(font.Color());
        painter.fillRect(rect(), QColor::fromRgba(background));
        {
            // The block ends the lifetime of the graphics object, and of the font made from it,
            // before the painter is used directly again for the border.
            TMyGraphics graphics(&painter, false, true);
            graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
            // Underline and strike-out are separate properties of the description, so they are
            // added to the style bits before the font is created.
            int32_t style = font.GPStyle();
            if (font.Underline())
                style |= FontStyleUnderline;
            if (font.StrikeOut())
                style |= FontStyleStrikeout;
            const std::unique_ptr<TGPFont> gpFont(
                graphics.CreateFont(font.Name(), font.Size(), style));
            const TGPRectF area {0, 0, float(width()), float(height())};
            graphics.DrawString(SchriftPreviewText, gpFont.get(), font.Color(), area,
                                StringAlignmentCenter, StringAlignmentCenter);
        }
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height. For the 384
        // x 64 preview the rectangle is 383 x 63, which keeps the right and bottom edges visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    TFraSchrift &FFrame;
};

TFraSchrift::TFraSchrift(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraSchrift"));
    setProperty("HelpContext", 8);
    BuildControls();
    setFixedSize(SchriftFrameWidth, SchriftFrameHeight);
}

// Qt deletes the controls through their parents and the bound fonts belong to the caller, so there
// is nothing to release by hand.
TFraSchrift::~TFraSchrift() = default;

QSize TFraSchrift::sizeHint() const
{
    return {SchriftFrameWidth, SchriftFrameHeight};
}

void TFraSchrift::BuildControls()
{
    GBSchrift = new QGroupBox(QStringLiteral(" Schrift: "), this);
    GBSchrift->setObjectName(QStringLiteral("GBSchrift"));
    GBSchrift->setGeometry(0, 0, SchriftFrameWidth, SchriftFrameHeight);

    RBFontParent = new QRadioButton(SchriftCaptionFontParent, GBSchrift);
    RBFontParent->setObjectName(QStringLiteral("RBFontParent"));
    RBFontParent->setGeometry(10, 22, 150, 22);
    RBFontParent->setChecked(true);
    RBFontDefined = new QRadioButton(QStringLiteral("wie angegeben:"), GBSchrift);
    RBFontDefined->setObjectName(QStringLiteral("RBFontDefined"));
    RBFontDefined->setGeometry(10, 46, 150, 22);
    BtnBereich = new QPushButton(SchriftCaptionBtnBereich, GBSchrift);
    BtnBereich->setObjectName(QStringLiteral("BtnBereich"));
    BtnBereich->setGeometry(196, 22, 194, 24);
    // In a dialog, Enter would otherwise be able to press this button and overwrite the field's
    // font.
    BtnBereich->setAutoDefault(false);

    PnFontInfos = new TOrvPanel(GBSchrift);
    PnFontInfos->setObjectName(QStringLiteral("PnFontInfos"));
    PnFontInfos->BevelOuter = bvNone;
    PnFontInfos->setGeometry(6, 70, SchriftFrameWidth - 12, 88);

    // Takes the finished control as buddy, which is why each label is made after the control it
    // describes.
    auto label = [this](const QString &Text, int32_t X, int32_t Y, int32_t W, QWidget *Buddy) {
        auto *l = new QLabel(Text, PnFontInfos);
        l->setGeometry(X, Y, W, 22);
        l->setBuddy(Buddy);
        return l;
    };

    CBFontName = new TDataComboBox(PnFontInfos);
    CBFontName->setObjectName(QStringLiteral("CBFontName"));
    CBFontName->SetDropDownCount(12);
    CBFontName->setGeometry(56, 2, 172, 22);
    label(QStringLiteral("Art:"), 2, 2, 52, CBFontName);
    BtnSchrift = new TImgSpeedBtn(PnFontInfos);
    BtnSchrift->setObjectName(QStringLiteral("BtnSchrift"));
    BtnSchrift->SetEnabledImages(&SchriftKnopfBilder());
    BtnSchrift->SetEnabledIndex(SchriftKnopfBild);
    BtnSchrift->setToolTip(QStringLiteral("Schrift auswählen"));
    BtnSchrift->setGeometry(230, 1, 24, 24);
    FIFontSize = new TFloatInput(PnFontInfos);
    FIFontSize->setObjectName(QStringLiteral("FIFontSize"));
    FIFontSize->SetPrecision(1);
    FIFontSize->SetMin(4.0);
    FIFontSize->SetMax(150.0);
    FIFontSize->SetIncrement(1.0);
    FIFontSize->AutoRange = true;
    // Set while no handler is attached yet, so this start value is not reported as an edit.
    FIFontSize->SetValue(10.0);
    FIFontSize->setGeometry(306, 2, 80, 22);
    label(QStringLiteral("Größe:"), 260, 2, 46, FIFontSize);

    CBFontStyle = new TDataComboBox(PnFontInfos);
    CBFontStyle->setObjectName(QStringLiteral("CBFontStyle"));
    CBFontStyle->setGeometry(56, 30, 120, 22);
    label(QStringLiteral("Schnitt:"), 2, 30, 52, CBFontStyle);
    CBFontColor = new TOrvColorBox(PnFontInfos);
    CBFontColor->setObjectName(QStringLiteral("CBFontColor"));
    CBFontColor->setGeometry(226, 26, 160, 30);
    label(QStringLiteral("Farbe:"), 184, 30, 42, CBFontColor);

    CBUnderline = new QCheckBox(QStringLiteral("Unterstrichen"), PnFontInfos);
    CBUnderline->setObjectName(QStringLiteral("CBUnderline"));
    CBUnderline->setGeometry(56, 60, 130, 22);
    CBStrikeOut = new QCheckBox(QStringLiteral("Durchgestrichen"), PnFontInfos);
    CBStrikeOut->setObjectName(QStringLiteral("CBStrikeOut"));
    CBStrikeOut->setGeometry(196, 60, 140, 22);

    PBVorschau = new TPreview(*this, GBSchrift);
    PBVorschau->setObjectName(QStringLiteral("PBVorschau"));
    PBVorschau->setGeometry(8, 164, SchriftFrameWidth - 16, SchriftFrameHeight - 172);

    // Qt emits clicked for user actions, not for setChecked, so showing a font does not run these
    // handlers.
    connect(RBFontParent, &QRadioButton::clicked, this, [this] { RBFontParentClick(); });
    connect(RBFontDefined, &QRadioButton::clicked, this, [this] { RBFontDefinedClick(); });
    connect(BtnBereich, &QPushButton::clicked, this, [this] { BtnBereichClick(); });
    connect(CBUnderline, &QCheckBox::clicked, this, [this] { CBUnderlineClick(); });
    connect(CBStrikeOut, &QCheckBox::clicked, this, [this] { CBStrikeOutClick(); });
    CBFontName->OnChange = [this](QObject *) {
        CBFontNameChange();
    };
    CBFontStyle->OnChange = [this](QObject *) {
        CBFontStyleChange();
    };
    CBFontColor->OnBtnClick = [this](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
        // The && skips the dialog while the frame is being filled; otherwise the dialog's result
        // decides whether the box takes over the colour.
        Changed = !FChanging && TDlgColors::Execute(Color, Alpha);
    };
    CBFontColor->OnChanged = [this](QObject *) {
        CBFontColorChanged();
    };
    FIFontSize->OnChangeValue = [this](QObject *) {
        FIFontSizeChangeValue();
    };
    FIFontSize->OnChangeText = [this](QObject *) {
        FIFontSizeChangeText();
    };
    BtnSchrift->OnClick = [this](QObject *) {
        BtnSchriftClick();
    };
    // There is no font to edit until SetInfos binds one.
    SetFontEnabled(false);
}

void TFraSchrift::SetFontEnabled(bool Enabled)
{
    PnFontInfos->SetEnabled(Enabled);
    BtnBereich->setEnabled(Enabled);
}

// Returns true when no entry fits and the first one was selected instead. Callers must hold a
// TSchriftChangingScope, since rebuilding the list moves the selection and CBFontStyleChange would
// write that into the font.
bool TFraSchrift::FillStyles(const QString &Name, int32_t Bits)
{
    CBFontStyle->clear();
    TStrings styles;
    FillFontStyles(Name, styles);
    // The objects carry the style bits that SchriftItemBits reads, so they must be copied along
    // with the names.
    for (int32_t i = 0; i < styles.Count(); ++i)
        CBFontStyle->Items().AddObject(styles.Strings(i), styles.Objects(i));
    auto indexOf = [this](int32_t Wanted) {
        for (int32_t i = 0; i < CBFontStyle->count(); ++i)
            if (SchriftItemBits(*CBFontStyle, i) == Wanted)
                return i;
        return -1;
    };
    // Looks up the weight alone first, as a fallback. With Bits = 3 and a family offering only
    // regular (0) and bold (1), this finds bold, the search for 3 below gives -1, and bold stays
    // selected.
    int32_t index = indexOf(Bits & FontStyleBold);
    const int32_t both = indexOf(Bits & FontStyleBoldItalic);
    if (both > 0)
        index = both;
    const bool replaced = index < 0;
    CBFontStyle->setCurrentIndex(replaced ? 0 : index);
    return replaced;
}

// Fills the controls and the preview description from Font, without writing to Font. The caller
// must hold a TSchriftChangingScope. The result is that of FillStyles: true when the first style
// had to stand in.
bool TFraSchrift::ShowFont(const TGPFontInfo &Font)
{
    // Copies the size too, so the preview size has to be set after this; the size field is filled
    // from Font and therefore shows the real size.
    FAktFontInfo.Assign(Font);
    CBFontName->setCurrentIndex(CBFontName->Items().IndexOf(Font.Name()));
    const bool replaced = FillStyles(Font.Name(), Font.GPStyle());
    FIFontSize->SetValue(Font.Size());
    CBFontColor->SetGPColor(Font.Color());
    CBUnderline->setChecked(Font.Underline());
    CBStrikeOut->setChecked(Font.StrikeOut());
    // The preview shows the design, not the size.
    FAktFontInfo.SetSize(SchriftPreviewSize);
    return replaced;
}

void TFraSchrift::SetInfos(TFontInfo *DefinedFont,
                           TFontInfo *ParentFont,
                           const QString &DlgTitle,
                           const QString &Text,
                           bool UseParentFont)
{
    // Covers the whole method, so binding a field never looks like an edit to the host.
    TSchriftChangingScope changing(*this);
    FDefinedFont = DefinedFont;
    FParentFont = ParentFont;
    FUseParentFont = UseParentFont;
    const TStrings &names = FontNameList();
    // Refilling a long font list for every field would be slow, so it happens only when the number
    // of names differs.
    if (CBFontName->count() != names.Count()) {
        CBFontName->clear();
        for (int32_t i = 0; i < names.Count(); ++i)
            CBFontName->Items().Add(names.Strings(i));
    }
    // A field without a font of its own is shown with the area's font; if that is null as well,
    // the controls keep their previous contents.
    if (FUseParentFont || !FDefinedFont) {
        RBFontParent->setChecked(true);
        if (FParentFont)
            ShowFont(*FParentFont);
    } else {
        RBFontDefined->setChecked(true);
        ShowFont(*FDefinedFont);
    }
    SetFontEnabled(!FUseParentFont);
    PBVorschau->update();
    // Text and title are used only by BtnSchriftClick, which passes them to the font picker.
    FText = Text;
    if (!DlgTitle.isEmpty())
        FDlgTitle = DlgTitle;
}

void TFraSchrift::UpdateParentFont(TFontInfo *ParentFont)
{
    // Stored even when the field uses its own font, because RBFontParentClick and BtnBereichClick
    // read it later.
    FParentFont = ParentFont;
    if (!FUseParentFont || !FParentFont)
        return;
    TSchriftChangingScope changing(*this);
    ShowFont(*FParentFont);
    PBVorschau->update();
}

void TFraSchrift::UpdateLineStyles(bool Enabled)
{
    CBUnderline->setEnabled(Enabled);
    CBStrikeOut->setEnabled(Enabled);
}

// Common end of the edits that alter the preview. It is called after any changing scope has
// closed, so the host's handler finds Changing() back at its former value.
void TFraSchrift::Changed()
{
    PBVorschau->update();
    if (OnChange)
        OnChange(this);
}

void TFraSchrift::RBFontParentClick()
{
    if (FChanging || !RBFontParent->isChecked() || !FParentFont)
        return;
    // Only the choice changes. FDefinedFont is left alone, so going back to the own font brings
    // back its former settings.
    FUseParentFont = true;
    {
        TSchriftChangingScope changing(*this);
        ShowFont(*FParentFont);
    }
    SetFontEnabled(false);
    Changed();
}

void TFraSchrift::RBFontDefinedClick()
{
    // Without an own font there is nothing to switch to, and the frame keeps using the area's
    // font.
    if (FChanging || !RBFontDefined->isChecked() || !FDefinedFont)
        return;
    FUseParentFont = false;
    {
        TSchriftChangingScope changing(*this);
        ShowFont(*FDefinedFont);
    }
    SetFontEnabled(true);
    Changed();
}

void TFraSchrift::CBFontNameChange()
{
    if (FChanging || !FDefinedFont || CBFontName->currentIndex() < 0)
        return;
    // Must be read before FillStyles clears the list, or the wish for bold or italic would be
    // lost.
    int32_t bits = SchriftItemBits(*CBFontStyle, CBFontStyle->currentIndex());
    const QString name = CBFontName->itemText(CBFontName->currentIndex());
    FDefinedFont->SetName(name);
    {
        TSchriftChangingScope changing(*this);
        // When the new family lacks the style, the font takes the style now selected. Coming from
        // bold italic (3) to a family with only a regular entry, both lookups fail, entry 0 gives
        // bits 0, and bold and italic are cleared below.
        if (FillStyles(name, bits))
            bits = SchriftItemBits(*CBFontStyle, 0);
    }
    // Underline and strike-out stay as they are.
    FDefinedFont->SetBold((bits & FontStyleBold) != 0);
    FDefinedFont->SetItalic((bits & FontStyleItalic) != 0);
    FAktFontInfo.SetName(name);
    // Name and style are copied one by one; a full Assign would also bring the real size into the
    // preview.
    FAktFontInfo.SetStyle(FDefinedFont->Style());
    Changed();
}

void TFraSchrift::CBFontStyleChange()
{
    if (FChanging || !FDefinedFont)
        return;
    const int32_t bits = SchriftItemBits(*CBFontStyle, CBFontStyle->currentIndex());
    FDefinedFont->SetBold((bits & FontStyleBold) != 0);
    FDefinedFont->SetItalic((bits & FontStyleItalic) != 0);
    // Taken from the font just changed, so the preview and the stored font cannot differ in style.
    FAktFontInfo.SetStyle(FDefinedFont->Style());
    Changed();
}

void TFraSchrift::CBUnderlineClick()
{
    if (FChanging || !FDefinedFont)
        return;
    FDefinedFont->SetUnderline(CBUnderline->isChecked());
    // Written to both descriptions, since the preview paints from FAktFontInfo and never reads
    // FDefinedFont.
    FAktFontInfo.SetUnderline(CBUnderline->isChecked());
    Changed();
}

void TFraSchrift::CBStrikeOutClick()
{
    if (FChanging || !FDefinedFont)
        return;
    FDefinedFont->SetStrikeOut(CBStrikeOut->isChecked());
    FAktFontInfo.SetStrikeOut(CBStrikeOut->isChecked());
    Changed();
}

void TFraSchrift::CBFontColorChanged()
{
    if (FChanging || !FDefinedFont)
        return;
    // Read once, so preview and font get the same value, alpha included.
    const ARGB color = CBFontColor->GPColor();
    FAktFontInfo.SetColor(color);
    FDefinedFont->SetColor(color);
    Changed();
}

void TFraSchrift::FIFontSizeChangeValue()
{
    // Leaving the field reports its value again; only a new size is a change.
    if (FChanging || !FDefinedFont || float(FIFontSize->Value()) == FDefinedFont->Size())
        return;
    // The test above casts to float as well: 10.1 as a double differs from 10.1 as a float, so
    // comparing without the cast would report an unchanged size as new.
    FDefinedFont->SetSize(float(FIFontSize->Value()));
    // Raised directly and not through Changed(), because the preview has a fixed size and needs no
    // repaint.
    if (OnChange)
        OnChange(this);
}

void TFraSchrift::FIFontSizeChangeText()
{
    // Reports typing only; the font keeps its size until FIFontSizeChangeValue runs.
    if (FChanging)
        return;
    if (OnChangeInput)
        OnChangeInput(this);
}

void TFraSchrift::BtnBereichClick()
{
    if (FChanging || !FDefinedFont || !FParentFont)
        return;
    // Copies the values and does not link the two: the field still uses its own font, and later
    // edits leave the area's font as it is.
    FDefinedFont->Assign(*FParentFont);
    {
        TSchriftChangingScope changing(*this);
        ShowFont(*FDefinedFont);
    }
    Changed();
}

void TFraSchrift::BtnSchriftClick()
{
    if (FChanging || !FDefinedFont)
        return;
    // A false result ends here, with no reload and no notification. After true, the controls are
    // reloaded from FDefinedFont, which was handed to the picker.
    if (!DlgSchriften().Execute(FDlgTitle, *FDefinedFont, FText))
        return;
    {
        TSchriftChangingScope changing(*this);
        ShowFont(*FDefinedFont);
    }
    Changed();
}

} // namespace opv
