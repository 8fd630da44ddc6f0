/*
 * Shows modal messages, as a titled window or as a balloon at a control, and asks for one line of
 * text. The Execute and ShowBalloon calls of TExtDialog end in Show, which creates a TExtDlgWindow
 * for that one run, lets Build lay it out, places it, plays the sound and runs it. Build works in
 * units of 96 pixels per inch and scales at its end; the window then paints from the text, font
 * and rectangles left in it and from the dialog it refers to. FWindow, FCheckBox and FTimer belong
 * to the current showing and are cleared with it. ExtInputQuery stands apart and fills a TDlgForm
 * of its own.
 */
#include "controls/ExtDlg.h"

#include "base/Rounding.h"
#include "controls/GlyphArt.h"
#include "controls/VisualStyles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace opv {

namespace {

// Shared by the whole program: PlayBeep obeys it for dialogs with ModulSound set, the others go by
// their own Sound.
bool SoundSwitch = true;

// Symbol indexes of the dialog types.
constexpr int32_t WarningSymbol = 25;
constexpr int32_t ErrorSymbol = 8;
constexpr int32_t InformationSymbol = 19;
constexpr int32_t ConfirmationSymbol = 45;

QFont ArialNine()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12); // 9 points at 96 pixels per inch
    return font;
}

// Multiplies as double before dividing, so the product cannot overflow an int32_t and nothing is
// cut off before the rounding: 40 at 144/96 gives 60.
int32_t ScaleBy(int32_t value, int32_t numerator, int32_t denominator)
{
    return int32_t(Round(double(value) * numerator / denominator));
}

// Scales the four edges and not the size, so rectangles that share an edge still share it
// afterwards; a width may therefore differ by a pixel from the scaled width.
TRect ScaleRect(const TRect &r, int32_t numerator, int32_t denominator)
{
    return Rect(ScaleBy(r.Left, numerator, denominator), ScaleBy(r.Top, numerator, denominator),
                ScaleBy(r.Right, numerator, denominator),
                ScaleBy(r.Bottom, numerator, denominator));
}

// A font set in points reports no positive pixel size, so its points are converted first: 9 points
// are 12 pixels at 96 per inch, and 18 at 144.
QFont ScaledFont(QFont font, int32_t ppi)
{
    const int32_t pixels
        = font.pixelSize() > 0 ? font.pixelSize() : int32_t(Round(font.pointSizeF() * 96 / 72));
    font.setPixelSize(ScaleBy(pixels, ppi, 96));
    return font;
}

// A point on no screen falls back to the primary screen, and a session without any screen to a
// fixed rectangle, so callers get a usable area in each case.
QRect WorkAreaNear(const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Build casts an index of this table to TBtnSystem, so the order must follow that enumeration. It
// is also the order in which the buttons stand in the row.
const TImgButtonKind SystemKinds[]
    = {bkYes, bkNo, bkOK, bkCancel, bkAbort, bkRetry, bkIgnore, bkAll};

// The letter a caption marks with "&" ("&&" is a plain ampersand); a null character without one.
QChar Zugriffstaste(const QString &Caption)
{
    // The bound keeps a following character in reach: a "&" at the very end marks nothing, and an
    // empty caption skips the loop.
    for (qsizetype i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != QLatin1Char('&'))
            continue;
        if (Caption[i + 1] != QLatin1Char('&'))
            return Caption[i + 1].toLower();
        // Steps over the second half of "&&"; otherwise "A&&B" would be read as marking B.
        ++i;
    }
    return {};
}

// The row's standard buttons get an access key each, so that a message is answered from the
// keyboard as well ("&Ja", "&Nein", "&Abbrechen"): the first letter of the caption that no other
// button of the row uses. Captions the caller wrote keep their keys and are never changed.
void GibZugriffstasten(const std::vector<TImgButton *> &Row, const std::vector<bool> &Standard)
{
    // The keys already marked are gathered from the whole row first, so a standard button on the
    // left cannot take the letter of a caller's caption further right.
    QString belegt;
    for (const TImgButton *button : Row)
        if (const QChar taste = Zugriffstaste(button->Caption()); !taste.isNull())
            belegt.append(taste);
    for (size_t i = 0; i < Row.size(); ++i) {
        TImgButton *button = Row[i];
        const QString caption = button->Caption();
        if (!Standard[i] || caption.contains(QLatin1Char('&')))
            continue;
        // With "&Neu" in the row, a standard "Nein" finds n taken and becomes "N&ein". When each
        // letter and digit of the caption is taken, it stays without a key.
        for (qsizetype k = 0; k < caption.size(); ++k) {
            const QChar taste = caption[k].toLower();
            if (taste.isLetterOrNumber() && !belegt.contains(taste)) {
                button->SetCaption(caption.left(k) + QLatin1Char('&') + caption.mid(k));
                belegt.append(taste);
                break;
            }
        }
    }
}

// The width a window needs for the window manager to show its title whole: the title in the
// title bar's font, where the theme tells it, else the application font in bold and a little
// larger as most managers draw it; plus the room of the bar's icon and buttons, on both sides,
// since many managers centre the title between them.
int32_t TitelBreite(const QString &Title)
{
    // Qt returns the application font when no font is set for this class, so equality means that
    // the theme told nothing and the bar's font has to be estimated.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    if (font == QApplication::font()) {
        font.setBold(true);
        if (font.pixelSize() > 0)
            font.setPixelSize(font.pixelSize() * 6 / 5);
        else
            font.setPointSizeF(font.pointSizeF() * 1.2);
    }
    const QFontMetrics metrics(font);
    // Each side gets room for two squares of the bar's height plus 8 pixels: with a font height of
    // 18, knopf is 30 and the title needs 136 pixels beyond its own width.
    const int32_t knopf = metrics.height() + 12;
    return metrics.horizontalAdvance(Title) + 2 * (2 * knopf + 8);
}

} // namespace

bool MessageSoundOn()
{
    return SoundSwitch;
}

void SetMessageSoundOn(bool on)
{
    SoundSwitch = on;
}

TDMExtDlgSymbols::TDMExtDlgSymbols()
{
    // The symbols are added in index order to all three lists, so that one symbol index finds the
    // same picture at 32, 48 and 64 pixels.
    for (int32_t i = 0; i < MessageSymbolCount; ++i) {
        ExtDlgSymbols32.AddImage(PaintMessageSymbol(i, 32));
        ExtDlgSymbols48.AddImage(PaintMessageSymbol(i, 48));
        ExtDlgSymbols64.AddImage(PaintMessageSymbol(i, 64));
    }
}

TDMExtDlgSymbols &DMExtDlgSymbols()
{
    // Created at the first call, so the symbols are painted once, when a dialog first needs them,
    // and then shared by all dialogs.
    static TDMExtDlgSymbols symbols;
    return symbols;
}

// Can be replaced from outside; Build takes 96 when it is empty. It is asked with a screen point
// and must return the density there, which decides scaling and the automatic symbol size.
std::function<int32_t(const QPoint &)> TExtDialog::PixelsPerInchAt = [](const QPoint &point) {
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? int32_t(Round(screen->logicalDotsPerInch())) : 96;
};

// --- TExtDialog ---

TExtDialog::TExtDialog(QObject *owner)
    : QObject(owner)
    , BtnFont(ArialNine())
    , Font(ArialNine())
{
}

TExtDialog::~TExtDialog() = default;

int32_t TExtDialog::ButtonCount() const
{
    int32_t count = int32_t(DlgButtons.size());
    for (TBtnSystem button : {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll})
        if (FBtnSystem.Contains(button))
            ++count;
    return count;
}

void TExtDialog::SetBtnDefault(int32_t value)
{
    // The number is 1-based over the row, system buttons first. It is clamped to the buttons
    // present now, so set it after adding them: 3 with two buttons becomes 2, and without a button
    // it is 1.
    FBtnDefault = std::clamp(value, 1, std::max(1, ButtonCount()));
}

void TExtDialog::SetBtnSystem(TBtnSystemSet value)
{
    // An empty set is accepted only when own buttons exist; otherwise OK takes its place, so that
    // the message can be answered.
    if (value.IsEmpty() && DlgButtons.empty())
        value = TBtnSystemSet {mbOK};
    FBtnSystem = value;
    // A smaller set may leave the default number beyond the row; it then moves to the last button.
    if (FBtnDefault > ButtonCount())
        FBtnDefault = std::max(1, ButtonCount());
}

void TExtDialog::AddButton(const QString &ACaption,
                           bool ADefaultImages,
                           int32_t AEnabledIndex,
                           int32_t ADisabledIndex)
{
    // Stored as bkCustom without a help context: Build then takes caption and images from this
    // entry and, where the button has no modal result yet, uses its 1-based position among the own
    // buttons.
    DlgButtons.push_back(
        TExtDlgButton {ACaption, ADefaultImages, ADisabledIndex, AEnabledIndex, bkCustom, 0});
}

QString TExtDialog::InfoText() const
{
    // The last line gets a line break too. Build and paintEvent both cut that one off again, and
    // Build adds the height of an empty line instead.
    QString text;
    for (const QString &line : Info)
        text += line + QLatin1Char('\n');
    return text;
}

QWidget *TExtDialog::OwnerForm() const
{
    // Null when the owner is no widget. The window then has no parent, and the placement code
    // falls back to the application or the screen.
    auto *owner = qobject_cast<QWidget *>(parent());
    return owner ? owner->window() : nullptr;
}

int32_t TExtDialog::Execute()
{
    return Show(InfoText(), -1, -1, 0, nullptr, 0);
}

int32_t TExtDialog::ExecuteParams(const std::vector<TFormatArg> &Args)
{
    // The arguments are filled in after the lines are joined, so they run through the whole
    // message and do not start again on each line.
    return Show(FormatValues(InfoText(), Args), -1, -1, 0, nullptr, 0);
}

int32_t TExtDialog::ExecuteParams(int32_t X,
                                  int32_t Y,
                                  const std::vector<TFormatArg> &Args,
                                  int32_t OffsetY)
{
    return Show(FormatValues(InfoText(), Args), X, Y, OffsetY, nullptr, 0);
}

int32_t TExtDialog::ShowBalloon(QWidget *Control, int32_t Offset)
{
    return Show(InfoText(), -1, -1, 0, Control, Offset);
}

int32_t
TExtDialog::ShowBalloon(QWidget *Control, int32_t Offset, const std::vector<TFormatArg> &Args)
{
    return Show(FormatValues(InfoText(), Args), -1, -1, 0, Control, Offset);
}

void TExtDialog::BringToFront()
{
    // Set only while Show runs, so this has an effect only from code called during the modal loop,
    // such as a timer's handler.
    if (FWindow) {
        FWindow->raise();
        FWindow->activateWindow();
    }
}

void TExtDialog::PlayBeep() const
{
    if (!((ModulSound && SoundSwitch) || (!ModulSound && Sound)))
        return;
    // Indexed by DialogType, as are the titles in Build: the order must follow that enumeration,
    // and a new type needs an entry in both tables.
    static const TMessageBeep beeps[]
        = {TMessageBeep::Exclamation, TMessageBeep::Hand, TMessageBeep::Asterisk,
           TMessageBeep::Question, TMessageBeep::Simple};
    MessageBeep(beeps[DialogType]);
}

int32_t TExtDialog::Show(const QString &text,
                         int32_t x,
                         int32_t y,
                         int32_t offsetY,
                         QWidget *balloonAt,
                         int32_t balloonOffset)
{
    // Everything of one showing goes on every way out, also when building or showing raises.
    struct TCleanUp
    {
        TExtDialog &Dialog;
        std::unique_ptr<TExtDlgWindow> Window;
        ~TCleanUp()
        {
            // This body runs before the member Window is destroyed, so the timer, a child of the
            // window, still exists when it is stopped. The dialog's pointers are cleared before
            // their targets go.
            Dialog.FWindow = nullptr;
            Dialog.FCheckBox = nullptr;
            if (Dialog.FTimer)
                Dialog.FTimer->stop();
            Dialog.FTimer = nullptr;
        }
    } cleanUp {*this, nullptr};

    cleanUp.Window = std::make_unique<TExtDlgWindow>(*this, balloonAt != nullptr, OwnerForm());
    TExtDlgWindow &window = *cleanUp.Window;
    FWindow = &window;
    if (AutoClose > 0) {
        // A child of the window, so that it goes with it.
        FTimer = new QTimer(&window);
        FTimer->setObjectName(QStringLiteral("AutoCloseTimer"));
        FTimer->setSingleShot(true);
        FTimer->setInterval(AutoClose * 1000);
        // Ends the showing with mrCancel even if the row has no cancel button, unlike Escape,
        // which needs one to press.
        connect(FTimer, &QTimer::timeout, &window, [&window] { window.done(mrCancel); });
    }
    Build(window, text);
    if (balloonAt) {
        const int32_t controlWidth = balloonAt->width();
        // 0 means the middle of the control, a positive offset counts from its left edge and a
        // negative one from its right: at a width of 200, -20 gives 180.
        const int32_t stemLocalX = balloonOffset == 0 ? controlWidth / 2
            : balloonOffset > 0                       ? balloonOffset
                                                      : controlWidth + balloonOffset;
        QPoint stem = balloonAt->mapToGlobal(QPoint(stemLocalX, balloonAt->height() + 4));
        const QRect work = WorkAreaNear(stem);
        QPoint topLeft;
        if (stem.y() + window.height() + 4 > work.bottom()) {
            window.PopAbove = true;
            // Moves the stem's tip from 4 pixels below the control to 4 above it: for a height of
            // 25 it goes from top + 29 up by 33 to top - 4.
            stem.ry() -= balloonAt->height() + 8;
            topLeft.setY(stem.y() - window.height());
            // Build lays the content out for a stem at the top. With the stem at the bottom the
            // body begins higher, so the children move up, and so does the text, which is painted
            // and not a child.
            for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                child->move(child->x(), child->y() - 11);
            window.TextRect = Rect(window.TextRect.Left, window.TextRect.Top - 11,
                                   window.TextRect.Right, window.TextRect.Bottom - 11);
        } else {
            topLeft.setY(stem.y());
        }
        const int32_t middle = balloonAt->mapToGlobal(QPoint(controlWidth / 2, 0)).x();
        // Centred under the control unless that passes the right edge of the work area; then the
        // window ends 4 pixels left of the stem. StemX is then the window's width + 4, which
        // PaintBalloon treats as its right zone.
        topLeft.setX(middle - window.width() / 2);
        if (topLeft.x() + window.width() > work.right())
            topLeft.setX(stem.x() - window.width() - 4);
        window.StemX = stem.x() - topLeft.x();
        window.move(topLeft);
    } else if (x >= 0) {
        // Only x decides whether a position was given; with -1 the placement made by Build stays.
        // A window that would leave the work area flips to the other side of the point, and
        // upwards it also clears offsetY: y 1000, height 200 and offsetY 20 give a top of 776.
        const QRect work = WorkAreaNear(OwnerForm() ? OwnerForm()->geometry().center() : QPoint());
        const int32_t left = x + window.width() > work.right() ? x - window.width() - 4 : x + 4;
        const int32_t top
            = y + window.height() + 4 > work.bottom() ? y - offsetY - window.height() - 4 : y + 4;
        window.move(left, top);
    }
    PlayBeep();
    // Started only now, so that the time for building and placing the window does not count
    // towards AutoClose.
    if (FTimer)
        FTimer->start();
    const int32_t result = window.exec();
    // Must be read before cleanUp destroys the window. The state is kept whichever button ended
    // the dialog, and the next showing starts with it.
    if (!CheckBoxCaption.isEmpty() && FCheckBox)
        CheckBoxChecked = FCheckBox->isChecked();
    return result;
}

void TExtDialog::Build(TExtDlgWindow &window, const QString &text)
{
    const bool balloon = window.Balloon;
    QFont textFont = Font;
    const QFontMetrics metrics(textFont);
    // 1. The title band of balloons.
    const int32_t bandHeight = balloon ? QFontMetrics(textFont).height() + 15 : 0;
    // 2. Pixels per inch where the window will show.
    FPixelsPerInch
        = PixelsPerInchAt ? PixelsPerInchAt(window.geometry().topLeft() + QPoint(1, 1)) : 96;
    FScaling = FPixelsPerInch != 96;
    // 3. The caption.
    static const char *const titles[]
        = {"Warnung!", "Fehler!", "Hinweis:", "Bestätigung:", "Information:"};
    window.setWindowTitle(Title.isEmpty() ? QString::fromUtf8(titles[DialogType]) : Title);
    // 5. The symbol size.
    TExtDlgSymbSize size = SymbolSize;
    // Below 120 pixels per inch 32 pixels are taken, from 120 to 149 it is 48, and from 150 on 64.
    if (size == ssAuto)
        size = FPixelsPerInch < 120 ? ss32x32 : FPixelsPerInch < 150 ? ss48x48 : ss64x64;
    FSymbolPixels = size == ss32x32 ? 32 : size == ss48x48 ? 48 : 64;
    // 6. The symbol box.
    const bool newStyleSymbol = NewStyle && (SymbolIndex >= 0 || !Symbol.isNull());
    QWidget *box = nullptr;
    TRect boxRect;
    // The box only reserves the place: paintEvent finds it by its object name and draws the symbol
    // into its geometry. The order of choice here (Symbol, SymbolIndex, the type's symbol, Icon)
    // must match the one there, or the size would belong to another picture.
    if (newStyleSymbol || !Icon.isNull() || DialogType != mtCustom) {
        box = new QWidget(&window);
        box->setObjectName(QStringLiteral("PaintBox"));
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        bool square = false;
        if (NewStyle && !Symbol.isNull()) {
            boxRect = Bounds(10, 0, Symbol.width(), Symbol.height());
        } else if ((NewStyle && SymbolIndex >= 0) || DialogType != mtCustom) {
            // Already in screen pixels, so it is divided by the scale below: 48 at 144 per inch
            // becomes 32, and step 15 brings it back to 48, where the symbol is drawn unstretched.
            boxRect = Bounds(10, 0, FSymbolPixels, FSymbolPixels);
            square = true;
        } else {
            const QSize iconSize = Icon.availableSizes().value(0, QSize(32, 32));
            boxRect = Bounds(10, 0, iconSize.width(), iconSize.height());
        }
        // Shown at its nominal pixel size once the window is scaled.
        if (FScaling && square)
            boxRect = ScaleRect(boxRect, 96, FPixelsPerInch);
    }
    // 7. The text rectangle: the text with the empty line after its final line break.
    const int flags = Qt::TextWordWrap | (ShowAccelChar ? Qt::TextShowMnemonic : 0);
    QRect screenRect = WorkAreaNear(QPoint());
    if (QScreen *screen = QGuiApplication::primaryScreen())
        screenRect = screen->geometry();
    const QString measured = text.endsWith(QLatin1Char('\n')) ? text.chopped(1) : text;
    // The text wraps at half the screen's width. The flags must agree with those of paintEvent,
    // otherwise the painted lines would break differently from the measured ones.
    const QRect bounds
        = metrics.boundingRect(QRect(0, 0, screenRect.width() / 2, 0), flags, measured);
    TRect textRect = Rect(0, 0, bounds.width(), bounds.height() + metrics.lineSpacing());
    textRect.Bottom += bandHeight;
    window.ShownText = text;
    // 8. The check box.
    TMyCheckBox *checkBox = nullptr;
    if (!CheckBoxCaption.isEmpty()) {
        checkBox = new TMyCheckBox(&window);
        checkBox->setObjectName(QStringLiteral("CheckBox"));
        checkBox->setFont(Font);
        checkBox->setChecked(CheckBoxChecked);
        checkBox->setText(CheckBoxCaption);
        // The "&" is taken out because it is not drawn; the 19 pixels are room for the box beside
        // its caption. The text rectangle grows to hold the check box below the text.
        const int32_t boxWidth = QFontMetrics(Font).horizontalAdvance(
                                     QString(CheckBoxCaption).remove(QLatin1Char('&')))
            + 19;
        const int32_t boxHeight = std::max(17, QFontMetrics(Font).height() + 4);
        checkBox->resize(boxWidth, boxHeight);
        textRect.Right = std::max(textRect.Right, textRect.Left + boxWidth);
        textRect.Bottom += boxHeight + 8;
        FCheckBox = checkBox;
    }
    // 9. The content height.
    const int32_t contentHeight
        = box ? std::max(boxRect.Height() + 16, textRect.Height() + 10) : textRect.Height() + 10;
    // 10. Vertical placement.
    int32_t rowY = 0;
    // A symbol taller than the text sets the height, and the text is centred on it: without a
    // band, a box of 64 reaches from 8 to 72 with its middle at 40, so a text of 30 starts at 25
    // and rowY is 80.
    if (box && boxRect.Height() > textRect.Height()) {
        boxRect = Bounds(boxRect.Left, bandHeight + 8, boxRect.Width(), boxRect.Height());
        const int32_t middle = boxRect.Top + boxRect.Height() / 2;
        const int32_t top = middle - textRect.Height() / 2;
        textRect = Bounds(textRect.Left, top, textRect.Width(), textRect.Height());
        rowY = boxRect.Bottom + 8;
    } else {
        // Only Top moves, as Bottom already includes the band. The margin comes out of the empty
        // line: three lines of 15 plus that line give a Bottom of 60, a Top of 10 and a rowY of
        // 72.
        textRect.Top = bandHeight + 10;
        if (box) {
            const int32_t span = textRect.Bottom - (bandHeight + 10);
            boxRect = Bounds(boxRect.Left, bandHeight + 10 + (span - boxRect.Height()) / 2,
                             boxRect.Width(), boxRect.Height());
        }
        rowY = textRect.Bottom + 12;
    }
    // 11. Horizontal placement.
    const int32_t textLeft = box ? boxRect.Right + 10 : 10;
    textRect = Bounds(textLeft, textRect.Top, textRect.Width(), textRect.Height());
    if (checkBox)
        checkBox->move(textRect.Left + (textRect.Width() - checkBox->width()) / 2,
                       textRect.Bottom - 4 - checkBox->height());
    // 12. The buttons.
    std::vector<TImgButton *> row;
    std::vector<bool> standard;
    const bool cancelShown = FBtnSystem.Contains(mbCancel);
    auto addButton = [&](TImgButtonKind kind) {
        auto *button = new TImgButton(&window);
        button->setFont(BtnFont);
        button->SetKind(kind);
        row.push_back(button);
        standard.push_back(kind != bkCustom);
        return button;
    };
    for (int i = 0; i < 8; ++i)
        if (FBtnSystem.Contains(TBtnSystem(i))) {
            // With Cancel in the row, No gives up its cancel role, so that Escape and a close by
            // the window manager reach Cancel.
            TImgButton *button = addButton(SystemKinds[i]);
            if (SystemKinds[i] == bkNo && cancelShown)
                button->SetCancel(false);
        }
    for (size_t i = 0; i < DlgButtons.size(); ++i) {
        const TExtDlgButton &own = DlgButtons[i];
        TImgButton *button = addButton(own.Kind);
        // Only custom buttons take caption and images from the entry; another kind keeps what
        // SetKind gave it. Without a list of disabled images the enabled list serves for both
        // states.
        if (own.Kind == bkCustom) {
            button->SetCaption(own.Caption);
            TMyImageList *disabled = DisabledImages ? DisabledImages.data() : EnabledImages.data();
            button->SetImages(own.DefaultImages, EnabledImages, disabled, own.EnabledIndex,
                              own.DisabledIndex);
        }
        // A help button gets mrNone, so that pressing it leaves the dialog open. The context is
        // copied into the handler, which does not depend on the entry afterwards.
        if (own.HelpContext != 0) {
            const int32_t context = own.HelpContext;
            button->SetModalResult(mrNone);
            button->OnClick = [context](QObject *) {
                if (TImgButton::ShowHelpContext)
                    TImgButton::ShowHelpContext(context);
            };
        } else if (button->ModalResult() == mrNone)
            button->SetModalResult(int32_t(i) + 1);
    }
    // The row must not be empty: the message could not be answered, and row.back() below needs an
    // element. This comes before the help button, which alone would not close the dialog.
    if (row.empty())
        addButton(bkOK);
    if (HelpContext != 0) {
        TImgButton *help = addButton(bkHelp);
        help->SetModalResult(mrNone);
        help->SetHelpContext(HelpContext);
    }
    // Needs all captions of the row, so it runs after the last button is added.
    GibZugriffstasten(row, standard);
    int32_t maxHeight = 30;
    int32_t widest = 0;
    int32_t left = 15;
    const QFontMetrics buttonMetrics(BtnFont);
    for (size_t i = 0; i < row.size(); ++i) {
        TImgButton *button = row[i];
        button->setObjectName(QStringLiteral("Btn%1").arg(i + 1));
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, SysColor(clBtnText));
        button->setPalette(palette);
        // FBtnDefault counts from 1 through the whole row, system buttons before own ones, so an
        // own button's number here is not its modal result when system buttons are shown.
        const bool isDefault = FBtnDefault == int32_t(i) + 1;
        button->SetDefault(isDefault);
        if (isDefault)
            button->setFocus();
        button->SetDefaultSize(NewStyle ? dsImages22 : dsImages18);
        const int32_t glyphWidth = button->GetImageWidth();
        maxHeight = std::max(button->GetImageHeight(), maxHeight);
        int32_t width = 0;
        if (BtnSize == bsDefaultSize) {
            width = std::max(75, BtnMinWidth);
        } else {
            const QString caption = QString(button->Caption()).remove(QLatin1Char('&'));
            width = glyphWidth + (glyphWidth > 0 ? 8 : 4) + buttonMetrics.horizontalAdvance(caption)
                + button->Spacing() + 8;
            // For bsSameSize this is a running maximum: needs of 60, 90 and 70 give 60, 90 and 90.
            // The loop of step 13 then sets all of them to 90.
            if (BtnSize == bsSameSize)
                width = std::max({width, widest, BtnMinWidth});
        }
        widest = std::max(widest, width);
        button->setGeometry(left, rowY + 6, width, maxHeight);
        left += width + 6;
    }
    // 13. The row, the text rectangle and the client size.
    left = 15;
    // A second pass is needed because the greatest width and height are known only after the whole
    // row was measured; earlier buttons would otherwise stay smaller.
    for (TImgButton *button : row) {
        const int32_t width
            = BtnSize == bsSameSize ? std::max(widest, BtnMinWidth) : button->width();
        button->setGeometry(left, rowY + 6, width, maxHeight);
        left += width + 6;
    }
    // QRect::right() is the last column inside the rectangle, hence the + 1 for the edge after it.
    const int32_t rowRight = row.back()->geometry().right() + 1;
    textRect.Right = std::max(textRect.Right, rowRight + 5);
    int32_t clientWidth = std::max(textRect.Right + 10, rowRight + 15);
    // A title wider than the content widens the window, the text running to its right edge,
    // so that the row below centres itself.
    if (!balloon) {
        // The window manager draws the title in real pixels while the layout is still in units of
        // 96 per inch, so the width is converted back: 300 pixels at 144 per inch count as 200.
        const int32_t titel = FScaling
            ? ScaleBy(TitelBreite(window.windowTitle()), 96, FPixelsPerInch)
            : TitelBreite(window.windowTitle());
        if (clientWidth < titel) {
            clientWidth = titel;
            textRect.Right = clientWidth - 10;
        }
    }
    int32_t clientHeight = std::max(55, contentHeight + 41);
    if (rowRight + 15 < textRect.Right) {
        // The row starts at 15 and needs 15 after it, so half of what remains centres it: a client
        // width of 400 and a rowRight of 185 give a shift of 100.
        const int32_t shift = (clientWidth - (rowRight + 15)) / 2;
        for (TImgButton *button : row)
            button->move(button->x() + shift, button->y());
    }
    // 14. The bevel.
    if (Bevel != TBevelSize::bsNone) {
        if (box && Bevel == TBevelSize::bsAll)
            window.BevelRect = Rect(5, 5, clientWidth - 5, rowY);
        else
            window.BevelRect = Rect(textRect.Left - 5, textRect.Top - 5, textRect.Right + 5, rowY);
    }
    if (box)
        box->setGeometry(boxRect.ToQRect());
    // 15. Scaling to the screen's pixels per inch.
    if (FScaling) {
        // Runs last, so that the steps above need no scale of their own. The painted text, its
        // font and the bevel are no child widgets and are scaled separately below.
        for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const TRect scaled = ScaleRect(TRect::FromQRect(child->geometry()), FPixelsPerInch, 96);
            child->setGeometry(scaled.ToQRect());
            child->setFont(ScaledFont(child->font(), FPixelsPerInch));
        }
        clientWidth = ScaleBy(clientWidth, FPixelsPerInch, 96);
        clientHeight = ScaleBy(clientHeight, FPixelsPerInch, 96);
        textRect = ScaleRect(textRect, FPixelsPerInch, 96);
        window.BevelRect = ScaleRect(window.BevelRect, FPixelsPerInch, 96);
        textFont = ScaledFont(textFont, FPixelsPerInch);
    }
    window.TextFont = textFont;
    window.TextRect = textRect;
    // The size must be fixed before the placement, which centres by it. A balloon is placed by
    // Show instead, once its stem is known.
    window.setFixedSize(clientWidth, clientHeight);
    // 16. Placement.
    if (!balloon) {
        if (Position == poParentCenter && OwnerForm()) {
            const QRect owner = OwnerForm()->frameGeometry();
            window.move(owner.center() - QPoint(clientWidth / 2, clientHeight / 2));
        } else {
            PlaceExtDialog(&window, Position == poParentCenter ? poAppCenter : Position);
        }
    }
}

// --- TExtDlgWindow ---

TExtDlgWindow::TExtDlgWindow(TExtDialog &dialog, bool balloon, QWidget *owner)
    : QDialog(owner,
              balloon ? Qt::Popup | Qt::FramelessWindowHint
                      : Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                      | Qt::WindowStaysOnTopHint)
    , Balloon(balloon)
    , FDialog(dialog)
{
    setObjectName(QStringLiteral("ExtDlgWindow"));
    setModal(true);
    // The rounded body and its stem do not fill the window; the translucent background lets the
    // screen show through around them.
    if (balloon)
        setAttribute(Qt::WA_TranslucentBackground);
}

bool TExtDlgWindow::PressCancel()
{
    // Presses the button by click(), so its handler and modal result work as with the mouse. A
    // disabled cancel button is passed over.
    for (TImgButton *button : findChildren<TImgButton *>())
        if (button->Cancel() && button->isEnabled()) {
            button->click();
            return true;
        }
    return false;
}

void TExtDlgWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape presses the row's cancel button and does nothing without one.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        PressCancel();
        // Kept from QDialog, which would reject the dialog on Escape even without a cancel button.
        event->accept();
        return;
    }
    // As the platform's message boxes do, a button's letter answers without Alt as well: no
    // control of the window takes typed letters.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)
        && event->text().size() == 1) {
        const QChar taste = event->text().front().toLower();
        for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
            // A button without a marked letter yields the null character, so a null typed
            // character is excluded; it would match each such button. Zugriffstaste returns lower
            // case, hence toLower above.
            if (!button->isVisible() || !button->isEnabled() || taste.isNull()
                || Zugriffstaste(button->text()) != taste)
                continue;
            event->accept();
            button->animateClick();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TExtDlgWindow::closeEvent(QCloseEvent *event)
{
    // A close by the window manager counts as Escape.
    event->ignore();
    // The event stays ignored, so the window closes only if the cancel button ends the dialog.
    // Without such a button a close request has no effect.
    PressCancel();
}

void TExtDlgWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (Balloon)
        PaintBalloon(painter);
    if (!BevelRect.IsEmpty()) {
        const bool lowered = FDialog.BevelStyle == TBevelStyle::bsLowered;
        TRect outer = BevelRect;
        TRect inner
            = Rect(BevelRect.Left + 1, BevelRect.Top + 1, BevelRect.Right, BevelRect.Bottom);
        // Two frames offset by one pixel, one light and one dark, make the line look engraved or
        // raised. Antialiasing is off meanwhile to keep one-pixel lines sharp.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(SysColor(lowered ? clBtnShadow : clBtnHighlight));
        painter.drawRect(outer.ToQRect().adjusted(0, 0, -2, -2));
        painter.setPen(SysColor(lowered ? clBtnHighlight : clBtnShadow));
        painter.drawRect(inner.ToQRect().adjusted(0, 0, -2, -2));
        painter.setRenderHint(QPainter::Antialiasing);
    }
    // The message text, plain: the format never comes from outside.
    painter.setFont(TextFont);
    painter.setPen(SysColor(clWindowText));
    int flags = Qt::TextWordWrap | (FDialog.ShowAccelChar ? Qt::TextShowMnemonic : 0);
    flags |= FDialog.Alignment == taRightJustify ? Qt::AlignRight
        : FDialog.Alignment == taCenter          ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
    // The same final line break that Build left out of its measurement is left out here.
    QString text = ShownText;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    painter.drawText(TextRect.ToQRect(), flags | Qt::AlignTop, text);
    // The symbol.
    QWidget *box = findChild<QWidget *>(QStringLiteral("PaintBox"));
    if (!box)
        return;
    const TRect target = TRect::FromQRect(box->geometry());
    // The pixel size Build chose for this showing selects the list, so that picture and box agree.
    const int32_t pixels = FDialog.SymbolPixels();
    TMyImageList &list = pixels == 32 ? DMExtDlgSymbols().ExtDlgSymbols32
        : pixels == 48                ? DMExtDlgSymbols().ExtDlgSymbols48
                                      : DMExtDlgSymbols().ExtDlgSymbols64;
    if (FDialog.NewStyle && !FDialog.Symbol.isNull()) {
        painter.drawImage(target.ToQRect(), FDialog.Symbol);
    } else if (FDialog.NewStyle && FDialog.SymbolIndex >= 0) {
        list.Draw(&painter, target, FDialog.SymbolIndex, true);
    } else if (FDialog.DialogType != mtCustom) {
        // Indexed by DialogType; mtCustom has no symbol of its own and is excluded by the
        // condition above.
        static const int32_t symbols[]
            = {WarningSymbol, ErrorSymbol, InformationSymbol, ConfirmationSymbol};
        list.Draw(&painter, target, symbols[FDialog.DialogType], true);
    } else if (!FDialog.Icon.isNull()) {
        FDialog.Icon.paint(&painter, target.ToQRect());
    }
}

void TExtDlgWindow::PaintBalloon(QPainter &painter)
{
    QRectF body = rect();
    // Ten pixels on the side of the stem are kept free of the body; the triangle below fills them.
    if (PopAbove)
        body.setBottom(body.bottom() - 10);
    else
        body.setTop(body.top() + 10);
    // Half a pixel inwards puts the one-pixel outline on pixel centres, so antialiasing does not
    // smear it over two rows.
    body.adjust(0.5, 0.5, -0.5, -0.5);
    const double leftZone = body.left() + body.width() * 0.4;
    const double rightZone = body.right() - body.width() * 0.4;
    double stem = body.center().x();
    // The stem takes one of three places: in a window 200 wide, a StemX of 30 draws it 16 pixels
    // from the body's left edge, 95 in the middle and 150 or more 16 from the right.
    if (StemX < leftZone)
        stem = body.left() + 16;
    else if (StemX > rightZone)
        stem = body.right() - 16;
    QPainterPath path;
    path.addRoundedRect(body, 4, 4);
    QPainterPath triangle;
    if (PopAbove)
        triangle.addPolygon(QPolygonF({{stem - 5, body.bottom() - 1},
                                       {stem + 5, body.bottom() - 1},
                                       {stem, body.bottom() + 10}}));
    else
        triangle.addPolygon(QPolygonF(
            {{stem - 5, body.top() + 1}, {stem + 5, body.top() + 1}, {stem, body.top() - 10}}));
    // The triangle reaches one pixel into the body, so the union is a single outline without a
    // line across the stem's foot.
    path = path.united(triangle);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, QColor(227, 228, 239));
    painter.setPen(QColor(118, 118, 118));
    painter.setBrush(fill);
    painter.drawPath(path);
    QFont titleFont = TextFont;
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(QColor(87, 87, 87));
    // The title goes into the band that Build reserved above the text, as a balloon has no title
    // bar.
    painter.drawText(body.adjusted(8, 4, -8, -4), Qt::AlignLeft | Qt::AlignTop, windowTitle());
}

// --- the input box ---

TDlgForm::TDlgForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("DlgForm"));
    FPrompt = new QLabel(this);
    FPrompt->setObjectName(QStringLiteral("FPrompt"));
    // Plain text, so that a prompt containing markup is shown as written.
    FPrompt->setTextFormat(Qt::PlainText);
    FPrompt->setWordWrap(true);
    FEdit = new QLineEdit(this);
    FEdit->setObjectName(QStringLiteral("FEdit"));
    FBtnOK = new TImgButton(this);
    FBtnOK->setObjectName(QStringLiteral("FBtnOK"));
    FBtnCancel = new TImgButton(this);
    FBtnCancel->setObjectName(QStringLiteral("FBtnCancel"));
}

bool ExtInputQuery(const QString &Caption,
                   const QString &Prompt,
                   QString &Value,
                   int32_t MinWidth,
                   int32_t MaxLength)
{
    return ExtInputQuery(Caption, Prompt, Value, false, MinWidth, MaxLength);
}

bool ExtInputQuery(const QString &Caption,
                   const QString &Prompt,
                   QString &Value,
                   bool YesNo,
                   int32_t MinWidth,
                   int32_t MaxLength)
{
    QWidget *active = QApplication::activeWindow();
    TDlgForm form(active);
    form.setWindowTitle(Caption);
    // A window does not take over its parent's font by itself. The font is set before the
    // measuring below, which relies on it.
    if (active)
        form.setFont(active->font());
    const QFontMetrics metrics(form.font());
    form.FBtnOK->SetKind(YesNo ? bkYes : bkOK);
    // Yes and OK both answer mrOk, so the single comparison after exec() serves both forms of the
    // question.
    form.FBtnOK->SetModalResult(mrOk);
    form.FBtnCancel->SetKind(YesNo ? bkNo : bkCancel);
    // Both buttons 110 pixels wide, or as wide as the wider one needs for glyph and caption
    // where the fonts are larger.
    const int32_t buttonWidth
        = std::max({110, form.FBtnOK->sizeHint().width(), form.FBtnCancel->sizeHint().width()});
    // The last term is the button row: two buttons, 8 between them and 8 on each side. At 110 per
    // button that is 244, so the minimum of 250 decides.
    int32_t clientWidth = std::max(
        {MinWidth, metrics.horizontalAdvance(Caption) + 70, 250, 2 * buttonWidth + 8 + 16});
    int32_t promptWidth = 0;
    for (const QString &line : Prompt.split(QLatin1Char('\n')))
        promptWidth = std::max(promptWidth, metrics.horizontalAdvance(line));
    // Wide enough for the longest line: the label is 16 narrower than the form, which leaves 4
    // pixels to spare, so lines break where the caller broke them.
    clientWidth = std::max(clientWidth, promptWidth + 20);
    form.FPrompt->setText(Prompt);
    const int32_t promptHeight
        = metrics.boundingRect(QRect(0, 0, clientWidth - 16, 0), Qt::TextWordWrap, Prompt).height();
    form.FPrompt->setGeometry(8, 8, clientWidth - 16, promptHeight);
    QFont editFont(QStringLiteral("Arial"));
    editFont.setPointSize(10);
    form.FEdit->setFont(editFont);
    const int32_t editTop = 8 + promptHeight + 8;
    form.FEdit->setGeometry(8, editTop, clientWidth - 16, form.FEdit->sizeHint().height());
    // 0 or less leaves the edit's own limit. It is set before the text, so a longer Value is cut
    // to it.
    if (MaxLength > 0)
        form.FEdit->setMaxLength(MaxLength);
    form.FEdit->setText(Value);
    form.FEdit->selectAll();
    const int32_t buttonTop = form.FEdit->geometry().bottom() + 1 + 8;
    const int32_t first = (clientWidth - 2 * buttonWidth - 8) / 2;
    form.FBtnOK->setGeometry(first, buttonTop, buttonWidth, 30);
    form.FBtnCancel->setGeometry(first + buttonWidth + 8, buttonTop, buttonWidth, 30);
    auto enable = [&form] {
        form.FBtnOK->setEnabled(!form.FEdit->text().trimmed().isEmpty());
    };
    QObject::connect(form.FEdit, &QLineEdit::textChanged, &form, enable);
    // The connection is made after setText, so the initial text raises no signal; this call sets
    // the button's state for it. Blanks alone do not enable the button.
    enable();
    form.setFixedSize(clientWidth, buttonTop + 30 + 8);
    CenterOnMainForm(&form);
    form.FEdit->setFocus();
    if (form.exec() != mrOk)
        return false;
    // Value is written only on acceptance and stays as it was on any other way out. The text is
    // returned with its outer blanks; trimming serves just the check above.
    Value = form.FEdit->text();
    return true;
}

} // namespace opv
