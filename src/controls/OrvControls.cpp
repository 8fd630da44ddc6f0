/*
 * Small Qt controls with setters and callback members are implemented here, together with a
 * formatter for texts with placeholders. The check box and radio button with wrapped captions
 * share one layout calculation for measuring and painting, so the height they ask for matches what
 * they draw. The labels, the text box and the separator mostly store a property and then refit or
 * repaint, with the text measured from the current font. FormatValues reads its format from left
 * to right, consumes typed arguments in turn and throws EConvertError on a mismatch, which the
 * format label catches and shows as its text. Buttons with a hint callback intercept the tooltip
 * event before their base class sees it.
 */
#include "controls/OrvControls.h"

#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/Rounding.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace opv {

namespace {

// The lowest byte is red, then green, then blue, so 0x0000FF is pure red. Bits above the third
// byte are ignored.
QColor OrvControlsQColor(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

Qt::Alignment OrvHorizontalAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

// Shows the hint after the owner had its say; an emptied hint shows nothing.
bool OrvHandleHint(QWidget *control, QEvent *event, const TOnGetHintStr &handler)
{
    // Without a handler the result is false and the caller passes the event to its base class,
    // which shows the normal tooltip.
    if (event->type() != QEvent::ToolTip || !handler)
        return false;
    // The handler works on a copy, so its change holds for this one display and the stored tooltip
    // stays as it was.
    QString hint = control->toolTip();
    handler(control, hint);
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), hint, control);
    return true;
}

// The indicator and the wrapped caption of the multi-line buttons.
struct OrvButtonParts
{
    QRect indicator;
    QRect caption;
};

// The width is an argument because heightForWidth asks about widths the button does not have at
// that moment.
OrvButtonParts OrvMultilineParts(const QAbstractButton &button, bool radio, int width)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = QRect(0, 0, width, button.height());
    QStyle *style = button.style();
    const QStyle::SubElement element
        = radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
    const int indicatorWidth = style->pixelMetric(
        radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &option, &button);
    const int spacing = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                 : QStyle::PM_CheckBoxLabelSpacing,
                                           &option, &button);
    OrvButtonParts parts;
    parts.indicator = style->subElementRect(element, &option, &button);
    // With an indicator of 13 and a spacing of 6, a width of 100 leaves 81 for the caption.
    const int left = indicatorWidth + spacing;
    // The great height leaves the word wrap alone to decide how tall the text becomes. The minimum
    // of 1 keeps the rectangle valid when the button is narrower than its indicator.
    const QRect measured
        = button.fontMetrics().boundingRect(QRect(0, 0, std::max(1, width - left), 100000),
                                            Qt::TextWordWrap | Qt::AlignLeft, button.text());
    parts.caption = QRect(left, 0, std::max(1, width - left), measured.height());
    parts.indicator.moveTop(std::max(
        0, (std::min(parts.caption.height(), button.height()) - parts.indicator.height()) / 2));
    return parts;
}

int OrvMultilineHeight(const QAbstractButton &button, bool radio, int width)
{
    const OrvButtonParts parts = OrvMultilineParts(button, radio, width);
    // The taller part decides, so a button without a caption still has room for its indicator.
    return std::max(parts.indicator.height(), parts.caption.height());
}

void OrvPaintMultiline(QAbstractButton &button, bool radio, QStyleOptionButton option)
{
    QPainter painter(&button);
    const OrvButtonParts parts = OrvMultilineParts(button, radio, button.width());
    // The indicator gets its own copy of the option, limited to its rectangle and without text,
    // since the caption is drawn separately below.
    QStyleOptionButton indicator = option;
    indicator.rect = parts.indicator;
    indicator.text.clear();
    button.style()->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton
                                        : QStyle::PE_IndicatorCheckBox,
                                  &indicator, &painter, &button);
    QRect caption = parts.caption;
    caption.moveTop(std::max(0, (button.height() - caption.height()) / 2));
    painter.setPen(button.palette().color(
        button.isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, button.text());
}

// --- Format texts ---

[[noreturn]] void OrvFormatInvalid(const QString &format)
{
    // The function does not return, so callers can read the variant directly after their type
    // test.
    throw EConvertError(
        QStringLiteral("Format '%1' ungültig oder nicht kompatibel mit Argument").arg(format));
}

// Expects digits only, because a sign would be counted as one: "-123" would get a separator after
// the minus.
QString OrvGroupThousands(const QString &digits)
{
    const QChar separator = QLocale().groupSeparator().at(0);
    QString grouped;
    const int length = int(digits.size());
    for (int i = 0; i < length; ++i) {
        // A separator goes in wherever the digits still to come are a multiple of three. For
        // 1234567 that is before the 2 and before the 5.
        if (i > 0 && (length - i) % 3 == 0)
            grouped += separator;
        grouped += digits.at(i);
    }
    return grouped;
}

// Works on the absolute value and adds the sign last, so grouping sees digits alone. With a German
// locale, -1234.5 with two decimals and grouping becomes "-1.234,50".
QString OrvFixed(double value, int precision, bool thousands)
{
    // QString::number writes a point whatever the locale is, so the text can be split there. The
    // local decimal sign is put in further down.
    QString text = QString::number(std::fabs(value), 'f', precision);
    QString whole = text.section(QLatin1Char('.'), 0, 0);
    const QString fraction
        = text.contains(QLatin1Char('.')) ? text.section(QLatin1Char('.'), 1) : QString();
    if (thousands)
        whole = OrvGroupThousands(whole);
    text = whole;
    if (!fraction.isEmpty())
        text += QLocale().decimalPoint() + fraction;
    // signbit is also true for minus zero, so the second test keeps that from being shown with a
    // sign.
    return (std::signbit(value) && value != 0.0 ? QStringLiteral("-") : QString()) + text;
}

} // namespace

// A marker is skipped and the character after it is copied unseen, so a doubled ampersand leaves
// one: "Save && E&xit" becomes "Save & Exit". An ampersand at the very end is kept.
QString StripHotkey(const QString &caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text.append(caption.at(i));
    }
    return text;
}

// A placeholder is a percent sign, an optional argument index with a colon, an optional minus, a
// width, a point with a precision, and a type letter. Other text is copied as it is, and "%%"
// gives one percent sign. Arguments are not converted: a type letter that does not fit the
// argument held throws, as does a missing argument.
QString FormatValues(const QString &format, const std::vector<TFormatArg> &args)
{
    QString result;
    // Index of the argument the next placeholder takes; an explicit index moves it.
    size_t next = 0;
    const int length = int(format.size());
    int i = 0;
    // Reads a number at the current place and tells whether there was one. A star takes the number
    // from the next argument, which must be an integer and is used up by this.
    auto readNumber = [&](int &value) -> bool {
        if (i < length && format.at(i) == QLatin1Char('*')) {
            ++i;
            if (next >= args.size())
                throw EConvertError(QStringLiteral("Kein Argument für Format '%1'").arg(format));
            if (!std::holds_alternative<int64_t>(args[next]))
                OrvFormatInvalid(format);
            value = int(std::get<int64_t>(args[next++]));
            return true;
        }
        bool any = false;
        value = 0;
        while (i < length && format.at(i).isDigit()) {
            // The cap keeps a long run of digits from overflowing the int.
            value = std::min(value * 10 + format.at(i).digitValue(), 100000);
            ++i;
            any = true;
        }
        return any;
    };
    while (i < length) {
        const QChar c = format.at(i++);
        if (c != QLatin1Char('%')) {
            result += c;
            continue;
        }
        if (i < length && format.at(i) == QLatin1Char('%')) {
            result += QLatin1Char('%');
            ++i;
            continue;
        }
        // The first number can be an argument index or a width, and only a colon after it tells
        // which: "%1:d" takes argument 1, while "%8d" has a width of 8.
        int number = 0;
        bool hasNumber = readNumber(number);
        if (hasNumber && i < length && format.at(i) == QLatin1Char(':')) {
            ++i;
            // Later placeholders go on from here, so "%1:s %s" uses arguments 1 and 2. A negative
            // index from a star argument counts as 0.
            next = size_t(std::max(0, number));
            hasNumber = false;
        }
        bool leftJustify = false;
        if (i < length && format.at(i) == QLatin1Char('-')) {
            leftJustify = true;
            ++i;
        }
        int width = 0;
        // A number that was not an index has already been read and is the width. Otherwise the
        // width may still follow, as in "%-8d" or "%1:8d".
        if (!hasNumber)
            readNumber(width);
        else
            width = number;
        // -1 means that no precision was given. A point without digits counts as 0, so "%.f" shows
        // no decimals while "%f" shows two.
        int precision = -1;
        if (i < length && format.at(i) == QLatin1Char('.')) {
            ++i;
            precision = 0;
            readNumber(precision);
        }
        // The format ended in the middle of a placeholder, so there is no type letter to read.
        if (i >= length)
            OrvFormatInvalid(format);
        // Lower-casing makes "%D" the same as "%d".
        const QChar type = format.at(i++).toLower();
        if (next >= args.size())
            throw EConvertError(QStringLiteral("Kein Argument für Format '%1'").arg(format));
        const TFormatArg &arg = args[next++];
        QString text;
        switch (type.unicode()) {
        case 'd':
        case 'u':
        case 'x': {
            if (!std::holds_alternative<int64_t>(arg))
                OrvFormatInvalid(format);
            int64_t value = std::get<int64_t>(arg);
            // Only the lower 32 bits count, so -1 is shown as 4294967295.
            if (type == QLatin1Char('u'))
                value = int64_t(uint32_t(value));
            // The sign is kept apart so that leading zeros go between it and the digits: -7 with
            // precision 3 becomes "-007". Below, the minus is removed from the text and the number
            // is not negated, which also works for the smallest 64-bit value.
            const bool negative = value < 0 && type == QLatin1Char('d');
            if (type == QLatin1Char('x'))
                text = QString::number(uint64_t(value), 16).toUpper();
            else
                text = QString::number(value).remove(QLatin1Char('-'));
            if (precision > 0 && text.size() < precision)
                text = QString(precision - int(text.size()), QLatin1Char('0')) + text;
            if (negative)
                text = QLatin1Char('-') + text;
            break;
        }
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm': {
            // An integer argument is refused here, just as a floating-point one is refused by
            // "%d".
            if (!std::holds_alternative<double>(arg))
                OrvFormatInvalid(format);
            const double value = std::get<double>(arg);
            // The types f, n and m default to two decimals; n and m group the thousands, and m
            // adds the euro sign. For e the precision counts the digit before the decimal sign
            // too, so a precision of 3 leaves two digits after it.
            if (type == QLatin1Char('f'))
                text = OrvFixed(value, precision < 0 ? 2 : precision, false);
            else if (type == QLatin1Char('n'))
                text = OrvFixed(value, precision < 0 ? 2 : precision, true);
            else if (type == QLatin1Char('m'))
                text = OrvFixed(value, precision < 0 ? 2 : precision, true) + QStringLiteral(" €");
            else if (type == QLatin1Char('e'))
                text = QString::number(value, 'E', precision < 0 ? 14 : std::max(0, precision - 1))
                           .replace(QLatin1Char('.'), QLocale().decimalPoint());
            else
                text = QString::number(value, 'G', precision < 0 ? 15 : precision)
                           .replace(QLatin1Char('.'), QLocale().decimalPoint());
            break;
        }
        case 's':
            if (!std::holds_alternative<QString>(arg))
                OrvFormatInvalid(format);
            text = std::get<QString>(arg);
            // For strings the precision is a maximum length: "%.3s" turns "Montag" into "Mon".
            if (precision >= 0)
                text = text.left(precision);
            break;
        default:
            OrvFormatInvalid(format);
        }
        // The width is a minimum, so longer text is not cut. A negative width from a star argument
        // adds no padding.
        if (text.size() < width) {
            const QString pad(width - int(text.size()), QLatin1Char(' '));
            text = leftJustify ? text + pad : pad + text;
        }
        result += text;
    }
    return result;
}

// --- TMyRadioGroup ---

TMyRadioGroup::TMyRadioGroup(QWidget *parent)
    : QGroupBox(parent)
    , FGroup(new QButtonGroup(this))
{
    // A layout created with a widget as its parent installs itself there; SetItems reaches it
    // through layout().
    new QVBoxLayout(this);
    // Qt sends idClicked for clicks and not for setChecked, so SetItemIndex does not raise
    // OnClick.
    connect(FGroup, &QButtonGroup::idClicked, this, [this](int) {
        if (OnClick)
            OnClick(this);
    });
}

void TMyRadioGroup::SetItems(const QStringList &items)
{
    // buttons() returns a list of its own, so the group can be emptied inside the loop.
    for (QAbstractButton *button : FGroup->buttons()) {
        FGroup->removeButton(button);
        delete button;
    }
    int id = 0;
    for (const QString &item : items) {
        auto *button = new QRadioButton(item, this);
        // The ids run from 0 without gaps in the order of the items. Items() and the item index
        // rely on that.
        FGroup->addButton(button, id++);
        layout()->addWidget(button);
    }
}

QStringList TMyRadioGroup::Items() const
{
    QStringList items;
    // The first id without a button ends the list.
    for (int id = 0; FGroup->button(id); ++id)
        items << FGroup->button(id)->text();
    return items;
}

int32_t TMyRadioGroup::ItemIndex() const
{
    // Gives -1 when no button is checked.
    return FGroup->checkedId();
}

// An index without a button, such as -1, clears the selection.
void TMyRadioGroup::SetItemIndex(int32_t index)
{
    if (QAbstractButton *button = FGroup->button(index)) {
        button->setChecked(true);
    } else if (QAbstractButton *checked = FGroup->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // for that one step.
        FGroup->setExclusive(false);
        checked->setChecked(false);
        FGroup->setExclusive(true);
    }
}

// --- TMyCheckBox, TMyRadioButton ---

TMyCheckBox::TMyCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
}

bool TMyCheckBox::event(QEvent *event)
{
    // The base class gets the event only if the hint function has not dealt with it; otherwise the
    // unchanged tooltip could be shown as well.
    return OrvHandleHint(this, event, OnGetHintStr) || QCheckBox::event(event);
}

TMyRadioButton::TMyRadioButton(QWidget *parent)
    : QRadioButton(parent)
{
}

bool TMyRadioButton::event(QEvent *event)
{
    return OrvHandleHint(this, event, OnGetHintStr) || QRadioButton::event(event);
}

// --- TMultilineCheckBox ---

TMultilineCheckBox::TMultilineCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts call heightForWidth only if the size policy announces it. Without this flag a
    // wrapped caption would not get more height in a narrow column.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Qt emits clicked even when nextCheckState left the state alone, so the flag is tested
        // here as well. Setting the state from code does not come through here.
        if (OnClick && !FDontUncheck)
            OnClick(this);
    });
}

void TMultilineCheckBox::SetChecked(bool value)
{
    setChecked(value);
}

TCheckBoxState TMultilineCheckBox::State() const
{
    switch (checkState()) {
    case Qt::Checked:
        return cbChecked;
    case Qt::PartiallyChecked:
        return cbGrayed;
    case Qt::Unchecked:
        break;
    }
    return cbUnchecked;
}

void TMultilineCheckBox::SetState(TCheckBoxState value)
{
    // The third state stays enabled afterwards, so later clicks can reach it too, even once
    // another state has been set.
    if (value == cbGrayed)
        setTristate(true);
    setCheckState(value == cbChecked      ? Qt::Checked
                      : value == cbGrayed ? Qt::PartiallyChecked
                                          : Qt::Unchecked);
}

void TMultilineCheckBox::SetCaption(const QString &value)
{
    setText(value);
    // A new caption can wrap into a different number of lines, so the layout has to ask for the
    // height again.
    updateGeometry();
    update();
}

void TMultilineCheckBox::SetAlignment(TAlignment value)
{
    FAlignment = value;
    setLayoutDirection(value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

// Qt calls this on a click to move to the following state. With FDontUncheck set the click changes
// nothing, while setChecked and SetState from code still work.
void TMultilineCheckBox::nextCheckState()
{
    if (!FDontUncheck)
        QCheckBox::nextCheckState();
}

QSize TMultilineCheckBox::sizeHint() const
{
    // The height is calculated for the same width that is returned, so the two fit together. The
    // minimum of 100 keeps a short caption from giving a very narrow button.
    const int width = std::max(100, QCheckBox::sizeHint().width());
    return QSize(width, heightForWidth(width));
}

int TMultilineCheckBox::heightForWidth(int width) const
{
    return OrvMultilineHeight(*this, false, width);
}

bool TMultilineCheckBox::event(QEvent *event)
{
    return OrvHandleHint(this, event, OnGetHintStr) || QCheckBox::event(event);
}

void TMultilineCheckBox::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The option carries the checked, focus and enabled state; the shared function draws the
    // indicator and the wrapped caption from it.
    OrvPaintMultiline(*this, false, option);
}

bool TMultilineCheckBox::hitButton(const QPoint &pos) const
{
    // The whole area reacts to the mouse, so a click on a lower line of a wrapped caption counts
    // too.
    return rect().contains(pos);
}

// --- TMultilineRadioButton ---

TMultilineRadioButton::TMultilineRadioButton(QWidget *parent)
    : QRadioButton(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    // As with the check box, this policy is what makes layouts ask for the height of the wrapped
    // caption.
    setSizePolicy(policy);
}

QSize TMultilineRadioButton::sizeHint() const
{
    const int width = std::max(100, QRadioButton::sizeHint().width());
    return QSize(width, heightForWidth(width));
}

int TMultilineRadioButton::heightForWidth(int width) const
{
    // Measured with the radio button's indicator and spacing, which a style may define differently
    // from those of a check box.
    return OrvMultilineHeight(*this, true, width);
}

bool TMultilineRadioButton::event(QEvent *event)
{
    return OrvHandleHint(this, event, OnGetHintStr) || QRadioButton::event(event);
}

void TMultilineRadioButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    OrvPaintMultiline(*this, true, option);
}

bool TMultilineRadioButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

// --- TInfoLabel ---

TInfoLabel::TInfoLabel(QWidget *parent)
    : QLabel(parent)
{
    // Captions are taken literally, so characters that look like markup do not turn into
    // formatting.
    setTextFormat(Qt::PlainText);
}

// The indent counts on both sides, so with automatic sizing the label grows by twice the value.
void TInfoLabel::SetIndent(int32_t pixels)
{
    FIndent = pixels;
    AdjustBounds();
    update();
}

void TInfoLabel::SetColor(TColor value)
{
    FColor = value;
    update();
}

void TInfoLabel::SetLayout(TTextLayout value)
{
    FLayout = value;
    update();
}

void TInfoLabel::SetAlignment(TAlignment value)
{
    FAlignment = value;
    update();
}

void TInfoLabel::SetAutoSize(bool value)
{
    FAutoSize = value;
    AdjustBounds();
    update();
}

void TInfoLabel::SetShowAccelChar(bool value)
{
    FShowAccelChar = value;
    update();
}

void TInfoLabel::SetTransparent(bool value)
{
    FTransparent = value;
    update();
}

void TInfoLabel::SetCaption(const QString &value)
{
    setText(value);
    AdjustBounds();
    update();
}

// Measuring and drawing in paintEvent share these flags, so the measured height fits the text that
// is drawn.
int TInfoLabel::TextFlags() const
{
    int flags = int(OrvHorizontalAlignment(FAlignment)) | Qt::TextExpandTabs;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    else
        flags |= Qt::TextSingleLine;
    if (FShowAccelChar)
        flags |= Qt::TextShowMnemonic;
    return flags;
}

// Called after changes that affect the width; without automatic sizing the label keeps the size it
// was given.
void TInfoLabel::AdjustBounds()
{
    if (FAutoSize)
        resize(sizeHint());
}

QSize TInfoLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // An empty caption is measured as a blank, so the label keeps some width.
    const QString measured = text().isEmpty() ? QStringLiteral(" ") : text();
    // A text 40 pixels wide with an indent of 3 gives a width of 46. The height is that of one
    // line.
    return QSize(metrics.horizontalAdvance(measured) + 2 * FIndent, metrics.height());
}

// Returns the caption, shortened with dots if it does not fit into the width. Paths keep their
// last part, since that names the file; other texts lose their end.
QString TInfoLabel::ShownText(int32_t width) const
{
    const QString caption = text();
    const QFontMetrics metrics(font());
    // With automatic sizing or word wrap the caption is returned whole, whatever the width.
    if (FAutoSize || wordWrap() || metrics.horizontalAdvance(caption) <= width)
        return caption;
    const QString dots = QStringLiteral("...");
    const bool windowsPath = caption.startsWith(QStringLiteral("\\\\"))
        || (caption.size() > 2 && caption.at(1) == QLatin1Char(':')
            && caption.at(2) == QLatin1Char('\\'));
    // Paths of this system start with "/"; they are shortened the same way.
    const QChar separator = windowsPath ? QLatin1Char('\\') : QLatin1Char('/');
    // A path starting with a slash needs a second one, or there would be no folder part to
    // shorten.
    const bool isPath = (windowsPath && caption.contains(QLatin1Char('\\')))
        || (caption.startsWith(QLatin1Char('/')) && caption.count(separator) > 1);
    if (isPath) {
        const qsizetype lastSeparator = caption.lastIndexOf(separator);
        const QString last = caption.mid(lastSeparator);
        // Characters in front of the last separator are dropped one by one until the text fits.
        // For "/home/data/file.txt" the first attempt is "/home/dat.../file.txt". If even the dots
        // and the last part are too wide, the plain shortening below takes over.
        for (qsizetype keep = lastSeparator - 1; keep >= 0; --keep) {
            const QString candidate = caption.left(keep) + dots + last;
            if (metrics.horizontalAdvance(candidate) <= width)
                return candidate;
        }
    }
    // The last attempt is the dots alone; if they do not fit either, nothing is shown.
    for (qsizetype keep = caption.size() - 1; keep >= 0; --keep) {
        const QString candidate = caption.left(keep) + dots;
        if (metrics.horizontalAdvance(candidate) <= width)
            return candidate;
    }
    return QString();
}

void TInfoLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!FTransparent)
        painter.fillRect(rect(), OrvControlsQColor(FColor));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(font());
    QRect area = rect().adjusted(FIndent, 0, -FIndent, 0);
    const QString shown = ShownText(area.width());
    // The text is drawn from the top of its area, so for the other layouts the area itself is
    // moved. In a label 40 high with text 16 high, it starts at 12 when centred and at 24 at the
    // bottom.
    if (FLayout != tlTop) {
        const QString measured = shown.isEmpty() ? QStringLiteral(" ") : shown;
        const QRect bounds = painter.fontMetrics().boundingRect(
            QRect(area.left(), 0, area.width(), 100000), TextFlags(), measured);
        int offset = height() - bounds.height();
        if (FLayout == tlCenter)
            offset /= 2;
        area.moveTop(offset);
        area.setHeight(bounds.height());
    }
    const int flags = TextFlags() | Qt::AlignTop;
    if (isEnabled()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(area, flags, shown);
    } else {
        // Disabled text looks engraved: a light copy one pixel down and to the right, then the
        // dark text over it. The order matters, because the light copy would otherwise cover the
        // dark one.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(area.translated(1, 1), flags, shown);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawText(area, flags, shown);
    }
}

// A caption that is not a whole number gives 0, which cannot be told from a real 0.
int32_t TInfoLabel::Value() const
{
    bool ok = false;
    const int32_t value = text().toInt(&ok);
    return ok ? value : 0;
}

void TInfoLabel::SetValue(int32_t value)
{
    SetCaption(QString::number(value));
}

// Sets the text, fits the height to it when wrapped at the present width, and returns the change
// in height, which is negative when the label shrinks. A caller can move the controls below by
// that amount. From a height of 18, a text measured at 32 gives 34 and the result 16.
int32_t TInfoLabel::AutoSizeText(const QString &value)
{
    // An empty text is measured as one letter, so the label keeps the height of a line.
    const QString measured = value.isEmpty() ? QStringLiteral("X") : value;
    int flags = Qt::TextWordWrap | int(OrvHorizontalAlignment(FAlignment));
    if (FShowAccelChar)
        flags |= Qt::TextShowMnemonic;
    const QFontMetrics metrics(font());
    const QRect bounds = metrics.boundingRect(
        QRect(0, 0, std::max(1, width() - 2 * FIndent), 100000), flags, measured);
    const int32_t oldHeight = height();
    const int32_t newHeight = bounds.height() + 2;
    resize(width(), newHeight);
    setText(value);
    update();
    return newHeight - oldHeight;
}

// --- TFormatLabel ---

TFormatLabel::TFormatLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TFormatLabel::SetFormat(const QString &value)
{
    // Setting the same format again leaves the text from the last Values call in place.
    if (value == FFormat)
        return;
    FFormat = value;
    // Until Values is called the label shows the raw format with its placeholders.
    setText(value);
    update();
}

void TFormatLabel::SetLayout(TTextLayout value)
{
    FLayout = value;
    const Qt::Alignment vertical = value == tlTop ? Qt::AlignTop
        : value == tlBottom                       ? Qt::AlignBottom
                                                  : Qt::AlignVCenter;
    // Only the vertical part is replaced; the horizontal alignment is carried over.
    setAlignment((alignment() & Qt::AlignHorizontal_Mask) | vertical);
}

void TFormatLabel::SetShowAccelChar(bool value)
{
    FShowAccelChar = value;
}

// A format that does not fit its arguments must not stop the caller, so the error message becomes
// the text of the label.
void TFormatLabel::Values(const std::vector<TFormatArg> &args)
{
    try {
        setText(FormatValues(FFormat, args));
    } catch (const EConvertError &error) {
        setText(error.Message());
    } catch (...) {
        setText(QStringLiteral("?FEH?"));
    }
}

// --- TTextBox ---

TTextBox::TTextBox(QWidget *parent)
    : QScrollArea(parent)
    , FContent(new QWidget)
{
    FText = new QLabel(FContent);
    FText->setObjectName(QStringLiteral("FText"));
    FText->setTextFormat(Qt::PlainText);
    FText->setWordWrap(true);
    FText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FText->move(2, 2);
    // The scroll area takes ownership of the content widget, which was created without a parent.
    setWidget(FContent);
    // FitText sets the size of the content itself. Automatic resizing by the scroll area would
    // work against it.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    // Applies the default colour, so that both palettes are set from the start.
    SetColor(FColor);
    resize(185, 41);
}

QString TTextBox::Text() const
{
    // An empty text reads back as the caption.
    return FText->text().isEmpty() ? FCaption : FText->text();
}

void TTextBox::SetText(const QString &value)
{
    if (value == FText->text())
        return;
    FText->setText(value);
    FitText();
}

TAlignment TTextBox::Alignment() const
{
    const Qt::Alignment alignment = FText->alignment();
    if (alignment & Qt::AlignRight)
        return taRightJustify;
    if (alignment & Qt::AlignHCenter)
        return taCenter;
    return taLeftJustify;
}

void TTextBox::SetAlignment(TAlignment value)
{
    // The vertical part stays at the top, because FitText makes the label just as high as its
    // text.
    FText->setAlignment(OrvHorizontalAlignment(value) | Qt::AlignTop);
}

void TTextBox::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    if (value == bsSingle) {
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Sunken);
    } else {
        setFrameShape(QFrame::NoFrame);
    }
    // A frame takes room from the viewport, so the lines may break differently.
    FitText();
}

void TTextBox::SetColor(TColor value)
{
    FColor = value;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, OrvControlsQColor(value));
    // Viewport and content are both coloured, because the viewport shows wherever the content is
    // shorter than the box.
    viewport()->setPalette(colours);
    viewport()->setAutoFillBackground(true);
    FContent->setPalette(colours);
    FContent->setAutoFillBackground(true);
}

void TTextBox::SetAutoScroll(bool value)
{
    FAutoScroll = value;
    setVerticalScrollBarPolicy(value ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TTextBox::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    FitText();
}

// Wraps the text to the visible width and makes the content as high as the result, which decides
// whether there is something to scroll. The margin is 2 pixels on each side, so a viewport 185
// wide leaves 181 for the text.
void TTextBox::FitText()
{
    // Resizing the content can show or hide the scroll bar, which resizes the viewport and leads
    // back here through resizeEvent. The flag stops that recursion.
    if (FResizing)
        return;
    FResizing = true;
    const int clientWidth = viewport()->width();
    const int textWidth = std::max(1, clientWidth - 4);
    const QRect bounds = FText->fontMetrics().boundingRect(
        QRect(0, 0, textWidth, 1000000), Qt::TextWordWrap | Qt::TextExpandTabs, FText->text());
    FText->setGeometry(2, 2, textWidth, bounds.height());
    FContent->resize(clientWidth, bounds.height() + 4);
    FResizing = false;
}

// --- TSeparator ---

TSeparator::TSeparator(QWidget *parent)
    : QWidget(parent)
{
    resize(120, 20);
}

void TSeparator::SetAlignment(TAlignment value)
{
    FAlignment = value;
    update();
}

void TSeparator::SetIndent(int32_t pixels)
{
    FIndent = pixels;
    update();
}

void TSeparator::SetCaption(const QString &value)
{
    FCaption = value;
    update();
}

// Draws an engraved line across the width with a gap for the caption. The position of the text is
// worked out first, because the two halves of the line end at its edges.
void TSeparator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // Edges as right and bottom outside the area, the way the lines are measured.
    const int left = 0;
    const int top = 0;
    const int right = width();
    const int bottom = height();
    // With an indent, both indents and 2 pixels of gap on each side are taken off: a width of 120
    // and an indent of 10 leave 96. A longer caption is shortened with dots.
    int available = right - left;
    if (FIndent > 0)
        available = right - 2 * FIndent - 4 - left;
    const QString shown = FCaption.isEmpty()
        ? QString()
        : metrics.elidedText(FCaption, Qt::ElideRight, std::max(0, available));
    const int textWidth = shown.isEmpty() ? 0 : metrics.horizontalAdvance(shown);
    const int textHeight = metrics.height();
    int textLeft = left;
    // For a width of 120 and a text of 40, centring starts the text at 40. Right alignment with an
    // indent of 10 starts it at 70.
    switch (FAlignment) {
    case taLeftJustify:
        textLeft += FIndent;
        break;
    case taRightJustify:
        textLeft += right - left - FIndent - textWidth;
        break;
    case taCenter:
        textLeft += (left + right - textWidth) / 2;
        break;
    }
    const int textTop = top + (top + bottom - (top + textHeight)) / 2 + 1;
    int gapLeft = textLeft;
    int gapRight = textLeft + textWidth;
    // Without a caption the two halves of the line meet.
    if (!shown.isEmpty()) {
        gapLeft -= 2;
        gapRight += 2;
    }
    // The line lies a little below the middle, by a tenth of the text height: a height of 20 and a
    // text height of 16 give 12.
    const int y = (top + bottom) / 2 + RoundInt(0.1 * textHeight);
    const QPalette colours = palette();
    // A half without length is left out. That happens for a left-aligned caption without an
    // indent, whose gap begins at -2.
    auto line = [&](int x1, int x2, int lineY, const QColor &colour) {
        if (x2 > x1)
            painter.fillRect(QRect(x1, lineY, x2 - x1, 1), colour);
    };
    line(left, gapLeft, y, colours.color(QPalette::Dark));
    line(gapRight, right, y, colours.color(QPalette::Dark));
    // The light line directly under the dark one makes the separator look engraved.
    line(left, gapLeft, y + 1, colours.color(QPalette::Light));
    line(gapRight, right, y + 1, colours.color(QPalette::Light));
    if (shown.isEmpty())
        return;
    // The rectangle includes the gap on both sides, so centring the text in it puts it back at the
    // calculated position.
    const QRect textRect(gapLeft, textTop, gapRight - gapLeft, textHeight);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    painter.setBrush(Qt::NoBrush);
    if (isEnabled()) {
        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawText(textRect, flags, shown);
    } else {
        DrawEtchedText(painter, shown, textRect, flags);
    }
}

} // namespace opv
