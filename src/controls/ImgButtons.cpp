/*
 * Paints and drives two kinds of picture button: speed buttons built directly on QWidget, and a
 * push button built on QPushButton. Mouse, keyboard and action signals change a button's fields
 * and ask for a repaint. Painting then picks a picture with ChooseButtonGlyph, places picture and
 * caption with CalcButtonLayout and draws both through DrawButtonContent. Speed buttons under the
 * same parent with the same group number release one another, so a group can act as a set of radio
 * buttons. All buttons of the program share one repeat timer, and the speed buttons share one
 * pattern image that is freed with the last of them.
 */
#include "controls/ImgButtons.h"

#include "controls/MyImageList.h"
#include "controls/OrvControls.h"
#include "controls/StdImages.h"
#include "controls/VisualStyles.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>

namespace opv {

namespace {

// One row per button kind. The row's position in the table is the kind's number, and no row stores
// that number itself.
struct TKindInfo
{
    // KindName reads this as Latin-1 while KindCaption reads Caption as UTF-8, so names have to
    // stay plain ASCII and captions may hold umlauts.
    const char *Name;
    const char *Caption; // nullptr: the kind leaves the caption alone
    TModalResult Result;
};

// Indexed directly by TImgButtonKind, so the rows must stand in the order of the enum.
// ChooseButtonGlyph takes picture number kind - 1, so a row inserted in the middle shifts the
// pictures of all later kinds as well. Too few rows would still compile and leave null names and
// zero results at the end.
const TKindInfo Kinds[ImgButtonKindCount] = {
    {"bkCustom", nullptr, 0},
    {"bkOK", "OK", 1},
    {"bkCancel", "Abbrechen", 2},
    {"bkHelp", "Hilfe", 9},
    {"bkYes", "Ja", 6},
    {"bkNo", "Nein", 7},
    {"bkClose", "Schließen", 8},
    {"bkAbort", "Abbrechen", 3},
    {"bkRetry", "Wiederholen", 4},
    {"bkIgnore", "Ignorieren", 5},
    {"bkAll", "Alle", 12},
    {"bkBack", "Zurück", 15},
    {"bkExit", "Beenden", 16},
    {"bkDelete", "Entfernen", 17},
    {"bkErase", "Löschen", 17},
    {"bkNew", "Neu", 18},
    {"bkEdit", "Bearbeiten", 19},
    {"bkInfo", "Infos", 20},
    {"bkHelpNew", "Hilfe", 9},
    {"bkColor", "Farbe", 21},
    {"bkQuestion", "Infos", 22},
    {"bkChkMarkGreen", "", 23},
    {"bkChkMarkYellow", "", 24},
    {"bkArrowUp", "", 25},
    {"bkArrowDown", "", 26},
    {"bkArrowLeft", "", 27},
    {"bkArrowRight", "", 28},
    {"bkPrinter", "Drucken", 29},
    {"bkPrntChoise", "Drucker auswählen", 30},
    {"bkPrntProp", "Drucker einrichten", 31},
    {"bkStartPrint", "Druck starten", 32},
    {"bkOptions", "Optionen", 33},
    {"bkFont", "Schrift auswählen", 34},
    {"bkArrowTop", "", 35},
    {"bkArrowBottom", "", 36},
    {"bkFileNew", "Neu", 37},
    {"bkFileOpen", "Öffnen... ", 38},
    {"bkFileSave", "Speichern", 39},
    {"bkFileAs", "Speichern unter...", 40},
    {"bkUndo", "Rückgängig", 41},
    {"bkCut", "Ausschneiden", 42},
    {"bkCopy", "Kopieren", 43},
    {"bkPaste", "Einfügen", 44},
    {"bkArrowStart", "", 45},
    {"bkArrowEnd", "", 46},
    {"bkEditDelete", "Löschen", 47},
    {"bkRedo", "Wiederholen", 48},
    {"bkRefresh", "Aktualisieren", 49},
    {"bkAlphaSort", "Sortieren", 50},
    {"bkFolderNew", "Neuen Ordner", 51},
    {"bkFolderFind", "Ordner auswählen", 52},
    {"bkHelpContext", "Hilfe-Inhalt", 53},
    {"bkOptions2", "Optionen", 54},
    {"bkOptions3", "Optionen", 55},
    {"bkGoBack", "Zurück", 56},
    {"bkImage", "Bild", 57},
    {"bkImageAdd", "Bild hizufügen", 58},
    {"bkImageDel", "Bild entfernen", 59},
    {"bkImageEdit", "Bild bearbeiten", 60},
    {"bkScanner", "Scanner", 61},
    {"bkDblArrowLeft", "", 62},
    {"bkDblArrowRight", "", 63},
    {"bkDblArrowUp", "", 64},
    {"bkDblArrowDown", "", 65},
    {"bkZoomIn", "Hineinzoomen", 66},
    {"bkZoomOut", "Herauszoomen", 67},
    {"bkYellowStar", "", 68},
    {"bkBlueChkMark", "", 69},
    {"bkRefresh2", "Aktualisieren", 70},
    {"bkRefresh3", "Aktualisieren", 71},
    {"bkReplace", "Ersetzen", 72},
    {"bkYellowRefresh", "", 73},
    {"bkDownload1", "Download", 74},
    {"bkDownload2", "Download", 75},
    {"bkThumbUp", "Zustimmen", 76},
    {"bkThumbDown", "Ablehnen", 77},
    {"bkTools", "Werkzeuge", 78},
    {"bkAction", "Ausführen", 79},
    {"bkContinueGreen", "Weiter", 80},
    {"bkContinueBlue", "Weiter", 81},
    {"bkContinueLightBlue", "Weiter", 82},
    {"bkTools2", "Einstellungen", 83},
    {"bkPicture", "Piktogramm", 84},
    {"bkPictureAdd", "Piktogramm hizufügen", 85},
    {"bkPictureDel", "Piktogramm entfernen", 86},
    {"bkPictureEdit", "Piktogramm bearbeiten", 87},
    {"bkPictureLoad", "Piktogramm laden", 88},
    {"bkSelectAll", "Alles auswählen", 89},
};

// Speed buttons alive; the shared pattern of exclusive buttons lives while there are any.
int32_t SpeedButtonCount = 0;
QImage *ButtonPattern = nullptr;

// Built on the first call and then reused: a checkerboard in which a pixel is light where x and y
// are both even or both odd, so (0,0) is light and (1,0) has the face colour. The colours are read
// at that moment and kept until the last speed button deletes the image. The reference must not be
// held beyond that.
const QImage &Pattern()
{
    if (!ButtonPattern) {
        ButtonPattern = new QImage(8, 8, QImage::Format_RGB32);
        const QRgb face = SysColor(clBtnFace).rgb();
        const QRgb light = SysColor(clBtnHighlight).rgb();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ButtonPattern->setPixel(x, y, (x % 2) == (y % 2) ? light : face);
    }
    return *ButtonPattern;
}

// Moves a button's change link from its old list to the new one; a change of the list repaints.
void MoveChangeLink(QWidget *button, QPointer<TMyImageList> &slot, TMyImageList *list)
{
    // The slot is a QPointer, so a list that has been destroyed reads as null here and there is
    // nothing left to disconnect.
    if (slot)
        QObject::disconnect(slot, &TMyImageList::Changed, button, nullptr);
    slot = list;
    // The button is the connection's context object, so the connection ends with the button and
    // the lambda cannot run on a deleted one.
    if (list)
        QObject::connect(list, &TMyImageList::Changed, button, [button] { button->update(); });
    button->update();
}

// An action carries its picture number in the dynamic property "ImageIndex". Without that property
// the result is -1, which the drawing code treats as no picture, so the caption stands alone.
int32_t ActionImageIndex(const QAction *action)
{
    const QVariant index = action->property("ImageIndex");
    return index.isValid() ? index.toInt() : -1;
}

} // namespace

// bkCustom has no caption and gives a null string. Kinds that show only a picture give an empty
// one. Both count as empty for the drawing code.
QString KindCaption(TImgButtonKind kind)
{
    const char *caption = Kinds[kind].Caption;
    return caption ? QString::fromUtf8(caption) : QString();
}

// The table holds 0 for bkCustom. TImgButton::Kind compares this value with the button's own
// result to see whether the button still matches its kind.
TModalResult KindModalResult(TImgButtonKind kind)
{
    return Kinds[kind].Result;
}

QString KindName(TImgButtonKind kind)
{
    return QString::fromLatin1(Kinds[kind].Name);
}

// The sources are tried in a fixed order: a kind other than bkCustom, then the standard pictures
// by index, then the caller's own lists. The last member of the result says whether the picture
// must be drawn grey because no separate disabled picture is used. The chosen list may be null and
// the index out of range; DrawButtonContent handles both.
TGlyphChoice ChooseButtonGlyph(TImgButtonKind kind,
                               TBtnDefaultSize defaultSize,
                               bool defaultImages,
                               const TMyImageList *enabledImages,
                               int32_t enabledIndex,
                               const TMyImageList *disabledImages,
                               int32_t disabledIndex,
                               bool disabled)
{
    // Serves the 32 and 22 pixel sizes only; both callers below deal with dsImages18 before they
    // reach it.
    auto standard = [defaultSize]() -> const TMyImageList * {
        return defaultSize == dsImages32 ? &DMStdImages().StdImages32 : &DMStdImages().StdImages22;
    };
    if (kind != bkCustom) {
        // bkCustom is number 0 and has no picture, so the lists start with the kind after it:
        // bkCancel in row 2 takes picture 1.
        const int32_t index = kind - 1;
        // The 18 pixel pictures come as a pair of lists, one of them for the disabled state, so
        // nothing is greyed while drawing.
        if (defaultSize == dsImages18)
            return {disabled ? &DefButtonsDisabled() : &DefButtonsEnabled(), index, false};
        return {standard(), index, disabled};
    }
    if (defaultImages) {
        if (defaultSize == dsImages18)
            return disabled ? TGlyphChoice {&DefButtonsDisabled(), disabledIndex, false}
                            : TGlyphChoice {&DefButtonsEnabled(), enabledIndex, false};
        // The larger standard lists have no disabled twin. The disabled button therefore shows the
        // enabled picture in grey, and disabledIndex plays no part.
        return {standard(), enabledIndex, disabled};
    }
    if (!disabled)
        return {enabledImages, enabledIndex, false};
    // A disabled list of the caller's own wins. Without one, the enabled picture is greyed
    // instead.
    if (disabledImages)
        return {disabledImages, disabledIndex, false};
    return {enabledImages, enabledIndex, true};
}

// Works along one axis, where picture, gap and text follow each other, and centres both parts on
// the other axis. Take a client of 100 by 30, an 18 by 18 picture on the left, a text of 40 by 13,
// Spacing 4 and Margin -1. The margin becomes (100 - 18 - 4 - 40 + 1) / 2 = 19, so the picture
// stands at 19 and the text at 19 + 18 + 4 = 41. Vertically they start at 6 and 9.
void CalcButtonLayout(const QFontMetrics &Canvas,
                      const TMyImageList *List,
                      int32_t IndexOrSize,
                      TRect &TextRect,
                      TPoint &GlyphPos,
                      bool WordWrap,
                      int32_t Spacing,
                      int32_t Margin,
                      TButtonLayout Layout,
                      const QString &Caption,
                      const TPoint &Offset,
                      const TRect &Client)
{
    int32_t glyphWidth = 0;
    int32_t glyphHeight = 0;
    // IndexOrSize has two meanings. With a list it is a picture number and the list gives the
    // size; without a list it is the edge of a square to keep free, and values below 5 reserve
    // nothing. That is why -1 without a list means text only.
    if (List && IndexOrSize >= 0) {
        glyphWidth = List->Width();
        glyphHeight = List->Height();
    } else if (!List && IndexOrSize >= 5) {
        glyphWidth = glyphHeight = IndexOrSize;
    }
    const int32_t width = Client.Width();
    const int32_t height = Client.Height();
    int32_t textWidth = 0;
    int32_t textHeight = 0;
    if (!Caption.isEmpty()) {
        const int32_t room = width - (WordWrap && List ? glyphWidth : 0);
        // The wrap width is kept at 1 or more, since a picture can be wider than the client area.
        // The height of 0 is no limit, because the measured rectangle grows with the text.
        const QRect measured = Canvas.boundingRect(
            QRect(0, 0, std::max(room, 1), 0),
            Qt::TextShowMnemonic | (WordWrap ? Qt::TextWordWrap : Qt::TextSingleLine), Caption);
        textWidth = measured.width();
        textHeight = measured.height();
    }
    TPoint glyph;
    TPoint text;
    const bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
    if (horizontal) {
        glyph.Y = (height - glyphHeight + 1) / 2;
        text.Y = (height - textHeight + 1) / 2;
    } else {
        glyph.X = (width - glyphWidth + 1) / 2;
        text.X = (width - textWidth + 1) / 2;
    }
    // A gap makes sense only between two parts. Clearing it also cancels the special values -1 and
    // -2, so a picture or caption on its own is simply centred: 18 pixels in 100 with Margin -1
    // start at 41.
    if (textWidth == 0 || glyphWidth == 0)
        Spacing = 0;
    const int32_t freeLength = horizontal ? width : height;
    const int32_t glyphLength = horizontal ? glyphWidth : glyphHeight;
    const int32_t textLength = horizontal ? textWidth : textHeight;
    if (Margin == -1) {
        if (Spacing == -1) {
            // With both values automatic, the free length is split into three equal parts before,
            // between and after. For 100, 18 and 40 that is 14 each, so the picture starts at 14
            // and the text at 46.
            Margin = (freeLength - glyphLength - textLength) / 3;
            Spacing = Margin;
        } else {
            Margin = (freeLength - glyphLength - Spacing - textLength + 1) / 2;
        }
    } else if (Spacing == -1) {
        // Fixed margin, automatic gap: the text is centred in what remains behind the picture.
        // With margin 4 the gap is (100 - 4 - 18 - 40) / 2 = 19, and 19 pixels stay free after the
        // text.
        Spacing = (freeLength - Margin - glyphLength - textLength) / 2;
    } else if (Spacing == -2) {
        // Spacing -2 centres the text on the whole client area, as if there were no picture. With
        // margin 4 the gap is 30 - 4 - 18 = 8, which puts the text at 30, exactly (100 - 40) / 2.
        Spacing = (freeLength - textLength) / 2 - Margin - glyphLength;
    }
    switch (Layout) {
    case blGlyphLeft:
        glyph.X = Margin;
        text.X = Margin + glyphWidth + Spacing;
        break;
    case blGlyphRight:
        glyph.X = width - Margin - glyphWidth;
        text.X = glyph.X - Spacing - textWidth;
        break;
    case blGlyphTop:
        glyph.Y = Margin;
        text.Y = Margin + glyphHeight + Spacing;
        break;
    case blGlyphBottom:
        glyph.Y = height - Margin - glyphHeight;
        text.Y = glyph.Y - Spacing - textHeight;
        break;
    }
    // Up to here the positions are relative to the client's corner. Offset is the shift of a
    // pressed button and moves picture and text by the same amount.
    GlyphPos = TPoint {glyph.X + Client.Left + Offset.X, glyph.Y + Client.Top + Offset.Y};
    const int32_t textLeft = text.X + Client.Left + Offset.X;
    const int32_t textTop = text.Y + Client.Top + Offset.Y;
    TextRect = Bounds(textLeft, textTop, textWidth, textHeight);
}

// Draws nothing for a null list, a negative index or a list without size, so callers can pass the
// result of a failed choice straight on. The upper end of the index is not checked here;
// DrawButtonContent does that first.
void DrawButtonGlyph(
    QPainter &Canvas, const TMyImageList *List, int32_t Index, bool Enabled, const TPoint &GlyphPos)
{
    if (!List || Index < 0 || List->Width() == 0 || List->Height() == 0)
        return;
    List->Draw(&Canvas, Bounds(GlyphPos.X, GlyphPos.Y, List->Width(), List->Height()), Index,
               Enabled);
}

// The enabled, unthemed case draws with the pen the caller has set, so the paint routines must set
// the text colour beforehand. The other cases choose their own colours, and save and restore keep
// those from reaching the caller.
void DrawButtonText(QPainter &Canvas,
                    const QString &Caption,
                    bool WordWrap,
                    bool Themed,
                    TButtonState State,
                    const TRect &TextRect)
{
    if (Caption.isEmpty())
        return;
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic
        | (WordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    Canvas.save();
    if (Themed) {
        Canvas.setPen(QApplication::palette().color(
            State == bsDisabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText));
        Canvas.drawText(TextRect.ToQRect(), flags, Caption);
    } else if (State == bsDisabled) {
        // The engraved look of disabled text: a light copy one pixel to the right and below, then
        // the dark copy over it. In the other order the light copy would cover parts of the dark
        // one.
        Canvas.setPen(SysColor(clBtnHighlight));
        Canvas.drawText(TextRect.ToQRect().translated(1, 1), flags, Caption);
        Canvas.setPen(SysColor(clBtnShadow));
        Canvas.drawText(TextRect.ToQRect(), flags, Caption);
    } else {
        Canvas.drawText(TextRect.ToQRect(), flags, Caption);
    }
    Canvas.restore();
}

// Measures with the font the painter currently has, so the caller must set the button's font on
// the painter first.
void DrawButtonContent(QPainter &Canvas,
                       const TGlyphChoice &Glyph,
                       bool WordWrap,
                       bool Themed,
                       TButtonState State,
                       int32_t Spacing,
                       int32_t Margin,
                       TButtonLayout Layout,
                       const QString &Caption,
                       const TPoint &Offset,
                       const TRect &Client)
{
    TRect textRect;
    TPoint glyphPos;
    const TMyImageList *list = Glyph.List;
    // An index past the end of the list becomes -1, and the layout is then made without a list. A
    // missing picture thus takes no room and the caption is placed as if alone.
    const int32_t index = list && Glyph.Index < list->Count() ? Glyph.Index : -1;
    CalcButtonLayout(Canvas.fontMetrics(), index >= 0 ? list : nullptr, index, textRect, glyphPos,
                     WordWrap, Spacing, Margin, Layout, Caption, Offset, Client);
    DrawButtonGlyph(Canvas, list, index, !Glyph.Grey, glyphPos);
    DrawButtonText(Canvas, Caption, WordWrap, Themed, State, textRect);
}

// --- the shared repeat timer ---

TRepeatTimer::TRepeatTimer()
{
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Tick(); });
}

// There is one timer for all buttons, so starting it for a new target replaces the previous target
// and its two functions. The first tick comes after 400 ms, which keeps a short click from
// repeating.
void TRepeatTimer::Start(QWidget *target,
                         std::function<bool()> pressed,
                         std::function<void()> click)
{
    FTarget = target;
    FPressed = std::move(pressed);
    FClick = std::move(click);
    FTimer.setInterval(400);
    FTimer.start();
}

// Also drops both functions, since they hold a pointer to the button that started the timer.
void TRepeatTimer::Stop()
{
    FTimer.stop();
    FTarget = nullptr;
    FPressed = nullptr;
    FClick = nullptr;
}

// The first tick shortens the interval, so repeated clicks come about 400, 500 and 600 ms after
// the press. While the pressed function says no, the timer keeps running without clicking, and
// repeating resumes when the pointer returns to the button.
void TRepeatTimer::Tick()
{
    FTimer.setInterval(100);
    if (!FTarget) {
        Stop();
        return;
    }
    if (FPressed && FPressed()) {
        try {
            FClick();
        } catch (...) {
            // Stopped before the exception travels on; otherwise the next tick would call the same
            // failing handler again 100 ms later.
            Stop();
            throw;
        }
    }
}

TRepeatTimer &RepeatTimer()
{
    static TRepeatTimer timer;
    return timer;
}

// --- TCustomSpeedBtn ---

TCustomSpeedBtn::TCustomSpeedBtn(QWidget *parent)
    : QWidget(parent)
{
    // Counted here and in the destructor to know when the shared pattern can go.
    ++SpeedButtonCount;
    // A click on a speed button leaves the keyboard focus where it was, for instance in the field
    // being edited.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    resize(30, 30);
}

TCustomSpeedBtn::~TCustomSpeedBtn()
{
    // The timer's functions call into this button, so it must not outlive it as the target.
    if (RepeatTimer().Target() == this)
        RepeatTimer().Stop();
    if (--SpeedButtonCount == 0) {
        delete ButtonPattern;
        ButtonPattern = nullptr;
    }
}

// The setting belongs to the whole group: NotifyGroup hands it to the siblings, and ButtonPressed
// copies it there.
void TCustomSpeedBtn::SetAllowAllUp(bool value)
{
    if (value == FAllowAllUp)
        return;
    FAllowAllUp = value;
    NotifyGroup();
}

void TCustomSpeedBtn::SetAllwaysOpaque(bool value)
{
    FAllwaysOpaque = value;
    update();
}

// Joining a group tells its members. If this button is down, one that is already down there is
// released, so only this one stays down.
void TCustomSpeedBtn::SetGroupIndex(int32_t value)
{
    if (value == FGroupIndex)
        return;
    FGroupIndex = value;
    NotifyGroup();
}

// Without a group a button cannot stay down, so true is turned into false. The handler's second
// argument is false here and true for a press with the mouse, which lets it tell the two apart.
void TCustomSpeedBtn::SetDown(bool value)
{
    if (FGroupIndex == 0)
        value = false;
    if (value == FDown)
        return;
    // A group button that may not go up stays down.
    if (FDown && !FAllowAllUp)
        return;
    UpdateDown(value, false);
    if (value && OnBtnDown)
        OnBtnDown(this, false);
}

void TCustomSpeedBtn::SetCaption(const QString &value)
{
    FCaption = value;
    update();
}

void TCustomSpeedBtn::SetFlat(bool value)
{
    FFlat = value;
    update();
}

void TCustomSpeedBtn::SetLayout(TButtonLayout value)
{
    FLayout = value;
    update();
}

void TCustomSpeedBtn::SetMargin(int32_t value)
{
    // -1 asks for an automatic margin; anything lower is ignored and the old value stays.
    if (value < -1)
        return;
    FMargin = value;
    update();
}

void TCustomSpeedBtn::SetSpacing(int32_t value)
{
    FSpacing = value;
    update();
}

void TCustomSpeedBtn::SetState(TButtonState state)
{
    if (state == FState)
        return;
    FState = state;
    update();
}

// Brings FState in line with the enabled flag just before painting, so it writes the field
// directly and asks for no further repaint. Disabling ends a press in progress. On enabling again,
// a held group button returns to bsExclusive and any other to bsUp.
void TCustomSpeedBtn::SyncState()
{
    if (!isEnabled()) {
        FState = bsDisabled;
        FDragging = false;
    } else if (FState == bsDisabled) {
        FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    }
}

// The common end of a mouse click, the accelerator and the repeat timer. The action runs before
// the button's own handler.
void TCustomSpeedBtn::Click()
{
    if (FAction)
        FAction->trigger();
    if (OnClick)
        OnClick(this);
}

bool TCustomSpeedBtn::Inside(const QPoint &point) const
{
    return point.x() >= 0 && point.x() < width() && point.y() >= 0 && point.y() <= height();
}

// Only shows the press and marks it with FDragging; whether it counts as a click is decided on
// release. A button already held down keeps its look and does not call OnBtnDown again.
void TCustomSpeedBtn::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && isEnabled()) {
        if (!FDown) {
            FState = bsDown;
            update();
            if (OnBtnDown)
                OnBtnDown(this, true);
        }
        FDragging = true;
    }
    if (FAutoRepeat)
        RepeatTimer().Start(
            this, [this] { return FState == bsDown && FDragging; }, [this] { Click(); });
}

// Follows the pointer during a press: a normal button looks pressed inside and raised outside, so
// letting go outside cancels visibly. A held group button keeps its look in both places.
void TCustomSpeedBtn::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!FDragging)
        return;
    TButtonState state = FDown ? bsExclusive : bsUp;
    if (Inside(event->position().toPoint()))
        state = FDown ? bsExclusive : bsDown;
    SetState(state);
}

// Ends the press in a fixed order: stop repeating, settle the state, then click. Without the
// FDragging check a release that belongs to no press of this button would change its state.
void TCustomSpeedBtn::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    RepeatTimer().Stop();
    if (!FDragging)
        return;
    // Must be cleared before MouseLeave is called below, because a flat button ignores MouseLeave
    // while a press is going on.
    FDragging = false;
    const bool inside = Inside(event->position().toPoint());
    if (FGroupIndex == 0) {
        FState = bsUp;
        if (FMouseTracking)
            MouseLeave();
        else
            FMouseInControl = false;
        if (inside)
            update();
        if (OnBtnUp)
            OnBtnUp(this, true);
    } else if (inside) {
        // Toggles the button. UpdateDown refuses if the button is held and the group does not
        // allow all buttons up, so clicking the held button of such a group leaves it down. It
        // repaints on going down only from bsUp, but here the state is bsDown, hence the update
        // that follows.
        UpdateDown(!FDown, true);
        if (FDown)
            update();
    } else if (FDown) {
        // Let go outside: the held button stays held and nothing is clicked.
        FState = bsExclusive;
        update();
    }
    if (!FMouseTracking)
        UpdateTracking();
    // Comes last, so the handlers already see the new Down state and the released siblings.
    if (inside)
        Click();
}

void TCustomSpeedBtn::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click presses the button once more, as the platform's does.
    mousePressEvent(event);
    // The press above does not change FDown, so this holds only for a group button that the first
    // click left down.
    if (FDown && OnDblClick)
        OnDblClick(this);
}

// Shared by SetDown and the mouse release. It does nothing when the value is unchanged or when a
// held button may not go up; such a button is released only by a sibling, through ButtonPressed.
void TCustomSpeedBtn::UpdateDown(bool value, bool clicked)
{
    if (value == FDown || (FDown && !FAllowAllUp))
        return;
    FDown = value;
    if (value) {
        if (FState == bsUp)
            update();
        FState = bsExclusive;
        NotifyGroup();
    } else {
        FState = bsUp;
        update();
        if (FAllowAllUp && OnBtnUp)
            OnBtnUp(this, clicked);
    }
}

// A group consists of the direct children of one parent with the same number, so equal numbers on
// two panels do not affect each other. Group 0 means no group and informs nobody.
void TCustomSpeedBtn::NotifyGroup()
{
    if (FGroupIndex == 0 || !parentWidget())
        return;
    for (TCustomSpeedBtn *other :
         parentWidget()->findChildren<TCustomSpeedBtn *>(Qt::FindDirectChildrenOnly))
        if (other != this)
            other->ButtonPressed(FGroupIndex, this);
}

// Receives a sibling's change. It clears FDown directly and not through UpdateDown, which would
// refuse to release a held button when the group must keep one down. It informs nobody in turn, so
// the message does not run in circles.
void TCustomSpeedBtn::ButtonPressed(int32_t groupIndex, TCustomSpeedBtn *sender)
{
    if (groupIndex != FGroupIndex)
        return;
    if (sender->FDown && FDown) {
        FDown = false;
        FState = bsUp;
        update();
        if (OnBtnUp)
            OnBtnUp(this, true);
    }
    FAllowAllUp = sender->FAllowAllUp;
}

// With style services the pointer is tracked for every button, as the theme has a hover look.
// Without them only a flat, enabled button reacts, and only while no widget holds the mouse, so
// dragging across a tool bar raises no frames.
void TCustomSpeedBtn::MouseEnter()
{
    if ((FFlat && !FMouseInControl && isEnabled() && !QWidget::mouseGrabber())
        || StyleServicesEnabled()) {
        FMouseInControl = true;
        if (isEnabled())
            update();
    }
}

void TCustomSpeedBtn::MouseLeave()
{
    if ((FFlat && FMouseInControl && isEnabled() && !FDragging) || StyleServicesEnabled()) {
        FMouseInControl = false;
        if (isEnabled())
            update();
    }
}

// Asks where the pointer really is, since enabling or the end of a press can come without an enter
// or leave event. The flag is first set to the opposite, because MouseEnter and MouseLeave act on
// a flat button only when the flag is about to change.
void TCustomSpeedBtn::UpdateTracking()
{
    if (!FFlat || !isEnabled())
        return;
    const bool over = QApplication::widgetAt(QCursor::pos()) == this;
    FMouseInControl = !over;
    if (over)
        MouseEnter();
    else
        MouseLeave();
}

void TCustomSpeedBtn::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    MouseEnter();
}

void TCustomSpeedBtn::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    MouseLeave();
}

void TCustomSpeedBtn::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        UpdateTracking();
        update();
    } else if (event->type() == QEvent::FontChange) {
        update();
    }
}

bool TCustomSpeedBtn::event(QEvent *event)
{
    // The caption's accelerator clicks an enabled button.
    if (event->type() == QEvent::Shortcut && isEnabled()) {
        Click();
        return true;
    }
    return QWidget::event(event);
}

// Draws background and frame without a theme, adjusts rect for the contents and returns their
// shift, one pixel right and down for a pressed or held button. A flat button has a frame only
// when down or under the pointer, but its rect shrinks by one pixel in either case, so the
// contents do not jump when the frame appears.
TPoint TCustomSpeedBtn::DrawButtonFace(QPainter &painter, TRect &rect)
{
    const bool down = FState == bsDown || FState == bsExclusive;
    if (FFlat) {
        if (FAllwaysOpaque)
            painter.fillRect(rect.ToQRect(), palette().color(backgroundRole()));
        if (down || (FMouseInControl && FState != bsDisabled)) {
            TRect edge = rect;
            if (down)
                Frame3D(painter, edge, SysColor(clBtnShadow), SysColor(clBtnHighlight), 1);
            else
                Frame3D(painter, edge, SysColor(clBtnHighlight), SysColor(clBtnShadow), 1);
        }
        rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    } else {
        DrawPushButtonFrame(painter, rect, down);
    }
    if (!down)
        return TPoint {0, 0};
    // The checkerboard marks a held button. A flat one shows it only while the pointer is
    // elsewhere.
    if (FState == bsExclusive && (!FFlat || !FMouseInControl))
        painter.fillRect(rect.ToQRect(), QBrush(Pattern()));
    return TPoint {1, 1};
}

// Takes over the action's state at once and again on each change. The old action is disconnected
// first, so it can no longer switch this button. If the action is destroyed, the link is cleared
// and Click skips it.
void TCustomSpeedBtn::SetAction(QAction *action)
{
    if (FAction)
        disconnect(FAction, nullptr, this, nullptr);
    FAction = action;
    if (action) {
        connect(action, &QAction::changed, this, [this] { ActionChanged(); });
        connect(action, &QObject::destroyed, this, [this] { FAction = nullptr; });
        ActionChanged();
    }
}

void TCustomSpeedBtn::ActionChanged()
{
    if (!FAction)
        return;
    setEnabled(FAction->isEnabled());
    setToolTip(FAction->toolTip());
    setVisible(FAction->isVisible());
    // Goes through SetDown and its group rules: a checkable action shows as held only if the
    // button has a group number, since group 0 turns down into up.
    if (FAction->isCheckable())
        SetDown(FAction->isChecked());
}

// --- TImgSpeedBtn ---

TImgSpeedBtn::TImgSpeedBtn(QWidget *parent)
    : TCustomSpeedBtn(parent)
{
}

void TImgSpeedBtn::Link(QPointer<TMyImageList> &slot, TMyImageList *list)
{
    MoveChangeLink(this, slot, list);
}

void TImgSpeedBtn::SetDefaultImages(bool value)
{
    FDefaultImages = value;
    update();
}

void TImgSpeedBtn::SetDefaultSize(TBtnDefaultSize value)
{
    FDefaultSize = value;
    update();
}

void TImgSpeedBtn::SetEnabledImages(TMyImageList *value)
{
    Link(FEnabledImages, value);
}

void TImgSpeedBtn::SetDisabledImages(TMyImageList *value)
{
    Link(FDisabledImages, value);
}

// As long as both indexes are equal the disabled one follows: from 3 and 3, setting 5 gives 5 and
// 5. Once it has been set apart, say to 7, it stays. The comparison has to come before
// FEnabledIndex changes.
void TImgSpeedBtn::SetEnabledIndex(int32_t value)
{
    if (FDisabledIndex == FEnabledIndex)
        FDisabledIndex = value;
    FEnabledIndex = value;
    if (FDefaultImages || FEnabledImages)
        update();
}

void TImgSpeedBtn::SetDisabledIndex(int32_t value)
{
    FDisabledIndex = value;
    if (FDefaultImages || FDisabledImages)
        update();
}

// Changes only the picture. Unlike TImgButton::SetKind it leaves the caption alone.
void TImgSpeedBtn::SetKind(TImgButtonKind value)
{
    FKind = value;
    update();
}

// The size is computed once, at this call, from the caption, picture, margin and spacing set so
// far.
void TImgSpeedBtn::SetAutoSize(bool value)
{
    FAutoSize = value;
    if (value)
        resize(CalcOptSize());
}

TGlyphChoice TImgSpeedBtn::Glyph() const
{
    return ChooseButtonGlyph(FKind, FDefaultSize, FDefaultImages, FEnabledImages, FEnabledIndex,
                             FDisabledImages, FDisabledIndex, State() == bsDisabled);
}

// Adds up the parts along the layout's axis and takes the larger one across it. With an 18 by 18
// picture on the left, a text of 40 by 13, Spacing 4 and Margin -1 the width is 18 + 40 + 4 + 2 *
// 4 = 70 and the height 18 + 2 * 4 = 26.
QSize TImgSpeedBtn::CalcOptSize() const
{
    const TMyImageList *list = nullptr;
    int32_t index = -1;
    if (FKind != bkCustom) {
        list = &DefButtonsEnabled();
        index = FKind - 1;
    } else if (FDefaultImages) {
        list = &DefButtonsEnabled();
        index = FEnabledIndex;
    } else {
        list = FEnabledImages;
        index = FEnabledIndex;
    }
    int32_t glyphWidth = 0;
    int32_t glyphHeight = 0;
    if (list && index >= 0) {
        glyphWidth = list->Width();
        glyphHeight = list->Height();
    }
    int32_t textWidth = 0;
    int32_t textHeight = 0;
    if (!Caption().isEmpty()) {
        const QRect text = fontMetrics().boundingRect(
            QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, Caption());
        textWidth = text.width();
        textHeight = text.height();
    }
    int32_t spacing = textWidth != 0 && glyphWidth != 0 ? Spacing() : 0;
    int32_t margin = Margin();
    if (margin == -1) {
        // There is no given size to share out here, so an automatic margin becomes 4 pixels, and
        // so does an automatic gap beside it. With a fixed margin a negative gap adds nothing to
        // the sum.
        margin = 4;
        if (spacing == -1)
            spacing = 4;
    }
    int32_t width = 0;
    int32_t height = 0;
    if (Layout() == blGlyphTop || Layout() == blGlyphBottom) {
        width = std::max(glyphWidth, textWidth);
        height = glyphHeight + textHeight;
        if (spacing > 0 && glyphHeight > 0 && textHeight > 0)
            height += spacing;
    } else {
        height = std::max(glyphHeight, textHeight);
        width = glyphWidth + textWidth;
        if (spacing > 0 && glyphWidth > 0 && textWidth > 0)
            width += spacing;
    }
    if (margin > 0) {
        width += 2 * margin;
        height += 2 * margin;
    }
    return QSize(width, height);
}

void TImgSpeedBtn::paintEvent(QPaintEvent *)
{
    // Has to come first, as the choice of picture and the drawing below read the state it
    // corrects.
    SyncState();
    QPainter painter(this);
    const TGlyphChoice glyph = Glyph();
    TRect client = Rect(0, 0, width(), height());
    if (!StyleServicesEnabled()) {
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::ButtonText));
        const TPoint offset = DrawButtonFace(painter, client);
        DrawButtonContent(painter, glyph, false, false, State(), Spacing(), Margin(), Layout(),
                          Caption(), offset, client);
        return;
    }
    const bool down = State() == bsDown || State() == bsExclusive;
    QStyle *style = this->style();
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect();
    if (!isEnabled())
        option.state &= ~QStyle::State_Enabled;
    option.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
    if (MouseInControl())
        option.state |= QStyle::State_MouseOver;
    // A flat button gets its panel only when down or under the pointer; at rest just picture and
    // caption are painted over the parent's background.
    if (Flat()) {
        QStyleOptionToolButton tool;
        tool.initFrom(this);
        tool.rect = rect();
        tool.state = option.state | QStyle::State_AutoRaise;
        if (down || MouseInControl())
            style->drawPrimitive(QStyle::PE_PanelButtonTool, &tool, &painter, this);
    } else {
        style->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    }
    // The contents area is that of a push button for flat buttons too, so switching Flat does not
    // move the picture. With a theme the contents are not shifted on a press; the style's panel
    // shows it.
    const TRect content
        = TRect::FromQRect(style->subElementRect(QStyle::SE_PushButtonContents, &option, this));
    painter.setFont(font());
    DrawButtonContent(painter, glyph, false, true, State(), Spacing(), Margin(), Layout(),
                      Caption(), TPoint {0, 0}, content);
}

void TImgSpeedBtn::ActionChanged()
{
    TCustomSpeedBtn::ActionChanged();
    if (Action()) {
        // The action decides the picture for both states. An action without the "ImageIndex"
        // property sets -1 and so removes a custom button's picture.
        FEnabledIndex = FDisabledIndex = ActionImageIndex(Action());
        update();
    }
}

// --- TImgButton ---

std::function<void(int32_t context)> TImgButton::ShowHelpContext;

TImgButton::TImgButton(QWidget *parent)
    : QPushButton(parent)
{
    // In a dialog QPushButton is auto-default, and would answer Enter when focused. Here only an
    // explicit setDefault, as SetKind makes it, turns a button into the default.
    setAutoDefault(false);
    setAttribute(Qt::WA_Hover);
    resize(125, 30);
    // Using QPushButton's own signal sends mouse, space bar and accelerator alike through Click.
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

// More than a getter: a kind stands for a set of properties, and if one of them was changed since,
// the button drops to bkCustom here. A bkOK button, for example, loses its kind once its result is
// no longer 1 or it stops being the default. Painting reads FKind directly and does not run this
// check.
TImgButtonKind TImgButton::Kind()
{
    if (FKind != bkCustom) {
        const bool isDefaultKind = FKind == bkOK || FKind == bkYes;
        const bool isCancelKind = FKind == bkCancel || FKind == bkNo;
        if (isDefault() != isDefaultKind || FCancel != isCancelKind
            || FModalResult != KindModalResult(FKind))
            FKind = bkCustom;
    }
    return FKind;
}

// Sets the whole bundle that belongs to the kind: bkYes makes the button the default, not the
// cancel button, with caption "Ja" and result 6. Kinds with an empty caption clear the text.
// bkCustom changes nothing but the kind, so the properties of the former kind remain.
void TImgButton::SetKind(TImgButtonKind value)
{
    if (value == FKind)
        return;
    if (value != bkCustom) {
        setDefault(value == bkOK || value == bkYes);
        FCancel = value == bkCancel || value == bkNo;
        setText(KindCaption(value));
        FModalResult = KindModalResult(value);
    }
    FKind = value;
    update();
}

void TImgButton::SetLayout(TButtonLayout value)
{
    FLayout = value;
    update();
}

void TImgButton::SetMargin(int32_t value)
{
    if (value < -1)
        return;
    FMargin = value;
    update();
}

void TImgButton::SetSpacing(int32_t value)
{
    FSpacing = value;
    update();
}

void TImgButton::SetStyle(TButtonStyle value)
{
    FStyle = value;
    update();
}

void TImgButton::SetWordWrap(bool value)
{
    FWordWrap = value;
    update();
}

void TImgButton::SetDefaultImages(bool value)
{
    FDefaultImages = value;
    update();
}

void TImgButton::SetDefaultSize(TBtnDefaultSize value)
{
    FDefaultSize = value;
    update();
}

void TImgButton::Link(QPointer<TMyImageList> &slot, TMyImageList *list)
{
    // The kind is looked at before any list, so without this reset the button would keep the
    // kind's picture and ignore the new list.
    FKind = bkCustom;
    MoveChangeLink(this, slot, list);
}

void TImgButton::SetEnabledImages(TMyImageList *value)
{
    Link(FEnabledImages, value);
}

void TImgButton::SetDisabledImages(TMyImageList *value)
{
    Link(FDisabledImages, value);
}

void TImgButton::SetEnabledIndex(int32_t value)
{
    if (FDisabledIndex == FEnabledIndex)
        FDisabledIndex = value;
    FEnabledIndex = value;
    FKind = bkCustom;
    if (FDefaultImages || FEnabledImages)
        update();
}

void TImgButton::SetDisabledIndex(int32_t value)
{
    FDisabledIndex = value;
    if (FDefaultImages || FDisabledImages)
        update();
}

void TImgButton::SetImages(bool Default,
                           TMyImageList *EnabledImgs,
                           TMyImageList *DisabledImgs,
                           int32_t EnabledIdx,
                           int32_t DisabledIdx)
{
    FDefaultImages = Default;
    FEnabledImages = EnabledImgs;
    FDisabledImages = DisabledImgs;
    FEnabledIndex = EnabledIdx;
    FDisabledIndex = DisabledIdx;
    // The picture takes room beside the caption.
    updateGeometry();
    update();
}

// The list whose size counts as the picture's size, or null when there is no picture. A kind
// always has one; a custom button needs a list and an index of 0 or more.
const TMyImageList *TImgButton::SizeList() const
{
    const TMyImageList *list
        = FKind != bkCustom || FDefaultImages ? &DefButtonsEnabled() : FEnabledImages.data();
    return !list || (FEnabledIndex < 0 && FKind == bkCustom) ? nullptr : list;
}

int32_t TImgButton::GetImageWidth() const
{
    return SizeList() ? SizeList()->Width() : 0;
}

int32_t TImgButton::GetImageHeight() const
{
    return SizeList() ? SizeList()->Height() : 0;
}

TGlyphChoice TImgButton::Glyph() const
{
    return ChooseButtonGlyph(FKind, FDefaultSize, FDefaultImages, FEnabledImages, FEnabledIndex,
                             FDisabledImages, FDisabledIndex, !isEnabled());
}

// Returns the larger of Qt's own hint and the room the paint routine needs, in each direction.
// With a picture of 18 by 18, a text of 40, FSpacing 4, FMargin -1 and a style frame of 6 by 6 the
// own size is 18 + 4 + 40 + 8 + 6 = 76 by 18 + 2 + 6 = 26.
QSize TImgButton::sizeHint() const
{
    const QSize qtHint = QPushButton::sizeHint();
    // What the paint routine places side by side inside the frame; a caption of several lines
    // takes the room of its widest line.
    const TGlyphChoice glyph = Glyph();
    // The same range test as in DrawButtonContent, so room is kept only for a picture that will be
    // drawn.
    const bool hasGlyph = glyph.List && glyph.Index >= 0 && glyph.Index < glyph.List->Count();
    const int32_t glyphWidth = hasGlyph ? glyph.List->Width() : 0;
    const int32_t glyphHeight = hasGlyph ? glyph.List->Height() : 0;
    int32_t textWidth = 0;
    if (!text().isEmpty()) {
        const QFontMetrics metrics(font());
        const int flags = Qt::TextShowMnemonic | (FWordWrap ? 0 : Qt::TextSingleLine);
        textWidth = metrics.boundingRect(QRect(), flags, text()).width();
        // The bounding box covers the ink of the glyphs and can be narrower than the line's
        // advance, so the larger of the two is taken to keep the text from being cut.
        if (!FWordWrap)
            textWidth = std::max(textWidth, metrics.horizontalAdvance(StripHotkey(text())));
    }
    const int32_t spacing = glyphWidth > 0 && textWidth > 0 ? std::max(FSpacing, 0) : 0;
    // Covers the automatic values too: a margin of -1 counts as 4 here and a negative spacing as
    // 0.
    const int32_t margin = std::max(FMargin, 4);
    // The frame is what the style keeps for itself around the contents.
    QStyleOptionButton option;
    option.initFrom(this);
    // Only a sample size for asking the style. What the contents lack against it is the frame:
    // contents of 194 by 94 would mean 6 and 6.
    option.rect = QRect(0, 0, 200, 100);
    if (isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int32_t frameWidth = option.rect.width() - contents.width();
    const int32_t frameHeight = option.rect.height() - contents.height();
    const int32_t width = glyphWidth + spacing + textWidth + 2 * margin + frameWidth;
    const int32_t height = glyphHeight + 2 + frameHeight;
    return qtHint.expandedTo(QSize(width, height));
}

// A layout may therefore not shrink the button below the size its picture and caption need.
QSize TImgButton::minimumSizeHint() const
{
    return sizeHint();
}

// Help and close are settled here and return early, without action, handler or result. Everything
// else runs the action, then OnClick, then ends the dialog.
void TImgButton::Click()
{
    if (FKind == bkHelp) {
        // Searches from the button outwards, so the innermost control with a non-zero HelpContext
        // decides. If none has one, the click goes on below like that of any other button.
        for (QWidget *widget = this; widget; widget = widget->parentWidget()) {
            const int32_t context = widget->property("HelpContext").toInt();
            if (context != 0) {
                if (ShowHelpContext)
                    ShowHelpContext(context);
                return;
            }
        }
    } else if (FKind == bkClose && window() != this) {
        window()->close();
        return;
    }
    if (FAction)
        FAction->trigger();
    if (OnClick)
        OnClick(this);
    // Read after OnClick has run, so a handler can still change the result, or set mrNone to keep
    // the dialog open. Windows that are not a QDialog are left alone.
    if (FModalResult != mrNone)
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->done(FModalResult);
}

void TImgButton::SetAction(QAction *action)
{
    if (FAction)
        disconnect(FAction, nullptr, this, nullptr);
    FAction = action;
    if (!action)
        return;
    // Copies the action's state into the button. It runs once right away and then on each change;
    // a button without an action left keeps what it last had.
    auto take = [this] {
        if (!FAction)
            return;
        setEnabled(FAction->isEnabled());
        setVisible(FAction->isVisible());
        setToolTip(FAction->toolTip());
        FEnabledIndex = FDisabledIndex = ActionImageIndex(FAction);
        update();
    };
    connect(action, &QAction::changed, this, take);
    take();
}

void TImgButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    // Only the themed drawing has a hover look, so without style services there is no flag to set
    // and no repaint.
    if (StyleServicesEnabled()) {
        FMouseInControl = true;
        update();
    }
}

void TImgButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    if (StyleServicesEnabled()) {
        FMouseInControl = false;
        update();
    }
}

void TImgButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click is another press.
    mousePressEvent(event);
}

void TImgButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool pressed = isDown();
    const bool focus = hasFocus();
    const TButtonState state = !isEnabled() ? bsDisabled : pressed ? bsDown : bsUp;
    const TGlyphChoice glyph = Glyph();
    TRect r = Rect(0, 0, width(), height());
    painter.setFont(font());
    if (StyleServicesEnabled()) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = rect();
        option.state = QStyle::State_None;
        if (isEnabled())
            option.state |= QStyle::State_Enabled;
        option.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        if (FMouseInControl)
            option.state |= QStyle::State_MouseOver;
        // The stronger frame marks the button that Enter would reach as well as the one with the
        // focus; the dotted rectangle further down needs both conditions.
        if (IsFocused() || focus)
            option.features |= QStyleOptionButton::DefaultButton;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
        r = TRect::FromQRect(style()->subElementRect(QStyle::SE_PushButtonContents, &option, this));
        DrawButtonContent(painter, glyph, FWordWrap, true, state, FSpacing, FMargin, FLayout,
                          text(), TPoint {0, 0}, r);
        if (IsFocused() && focus) {
            QStyleOptionFocusRect focusRect;
            focusRect.initFrom(this);
            focusRect.rect = r.ToQRect();
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focusRect, &painter, this);
        }
        return;
    }
    // The dark outer line takes one pixel on each side, and the button's own frame is then drawn
    // inside it.
    if (IsFocused() || focus) {
        painter.setPen(SysColor(clWindowFrame));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
        r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
    // A pressed button gets a flat, single shadow line in place of the raised frame.
    if (pressed) {
        painter.setPen(SysColor(clBtnShadow));
        painter.setBrush(SysColor(clBtnFace));
        painter.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
        r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    } else {
        DrawPushButtonFrame(painter, r, false);
    }
    // Sets the contents area anew, one pixel inside the widget, however much the frames above have
    // taken from r. Picture and caption then move on a press only by the offset below.
    if (IsFocused())
        r = Rect(1, 1, width() - 1, height() - 1);
    // The pen for enabled text has to be set here, as DrawButtonText uses the painter's current
    // one in the unthemed case.
    painter.setPen(SysColor(clBtnText));
    TPoint offset {0, 0};
    if (pressed)
        offset = TPoint {1, 1};
    DrawButtonContent(painter, glyph, FWordWrap, false, state, FSpacing, FMargin, FLayout, text(),
                      offset, r);
    if (IsFocused() && focus) {
        QStyleOptionFocusRect focusRect;
        focusRect.initFrom(this);
        focusRect.rect = QRect(4, 4, width() - 8, height() - 8);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focusRect, &painter, this);
    }
}

} // namespace opv
