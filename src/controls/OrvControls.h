#pragma once
#include "base/Basics.h"
#include "gdiplus/MyGDIPOBJ_Font.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

class QButtonGroup;

namespace opv {

// Lets the owner rewrite the hint a control is about to show.
using TOnGetHintStr = std::function<void(QWidget *sender, QString &hint)>;

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TBorderStyle { bsNone, bsSingle };

// One value for a format text: whole numbers, floating point numbers or texts.
using TFormatArg = std::variant<int64_t, double, QString>;

// Fills a format text ("%d", "%5.2f", "%s", "%x", "%%", with "index:" and "-" forms) with values;
// a placeholder without a value or with a value of another kind raises EConvertError.
QString FormatValues(const QString &format, const std::vector<TFormatArg> &args);

// A caption as hints, lists and measurements take it: each access-key mark "&" left out, "&&"
// read as one "&".
QString StripHotkey(const QString &caption);

// A group of radio buttons under a caption, one of them checked.
class TMyRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TMyRadioGroup(QWidget *parent = nullptr);

    void SetItems(const QStringList &items);
    QStringList Items() const;
    int32_t ItemIndex() const;
    void SetItemIndex(int32_t index);

    TNotifyEvent OnClick;

private:
    QButtonGroup *FGroup;
};

// A check box whose hint the owner may rewrite.
class TMyCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit TMyCheckBox(QWidget *parent = nullptr);

    TOnGetHintStr OnGetHintStr;

protected:
    bool event(QEvent *event) override;
};

// A radio button whose hint the owner may rewrite.
class TMyRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit TMyRadioButton(QWidget *parent = nullptr);

    TOnGetHintStr OnGetHintStr;

protected:
    bool event(QEvent *event) override;
};

// A check box whose caption wraps; with DontUncheck set, clicks leave it as it is.
class TMultilineCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit TMultilineCheckBox(QWidget *parent = nullptr);

    bool DontUncheck() const { return FDontUncheck; }
    void SetDontUncheck(bool value) { FDontUncheck = value; }
    bool Checked() const { return isChecked(); }
    // From code: never fires OnClick.
    void SetChecked(bool value);
    TCheckBoxState State() const;
    void SetState(TCheckBoxState value);
    bool AllowGrayed() const { return isTristate(); }
    void SetAllowGrayed(bool value) { setTristate(value); }
    QString Caption() const { return text(); }
    void SetCaption(const QString &value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    TOnGetHintStr OnGetHintStr;
    TNotifyEvent OnClick;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void nextCheckState() override;

private:
    bool FDontUncheck = false;
    TAlignment FAlignment = taRightJustify;
};

// A radio button whose caption wraps.
class TMultilineRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit TMultilineRadioButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    TOnGetHintStr OnGetHintStr;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};

// A white value label: shortens paths in the middle and other texts at the end, and can fit
// its height to a text.
class TInfoLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TInfoLabel(QWidget *parent = nullptr);

    int32_t Indent() const { return FIndent; }
    void SetIndent(int32_t pixels);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    QString Caption() const { return text(); }
    void SetCaption(const QString &value);

    int32_t Value() const;
    void SetValue(int32_t value);
    // Sets the caption and the height that shows it whole; gives the change of height.
    int32_t AutoSizeText(const QString &value);

    // The text as it is drawn into the given width: a path loses folders in the middle,
    // any other text its end.
    QString ShownText(int32_t width) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int TextFlags() const;
    void AdjustBounds();

    int32_t FIndent = 2;
    TColor FColor = 0x00FFFFFF;
    TTextLayout FLayout = tlCenter;
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = false;
    bool FShowAccelChar = false;
    bool FTransparent = false;
};

// A label filled from a format text.
class TFormatLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TFormatLabel(QWidget *parent = nullptr);

    QString Format() const { return FFormat; }
    void SetFormat(const QString &value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    void Values(const std::vector<TFormatArg> &args);

private:
    QString FFormat;
    TTextLayout FLayout = tlCenter;
    bool FShowAccelChar = false;
};

// A scrolling white box with a word-wrapped text.
class TTextBox : public QScrollArea
{
    Q_OBJECT
public:
    explicit TTextBox(QWidget *parent = nullptr);

    QString Text() const;
    void SetText(const QString &value);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value) { FCaption = value; }
    TAlignment Alignment() const;
    void SetAlignment(TAlignment value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value);
    QLabel *TextLabel() const { return FText; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FitText();

    TBorderStyle FBorderStyle = bsNone;
    QLabel *FText;
    bool FResizing = false;
    QWidget *FContent;
    QString FCaption;
    TColor FColor = 0x00FFFFFF;
    bool FAutoScroll = true;
};

// An etched line across the control with a caption set into it.
class TSeparator : public QWidget
{
    Q_OBJECT
public:
    explicit TSeparator(QWidget *parent = nullptr);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    int32_t Indent() const { return FIndent; }
    void SetIndent(int32_t pixels);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TAlignment FAlignment = taCenter;
    int32_t FIndent = 10;
    QString FCaption;
};

} // namespace opv
