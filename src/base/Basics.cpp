#include "base/Basics.h"

#include "base/MemoryStream.h"
#include "base/Rounding.h"
#include "platform/Shell.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QMainWindow>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QUrl>
#include <qdrawutil.h>

#include <sys/sysinfo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <numbers>

namespace opv {

namespace {

// The digits of a non-negative number with the locale's thousands separator.
QString GroupedDigits(uint64_t value)
{
    const QString digits = QString::number(value);
    const QString separator = QLocale().groupSeparator();
    QString result;
    result.reserve(digits.size() + digits.size() / 3 * separator.size());
    for (qsizetype i = 0; i < digits.size(); ++i) {
        result += digits.at(i);
        const qsizetype remaining = digits.size() - i - 1;
        if (remaining > 0 && remaining % 3 == 0)
            result += separator;
    }
    return result;
}

// numerator / 1024 with one decimal, halves to even, as the locale writes numbers.
QString TenthsOfKilo(uint64_t numerator)
{
    uint64_t tenths = numerator * 10 / 1024;
    const uint64_t remainder = numerator * 10 % 1024;
    if (remainder > 512 || (remainder == 512 && tenths % 2 == 1))
        ++tenths;
    return GroupedDigits(tenths / 10) + QLocale().decimalPoint() + QString::number(tenths % 10);
}

int32_t ClampToInt32(uint64_t value)
{
    return static_cast<int32_t>(std::min<uint64_t>(value, std::numeric_limits<int32_t>::max()));
}

// Memory figures in kB as the kernel reports them.
struct TMemoryFigures
{
    uint64_t TotalKB = 0;
    uint64_t AvailableKB = 0;
    uint64_t SwapTotalKB = 0;
    uint64_t SwapFreeKB = 0;
};

TMemoryFigures ReadMemoryFigures()
{
    TMemoryFigures figures;
    bool haveAvailable = false;
    QFile file(QStringLiteral("/proc/meminfo"));
    if (file.open(QIODevice::ReadOnly)) {
        // The file is a few dozen short lines; read line by line so that nothing unbounded is kept.
        while (!file.atEnd()) {
            const QByteArray line = file.readLine(256);
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray key = line.left(colon);
            bool ok = false;
            const uint64_t kiloBytes
                = line.mid(colon + 1).simplified().split(' ').value(0).toULongLong(&ok);
            if (!ok)
                continue;
            if (key == "MemTotal")
                figures.TotalKB = kiloBytes;
            else if (key == "MemAvailable") {
                figures.AvailableKB = kiloBytes;
                haveAvailable = true;
            } else if (key == "SwapTotal")
                figures.SwapTotalKB = kiloBytes;
            else if (key == "SwapFree")
                figures.SwapFreeKB = kiloBytes;
        }
    }
    if (figures.TotalKB == 0 || !haveAvailable) {
        struct sysinfo info
        {
        };
        if (sysinfo(&info) == 0) {
            const uint64_t unit = info.mem_unit ? info.mem_unit : 1;
            figures.TotalKB = info.totalram * unit / 1024;
            figures.AvailableKB = (info.freeram + info.bufferram) * unit / 1024;
            figures.SwapTotalKB = info.totalswap * unit / 1024;
            figures.SwapFreeKB = info.freeswap * unit / 1024;
        }
    }
    figures.AvailableKB = std::min(figures.AvailableKB, figures.TotalKB);
    figures.SwapFreeKB = std::min(figures.SwapFreeKB, figures.SwapTotalKB);
    return figures;
}

QStringList ProgramParameters()
{
    if (!QCoreApplication::instance())
        return {};
    return QCoreApplication::arguments().mid(1);
}

QScreen *ScreenOf(const QWidget *widget)
{
    QScreen *screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Moves a window so that its frame is centred over the area (halves towards zero).
void CenterOver(QWidget *window, const QRect &area)
{
    const QRect frame = window->frameGeometry();
    window->move(area.left() + (area.width() - frame.width()) / 2,
                 area.top() + (area.height() - frame.height()) / 2);
}

void CenterOnScreen(QWidget *window)
{
    if (QScreen *screen = ScreenOf(window))
        CenterOver(window, screen->availableGeometry());
}

bool IsSchemeText(QStringView text)
{
    if (text.isEmpty() || !(text.front().isLetter() && text.front().unicode() < 128))
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 128
            && (c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-')
                || c == QLatin1Char('.'));
    });
}

// Whether the address names a scheme of its own ("file:", "mailto:", "C:\"); "host:8080/x" is
// a host with a port.
bool HasOwnScheme(const QString &address)
{
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    if (colon <= 0 || !IsSchemeText(QStringView(address).left(colon)))
        return false;
    qsizetype end = colon + 1;
    while (end < address.size() && IsDigitChar(address.at(end)))
        ++end;
    const bool isPort = end > colon + 1
        && (end == address.size() || address.at(end) == QLatin1Char('/')
            || address.at(end) == QLatin1Char('?') || address.at(end) == QLatin1Char('#'));
    return !isPort;
}

} // namespace

TCharSet MakeCharSet(QStringView characters)
{
    TCharSet set;
    for (const QChar c : characters) {
        if (c.unicode() < 256)
            set.set(c.unicode());
    }
    return set;
}

QChar CharAt(const QString &text, int32_t index)
{
    if (index < 1 || index > text.size())
        return QChar(0);
    return text.at(index - 1);
}

bool IsDigitChar(QChar character)
{
    return character >= QLatin1Char('0') && character <= QLatin1Char('9');
}

bool IsAllDigits(const QString &text)
{
    return std::all_of(text.begin(), text.end(), IsDigitChar);
}

QString IncludeTrailingChar(const QString &text, QChar delimiter)
{
    if (!text.isEmpty() && text.back() == delimiter)
        return text;
    return text + delimiter;
}

QString IncludeTrailingPathDelimiter(const QString &folder)
{
    return IncludeTrailingChar(folder, QLatin1Char('/'));
}

QString ExcludeTrailingChar(const QString &text, QChar delimiter)
{
    if (!text.isEmpty() && text.back() == delimiter)
        return text.left(text.size() - 1);
    return text;
}

QString ReplaceTextAll(const QString &text, const QString &oldPart, const QString &newPart)
{
    // An empty part occurs nowhere; Qt would otherwise insert the new part between all characters.
    if (oldPart.isEmpty())
        return text;
    QString result = text;
    return result.replace(oldPart, newPart, Qt::CaseSensitive);
}

QString RemoveChars(const QString &text, const TCharSet &characters)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 256 || !characters.test(c.unicode()))
            result += c;
    }
    return result;
}

QString FilterChars(const QString &text, const QString &characters)
{
    return RemoveChars(text, MakeCharSet(characters));
}

QString NextToken(const QString &text, int32_t &position)
{
    const int32_t length = static_cast<int32_t>(text.size());
    const int32_t start = std::max(position, 1);
    if (start > length) {
        position = length + 1;
        return QString();
    }
    const qsizetype semicolon = text.indexOf(QLatin1Char(';'), start - 1);
    if (semicolon < 0) {
        position = length + 1;
        return text.mid(start - 1).trimmed();
    }
    position = static_cast<int32_t>(semicolon) + 2;
    return text.mid(start - 1, semicolon - (start - 1)).trimmed();
}

int32_t NextIntToken(const QString &text, int32_t &position, int32_t defaultValue)
{
    int32_t value = defaultValue;
    do {
        bool ok = false;
        value = NextToken(text, position).toInt(&ok);
        if (!ok)
            value = defaultValue;
    } while (value == defaultValue && position <= text.size());
    return value;
}

QString GetToken(const QString &text, int32_t n, QChar separator)
{
    if (n < 1)
        return QString();
    return text.split(separator).value(n - 1);
}

QString DigitsFrom(const QString &text, int32_t index)
{
    const QString separator = QLocale().groupSeparator();
    QString result;
    qsizetype i = std::max(index, 1) - 1;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('-') || IsDigitChar(c)) {
            result += c;
            ++i;
        } else if (!separator.isEmpty() && QStringView(text).mid(i).startsWith(separator)) {
            i += separator.size();
        } else {
            break;
        }
    }
    return result;
}

int32_t DigitsToIntDef(const QString &text, int32_t defaultValue)
{
    bool ok = false;
    const int32_t value = DigitsFrom(text, 1).toInt(&ok);
    return ok ? value : defaultValue;
}

QString IntToStrLeadingZeros(int32_t value, int32_t digits)
{
    // The padding is bounded so that a stray count cannot ask for a huge text.
    const int32_t width = std::clamp(digits, 0, 255);
    const int64_t wide = value;
    QString result
        = QString::number(wide < 0 ? -wide : wide).rightJustified(width, QLatin1Char('0'));
    return wide < 0 ? QLatin1Char('-') + result : result;
}

QString IntToStrThousands(int32_t value)
{
    const int64_t wide = value;
    const QString digits = GroupedDigits(static_cast<uint64_t>(wide < 0 ? -wide : wide));
    return wide < 0 ? QLatin1Char('-') + digits : digits;
}

QString SizeToText(int64_t byteCount)
{
    if (byteCount <= 10239) {
        const QString digits
            = GroupedDigits(byteCount < 0 ? 0 - static_cast<uint64_t>(byteCount) : byteCount);
        return (byteCount < 0 ? QLatin1Char('-') + digits : digits) + QStringLiteral(" Bytes");
    }
    const uint64_t count = static_cast<uint64_t>(byteCount);
    if (count <= 1048575)
        return TenthsOfKilo(count) + QStringLiteral(" KB");
    return TenthsOfKilo(count / 1024) + QStringLiteral(" MB");
}

uint32_t StreamWordSum(const TMemoryStream &stream)
{
    const QByteArray &bytes = stream.Bytes();
    const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
    uint32_t sum = 0;
    for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4) {
        sum += static_cast<uint32_t>(data[i]) | static_cast<uint32_t>(data[i + 1]) << 8
            | static_cast<uint32_t>(data[i + 2]) << 16 | static_cast<uint32_t>(data[i + 3]) << 24;
    }
    return sum;
}

int32_t FreeMemoryMB()
{
    return ClampToInt32(ReadMemoryFigures().AvailableKB / 1024);
}

int32_t TotalMemoryMB()
{
    return ClampToInt32(ReadMemoryFigures().TotalKB / 1024);
}

void GetMemoryStatusMB(TMemoryStatusMB &status)
{
    const TMemoryFigures figures = ReadMemoryFigures();
    status.MemoryLoad = figures.TotalKB == 0
        ? 0
        : static_cast<int32_t>((figures.TotalKB - figures.AvailableKB) * 100 / figures.TotalKB);
    status.TotalPhys = ClampToInt32(figures.TotalKB / 1024);
    status.AvailPhys = ClampToInt32(figures.AvailableKB / 1024);
    // The page file is the swap space.
    status.TotalPageFile = ClampToInt32(figures.SwapTotalKB / 1024);
    status.AvailPageFile = ClampToInt32(figures.SwapFreeKB / 1024);
    // A process's address space is practically unbounded on 64 bits, so the virtual figures
    // are what can be backed: physical memory plus swap, and of it what is available.
    status.TotalVirtual = ClampToInt32((figures.TotalKB + figures.SwapTotalKB) / 1024);
    status.AvailVirtual = ClampToInt32((figures.AvailableKB + figures.SwapFreeKB) / 1024);
}

uint32_t GetFileVersionParts(
    const QString &fileName, int32_t &major, int32_t &minor, int32_t &release, int32_t &build)
{
    major = 0;
    minor = 0;
    release = 0;
    build = 0;
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return ENOENT;
    return ENODATA;
}

bool HasSwitch(const QString &switchText)
{
    return HasSwitch(ProgramParameters(), switchText);
}

bool HasSwitch(const QStringList &parameters, const QString &switchText)
{
    return std::any_of(parameters.begin(), parameters.end(), [&](const QString &parameter) {
        return parameter.startsWith(switchText, Qt::CaseInsensitive);
    });
}

QString GetSwitchValue(const QString &switchText)
{
    return GetSwitchValue(ProgramParameters(), switchText);
}

QString GetSwitchValue(const QStringList &parameters, const QString &switchText)
{
    for (const QString &parameter : parameters) {
        if (parameter.startsWith(switchText, Qt::CaseInsensitive))
            return parameter.mid(switchText.size(), 255).trimmed();
    }
    return QString();
}

TRect NormalizeRect(const TRect &rect)
{
    return TRect {std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom),
                  std::max(rect.Left, rect.Right), std::max(rect.Top, rect.Bottom)};
}

bool RectInside(const TRect &inner, const TRect &outer)
{
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right
        && inner.Bottom <= outer.Bottom;
}

TRect CenterRect(const TRect &rect, const TRect &within)
{
    return AlignRectIn(rect, within, 2, 1);
}

TRect AlignRectIn(const TRect &rect, const TRect &within, int32_t horizontal, int32_t vertical)
{
    const int32_t width = rect.Width();
    const int32_t height = rect.Height();
    int32_t left = within.Left;
    if (horizontal == 1)
        left = within.Right - width;
    else if (horizontal == 2)
        left = within.Left + (within.Width() - width) / 2;
    int32_t top = within.Top;
    if (vertical == 1)
        top = within.Top + (within.Height() - height) / 2;
    else if (vertical == 2)
        top = within.Bottom - height;
    return Bounds(left, top, width, height);
}

TRect AlignedSquare(const TRect &rect, int32_t horizontal, int32_t vertical)
{
    const int32_t side = std::min(rect.Width(), rect.Height());
    return AlignRectIn(Bounds(0, 0, side, side), rect, horizontal, vertical);
}

TRect AspectFitRect(const QRectF &source, const TRect &target)
{
    const double sourceWidth = std::abs(source.width());
    const double sourceHeight = std::abs(source.height());
    const int32_t targetWidth = target.Width();
    const int32_t targetHeight = target.Height();
    int32_t width = 0;
    int32_t height = 0;
    if (sourceWidth > 0 || sourceHeight > 0) {
        // Cross products compare the ratios without dividing by a zero side.
        if (sourceWidth * targetHeight >= sourceHeight * targetWidth) {
            width = targetWidth;
            height = RoundInt(targetWidth * sourceHeight / sourceWidth);
        } else {
            height = targetHeight;
            width = RoundInt(targetHeight * sourceWidth / sourceHeight);
        }
    }
    return CenterRect(Bounds(0, 0, width, height), target);
}

int32_t PtNearRect(const TRect &rect, int32_t x, int32_t y, int32_t corner, int32_t margin)
{
    const int64_t left = int64_t(rect.Left) - margin;
    const int64_t top = int64_t(rect.Top) - margin;
    const int64_t right = int64_t(rect.Right) + margin;
    const int64_t bottom = int64_t(rect.Bottom) + margin;
    if (x < left || x >= right || y < top || y >= bottom)
        return 0;
    const auto band = [corner](int64_t value, int64_t low, int64_t high) {
        if (value <= low + corner)
            return 0;
        if (value >= high - corner)
            return 2;
        return 1;
    };
    return band(y, top, bottom) * 3 + band(x, left, right) + 1;
}

void RotatePoint(int32_t &x, int32_t &y, const TPoint &centre, double angleRadians)
{
    const double cosine = std::cos(angleRadians);
    const double sine = std::sin(angleRadians);
    const double dx = double(x) - centre.X;
    const double dy = double(y) - centre.Y;
    x = centre.X + RoundInt(cosine * dx - sine * dy);
    y = centre.Y + RoundInt(sine * dx + cosine * dy);
}

double AngleOfVector(const QPointF &from, const QPointF &to)
{
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    if (dx == 0)
        return dy <= 0 ? -std::numbers::pi / 2 : std::numbers::pi / 2;
    return std::atan2(dy, dx);
}

int32_t ScaleToScreen(int32_t pixels)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return pixels;
    const int32_t dotsPerInch = RoundInt(screen->logicalDotsPerInch());
    if (dotsPerInch <= 0 || dotsPerInch == 96)
        return pixels;
    return RoundInt(double(pixels) * dotsPerInch / 96);
}

void SortStrings(QStringList &strings)
{
    QCollator collator {QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(
        strings.begin(), strings.end(),
        [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

QMainWindow *MainForm()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *mainWindow = qobject_cast<QMainWindow *>(widget);
            mainWindow && mainWindow->isVisible())
            return mainWindow;
    }
    return nullptr;
}

void DrawEtchedText(QPainter &painter, const QString &text, const QRect &rect, int flags)
{
    const QPalette palette = QGuiApplication::palette();
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(palette.color(QPalette::Light));
    painter.drawText(rect.translated(1, 1), flags, text);
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawText(rect, flags, text);
    painter.restore();
}

void DrawGridCellBackground(QPainter &painter,
                            const QRect &rect,
                            TGridDrawState state,
                            const QWidget *grid)
{
    const QPalette palette = grid ? grid->palette() : QApplication::palette("QTableView");
    QStyle *style = grid ? grid->style() : QApplication::style();
    painter.save();
    if (state & gdFixed) {
        QStyleOptionHeader option;
        option.rect = rect;
        option.palette = palette;
        option.orientation = Qt::Horizontal;
        option.position = QStyleOptionHeader::Middle;
        option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Horizontal;
        option.state |= (state & gdPressed) ? QStyle::State_Sunken : QStyle::State_Raised;
        if (state & gdHot)
            option.state |= QStyle::State_MouseOver;
        if (state & gdSelected)
            option.state |= QStyle::State_On;
        style->drawControl(QStyle::CE_HeaderSection, &option, &painter, grid);
    } else {
        painter.fillRect(rect, palette.brush(QPalette::Active, QPalette::Base));
        QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
        if (state & gdSelected) {
            painter.fillRect(rect, highlight);
        } else if (state & (gdHot | gdPressed)) {
            // A hovered row in Qt's views is a faint wash of the selection colour.
            highlight.setAlpha((state & gdPressed) ? 0x80 : 0x40);
            painter.fillRect(rect, highlight);
        }
        if (state & gdFocused) {
            QStyleOptionFocusRect option;
            option.rect = rect;
            option.palette = palette;
            option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_HasFocus
                | QStyle::State_KeyboardFocusChange;
            option.backgroundColor = (state & gdSelected) ? palette.color(QPalette::Highlight)
                                                          : palette.color(QPalette::Base);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, grid);
        }
    }
    painter.restore();
}

void DrawMenuItemAdvanced(QPainter &painter,
                          const QAction *item,
                          const QRect &rect,
                          TMenuDrawState state,
                          int32_t imageListWidth)
{
    if (!item)
        return;
    const QPalette palette = QApplication::palette("QMenu");
    const QColor menuColour = palette.color(QPalette::Active, QPalette::Window);
    const bool selected = state.testFlag(mdSelected);
    const bool enabled = item->isEnabled();
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.fillRect(rect,
                     selected ? palette.color(QPalette::Active, QPalette::Highlight) : menuColour);

    if (item->isSeparator()) {
        painter.fillRect(rect, menuColour);
        const int middle = rect.top() + rect.height() / 2;
        painter.setPen(palette.color(QPalette::Dark));
        painter.drawLine(rect.left() + 1, middle - 1, rect.right() - 1, middle - 1);
        painter.setPen(palette.color(QPalette::Light));
        painter.drawLine(rect.left() + 1, middle, rect.right() - 1, middle);
        painter.restore();
        return;
    }

    const QRect imageArea(rect.left(), rect.top(), std::max(imageListWidth, 0) + 2, rect.height());
    painter.fillRect(imageArea, menuColour);
    const QIcon icon = item->icon();
    if (!icon.isNull()) {
        if (item->isChecked())
            qDrawShadePanel(&painter, imageArea, palette, true, 1);
        else if (enabled && selected)
            qDrawShadePanel(&painter, imageArea, palette, false, 1);
        icon.paint(&painter, imageArea.adjusted(1, 1, -1, -1), Qt::AlignCenter,
                   enabled ? QIcon::Normal : QIcon::Disabled);
    } else if (item->isChecked()) {
        // Without an image a checked item would look like any other: mark it with a tick.
        const QRect box = imageArea.adjusted(3, 3, -3, -3);
        const int side = std::min(box.width(), box.height());
        if (side >= 5) {
            const QRectF tick(box.left() + (box.width() - side) / 2,
                              box.top() + (box.height() - side) / 2, side, side);
            QPen pen(palette.color(enabled ? QPalette::Active : QPalette::Disabled,
                                   QPalette::WindowText),
                     std::max(1.0, side / 8.0));
            painter.setPen(pen);
            painter.setRenderHint(QPainter::Antialiasing);
            const QPointF points[3] = {{tick.left() + side * 0.15, tick.top() + side * 0.55},
                                       {tick.left() + side * 0.4, tick.top() + side * 0.8},
                                       {tick.left() + side * 0.85, tick.top() + side * 0.2}};
            painter.drawPolyline(points, 3);
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
    }

    QColor textColour;
    if (!enabled)
        textColour = palette.color(QPalette::Disabled, QPalette::WindowText);
    else if (selected)
        textColour = palette.color(QPalette::Active, QPalette::HighlightedText);
    else
        textColour = palette.color(QPalette::Active, QPalette::WindowText);
    painter.setPen(textColour);
    painter.setFont(item->font());

    const QRect textArea = rect.adjusted(imageArea.width() + 4, 0, -10, 0);
    const int mnemonic = state.testFlag(mdNoAccel) ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
    painter.drawText(textArea,
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs
                         | mnemonic,
                     item->text());
    const QString shortcut = item->shortcut().toString(QKeySequence::NativeText);
    if (!shortcut.isEmpty())
        painter.drawText(textArea, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                         shortcut);
    painter.restore();
}

void KeepOneChecked(const QList<QAbstractButton *> &boxes)
{
    const auto checked = std::count_if(boxes.begin(), boxes.end(), [](const QAbstractButton *box) {
        return box && box->isChecked();
    });
    for (QAbstractButton *box : boxes) {
        if (box)
            box->setEnabled(checked != 1 || !box->isChecked());
    }
}

void CenterOnMainForm(QWidget *form)
{
    if (!form)
        return;
    QScreen *screen = ScreenOf(form);
    const QMainWindow *mainForm = MainForm();
    if (screen && screen->geometry().width() >= 700 && mainForm && mainForm != form) {
        CenterOver(form, mainForm->frameGeometry());
        return;
    }
    if (!screen)
        return;
    if (form->minimumSize() != form->maximumSize())
        form->resize(screen->availableGeometry().size());
    CenterOnScreen(form);
}

void PlaceExtDialog(QWidget *window, TDlgPos placement)
{
    if (!window || placement == poDefault)
        return;
    QWidget *over = nullptr;
    if (placement == poParentCenter && window->parentWidget())
        over = window->parentWidget()->window();
    else if (placement == poActiveCenter && QApplication::activeWindow() != window)
        over = QApplication::activeWindow();
    if (!over && placement != poScreenCenter) {
        QMainWindow *mainForm = MainForm();
        if (mainForm != window)
            over = mainForm;
    }
    if (over)
        CenterOver(window, over->frameGeometry());
    else
        CenterOnScreen(window);
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState state;
    if (modifiers & Qt::ShiftModifier)
        state |= ssShift;
    if (modifiers & Qt::AltModifier)
        state |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        state |= ssCtrl;
    if (buttons & Qt::LeftButton)
        state |= ssLeft;
    if (buttons & Qt::RightButton)
        state |= ssRight;
    if (buttons & Qt::MiddleButton)
        state |= ssMiddle;
    return state;
}

TShiftState GetShiftState()
{
    return ShiftStateOf(QGuiApplication::queryKeyboardModifiers(), QGuiApplication::mouseButtons());
}

bool OpenURL(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return false;
    QString full;
    if (trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        full = trimmed;
    else if (HasOwnScheme(trimmed))
        return false;
    else
        full = QStringLiteral("http://") + trimmed;
    const QUrl url(full);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return ShellOpen(url);
}

} // namespace opv
