#pragma once
#include "base/Basics.h"
#include "base/Sets.h"
#include "controls/ImgButtons.h"
#include "controls/MyImageList.h"
#include "controls/OrvControls.h"

#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QTimer;

namespace opv {

enum TBtnSize { bsNeededSize, bsDefaultSize, bsSameSize };
// Members shared with the border styles, hence scoped.
enum class TBevelSize { bsNone, bsTextOnly, bsAll };
enum class TBevelShape {
    bsBox,
    bsFrame,
    bsTopLine,
    bsBottomLine,
    bsLeftLine,
    bsRightLine,
    bsSpacer
};
enum class TBevelStyle { bsLowered, bsRaised };
enum TBtnSystem { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll };
using TBtnSystemSet = TSet<TBtnSystem>;
enum TExtDlgSymbSize { ssAuto, ss32x32, ss48x48, ss64x64 };
using TExtDlgSymbolIndex = int32_t;
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// One own button of a message: a standard kind, or a caption with glyphs from the dialog's lists.
struct TExtDlgButton
{
    QString Caption;
    bool DefaultImages = true;
    int32_t DisabledIndex = -1;
    int32_t EnabledIndex = -1;
    TImgButtonKind Kind = bkCustom;
    // An own button with a help context shows that help and leaves the message open.
    int32_t HelpContext = 0;
};

// The message symbols in three sizes; the same index is the same symbol in all three.
class TDMExtDlgSymbols
{
public:
    TDMExtDlgSymbols();
    TMyImageList ExtDlgSymbols32 {32, 32};
    TMyImageList ExtDlgSymbols48 {48, 48};
    TMyImageList ExtDlgSymbols64 {64, 64};
};
TDMExtDlgSymbols &DMExtDlgSymbols();

// The process-wide switch for message sounds (on from start).
bool MessageSoundOn();
void SetMessageSoundOn(bool on);

class TExtDialog;

// The window of one showing, built anew each time and placed to the pixel.
class TExtDlgWindow : public QDialog
{
    Q_OBJECT
public:
    TExtDlgWindow(TExtDialog &dialog, bool balloon, QWidget *owner);

    TRect TextRect;
    TRect BevelRect;
    QString ShownText;
    QFont TextFont;
    bool Balloon = false;
    bool PopAbove = false;
    int32_t StemX = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void PaintBalloon(QPainter &painter);
    // Presses the row's cancel button; false when the row has none.
    bool PressCancel();

    TExtDialog &FDialog;
};

// Every message, warning, confirmation and question of the program.
class TExtDialog : public QObject
{
    Q_OBJECT
public:
    explicit TExtDialog(QObject *owner = nullptr);
    ~TExtDialog() override;

    TAlignment Alignment = taLeftJustify;
    QStringList BtnCaptions;
    TBevelSize Bevel = TBevelSize::bsNone;
    TBevelShape BevelShape = TBevelShape::bsBox;
    TBevelStyle BevelStyle = TBevelStyle::bsLowered;
    std::vector<TExtDlgButton> DlgButtons;
    QFont BtnFont;
    QStringList BtnGlyphs;
    int32_t BtnMinWidth = 0;
    TBtnSize BtnSize = bsSameSize;
    bool CheckBoxChecked = false;
    QString CheckBoxCaption;
    TMsgDlgType DialogType = mtCustom;
    QPointer<TMyImageList> DisabledImages;
    QPointer<TMyImageList> EnabledImages;
    QFont Font;
    QIcon Icon;
    QImage Symbol;
    TExtDlgSymbolIndex SymbolIndex = -1;
    TExtDlgSymbSize SymbolSize = ssAuto;
    QPointer<TMyImageList> Images;
    QStringList Info;
    bool ModulSound = true;
    bool NewStyle = false;
    TDlgPos Position = poScreenCenter;
    bool ShowAccelChar = true;
    bool Sound = true;
    QString Title;
    int32_t AutoClose = 0;
    int32_t HelpContext = 0;

    int32_t BtnDefault() const { return FBtnDefault; }
    void SetBtnDefault(int32_t value);
    TBtnSystemSet BtnSystem() const { return FBtnSystem; }
    void SetBtnSystem(TBtnSystemSet value);
    // The number of buttons the row shows: system buttons and own buttons.
    int32_t ButtonCount() const;

    void SetInfo(const QString &text) { Info = text.split(QLatin1Char('\n')); }
    void AddButton(const QString &ACaption,
                   bool ADefaultImages,
                   int32_t AEnabledIndex,
                   int32_t ADisabledIndex);

    int32_t Execute();
    // Texts from files or users go in as arguments, never as the format.
    int32_t ExecuteParams(const std::vector<TFormatArg> &Args);
    int32_t
    ExecuteParams(int32_t X, int32_t Y, const std::vector<TFormatArg> &Args, int32_t OffsetY);
    int32_t ShowBalloon(QWidget *Control, int32_t Offset);
    int32_t ShowBalloon(QWidget *Control, int32_t Offset, const std::vector<TFormatArg> &Args);
    void BringToFront();
    bool IsVisible() const { return FWindow != nullptr; }
    // The window while it is shown (tests and the forms' queued answers reach it so).
    TExtDlgWindow *Window() const { return FWindow; }

    // The pixels per inch at a screen point; replaceable so that tests can try other screens.
    static std::function<int32_t(const QPoint &)> PixelsPerInchAt;
    // The symbol size the last showing used (32, 48 or 64).
    int32_t SymbolPixels() const { return FSymbolPixels; }

private:
    friend class TExtDlgWindow;
    int32_t Show(const QString &text,
                 int32_t x,
                 int32_t y,
                 int32_t offsetY,
                 QWidget *balloonAt,
                 int32_t balloonOffset);
    void Build(TExtDlgWindow &window, const QString &text);
    void PlayBeep() const;
    QString InfoText() const;
    QWidget *OwnerForm() const;

    int32_t FBtnDefault = 1;
    TBtnSystemSet FBtnSystem {mbOK};
    TExtDlgWindow *FWindow = nullptr;
    QPointer<QTimer> FTimer;
    TMyCheckBox *FCheckBox = nullptr;
    bool FScaling = false;
    int32_t FPixelsPerInch = 96;
    int32_t FSymbolPixels = 32;
};

// The input box: prompt, one edit, OK and Cancel (or Yes and No).
class TDlgForm : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgForm(QWidget *parent = nullptr);
    QLabel *FPrompt = nullptr;
    QLineEdit *FEdit = nullptr;
    TImgButton *FBtnOK = nullptr;
    TImgButton *FBtnCancel = nullptr;
};

bool ExtInputQuery(const QString &Caption,
                   const QString &Prompt,
                   QString &Value,
                   int32_t MinWidth,
                   int32_t MaxLength);
bool ExtInputQuery(const QString &Caption,
                   const QString &Prompt,
                   QString &Value,
                   bool YesNo,
                   int32_t MinWidth,
                   int32_t MaxLength);

} // namespace opv
