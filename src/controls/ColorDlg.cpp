/*
 * Lets the user choose a colour from a palette grid, from a hue plane with a strip and a screen
 * pipette, or from a wheel with sliders and number fields, and keeps a list of recently used
 * colours that can be stored in a file. An Execute method builds the dialog, calls Open with the
 * starting colour, runs it and reads the result from its fields. Each input ends in SelectColor,
 * FromHSV or FromRGB, which bring FAktColor and its components into step; UpdateControls then
 * passes them to the controls and UpdateViews refreshes the pictures. FUpdating is set while
 * values are passed on, so the controls' handlers don't take them for input. The opacity is kept
 * apart in FColorA and joined to the colour when the choice is confirmed.
 */
#include "controls/ColorDlg.h"

#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/ProgIdentity.h"
#include "base/Rounding.h"
#include "base/TypedStream.h"
#include "controls/ColorCtrls.h"
#include "controls/ColorStuff.h"
#include "controls/HilfeAnzeige.h"
#include "controls/NumInput.h"
#include "controls/OrvCursors.h"
#include "controls/VisualStyles.h"
#include "controls/ZoomTrackBar.h"
#include "gdiplus/GPColorHSV.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/NamedColors.h"
#include "graphics/GPBlendFills.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "platform/CheckedSaveFile.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>

namespace opv {

// A plain surface of the colour dialog whose painting and mouse handling the dialog supplies.
class TDlgColorsBox : public QWidget
{
public:
    using QWidget::QWidget;

    // Each handler may be left empty. An unhandled move or release goes on to QWidget, which lets
    // it pass to the parent, while an unhandled press ends at this surface.
    std::function<void(QPainter &)> OnPaint;
    std::function<void(QMouseEvent *)> OnPress;
    std::function<void(QMouseEvent *)> OnMove;
    std::function<void(QMouseEvent *)> OnRelease;
    std::function<void(QMouseEvent *)> OnDoubleClick;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (OnPaint)
            OnPaint(painter);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (OnPress)
            OnPress(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (OnMove)
            OnMove(event);
        else
            QWidget::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (OnRelease)
            OnRelease(event);
        else
            QWidget::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // Qt sends the second press of a double click as this event and not as a press, so
        // surfaces without a double-click handler treat it as one; otherwise a quick second click
        // would be lost.
        if (OnDoubleClick)
            OnDoubleClick(event);
        else if (OnPress)
            OnPress(event);
    }
};

// Indexed by row, then column, each entry being red, green and blue without alpha. The top byte
// must stay zero, because LookUpPalette compares against a colour whose alpha has been masked off.
const std::array<std::array<uint32_t, DlgColorsColumns>, DlgColorsRows> DlgColorsPalette = {{
    {0x800000, 0x8B0000, 0xFF0000, 0xFF4500, 0xB22222, 0xDC143C, 0xFF6347, 0xFF7F50, 0xCD5C5C,
     0xFA8072, 0xE9967A, 0xFFA07A, 0xF08080},
    {0xBC8F8F, 0xFFE4E1, 0xFFF0F5, 0x8B4513, 0xA0522D, 0xA52A2A, 0xD2691E, 0xB8860B, 0xCD853F,
     0xDAA520, 0xD2B48C, 0xFFDEAD, 0xF5DEB3},
    {0xFFE4B5, 0xFFE4C4, 0xFFEBCD, 0xFAEBD7, 0xF5F5DC, 0xFAF0E6, 0xFF8000, 0xFF8C00, 0xFFA500,
     0xF4A460, 0xFFD700, 0xF0E68C, 0xFFFF00},
    {0xEEE8AA, 0xFFFACD, 0xFAFAD2, 0xFFEFD5, 0xFFDAB9, 0xFFF8DC, 0xFFFFE0, 0xFFF5EE, 0xFDF5E6,
     0xDED887, 0xBDB76B, 0xBFBF00, 0x808000},
    {0x006400, 0x6B8E23, 0x556B2F, 0x008000, 0x228B22, 0x2E8B57, 0x3CB371, 0x32CD32, 0x9ACD32,
     0x90EE90, 0x00FA9A, 0x98FB98, 0x7CFC00},
    {0x00FF00, 0xADFF2F, 0x7FFF00, 0x00FF7F, 0x7FFF7F, 0x8FBC8B, 0xF0FFF0, 0xE6E6FA, 0xF5FFFA,
     0xF0F8FF, 0x008080, 0x008B8B, 0x5F9EA0},
    {0x20B2AA, 0x66CDAA, 0x48D1CC, 0x40E0D0, 0x00CED1, 0x87CEFA, 0x87CEEB, 0x7FFFD4, 0x00F0F0,
     0x00FFFF, 0xAFEEEE, 0xE0FFFF, 0xF0FFFF},
    {0x191970, 0x000080, 0x00008B, 0x483D8B, 0x0000CD, 0x6A5ACD, 0x4682B4, 0x0000FF, 0x4169E1,
     0x7B68EE, 0x6495ED, 0xADD8E6, 0x1E90FF},
    {0x00BFFF, 0xB0C4DE, 0xB0E0E6, 0x9370DB, 0x8A2BE2, 0x4B0082, 0x800080, 0x8B008B, 0x9932CC,
     0x9400D3, 0xBA55D3, 0xFF00FF, 0xDA70D6},
    {0xEE82EE, 0xDDA0DD, 0xD8BFD8, 0xFFB6C1, 0xFFC0CB, 0xFF69B4, 0xDB7093, 0xFF1493, 0xC71585,
     0xDCDCDC, 0xFFFAF0, 0xF8F8FF, 0xFFFFF0},
    {0x000000, 0x2F4F4F, 0x555555, 0x808080, 0x708090, 0x778899, 0xA9A9A9, 0xC0C0C0, 0xD3D3D3,
     0xEEEEEE, 0xF5F5F5, 0xFFFAFA, 0xFFFFFF},
}};

// The order is not that of the tabs: entry 0 belongs to the second tab, 1 to the third and 2 to
// the first. The help button appears only if all three are set before the dialog is built.
std::array<int32_t, 3> DlgColorsHelpContexts {0, 0, 0};
// Receives the dialog after Open has filled it and just before it runs.
std::function<void(TDlgColors *)> TDlgColors::OnShowHook;

namespace {

ARGB DlgColorsPaletteColor(int32_t column, int32_t row)
{
    return 0xFF000000u | DlgColorsPalette[row][column];
}

TScreenPixelReader &DlgColorsPixelReader()
{
    // Created on first use, so a reader can be installed before or during static initialisation of
    // other code.
    static TScreenPixelReader reader;
    return reader;
}

TColor DlgColorsReadScreen(const QPoint &globalPos)
{
    // An installed reader replaces the real screen. clNone stands for every failure, and
    // EndPipette then takes no colour.
    if (DlgColorsPixelReader())
        return DlgColorsPixelReader()(globalPos);
    QScreen *screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        return clNone;
    // The grab counts from the corner of its own screen: on a screen that begins at x 1920, the
    // global x 2000 is 80.
    const QPoint local = globalPos - screen->geometry().topLeft();
    const QPixmap pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1);
    if (pixel.isNull())
        return clNone;
    const QImage image = pixel.toImage();
    if (image.isNull())
        return clNone;
    return GPColorToColor(image.pixel(0, 0));
}

// Sizes of the dialog are given at 96 pixels per inch.
int32_t DlgColorsScaled(int32_t pixels)
{
    return ScaleToScreen(pixels);
}

int32_t DlgColorsUnscaled(int32_t pixels)
{
    // Measures the scale by what 96 pixels become. If they become 144, a distance of 150 goes back
    // to 100.
    const int32_t at96 = ScaleToScreen(96);
    return at96 == 96 || at96 <= 0 ? pixels : pixels * 96 / at96;
}

uint8_t DlgColorsNint(double value, double high)
{
    // The upper limit may be at most 255, as the result is narrowed to a byte after the clamp.
    return static_cast<uint8_t>(std::clamp<int64_t>(Round(value), 0, static_cast<int64_t>(high)));
}

// Grid positions: columns and rows of even index are 20 pixels, odd ones 4.
int32_t DlgColorsGridStart(int32_t index)
{
    // A cell and its gap make 24 pixels: the indexes 0, 1, 2 and 3 start at 0, 20, 24 and 44.
    return (index / 2) * 24 + (index % 2) * 20;
}

int32_t DlgColorsGridIndex(int32_t pixel)
{
    // Division rounds towards zero, so without this test a point just left of or above the grid
    // would count as index 0.
    if (pixel < 0)
        return -1;
    const int32_t pair = pixel / 24;
    // The inverse of the function above: pixel 30 is in cell 2, pixel 47 has remainder 23 and is
    // in gap 3.
    return pair * 2 + (pixel % 24 >= 20 ? 1 : 0);
}

} // namespace

void SetScreenPixelReader(TScreenPixelReader reader)
{
    // An empty reader brings the real screen back.
    DlgColorsPixelReader() = std::move(reader);
}

// --- Used colours ---------------------------------------------------------------------------

QList<ARGB> &UsedColors()
{
    // One list for the whole program, filled with the defaults at the first call. Callers get a
    // reference and change it in place.
    static QList<ARGB> list = DefaultUsedColors();
    return list;
}

QList<ARGB> DefaultUsedColors()
{
    // Black, the 12 pure hues from 0 to 330 and white: 14 colours.
    QList<ARGB> list {0xFF000000u};
    for (int32_t hue = 0; hue < 360; hue += 30)
        list.append(HSVToGPColor(hue, 100, 100));
    list.append(0xFFFFFFFFu);
    return list;
}

// Keeps the list free of duplicates with the latest colour in front. An old entry is taken out
// before the new one goes in, so adding C to A, B, C gives C, A, B; what exceeds the maximum drops
// off the end. Colours that differ only in alpha are separate entries.
void AddUsedColor(ARGB color)
{
    QList<ARGB> &list = UsedColors();
    const qsizetype index = list.indexOf(color);
    if (index >= 0)
        list.removeAt(index);
    list.prepend(color);
    while (list.size() > MaxUsedColors)
        list.removeLast();
}

void ReadUsedColors(TReader &reader)
{
    // The record is read completely before the list is replaced, so an exception leaves the
    // present colours as they were.
    UsedColors() = ReadUsedColorList(reader);
}

QList<ARGB> ReadUsedColorList(TReader &reader)
{
    const int32_t count = reader.ReadInteger();
    // Every value takes at least two bytes: a count beyond that is a damaged record.
    if (count < 0 || int64_t(count) * 2 > reader.BytesLeft())
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    QList<ARGB> read;
    for (int32_t i = 0; i < count; ++i) {
        // The colours are written as signed 32-bit numbers, 0xFF000000 as -16777216. Cutting the
        // 64-bit value down to its low 32 bits gives the same colour again.
        const auto color = static_cast<ARGB>(static_cast<uint64_t>(reader.ReadInt64()));
        // Surplus and repeated colours are read but not kept, so the reader ends behind the record
        // whatever it holds.
        if (read.size() < MaxUsedColors && !read.contains(color))
            read.append(color);
    }
    return read;
}

// Writes the count and then the colours, the layout ReadUsedColorList expects; the two have to be
// changed together.
void WriteUsedColors(TWriter &writer)
{
    const QList<ARGB> &list = UsedColors();
    writer.WriteInteger(static_cast<int32_t>(list.size()));
    for (const ARGB color : list)
        writer.WriteInteger(static_cast<int32_t>(color));
}

QString UsedColorsFileName()
{
    return LocalAppDataFolder() + ProgName() + QStringLiteral(".clrs");
}

// A missing, unopenable or damaged file isn't reported: the list then has the defaults, and a
// half-read list is never left behind.
void LoadUsedColors(const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        UsedColors() = DefaultUsedColors();
        return;
    }
    try {
        TReader reader(file, 1024);
        ReadUsedColors(reader);
    } catch (const Exception &) {
        UsedColors() = DefaultUsedColors();
    }
}

bool SaveUsedColors(const QString &fileName)
{
    // Everything is written to memory first, which allows the comparison with the file and leaves
    // the file untouched when writing fails.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    try {
        TWriter writer(buffer, 1024);
        WriteUsedColors(writer);
        // Flushed before the buffer is compared, and inside the try so that a failure here returns
        // false too.
        writer.FlushBuffer();
    } catch (const Exception &) {
        return false;
    }
    // The colours of the last run are mostly those of this one: the same file is left alone,
    // as writing it safely waits for the disk at every end of the program.
    QFile existing(fileName);
    // The sizes are compared first, so a file of another length isn't read at all.
    if (existing.open(QIODevice::ReadOnly) && existing.size() == buffer.size()
        && existing.readAll() == buffer.data())
        return true;
    return SaveFileChecked(fileName, buffer.data());
}

const QImage &DlgColorsSpace()
{
    // Painted once at the first call and then shared by all dialogs. Hue runs from left to right
    // as a byte.
    static const QImage space = [] {
        QImage image(256, 256, QImage::Format_RGB32);
        for (int32_t y = 0; y < 256; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int32_t x = 0; x < 256; ++x) {
                // The upper half raises the saturation from 0 to 254 at full value, the lower half
                // takes the value from 255 down to 1 at full saturation. SpacePoint, PickSpace and
                // BuildSlider rely on the same split at row 128.
                const uint8_t saturation = y < 128 ? static_cast<uint8_t>(2 * y) : 255;
                const uint8_t value = y < 128 ? 255 : static_cast<uint8_t>(255 - 2 * (y - 128));
                uint8_t r = 0, g = 0, b = 0;
                HSVToRGB(static_cast<uint8_t>(x), saturation, value, r, g, b);
                line[x] = qRgb(r, g, b);
            }
        }
        return image;
    }();
    return space;
}

// --- The dialog -----------------------------------------------------------------------------

TDlgColors::TDlgColors(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgColors"));
    setWindowTitle(QStringLiteral("Farben"));
    QFont dialogFont(QApplication::font().family());
    dialogFont.setPixelSize(13);
    setFont(dialogFont);
    setFixedSize(DlgColorsScaled(670), DlgColorsScaled(470));
    BuildControls();
    // Installed on the application because a key press goes to the focused child first; the
    // dialog's own key handler would often not see it.
    qApp->installEventFilter(this);
}

TDlgColors::~TDlgColors()
{
    // Ends the filter before the members go, so no application event reaches a half-destroyed
    // dialog.
    qApp->removeEventFilter(this);
    // Gives back the grab from StartPipette if the dialog is closed before EndPipette has run.
    if (FPipetteActive)
        releaseMouse();
}

// Creates all controls and connects them, but the panels shared by the tabs get their place only
// in ArrangeShared. Several handlers use controls made further down, which works because they run
// only after everything exists.
void TDlgColors::BuildControls()
{
    const auto s = DlgColorsScaled;
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(s(2), s(2), s(666), s(422));
    TSStandard = new QWidget;
    TSStandard->setObjectName(QStringLiteral("TSStandard"));
    TSErweitert = new QWidget;
    TSErweitert->setObjectName(QStringLiteral("TSErweitert"));
    TSFarbkreis = new QWidget;
    TSFarbkreis->setObjectName(QStringLiteral("TSFarbkreis"));
    PageControl1->addTab(TSStandard, QStringLiteral("Standard"));
    PageControl1->addTab(TSErweitert, QStringLiteral("Erweitert"));
    PageControl1->addTab(TSFarbkreis, QStringLiteral("Farbkreis"));
    // Connected after the tabs are added: the first addTab already makes a page current, and
    // ArrangeShared would then use panels that don't exist yet.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ArrangeShared(); });

    const auto box = [](QWidget *parent, const char *name, QRect geometry) {
        auto *widget = new TDlgColorsBox(parent);
        widget->setObjectName(QString::fromLatin1(name));
        widget->setGeometry(geometry);
        return widget;
    };

    // "Standard"
    DGColors = box(TSStandard, "DGColors", QRect(s(5), s(5), s(342), s(296)));
    DGColors->OnPaint = [this](QPainter &painter) {
        PaintGrid(painter);
    };
    DGColors->OnPress = [this](QMouseEvent *event) {
        GridPress(event->position().toPoint(), false);
    };
    DGColors->OnDoubleClick = [this](QMouseEvent *event) {
        GridPress(event->position().toPoint(), true);
    };
    auto *selected = new QLabel(QStringLiteral("Ausgewählt:"), TSStandard);
    selected->setGeometry(s(5), s(307), s(82), s(20));
    PnFarbe = new QLabel(TSStandard);
    PnFarbe->setObjectName(QStringLiteral("PnFarbe"));
    PnFarbe->setGeometry(s(88), s(305), s(259), s(24));
    PnFarbe->setFrameShape(QFrame::Box);
    PnFarbe->setAlignment(Qt::AlignCenter);
    PnFarbe->setAutoFillBackground(true);
    PnFarbe->setTextFormat(Qt::PlainText);

    // The order of the pages is the extraPage number of Open: 0 is empty, 1 holds the transparency
    // tick and 2 the opacity bar.
    NBZusatz = new QStackedWidget(TSStandard);
    NBZusatz->setObjectName(QStringLiteral("NBZusatz"));
    NBZusatz->resize(s(342), s(55));
    NBZusatz->addWidget(new QWidget);
    auto *transparentPage = new QWidget;
    CBTransparent = new QCheckBox(QStringLiteral("Transparent, d.h. der Hintergrund scheint durch"),
                                  transparentPage);
    CBTransparent->setObjectName(QStringLiteral("CBTransparent"));
    CBTransparent->setGeometry(s(8), s(16), s(330), s(22));
    // clicked comes only from the user, not from setChecked, so code that changes the tick has to
    // call TransparentClicked itself.
    connect(CBTransparent, &QCheckBox::clicked, this, [this] { TransparentClicked(); });
    NBZusatz->addWidget(transparentPage);
    auto *opacityPage = new QWidget;
    auto *opacityLabel = new QLabel(QStringLiteral("Deckungskraft\nder Farbe in %:"), opacityPage);
    opacityLabel->setGeometry(s(4), s(8), s(104), s(36));
    TBDeckung = new TZoomTrackBar(opacityPage);
    TBDeckung->setObjectName(QStringLiteral("TBDeckung"));
    TBDeckung->setGeometry(s(108), s(4), s(232), s(41));
    TBDeckung->SetMax(100);
    TBDeckung->SetFrequency(25);
    TBDeckung->SetLineSize(5);
    TBDeckung->SetPageSize(10);
    TBDeckung->SetTickMarks(tmBottomRight);
    TBDeckung->SetThumbLength(14);
    TBDeckung->OnScroll = [this](QObject *, TScrollCode, int32_t &position) {
        // While a colour is being shown the bar must not write back: alpha 100 shows as 39
        // percent, which would return as 99.
        if (FUpdating)
            return;
        // The bar counts in percent and the field in 255ths: 20 percent becomes 51.
        FColorA = DlgColorsNint(position * 255.0 / 100.0, 255);
        PBAktTrans->update();
    };
    NBZusatz->addWidget(opacityPage);

    FPUsedColors = new QWidget(TSStandard);
    FPUsedColors->setObjectName(QStringLiteral("FPUsedColors"));

    // "Erweitert"
    auto *spaceFrame = new QFrame(TSErweitert);
    spaceFrame->setFrameShape(QFrame::Box);
    spaceFrame->setGeometry(s(5), s(5), s(258), s(258));
    PBFarbraum = box(spaceFrame, "PBFarbraum", QRect(s(1), s(1), s(256), s(256)));
    PBFarbraum->OnPaint = [this](QPainter &painter) {
        PaintSpace(painter);
    };
    PBFarbraum->OnPress = [this](QMouseEvent *event) {
        // While this is set, PaintSpace draws the cross in grey; the release clears it and
        // repaints for the normal colour.
        FMouseDown = true;
        PickSpace(event->position().toPoint());
    };
    PBFarbraum->OnMove = [this](QMouseEvent *event) {
        if (FMouseDown && (event->buttons() & Qt::LeftButton))
            PickSpace(event->position().toPoint());
    };
    PBFarbraum->OnRelease = [this](QMouseEvent *) {
        FMouseDown = false;
        PBFarbraum->update();
    };
    // Two pixels higher at both ends than the 256 rows of the strip, so the mark fits at the
    // extremes.
    PBSlider = box(TSErweitert, "PBSlider", QRect(s(268), s(3), s(25), s(260)));
    PBSlider->OnPaint = [this](QPainter &painter) {
        PaintSlider(painter);
    };
    PBSlider->OnPress = [this](QMouseEvent *event) {
        FMouseDown = true;
        SliderPick(event->position().toPoint().y());
    };
    PBSlider->OnMove = [this](QMouseEvent *event) {
        if (FMouseDown && (event->buttons() & Qt::LeftButton))
            SliderPick(event->position().toPoint().y());
    };
    // The cross on the plane is what changes its look after a strip drag, hence the repaint of the
    // other box.
    PBSlider->OnRelease = [this](QMouseEvent *) {
        FMouseDown = false;
        PBFarbraum->update();
    };
    BtnPipette = new QPushButton(QStringLiteral("Farbe aufnehmen"), TSErweitert);
    BtnPipette->setObjectName(QStringLiteral("BtnPipette"));
    BtnPipette->setGeometry(s(5), s(272), s(150), s(30));
    connect(BtnPipette, &QPushButton::clicked, this, [this] { StartPipette(); });
    PBPipette = box(TSErweitert, "PBPipette", QRect(s(160), s(272), s(105), s(30)));
    PBPipette->OnPaint = [this](QPainter &painter) {
        painter.fillRect(PBPipette->rect(), palette().color(QPalette::Window));
        // Without a colour under the pointer only the window background and the frame show.
        if (FPipetteClr != clNone)
            painter.fillRect(PBPipette->rect(), SysColor(FPipetteClr));
        painter.setPen(Qt::gray);
        painter.drawRect(PBPipette->rect().adjusted(0, 0, -1, -1));
    };

    // "Farbkreis"
    ColorCircle1 = new TColorCircle(TSFarbkreis);
    ColorCircle1->setObjectName(QStringLiteral("ColorCircle1"));
    ColorCircle1->setGeometry(s(5), s(5), s(300), s(300));
    // Takes hue, saturation and value, not the finished colour, so the hue isn't lost when the
    // wheel stands on grey or black. FromHSV sets the wheel again, but its setters don't call this
    // handler, so nothing loops.
    ColorCircle1->OnColorChanged = [this](TColorControl *wheel) {
        FColorH = wheel->Hue();
        FColorS = wheel->Saturation();
        FColorV = wheel->Value();
        FromHSV();
    };

    PnFarbwerte = new QWidget(TSFarbkreis);
    PnFarbwerte->setObjectName(QStringLiteral("PnFarbwerte"));
    PnFarbwerte->resize(s(342), s(170));
    struct Row
    {
        const char *label;
        TColorSliderType kind;
        int32_t max;
        const char *sliderHint;
        const char *inputHint;
        const char *name;
    };
    // The position in this table is the component's number everywhere: in FSliders, in FInputs, in
    // the switch below and in the value lists of the slider handler and UpdateControls. A new
    // order has to be made in all of them.
    static const std::array<Row, 6> rows {{
        {"H:", cstHue, 360, "Farbton (Hue)", "Farbton (Hue)", "H"},
        {"S:", cstSaturation, 100, "Sättigung (Saturation)", "Sättigung (Saturation)", "S"},
        {"V:", cstValue, 100, "Intensität (Value)", "Intensität (Value)", "V"},
        {"R:", cstRed, 255, "Rotanteil", "Rotanteil", "R"},
        {"G:", cstGreen, 255, "Grünanteil", "Grünanteil", "G"},
        {"B:", cstBlue, 255, "Blauanteil", "Blaunateil", "B"},
    }};
    for (int32_t i = 0; i < 6; ++i) {
        const Row &row = rows[i];
        auto *label = new QLabel(QString::fromUtf8(row.label), PnFarbwerte);
        label->setGeometry(0, s(4 + 28 * i), s(22), s(20));
        auto *slider = new TColorSlider(PnFarbwerte);
        slider->setObjectName(QStringLiteral("CS") + QString::fromLatin1(row.name));
        slider->SetSliderType(row.kind);
        slider->setGeometry(s(24), s(2 + 28 * i), s(248), s(24));
        slider->setToolTip(QString::fromUtf8(row.sliderHint));
        auto *input = new TIntInput(PnFarbwerte);
        input->setObjectName(QStringLiteral("II") + QString::fromLatin1(row.name));
        input->SetMin(0);
        input->SetMax(row.max);
        input->setGeometry(s(278), s(2 + 28 * i), s(58), s(24));
        input->setToolTip(QString::fromUtf8(row.inputHint));
        FSliders[i] = slider;
        FInputs[i] = input;
        // Shared by slider and number field. It is copied into both handlers, since these outlive
        // this loop pass.
        const auto take = [this, i](int32_t value) {
            if (FUpdating)
                return;
            switch (i) {
            case 0:
                // The field allows 360, which is the same hue as 0 and is stored as such.
                FColorH = std::clamp(value, 0, 360) % 360;
                break;
            case 1:
                FColorS = static_cast<uint8_t>(std::clamp(value, 0, 100));
                break;
            case 2:
                FColorV = static_cast<uint8_t>(std::clamp(value, 0, 100));
                break;
            case 3:
                FColorR = static_cast<uint8_t>(std::clamp(value, 0, 255));
                break;
            case 4:
                FColorG = static_cast<uint8_t>(std::clamp(value, 0, 255));
                break;
            default:
                FColorB = static_cast<uint8_t>(std::clamp(value, 0, 255));
                break;
            }
            // The first three components lead when they are changed and red, green and blue
            // follow; for the others it is the other way round.
            if (i < 3)
                FromHSV();
            else
                FromRGB();
        };
        slider->OnColorChanged = [take, i](TColorControl *control) {
            // Only the slider's own component is used. The dialog keeps its values for the other
            // five, which may be more exact than those converted in the slider.
            const int32_t values[] = {control->Hue(), control->Saturation(), control->Value(),
                                      control->Red(), control->Green(),      control->Blue()};
            take(values[i]);
        };
        input->OnChangeValue = [take, input](QObject *) {
            take(input->Value());
        };
    }

    PnVorschau = new QWidget(TSFarbkreis);
    PnVorschau->setObjectName(QStringLiteral("PnVorschau"));
    PnVorschau->resize(s(342), s(84));
    auto *current = new QLabel(QStringLiteral("Aktuell:"), PnVorschau);
    current->setGeometry(0, s(10), s(60), s(20));
    auto *before = new QLabel(QStringLiteral("Vorher:"), PnVorschau);
    before->setGeometry(0, s(48), s(60), s(20));
    PBAktuell = box(PnVorschau, "PBAktuell", QRect(s(60), s(6), s(50), s(28)));
    PBAktuell->OnPaint = [this](QPainter &painter) {
        painter.fillRect(PBAktuell->rect(), QColor::fromRgb(GPColorSetAlpha(255, FAktColor)));
    };
    PBAktTrans = box(PnVorschau, "PBAktTrans", QRect(s(114), s(6), s(225), s(28)));
    PBAktTrans->OnPaint = [this](QPainter &painter) {
        PaintOpacity(painter, PBAktTrans, GPColorSetAlpha(FColorA, FAktColor));
    };
    PBVorher = box(PnVorschau, "PBVorher", QRect(s(60), s(44), s(50), s(28)));
    PBVorher->OnPaint = [this](QPainter &painter) {
        painter.fillRect(PBVorher->rect(), QColor::fromRgb(GPColorSetAlpha(255, FOldColor)));
    };
    PBVorTrans = box(PnVorschau, "PBVorTrans", QRect(s(114), s(44), s(225), s(28)));
    PBVorTrans->OnPaint = [this](QPainter &painter) {
        PaintOpacity(painter, PBVorTrans, FOldColor);
    };

    // The buttons.
    const auto button = [this, s](const QString &caption, const char *name, int32_t left) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(s(left), s(432), s(125), s(30));
        return b;
    };
    // Without help three buttons remain and each starts 65 further right, which keeps the row
    // centred: margins of 141 and 142 instead of 76 on both sides of the 670 wide dialog.
    const bool help = std::all_of(DlgColorsHelpContexts.begin(), DlgColorsHelpContexts.end(),
                                  [](int32_t context) { return context != 0; });
    BtnOK = button(QStringLiteral("OK"), "BtnOK", help ? 76 : 141);
    BtnKeine = button(QStringLiteral("Keine Farbe"), "BtnKeine", help ? 207 : 272);
    BtnKeine->setToolTip(QStringLiteral("\"Keine Farbe\" auswählen bzw.\nFarbe entfernen und "
                                        "Dialog verlassen."));
    BtnAbbrechen = button(QStringLiteral("Abbrechen"), "BtnAbbrechen", help ? 338 : 403);
    BtnHilfe = button(QStringLiteral("Hilfe"), "BtnHilfe", 469);
    BtnHilfe->setVisible(help);
    BtnOK->setDefault(true);
    // Goes to the dialog's own Accept, which notes the colour as used before closing; QDialog's
    // accept alone would skip that.
    connect(BtnOK, &QPushButton::clicked, this, [this] { Accept(); });
    connect(BtnKeine, &QPushButton::clicked, this, [this] { NoColor(); });
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtnHilfe, &QPushButton::clicked, this, [this] {
        const int32_t page = PageControl1->currentIndex();
        // Turns the tab number into the order of the context table: tab 0 takes entry 2, tabs 1
        // and 2 take entries 0 and 1.
        const int32_t context = DlgColorsHelpContexts[page == 0 ? 2 : page - 1];
        ZeigeHilfe(context);
    });

    // The background of the opacity previews.
    FBmpTransBG = QImage(225, 28, QImage::Format_ARGB32_Premultiplied);
    FBmpTransBG.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is used elsewhere.
        QPainter painter(&FBmpTransBG);
        painter.fillRect(QRect(0, 0, 40, 28), QBrush(TransparencyPattern()));
        painter.fillRect(QRect(40, 0, 40, 28), Qt::black);
        painter.fillRect(QRect(80, 0, 40, 28), Qt::white);
        TGPGraphics graphics(&painter);
        FillHueSpectrum(&graphics, MakeGPRectF(120, 0, 105, 28));
    }
}

void TDlgColors::PaintOpacity(QPainter &painter, QWidget *box, ARGB color)
{
    painter.drawImage(box->rect(), FBmpTransBG);
    // The colour's alpha mixes it with the ground drawn before; the rectangle goes one pixel
    // beyond the box on each side so no edge stays bare.
    painter.fillRect(box->rect().adjusted(-1, -1, 1, 1), QColor::fromRgba(color));
}

// There is one set of shared panels, which moves to whichever page is current. It runs on every
// tab change and once more from Open, because the colour panels made there have no position yet.
void TDlgColors::ArrangeShared()
{
    const auto s = DlgColorsScaled;
    QWidget *page = PageControl1->currentWidget();
    if (page == TSStandard) {
        NBZusatz->setParent(TSStandard);
        NBZusatz->move(s(5), s(335));
        FPUsedColors->setParent(TSStandard);
        FPUsedColors->setGeometry(s(356), s(3), s(301), s(382));
    } else {
        PnFarbwerte->setParent(page);
        PnFarbwerte->move(s(317), s(3));
        PnVorschau->setParent(page);
        PnVorschau->move(s(317), s(234));
        NBZusatz->setParent(page);
        NBZusatz->move(s(317), s(176));
        FPUsedColors->setParent(page);
        FPUsedColors->setGeometry(s(3), s(321), s(654), s(65));
        PnFarbwerte->show();
        PnVorschau->show();
    }
    // setParent hides a widget, so each moved panel has to be shown again.
    NBZusatz->show();
    FPUsedColors->show();
    // The small panels flow in rows through the width the page gives.
    const QList<QWidget *> panels
        = FPUsedColors->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    const int32_t step = s(56);
    // At least one per row, or the remainder below would divide by zero. On the first tab at
    // normal scale 301 / 56 gives 5 per row, so panel 7 lands in column 2 of the second row at
    // (115, 30).
    const int32_t perRow = std::max(1, FPUsedColors->width() / step);
    for (qsizetype i = 0; i < panels.size(); ++i)
        panels[i]->move(static_cast<int32_t>(i % perRow) * step + s(3),
                        static_cast<int32_t>(i / perRow) * s(27) + s(3));
}

void TDlgColors::BuildUsedColors()
{
    // The old panels are deleted at once. That works because only Open calls this; a panel's own
    // press handler must never get here, as it would delete the panel it runs in.
    qDeleteAll(FPUsedColors->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    const QList<ARGB> &list = UsedColors();
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Copied for the handlers, which then don't depend on the list; Accept may reorder it
        // while the panels still exist.
        const ARGB color = list[i];
        auto *panel = new TDlgColorsBox(FPUsedColors);
        panel->setObjectName(QStringLiteral("UsedColor%1").arg(i));
        panel->resize(DlgColorsScaled(53), DlgColorsScaled(24));
        panel->setToolTip(ColorName(GPColorToColor(color), true));
        panel->OnPaint = [panel, color](QPainter &painter) {
            painter.fillRect(panel->rect(), SysColor(clBtnFace));
            TRect frame {0, 0, panel->width(), panel->height()};
            Frame3D(painter, frame, SysColor(clBtnHighlight), SysColor(clBtnShadow), 1);
            const QRect inner = panel->rect().adjusted(4, 4, -4, -4);
            // The pattern lies under the colour only where it can shine through.
            if (GPColorAlpha(color) < 255)
                painter.fillRect(inner, QBrush(TransparencyPattern()));
            painter.fillRect(inner, QColor::fromRgba(color));
        };
        panel->OnPress = [this, color](QMouseEvent *) {
            SelectColor(color);
            LookUpPalette();
            UpdateViews();
        };
        panel->show();
    }
}

// Fills the dialog for one choice and must run before it is shown. LookUpPalette has to come
// before the choice of the tab: a palette colour opens the grid, any other the hue plane.
void TDlgColors::Open(ARGB color, int32_t extraPage)
{
    NBZusatz->setCurrentIndex(extraPage);
    FOldColor = color;
    SelectColor(color);
    LookUpPalette();
    UpdateViews();
    PageControl1->setCurrentWidget(FIdxX >= 0 ? TSStandard : TSErweitert);
    BuildUsedColors();
    // Needed although a tab change calls it as well: if the right tab is already current, no
    // signal comes.
    ArrangeShared();
    FPipetteClr = clNone;
}

// Takes over a complete colour with its alpha, so a palette cell or a picked screen colour sets
// the opacity back to 100 percent. It doesn't touch the marked cell: callers follow with
// LookUpPalette or set the indexes, then call UpdateViews.
void TDlgColors::SelectColor(ARGB color)
{
    FAktColor = color;
    FColorA = GPColorAlpha(color);
    FUpdating = true;
    TBDeckung->SetPosition(static_cast<int32_t>(Round(FColorA / 255.0 * 100)));
    FUpdating = false;
    GPColorToHSV(color, FColorH, FColorS, FColorV);
    GPColorToRGB(color, FColorR, FColorG, FColorB);
    // Choosing a colour ends the transparent state. As setChecked sends no clicked signal, the
    // hidden tabs are brought back by the direct call.
    if (CBTransparent->isChecked()) {
        CBTransparent->setChecked(false);
        TransparentClicked();
    }
    UpdateControls();
}

// The six fields must agree before the controls are updated. Hue, saturation and value stay
// exactly as entered; computed back from a grey they would lose the hue, and the hue slider would
// jump.
void TDlgColors::FromHSV()
{
    FAktColor = HSVToGPColor(FColorH, FColorS, FColorV);
    GPColorToRGB(FAktColor, FColorR, FColorG, FColorB);
    ComponentsChanged();
}

// Here red, green and blue lead, so the hue may change by itself, for example when the three
// become equal.
void TDlgColors::FromRGB()
{
    FAktColor = MakeGPColor(FColorR, FColorG, FColorB);
    GPColorToHSV(FAktColor, FColorH, FColorS, FColorV);
    ComponentsChanged();
}

void TDlgColors::ComponentsChanged()
{
    // Comes before the views, because the grid draws its frame from the indexes found here.
    LookUpPalette();
    UpdateControls();
    UpdateViews();
}

void TDlgColors::UpdateControls()
{
    FUpdating = true;
    const ARGB opaque = GPColorSetAlpha(255, FAktColor);
    const auto follow = [&](TColorControl *control) {
        // The colour alone isn't enough: the control would derive hue and saturation from it and
        // lose them for grey or black. The dialog's own values are therefore set afterwards.
        control->SetGPColor(opaque);
        control->SetHue(FColorH);
        control->SetSaturation(FColorS);
        control->SetValue(FColorV);
    };
    follow(ColorCircle1);
    for (TColorSlider *slider : FSliders)
        follow(slider);
    const int32_t values[] = {FColorH, FColorS, FColorV, FColorR, FColorG, FColorB};
    for (int32_t i = 0; i < 6; ++i)
        FInputs[i]->SetValue(values[i]);
    // Cleared only after the last number field is set, as their change handlers check it.
    FUpdating = false;
    QPalette colors = PnFarbe->palette();
    colors.setColor(QPalette::Window, QColor::fromRgb(opaque));
    // White text up to a brightness of 128 and black above it keep the name readable on its own
    // colour.
    colors.setColor(QPalette::WindowText,
                    ColorBrightness(GPColorToColor(opaque)) <= 128 ? Qt::white : Qt::black);
    PnFarbe->setPalette(colors);
    PBAktuell->update();
    PBAktTrans->update();
}

void TDlgColors::UpdateViews()
{
    // The strip shows the current hue and is painted anew before its repaint is requested.
    BuildSlider();
    PBFarbraum->update();
    PBSlider->update();
    DGColors->update();
    // The tick is asked first, because FAktColor still holds an ordinary colour while transparent
    // is chosen.
    if (CBTransparent->isChecked())
        PnFarbe->setText(QStringLiteral("Transparent"));
    else if (FAktColor == 0)
        PnFarbe->setText(QStringLiteral("(keine / ohne Farbe)"));
    else
        PnFarbe->setText(ColorName(GPColorToColor(FAktColor), true));
}

void TDlgColors::LookUpPalette()
{
    const uint32_t rgb = FAktColor & 0x00FFFFFFu;
    FIdxX = -1;
    FIdxY = -1;
    // Zero stands for no colour. With the alpha masked off it would otherwise match the black
    // cell.
    if (FAktColor == 0)
        return;
    for (int32_t column = 0; column < DlgColorsColumns; ++column)
        for (int32_t row = 0; row < DlgColorsRows; ++row)
            if (DlgColorsPalette[row][column] == rgb) {
                // The first match wins, going down the columns from left to right. If nothing
                // matches, both indexes stay at -1.
                FIdxX = column;
                FIdxY = row;
                return;
            }
}

QRect TDlgColors::CellRect(int32_t column, int32_t row) const
{
    // Grid indexes 0 and 1 are the heading and its gap, so column 0 starts at 24 and column 1 at
    // 48; rows work the same way.
    return QRect(DlgColorsGridStart(2 * column + 2), DlgColorsGridStart(2 * row + 2), 20, 20);
}

void TDlgColors::PaintGrid(QPainter &painter)
{
    painter.fillRect(DGColors->rect(), SysColor(clBtnFace));
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("Arial"), 9));
    for (int32_t column = 0; column < DlgColorsColumns; ++column)
        painter.drawText(QRect(DlgColorsGridStart(2 * column + 2), 0, 20, 20), Qt::AlignCenter,
                         QString(QChar(u'A' + column)));
    for (int32_t row = 0; row < DlgColorsRows; ++row) {
        // The labels are the keys StandardKey accepts: letters for columns, digits for the first
        // ten rows and a minus for the one after.
        const QString label = row < 10 ? QString::number(row) : QStringLiteral("-");
        painter.drawText(QRect(0, DlgColorsGridStart(2 * row + 2), 20, 20), Qt::AlignCenter, label);
    }
    for (int32_t row = 0; row < DlgColorsRows; ++row)
        for (int32_t column = 0; column < DlgColorsColumns; ++column)
            painter.fillRect(CellRect(column, row),
                             QColor::fromRgb(DlgColorsPaletteColor(column, row)));
    // A black frame with a white one inside stands out on any cell colour. While transparent is
    // ticked no cell is marked.
    if (FIdxX >= 0 && FIdxY >= 0 && !CBTransparent->isChecked()) {
        const QRect cell = CellRect(FIdxX, FIdxY);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Qt::black);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::white);
        painter.drawRect(cell.adjusted(1, 1, -2, -2));
    }
}

// Point (50, 30) has the grid indexes 4 and 2 and so means column 1, row 0. Headings, gaps and
// points beyond the last cell leave the colour alone; a double click on a cell also closes the
// dialog with it.
void TDlgColors::GridPress(const QPoint &point, bool doubleClick)
{
    const int32_t gridColumn = DlgColorsGridIndex(point.x());
    const int32_t gridRow = DlgColorsGridIndex(point.y());
    FColClicked = gridColumn;
    FRowClicked = gridRow;
    // Colour cells sit at even grid indexes from 2 on.
    if (gridColumn < 2 || gridRow < 2 || gridColumn % 2 || gridRow % 2)
        return;
    const int32_t column = gridColumn / 2 - 1;
    const int32_t row = gridRow / 2 - 1;
    if (column >= DlgColorsColumns || row >= DlgColorsRows)
        return;
    SelectCell(column, row);
    if (doubleClick)
        Accept();
}

void TDlgColors::SelectCell(int32_t column, int32_t row)
{
    SelectColor(DlgColorsPaletteColor(column, row));
    // The cell is known, so no search is needed, but the indexes must be set before UpdateViews
    // for the frame to move.
    FIdxX = column;
    FIdxY = row;
    UpdateViews();
}

// Returns true for a key that belongs to the grid, even if the mark can't move further, so that an
// arrow at the edge doesn't travel on to another control.
bool TDlgColors::StandardKey(QKeyEvent *event)
{
    // Without a marked cell the keys start from row and column 0; right and down then mark the
    // first position instead of moving past it.
    const int32_t column = std::max(FIdxX, 0);
    const int32_t row = std::max(FIdxY, 0);
    switch (event->key()) {
    case Qt::Key_Left:
        if (FIdxX > 0)
            SelectCell(FIdxX - 1, row);
        return true;
    case Qt::Key_Up:
        if (FIdxY > 0)
            SelectCell(column, FIdxY - 1);
        return true;
    case Qt::Key_Right:
        if (column < DlgColorsColumns - 1)
            SelectCell(FIdxX < 0 ? 0 : column + 1, row);
        return true;
    case Qt::Key_Down:
        if (row < DlgColorsRows - 1)
            SelectCell(column, FIdxY < 0 ? 0 : row + 1);
        return true;
    default:
        break;
    }
    const QString text = event->text();
    // Keys without text or with more than one character are left to the focused control.
    if (text.size() != 1)
        return false;
    const QChar c = text[0].toUpper();
    if (c >= u'A' && c <= u'M') {
        // A letter changes only the column and a digit only the row: C goes to column 2 of the
        // current row, 7 to row 7 of the current column.
        SelectCell(c.unicode() - u'A', row);
        return true;
    }
    if (c.isDigit()) {
        SelectCell(column, c.digitValue());
        return true;
    }
    if (c == u'-') {
        SelectCell(column, DlgColorsRows - 1);
        return true;
    }
    return false;
}

// Sees the events of the whole application, so it first narrows them to key presses for widgets in
// this window. Returning true keeps the key from its target.
bool TDlgColors::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Escape gives up the pipette only; passed on, it would close the dialog.
        if (FPipetteActive && key->key() == Qt::Key_Escape) {
            EndPipette(false);
            return true;
        }
        // Limited to the first tab, so digits and letters typed into the number fields of the
        // others arrive there, and to keys without modifiers, so shortcuts keep working.
        if (PageControl1->currentWidget() == TSStandard && key->modifiers() == Qt::NoModifier
            && StandardKey(key))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDlgColors::keyPressEvent(QKeyEvent *event)
{
    if (FPipetteActive && event->key() == Qt::Key_Escape) {
        EndPipette(false);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Turns a colour into its place on the plane. Saturation 20 at full value is 51 / 2 = row 25;
// value 40 is (255 - 102) / 2 + 128 = row 204. The plane has no place for colours with both below
// 100: the value then decides the row alone.
QPoint TDlgColors::SpacePoint(int32_t hue, int32_t saturation, int32_t value) const
{
    const int32_t x = static_cast<int32_t>(Round(hue / 360.0 * 255));
    const int32_t y = value >= 100
        ? static_cast<int32_t>(Round(saturation / 100.0 * 255)) / 2
        : (255 - static_cast<int32_t>(Round(value / 100.0 * 255))) / 2 + 128;
    return QPoint(DlgColorsScaled(x), DlgColorsScaled(y));
}

// The way back from SpacePoint: row 25 gives saturation 20 and row 204 gives value 40. Points
// outside, as in a drag, are clamped, so above the plane is white and below it black. The last
// column would be 360 and becomes 0.
void TDlgColors::PickSpace(const QPoint &point)
{
    const int32_t x = std::clamp(DlgColorsUnscaled(point.x()), 0, 255);
    const int32_t y = DlgColorsUnscaled(point.y());
    FColorH = static_cast<int32_t>(Round(x / 255.0 * 360)) % 360;
    if (y < 128) {
        FColorS = DlgColorsNint(std::clamp(2 * y, 0, 255) / 255.0 * 100, 100);
        FColorV = 100;
    } else {
        FColorS = 100;
        FColorV = DlgColorsNint((255 - std::clamp(2 * y - 256, 0, 255)) / 255.0 * 100, 100);
    }
    FromHSV();
}

void TDlgColors::SliderPick(int32_t y)
{
    // The hue stays as it is, whatever the rounding of its column would give.
    const int32_t hue = FColorH;
    // The strip starts 2 pixels below the top of its box; the rest of the conversion is left to
    // PickSpace.
    PickSpace(QPoint(SpacePoint(hue, FColorS, FColorV).x(), y - DlgColorsScaled(2)));
    if (FColorH != hue) {
        FColorH = hue;
        FromHSV();
    }
}

void TDlgColors::PaintSpace(QPainter &painter)
{
    painter.drawImage(PBFarbraum->rect(), DlgColorsSpace());
    const QPoint centre = SpacePoint(FColorH, FColorS, FColorV);
    // Black on the bright upper half and white on the darker lower one. The gap in the middle of
    // the cross leaves the chosen point visible.
    QColor color = FMouseDown ? QColor(0xC0, 0xC0, 0xC0) : FColorV >= 100 ? Qt::black : Qt::white;
    painter.setPen(QPen(color, 3));
    painter.drawLine(centre + QPoint(-8, 0), centre + QPoint(-3, 0));
    painter.drawLine(centre + QPoint(3, 0), centre + QPoint(8, 0));
    painter.drawLine(centre + QPoint(0, -8), centre + QPoint(0, -3));
    painter.drawLine(centre + QPoint(0, 3), centre + QPoint(0, 8));
}

void TDlgColors::BuildSlider()
{
    FBmpSlider = QImage(25, 260, QImage::Format_RGB32);
    FBmpSlider.fill(Qt::white);
    // The strip's conversion takes the hue as a byte: 120 degrees become 85.
    const auto hue
        = static_cast<uint8_t>(std::clamp<int64_t>(Round(FColorH / 360.0 * 255), 0, 255));
    for (int32_t i = 0; i < 256; ++i) {
        const uint8_t saturation = i < 128 ? static_cast<uint8_t>(std::min(2 * i, 255)) : 255;
        const uint8_t value
            = i < 128 ? 255 : static_cast<uint8_t>(255 - std::min(2 * i - 256, 255));
        uint8_t r = 0, g = 0, b = 0;
        HSVToRGB(hue, saturation, value, r, g, b);
        // Rows 2 to 257 carry the colours and columns 4 to 16 the strip; the remaining white
        // border gives the mark room.
        auto *line = reinterpret_cast<QRgb *>(FBmpSlider.scanLine(i + 2));
        for (int32_t x = 4; x <= 16; ++x)
            line[x] = qRgb(r, g, b);
    }
}

void TDlgColors::PaintSlider(QPainter &painter)
{
    if (FBmpSlider.isNull())
        BuildSlider();
    painter.drawImage(PBSlider->rect(), FBmpSlider);
    // The same rows as in SpacePoint plus the 2 pixels of border, which is why 130 stands here in
    // place of 128. Saturation 20 at full value gives row 27 before scaling.
    const int32_t y = DlgColorsScaled(
        FColorV >= 100 ? static_cast<int32_t>(Round(FColorS / 100.0 * 255)) / 2 + 2
                       : (255 - static_cast<int32_t>(Round(FColorV / 100.0 * 255))) / 2 + 130);
    TRect frame {1, y - 1, 21, y + 2};
    Frame3D(painter, frame, SysColor(clBtnHighlight), SysColor(clBtnShadow), 1);
}

// Transparent needs no colour, so the two tabs for mixing one are hidden while it is ticked.
void TDlgColors::TransparentClicked()
{
    const bool ticked = CBTransparent->isChecked();
    PageControl1->setTabVisible(1, !ticked);
    PageControl1->setTabVisible(2, !ticked);
    UpdateViews();
}

void TDlgColors::Accept()
{
    // The only place that adds to the used colours, so a cancelled choice leaves no trace. The
    // opacity is joined in here, since FAktColor may not carry the one set on the bar.
    AddUsedColor(GPColorSetAlpha(FColorA, FAktColor));
    accept();
}

void TDlgColors::NoColor()
{
    FAktColor = 0;
    // A result code of its own, which the Execute for ARGB colours turns into colour 0.
    done(ResultNoColor);
}

// The click on the button is already over, so the following moves come without a pressed button
// and need mouse tracking. The grab brings them to the dialog even over other windows.
void TDlgColors::StartPipette()
{
    FPipetteActive = true;
    setMouseTracking(true);
    grabMouse(ScreenCursor(crPipette));
}

void TDlgColors::EndPipette(bool take)
{
    // A second call does nothing, so Escape and a later release can't give back the grab twice.
    if (!FPipetteActive)
        return;
    FPipetteActive = false;
    setMouseTracking(false);
    releaseMouse();
    // Nothing is taken if the pointer hasn't moved since the start or its last pixel couldn't be
    // read.
    if (take && FPipetteClr != clNone) {
        SelectColor(AlphaColorToGPColor(255, FPipetteClr));
        LookUpPalette();
        UpdateViews();
    }
    // Reset last, as the colour is still needed above; the preview box then shows empty again.
    FPipetteClr = clNone;
    PBPipette->update();
}

void TDlgColors::mouseMoveEvent(QMouseEvent *event)
{
    if (FPipetteActive) {
        FPipetteClr = DlgColorsReadScreen(event->globalPosition().toPoint());
        PBPipette->update();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void TDlgColors::mouseReleaseEvent(QMouseEvent *event)
{
    // A release always ends the pipette, with a colour or without one.
    if (FPipetteActive) {
        // Takes the colour from the last move, so the release itself doesn't read the screen.
        EndPipette(true);
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

namespace {

// Shows a fresh dialog for one choice and frees it afterwards.
int DlgColorsRun(TDlgColors &dialog)
{
    if (TDlgColors::OnShowHook)
        TDlgColors::OnShowHook(&dialog);
    return dialog.exec();
}

ARGB DlgColorsStart(TColor color, uint8_t alpha)
{
    // The two special values are no real colours and are tested before any conversion. They start
    // the dialog with opaque white and black, whatever alpha was passed.
    if (color == clOrvTransparent)
        return 0xFFFFFFFFu;
    if (color == clNone)
        return 0xFF000000u;
    // Negative values stand for system colours and have to be resolved to red, green and blue
    // first.
    return AlphaColorToGPColor(alpha, color < 0 ? ColorToRGB(color) : color);
}

} // namespace

bool TDlgColors::Execute(TColor &color, bool transparent)
{
    TDlgColors dialog(QApplication::activeWindow());
    dialog.Open(DlgColorsStart(color, 255), transparent ? 1 : 0);
    if (transparent && color == clOrvTransparent) {
        // The tick must be set after Open, because SelectColor clears it. setChecked doesn't
        // report, so the tabs are hidden by the direct call.
        dialog.CBTransparent->setChecked(true);
        dialog.TransparentClicked();
        dialog.PageControl1->setCurrentIndex(0);
    }
    // Any other end, the button for no colour included, returns false and leaves the caller's
    // colour unchanged.
    if (DlgColorsRun(dialog) != QDialog::Accepted)
        return false;
    if (transparent && dialog.CBTransparent->isChecked())
        color = clOrvTransparent;
    else
        color = GPColorToColor(dialog.FAktColor);
    return true;
}

// Here the opacity travels separately, as 0 to 255 in both directions; like the colour it is
// written only on acceptance.
bool TDlgColors::Execute(TColor &color, uint8_t &deckung)
{
    TDlgColors dialog(QApplication::activeWindow());
    dialog.Open(DlgColorsStart(color, deckung), 2);
    if (DlgColorsRun(dialog) != QDialog::Accepted)
        return false;
    color = GPColorToColor(dialog.FAktColor);
    deckung = dialog.FColorA;
    return true;
}

bool TDlgColors::Execute(ARGB &color)
{
    TDlgColors dialog(QApplication::activeWindow());
    dialog.Open(color, 2);
    const int result = DlgColorsRun(dialog);
    // No colour is a valid answer here: the caller gets 0 and true, and only cancelling gives
    // false.
    if (result == ResultNoColor) {
        color = 0;
        return true;
    }
    if (result != QDialog::Accepted)
        return false;
    // The opacity is read from the bar's percentage, so 20 percent gives an alpha of 51.
    const auto alpha = DlgColorsNint(dialog.TBDeckung->Position() * 255.0 / 100.0, 255);
    color = GPColorSetAlpha(alpha, dialog.FAktColor);
    return true;
}

} // namespace opv
