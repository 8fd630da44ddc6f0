#pragma once
#include "base/Basics.h"
#include "controls/MyImageList.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QAction;
class QFontMetrics;
class QPainter;

namespace opv {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };
enum TBtnDefaultSize { dsImages18, dsImages22, dsImages32 };

// The modal results of buttons and dialogs.
using TModalResult = int32_t;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrClose = 8;
inline constexpr TModalResult mrHelp = 9;
inline constexpr TModalResult mrAll = 12;

// The standard kinds; every kind but bkCustom brings its glyph, and on push buttons its caption
// and modal result.
enum TImgButtonKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll,
    bkBack,
    bkExit,
    bkDelete,
    bkErase,
    bkNew,
    bkEdit,
    bkInfo,
    bkHelpNew,
    bkColor,
    bkQuestion,
    bkChkMarkGreen,
    bkChkMarkYellow,
    bkArrowUp,
    bkArrowDown,
    bkArrowLeft,
    bkArrowRight,
    bkPrinter,
    bkPrntChoise,
    bkPrntProp,
    bkStartPrint,
    bkOptions,
    bkFont,
    bkArrowTop,
    bkArrowBottom,
    bkFileNew,
    bkFileOpen,
    bkFileSave,
    bkFileAs,
    bkUndo,
    bkCut,
    bkCopy,
    bkPaste,
    bkArrowStart,
    bkArrowEnd,
    bkEditDelete,
    bkRedo,
    bkRefresh,
    bkAlphaSort,
    bkFolderNew,
    bkFolderFind,
    bkHelpContext,
    bkOptions2,
    bkOptions3,
    bkGoBack,
    bkImage,
    bkImageAdd,
    bkImageDel,
    bkImageEdit,
    bkScanner,
    bkDblArrowLeft,
    bkDblArrowRight,
    bkDblArrowUp,
    bkDblArrowDown,
    bkZoomIn,
    bkZoomOut,
    bkYellowStar,
    bkBlueChkMark,
    bkRefresh2,
    bkRefresh3,
    bkReplace,
    bkYellowRefresh,
    bkDownload1,
    bkDownload2,
    bkThumbUp,
    bkThumbDown,
    bkTools,
    bkAction,
    bkContinueGreen,
    bkContinueBlue,
    bkContinueLightBlue,
    bkTools2,
    bkPicture,
    bkPictureAdd,
    bkPictureDel,
    bkPictureEdit,
    bkPictureLoad,
    bkSelectAll
};
inline constexpr int32_t ImgButtonKindCount = bkSelectAll + 1;

// The caption a push button of that kind takes, and its modal result.
QString KindCaption(TImgButtonKind kind);
TModalResult KindModalResult(TImgButtonKind kind);
// The name of a kind as the program writes it ("bkOK").
QString KindName(TImgButtonKind kind);

// Where a button's glyph comes from at this moment.
struct TGlyphChoice
{
    const TMyImageList *List = nullptr;
    int32_t Index = -1;
    bool Grey = false;
};
TGlyphChoice ChooseButtonGlyph(TImgButtonKind kind,
                               TBtnDefaultSize defaultSize,
                               bool defaultImages,
                               const TMyImageList *enabledImages,
                               int32_t enabledIndex,
                               const TMyImageList *disabledImages,
                               int32_t disabledIndex,
                               bool disabled);

// Places glyph and caption in the client rectangle; without a list, an IndexOrSize of 5 or more
// is a square glyph of that size. All divisions truncate.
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
                      const TRect &Client);
void DrawButtonGlyph(QPainter &Canvas,
                     const TMyImageList *List,
                     int32_t Index,
                     bool Enabled,
                     const TPoint &GlyphPos);
// Themed draws the text in the style's colours; classic draws a disabled text engraved.
void DrawButtonText(QPainter &Canvas,
                    const QString &Caption,
                    bool WordWrap,
                    bool Themed,
                    TButtonState State,
                    const TRect &TextRect);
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
                       const TRect &Client);

class TCustomSpeedBtn;
using TBtnStateChanged = std::function<void(TCustomSpeedBtn *sender, bool clicked)>;

// A shared auto-repeat timer: the first click after 400 ms, then every 100 ms while the target
// stays pressed. It holds one target at a time; a destroyed target stops it.
class TRepeatTimer
{
public:
    TRepeatTimer();
    // pressed tells whether the target is still held down; click steps it.
    void Start(QWidget *target, std::function<bool()> pressed, std::function<void()> click);
    void Stop();
    // What one timeout does; public so that tests drive the timer without waiting.
    void Tick();
    bool IsActive() const { return FTimer.isActive(); }
    int32_t Interval() const { return FTimer.interval(); }
    QWidget *Target() const { return FTarget; }

private:
    QTimer FTimer;
    QPointer<QWidget> FTarget;
    std::function<bool()> FPressed;
    std::function<void()> FClick;
};
// The timer of all speed buttons.
TRepeatTimer &RepeatTimer();

// The speed button's state machine: press, drag in and out, toggle and group behaviour. It never
// takes the focus.
class TCustomSpeedBtn : public QWidget
{
    Q_OBJECT
public:
    explicit TCustomSpeedBtn(QWidget *parent = nullptr);
    ~TCustomSpeedBtn() override;

    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value);
    bool AllwaysOpaque() const { return FAllwaysOpaque; }
    void SetAllwaysOpaque(bool value);
    bool AutoRepeat() const { return FAutoRepeat; }
    void SetAutoRepeat(bool value) { FAutoRepeat = value; }
    int32_t GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int32_t value);
    bool Down() const { return FDown; }
    void SetDown(bool value);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    bool MouseTracking() const { return FMouseTracking; }
    void SetMouseTracking(bool value) { FMouseTracking = value; }
    int32_t Margin() const { return FMargin; }
    // -1 and above; other values are ignored.
    void SetMargin(int32_t value);
    int32_t Spacing() const { return FSpacing; }
    void SetSpacing(int32_t value);
    TButtonState State() const { return FState; }
    void SetState(TButtonState state);
    bool MouseInControl() const { return FMouseInControl; }

    // The action the button shows and triggers; nullptr unlinks it.
    void SetAction(QAction *action);
    QAction *Action() const { return FAction; }

    virtual void Click();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TBtnStateChanged OnBtnDown;
    TBtnStateChanged OnBtnUp;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    // The classic face; returns the content offset and leaves the remaining rectangle in rect.
    TPoint DrawButtonFace(QPainter &painter, TRect &rect);
    // Brings the state in line with the enabled flag before painting.
    void SyncState();
    virtual void ActionChanged();

    bool FDragging = false;

private:
    void UpdateDown(bool value, bool clicked);
    void NotifyGroup();
    void ButtonPressed(int32_t groupIndex, TCustomSpeedBtn *sender);
    bool Inside(const QPoint &point) const;
    void MouseEnter();
    void MouseLeave();
    void UpdateTracking();

    bool FAutoRepeat = false;
    int32_t FGroupIndex = 0;
    bool FDown = false;
    bool FAllowAllUp = false;
    TButtonLayout FLayout = blGlyphLeft;
    int32_t FSpacing = 4;
    int32_t FMargin = -1;
    bool FFlat = false;
    bool FMouseInControl = false;
    bool FMouseTracking = false;
    bool FAllwaysOpaque = false;
    TButtonState FState = bsUp;
    QString FCaption;
    QPointer<QAction> FAction;
};

// The speed button with glyphs from image lists or the standard sets.
class TImgSpeedBtn : public TCustomSpeedBtn
{
    Q_OBJECT
public:
    explicit TImgSpeedBtn(QWidget *parent = nullptr);

    bool DefaultImages() const { return FDefaultImages; }
    void SetDefaultImages(bool value);
    TBtnDefaultSize DefaultSize() const { return FDefaultSize; }
    void SetDefaultSize(TBtnDefaultSize value);
    TMyImageList *EnabledImages() const { return FEnabledImages; }
    void SetEnabledImages(TMyImageList *value);
    TMyImageList *DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(TMyImageList *value);
    int32_t EnabledIndex() const { return FEnabledIndex; }
    void SetEnabledIndex(int32_t value);
    int32_t DisabledIndex() const { return FDisabledIndex; }
    void SetDisabledIndex(int32_t value);
    TImgButtonKind Kind() const { return FKind; }
    void SetKind(TImgButtonKind value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);

    QSize CalcOptSize() const;
    TGlyphChoice Glyph() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void ActionChanged() override;

private:
    void Link(QPointer<TMyImageList> &slot, TMyImageList *list);

    bool FDefaultImages = false;
    TBtnDefaultSize FDefaultSize = dsImages22;
    QPointer<TMyImageList> FDisabledImages;
    int32_t FDisabledIndex = -1;
    QPointer<TMyImageList> FEnabledImages;
    int32_t FEnabledIndex = -1;
    TImgButtonKind FKind = bkCustom;
    bool FAutoSize = false;
};

// The owner-drawn push button of the dialogs, with its kind's caption, role and modal result.
class TImgButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TImgButton(QWidget *parent = nullptr);

    // A kind whose role or modal result was changed since reads bkCustom.
    TImgButtonKind Kind();
    void SetKind(TImgButtonKind value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    bool Default() const { return isDefault(); }
    void SetDefault(bool value) { setDefault(value); }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    QString Caption() const { return text(); }
    void SetCaption(const QString &value) { setText(value); }
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    int32_t Margin() const { return FMargin; }
    void SetMargin(int32_t value);
    int32_t Spacing() const { return FSpacing; }
    void SetSpacing(int32_t value);
    TButtonStyle Style() const { return FStyle; }
    void SetStyle(TButtonStyle value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool DefaultImages() const { return FDefaultImages; }
    void SetDefaultImages(bool value);
    TBtnDefaultSize DefaultSize() const { return FDefaultSize; }
    void SetDefaultSize(TBtnDefaultSize value);
    TMyImageList *EnabledImages() const { return FEnabledImages; }
    void SetEnabledImages(TMyImageList *value);
    TMyImageList *DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(TMyImageList *value);
    int32_t EnabledIndex() const { return FEnabledIndex; }
    void SetEnabledIndex(int32_t value);
    int32_t DisabledIndex() const { return FDisabledIndex; }
    void SetDisabledIndex(int32_t value);
    void SetImages(bool Default,
                   TMyImageList *EnabledImgs,
                   TMyImageList *DisabledImgs,
                   int32_t EnabledIdx,
                   int32_t DisabledIdx);
    int32_t GetImageWidth() const;
    int32_t GetImageHeight() const;
    // The help context a bkHelp button shows, looked up through the parents' "HelpContext".
    void SetHelpContext(int32_t context) { setProperty("HelpContext", context); }

    void SetAction(QAction *action);
    TGlyphChoice Glyph() const;
    // Room for the glyph beside the caption as well: Qt's push button sizes for its caption
    // alone, and a layout that gave the button that much cut the caption's end off.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    virtual void Click();

    TNotifyEvent OnClick;
    // Shows a help context; the program sets it to its help viewer.
    static std::function<void(int32_t context)> ShowHelpContext;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void Link(QPointer<TMyImageList> &slot, TMyImageList *list);
    bool IsFocused() const { return isDefault() || hasFocus(); }
    // The list whose size the dialog lays the button out by; nullptr for none.
    const TMyImageList *SizeList() const;

    TButtonStyle FStyle = bsAutoDetect;
    TImgButtonKind FKind = bkCustom;
    TButtonLayout FLayout = blGlyphLeft;
    int32_t FSpacing = 4;
    int32_t FMargin = -1;
    bool FMouseInControl = false;
    bool FDefaultImages = false;
    TBtnDefaultSize FDefaultSize = dsImages22;
    QPointer<TMyImageList> FDisabledImages;
    int32_t FDisabledIndex = -1;
    QPointer<TMyImageList> FEnabledImages;
    int32_t FEnabledIndex = -1;
    bool FCancel = false;
    bool FWordWrap = false;
    TModalResult FModalResult = mrNone;
    QPointer<QAction> FAction;
};

} // namespace opv
