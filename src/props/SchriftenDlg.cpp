#include "props/SchriftenDlg.h"

#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvScrollBox.h"
#include "controls/PromptEditing.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "props/FontFamilyBox.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace opv {

namespace {

// The controls sit at fixed pixel positions inside this size (the right column ends at 322 + 308 =
// 630), and SizePreview derives its wrapping width from it, so a change here means redoing the
// geometry in BuildControls.
constexpr int32_t SchriftenDialogWidth = 640;
constexpr int32_t SchriftenDialogHeight = 609;
// The sample's size in the drawing surface's point routine.
constexpr int32_t SchriftenSampleSize = 6;
// The missing-style message has its own size, so that it stays readable when the user has set,
// say, 150 points.
constexpr float SchriftenMessageSize = 10.0f;

// Both measured by SizeSample and painted by TSampleBox. It is measured without a layout width, so
// its own line breaks shape the box.
const QString SchriftenCharacterSample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXZY\r\n"
                                                        "abcdefghijklmnopqrstuvwxyz\r\n"
                                                        "ÄÖÜ äöüß 0123456789\r\n"
                                                        "@€°!\"§$%&/()=?`^{}[]\\´*+~'#<>|,.;:-_\r\n"
                                                        "¡¿¢£¤¥¦©®™»«±×÷¹²³¼½‰¾\r\n"
                                                        "ÀÁÂÃÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕØÙÚÛÝŸŒÞŠ\r\n"
                                                        "àáâãåæçèéêëìíîïðñòóôõøùúûýÿœþš");

// Stands in for the user's text while the preview input is empty.
const QString SchriftenPangram
    = QStringLiteral("Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich.");

QString SchriftenStyleName(int32_t Style)
{
    switch (Style) {
    case FontStyleBold:
        return QStringLiteral("Fett");
    case FontStyleItalic:
        return QStringLiteral("Kursiv");
    case FontStyleBoldItalic:
        return QStringLiteral("Fett kursiv");
    default:
        return QStringLiteral("Normal");
    }
}

// The preview's size as the drawing surface's text routines take it.
float SchriftenPreviewEmSize(float Points)
{
    // SizePreview and TPreviewBox both convert through this function. A different conversion in
    // one of them would make the measured box too small or too large for the painted text.
    return float(PtToMM10(Points) / 2.0);
}

// A surface for measuring only.
class TSchriftenMeasureSurface
{
public:
    // One pixel is enough, since nothing is drawn on it.
    TSchriftenMeasureSurface()
        : FImage(1, 1, QImage::Format_ARGB32_Premultiplied)
        , FPainter(&FImage)
        , FGraphics(&FPainter, false, true)
    {
    }
    TMyGraphics &Graphics() { return FGraphics; }

private:
    // The order of these members matters: each is built on the one before it, and destruction runs
    // in reverse, so the painter is gone before the image it paints on.
    QImage FImage;
    QPainter FPainter;
    TMyGraphics FGraphics;
};

// Fills the whole box with the button colour and then all but a margin of 2 pixels with white,
// which leaves a frame. The text areas start at 3 pixels to stay clear of it.
void SchriftenPaintBoxFrame(QPainter &Painter, const QWidget &Box)
{
    Painter.fillRect(Box.rect(), Box.palette().color(QPalette::Button));
    Painter.fillRect(Box.rect().adjusted(2, 2, -2, -2), Qt::white);
}

} // namespace

// The character sample of one style.
class TDlgSchriften::TSampleBox : public QWidget
{
public:
    TSampleBox(TDlgSchriften &Dialog, int32_t Style, QWidget *Parent)
        : QWidget(Parent)
        , FDialog(Dialog)
        , FStyle(Style)
    {
    }

protected:
    // Takes the family from the dialog at paint time, so after a change of family an update() is
    // enough to show the new one.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        SchriftenPaintBoxFrame(painter, *this);
        TMyGraphics graphics(&painter, false, true);
        graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
        TGPFontFamily family(FDialog.FFamilyName);
        const TGPRectF area {3, 3, float(width() - 6), float(height() - 6)};
        graphics.DrawString(SchriftenCharacterSample, &family, SchriftenSampleSize, FStyle,
                            MakeGPColor(0, 0, 0), area, StringAlignmentNear, StringAlignmentNear);
    }

private:
    TDlgSchriften &FDialog;
    int32_t FStyle;
};

// The preview of the free text, or the message that the style is missing.
class TDlgSchriften::TPreviewBox : public QWidget
{
public:
    TPreviewBox(TDlgSchriften &Dialog, QWidget *Parent)
        : QWidget(Parent)
        , FDialog(Dialog)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        SchriftenPaintBoxFrame(painter, *this);
        TMyGraphics graphics(&painter, false, true);
        graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
        const TGPRectF area {3, 3, float(width() - 6), float(height() - 6)};
        if (FDialog.FWrongStyle) {
            TGPFontFamily arial(QStringLiteral("Arial"));
            graphics.DrawString(FDialog.FVorschauText, &arial,
                                SchriftenPreviewEmSize(FDialog.FVorschauSize), FontStyleRegular,
                                MakeGPColor(255, 0, 0), area, StringAlignmentCenter,
                                StringAlignmentCenter);
        } else {
            TGPFontFamily family(FDialog.FFamilyName);
            graphics.DrawString(FDialog.FVorschauText, &family,
                                SchriftenPreviewEmSize(FDialog.FVorschauSize),
                                FDialog.FVorschauStyle, MakeGPColor(0, 0, 0), area,
                                StringAlignmentCenter, StringAlignmentCenter);
        }
    }

private:
    TDlgSchriften &FDialog;
};

TDlgSchriften::TDlgSchriften(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgSchriften"));
    setProperty("HelpContext", 249);
    BuildControls();
    setFixedSize(SchriftenDialogWidth, SchriftenDialogHeight);
}

TDlgSchriften::~TDlgSchriften() = default;

// Creates the controls and connects them. Handlers that reach SizePreview touch the preview box,
// so none of them may run before that box exists.
void TDlgSchriften::BuildControls()
{
    auto *lblFont = new QLabel(QStringLiteral("Schriftart:"), this);
    lblFont->setGeometry(10, 6, 200, 18);
    CBFontname = new TFontFamilyBox(this);
    CBFontname->setObjectName(QStringLiteral("CBFontname"));
    CBFontname->setProperty("HelpContext", 250);
    CBFontname->setGeometry(10, 24, 300, 28);
    lblFont->setBuddy(CBFontname);

    auto *lblSize = new QLabel(QStringLiteral("Größe in Pt:"), this);
    lblSize->setGeometry(10, 62, 80, 24);
    FIFontSize = new TFloatInput(this);
    FIFontSize->setObjectName(QStringLiteral("FIFontSize"));
    FIFontSize->setProperty("HelpContext", 250);
    FIFontSize->SetPrecision(1);
    FIFontSize->SetMin(4.0);
    FIFontSize->SetMax(150.0);
    FIFontSize->SetIncrement(1.0);
    FIFontSize->AutoRange = true;
    FIFontSize->SetValue(10.0);
    FIFontSize->setGeometry(90, 62, 70, 24);
    lblSize->setBuddy(FIFontSize);
    auto *lblColor = new QLabel(QStringLiteral("Farbe:"), this);
    lblColor->setGeometry(170, 62, 40, 24);
    CBFontColor = new TOrvColorBox(this);
    CBFontColor->setObjectName(QStringLiteral("CBFontColor"));
    CBFontColor->setGeometry(210, 60, 100, 28);
    // The colour dialog edits Color and Alpha in place, and its result tells the colour box
    // whether to take them over.
    CBFontColor->OnBtnClick = [](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
        Changed = TDlgColors::Execute(Color, Alpha);
    };

    GBFontFamilies = new TFontClassGroup(this);
    GBFontFamilies->setProperty("HelpContext", 251);
    GBFontFamilies->setGeometry(10, 96, 300, 236);
    GBFontFamilies->OnChange = [this](QObject *) {
        FilterChanged();
    };

    // The first three members are references to the dialog's own pointers, so creating a control
    // through a row fills the matching field, even though the rows are const.
    struct TStyleRow
    {
        QRadioButton *&Button;
        TOrvScrollBox *&Scroll;
        QWidget *&Box;
        const char *ButtonName;
        const char *ScrollName;
        const char *BoxName;
        const char *Caption;
        int32_t Style;
    };
    const TStyleRow rows[] = {
        {RBNormal, SCNormal, PBNormal, "RBNormal", "SCNormal", "PBNormal",
         "Normal:", FontStyleRegular},
        {RBKursiv, SCKursiv, PbKursiv, "RBKursiv", "SCKursiv", "PbKursiv",
         "Kursiv:", FontStyleItalic},
        {RBFett, SCFett, PBFett, "RBFett", "SCFett", "PBFett", "Fett:", FontStyleBold},
        {RBFettKursiv, SCFettKursiv, PBFettKursiv, "RBFettKursiv", "SCFettKursiv", "PBFettKursiv",
         "Fett Kursiv:", FontStyleBoldItalic},
    };
    int32_t y = 6;
    for (const TStyleRow &row : rows) {
        row.Button = new QRadioButton(QString::fromUtf8(row.Caption), this);
        row.Button->setObjectName(QString::fromLatin1(row.ButtonName));
        row.Button->setProperty("HelpContext", 252);
        row.Button->setGeometry(322, y, 300, 20);
        // Uses clicked rather than toggled: a click calls the handler once, while toggled would
        // also fire for the button losing its mark and for setChecked in code.
        connect(row.Button, &QRadioButton::clicked, this, [this] { StyleClicked(); });
        row.Scroll = new TOrvScrollBox(this);
        row.Scroll->setObjectName(QString::fromLatin1(row.ScrollName));
        row.Scroll->setGeometry(322, y + 20, 308, 62);
        row.Box = new TSampleBox(*this, row.Style, row.Scroll->Content());
        row.Box->setObjectName(QString::fromLatin1(row.BoxName));
        // Each row takes 20 pixels for the button and 62 for the sample, so the rows start at 6,
        // 88, 170 and 252.
        y += 82;
    }
    // Does not reach StyleClicked, as setChecked emits no clicked signal; the preview controls are
    // still to be created here.
    RBNormal->setChecked(true);

    PEVorschau = new TPromptEdit(this);
    PEVorschau->setObjectName(QStringLiteral("PEVorschau"));
    PEVorschau->setProperty("HelpContext", 253);
    PEVorschau->SetPrompt(QStringLiteral("Geben Sie hier einen anderen Text für die Vorschau ein"));
    PEVorschau->setGeometry(10, 342, 620, 24);
    connect(PEVorschau, &QLineEdit::textChanged, this, [this] {
        CheckStyle();
        SizePreview();
    });

    LblVorschau = new QLabel(QStringLiteral("Vorschau:   "), this);
    LblVorschau->setObjectName(QStringLiteral("LblVorschau"));
    LblVorschau->setGeometry(10, 372, 200, 18);
    SCVorschau = new TOrvScrollBox(this);
    SCVorschau->setObjectName(QStringLiteral("SCVorschau"));
    SCVorschau->setGeometry(10, 390, 620, 172);
    PBVorschau = new TPreviewBox(*this, SCVorschau->Content());
    PBVorschau->setObjectName(QStringLiteral("PBVorschau"));

    // Assigned only now, after the starting value was set and the preview box created, so the
    // handler finds everything it uses.
    FIFontSize->OnChangeValue = [this](QObject *) {
        CheckStyle();
        SizePreview();
    };

    ImgButton1 = new TImgButton(this);
    ImgButton1->setObjectName(QStringLiteral("ImgButton1"));
    ImgButton1->SetKind(bkHelp);
    ImgButton1->SetCaption(QStringLiteral("Hilfe"));
    ImgButton1->setGeometry(10, 572, 110, 28);
    BtnOK = new TImgButton(this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->SetKind(bkOK);
    BtnOK->SetCaption(QStringLiteral("Übernehmen"));
    // Execute accepts this result alone, so the two must stay in step.
    BtnOK->SetModalResult(mrYes);
    BtnOK->setDefault(true);
    BtnOK->setGeometry(390, 572, 116, 28);
    BtnCancel = new TImgButton(this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->SetKind(bkCancel);
    BtnCancel->SetCaption(QStringLiteral("Verwerfen"));
    BtnCancel->SetModalResult(mrNo);
    BtnCancel->setGeometry(514, 572, 116, 28);
    FIFontSize->SetCancelButton(BtnCancel);

    CBFontname->OnChange = [this](QObject *) {
        SelectFamily(CBFontname->FamilyName());
    };
}

// The four buttons share a parent and so exclude one another, which makes the order of the tests
// irrelevant. With none checked the answer is regular.
int32_t TDlgSchriften::ChosenStyle() const
{
    if (RBFettKursiv->isChecked())
        return FontStyleBoldItalic;
    if (RBFett->isChecked())
        return FontStyleBold;
    if (RBKursiv->isChecked())
        return FontStyleItalic;
    return FontStyleRegular;
}

// Answers from the flags SelectFamily stored, so it holds for the family selected last.
bool TDlgSchriften::StyleOffered(int32_t Style) const
{
    switch (Style) {
    case FontStyleBold:
        return FStyleBold;
    case FontStyleItalic:
        return FStyleItalic;
    case FontStyleBoldItalic:
        return FStyleBoldItalic;
    default:
        return FStyleRegular;
    }
}

void TDlgSchriften::Prepare(const QString &DlgTitle,
                            const TGPFontInfo &FontInfo,
                            const QString &Text)
{
    setWindowTitle(DlgTitle);
    FIFontSize->SetValue(FontInfo.Size());
    CBFontColor->SetGPColor(FontInfo.Color());
    QRadioButton *style = FontInfo.Bold() && FontInfo.Italic() ? RBFettKursiv
        : FontInfo.Bold()                                      ? RBFett
        : FontInfo.Italic()                                    ? RBKursiv
                                                               : RBNormal;
    style->setChecked(true);
    // The first opening lists the font's own class; later ones keep the user's filter.
    if (FFontFamilies.IsEmpty())
        FFontFamilies = TFontFamilies {FontFamilyOf(FontInfo.Name())};
    GBFontFamilies->SetFamilies(FFontFamilies);
    {
        const QSignalBlocker blocker(PEVorschau);
        PEVorschau->setText(Text);
    }
    SelectFamily(FontInfo.Name());
    FillFamilies();
}

bool TDlgSchriften::Execute(const QString &DlgTitle, TGPFontInfo &FontInfo, const QString &Text)
{
    Prepare(DlgTitle, FontInfo, Text);
    // Any other way of closing the dialog leaves FontInfo untouched.
    const bool accepted = exec() == mrYes;
    if (accepted)
        TakeResult(FontInfo);
    return accepted;
}

void TDlgSchriften::TakeResult(TGPFontInfo &FontInfo) const
{
    // Bold italic sets both flags: with bold as 1 and italic as 2 the style is 3, and both masks
    // below give a non-zero result.
    const int32_t style = ChosenStyle();
    FontInfo.SetBold((style & FontStyleBold) != 0);
    FontInfo.SetItalic((style & FontStyleItalic) != 0);
    FontInfo.SetColor(CBFontColor->GPColor());
    FontInfo.SetSize(float(FIFontSize->Value()));
    FontInfo.SetName(FFamilyName);
}

void TDlgSchriften::FillFamilies()
{
    CBFontname->Fill(FFontFamilies, FFamilyName);
}

void TDlgSchriften::FilterChanged()
{
    // Only changes made in the visible dialog count. Prepare sets the group while Execute has not
    // yet shown the dialog, and it fills the list itself afterwards.
    if (!isVisible())
        return;
    FFontFamilies = GBFontFamilies->Families();
    FillFamilies();
}

// The central step after a change of family: stores the name, asks which styles exist, and brings
// buttons, samples and preview into line with that.
void TDlgSchriften::SelectFamily(const QString &Name)
{
    FFamilyName = Name;
    TGPFontFamily family(Name);
    const bool available = family.IsAvailable();
    FStyleRegular = available && family.IsStyleAvailable(FontStyleRegular);
    FStyleItalic = available && family.IsStyleAvailable(FontStyleItalic);
    FStyleBold = available && family.IsStyleAvailable(FontStyleBold);
    FStyleBoldItalic = available && family.IsStyleAvailable(FontStyleBoldItalic);
    RBNormal->setEnabled(FStyleRegular);
    RBKursiv->setEnabled(FStyleItalic);
    RBFett->setEnabled(FStyleBold);
    RBFettKursiv->setEnabled(FStyleBoldItalic);
    CheckStyle();
    SizeSample(FontStyleRegular, PBNormal, SCNormal);
    SizeSample(FontStyleItalic, PbKursiv, SCKursiv);
    SizeSample(FontStyleBold, PBFett, SCFett);
    SizeSample(FontStyleBoldItalic, PBFettKursiv, SCFettKursiv);
    SizePreview();
}

void TDlgSchriften::SizeSample(int32_t Style, QWidget *Box, TOrvScrollBox *Scroll)
{
    // A style the family lacks has its sample hidden and is not measured.
    const bool offered = StyleOffered(Style);
    Scroll->setVisible(offered);
    if (!offered)
        return;
    TSchriftenMeasureSurface surface;
    TGPFontFamily family(FFamilyName);
    const TGPSize size = surface.Graphics().TextSize(SchriftenCharacterSample, &family,
                                                     SchriftenSampleSize, Style);
    // The painted area is 6 pixels smaller than the box, so 10 extra leave 4 to spare: text 200
    // wide gives a box of 210 and an area of 204.
    Box->setGeometry(0, 0, size.Width + 10, size.Height + 10);
    // The scroll range counts shown children only, and the dialog may not be shown yet.
    Box->show();
    Scroll->UpdateScrollBars();
    Box->update();
}

void TDlgSchriften::StyleClicked()
{
    CheckStyle();
    SizePreview();
}

// Decides between the user's text and the missing-style message and stores what the preview shows.
// It neither measures nor repaints, so callers follow it with SizePreview.
void TDlgSchriften::CheckStyle()
{
    const int32_t style = ChosenStyle();
    FWrongStyle = !StyleOffered(style);
    // Keeps the button from accepting a style the family does not have.
    BtnOK->setEnabled(!FWrongStyle);
    if (FWrongStyle) {
        FVorschauText = QStringLiteral("Der Schriftschnitt \"%1\" ist bei dieser Schrift nicht "
                                       "verfügbar!\r\nWählen Sie einen anderen Schriftschnitt aus.")
                            .arg(SchriftenStyleName(style));
        FVorschauSize = SchriftenMessageSize;
        FVorschauStyle = FontStyleRegular;
    } else {
        FVorschauText = PEVorschau->text().isEmpty() ? SchriftenPangram : PEVorschau->text();
        FVorschauSize = float(FIFontSize->Value());
        FVorschauStyle = style;
    }
}

void TDlgSchriften::SizePreview()
{
    TSchriftenMeasureSurface surface;
    const TGPFontFamily family(FWrongStyle ? QStringLiteral("Arial") : FFamilyName);
    // Text wraps at 640 - 30 = 610 pixels; the very large height lets it grow downwards without
    // being cut, and the scroll box takes up the excess.
    const TGPRectF layout {0, 0, float(width() - 30), 100000.0f};
    const TGPRectF box = surface.Graphics().TextRect(
        FVorschauText, layout, &family, SchriftenPreviewEmSize(FVorschauSize), FVorschauStyle);
    const QSize client = SCVorschau->viewport()->size();
    // At least as large as the visible area, so that short text is centred in it. A measured width
    // of 300.4 becomes 301 + 10 = 311, and a wider viewport wins over that.
    const int32_t w = std::max(int32_t(std::ceil(box.Width)) + 10, client.width());
    const int32_t h = std::max(int32_t(std::ceil(box.Height)) + 10, client.height());
    PBVorschau->setGeometry(0, 0, w, h);
    PBVorschau->show();
    SCVorschau->UpdateScrollBars();
    PBVorschau->update();
}

TDlgSchriften &DlgSchriften()
{
    // Program-wide and kept: its class filter lasts from one opening to the next. It belongs to
    // the window active at first use (to be centred on it) and is made again should that go.
    static QPointer<TDlgSchriften> Dialog;
    // The QPointer turns null when the parent window deletes the dialog. The returned reference is
    // valid only until then, so callers should ask again rather than keep it.
    if (!Dialog)
        Dialog = new TDlgSchriften(QApplication::activeWindow());
    return *Dialog;
}

} // namespace opv
