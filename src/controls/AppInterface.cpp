/*
 * Gathers interface services used across the whole program: catching exceptions at the event loop,
 * replacing an unusable printer, font style boxes, preview backgrounds, the status text and grid
 * lines. An exception caught by notify goes to HandleException, which picks a message box by type,
 * and ShowResourceError rethrows it to build that box's arguments. The style functions share one
 * convention, the style value stored as an entry's data. The status text is kept in a static,
 * together with the panel that last painted it, so that a new text can trigger a repaint.
 */
#include "controls/AppInterface.h"

#include "base/Exceptions.h"
#include "base/SortList.h"
#include "controls/ExtDlg.h"
#include "controls/MyComboBox.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "graphics/OrvPrinters.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <cerrno>
#include <new>

namespace opv {

namespace {

QString &StoredStatusText()
{
    static QString text;
    return text;
}

// The QPointer turns null by itself when the panel is destroyed, so a status text set after that
// is only stored.
QPointer<QWidget> &StatusPanel()
{
    static QPointer<QWidget> panel;
    return panel;
}

// Breaks are written as carriage returns here; Lines turns them into line feeds before the text is
// shown.
const char *const PrinterHint
    = "\r\rVermutlich ist der ausgewählte Drucker ein Netzwerk-Drucker, der zur Zeit nicht "
      "erreichbar ist.\rPrüfen Sie die Verbindung oder wählen Sie einen anderen Drucker aus!";

QString Lines(const QString &text)
{
    return QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// The caller's pen, made on first use and set to this colour and width afterwards.
TGPPen *KeptPen(TGPPen *&pen, ARGB color, float width)
{
    // The caller's pointer must start as null: any other value is taken for an existing pen. The
    // new pen is stored through the reference, so the next call finds it.
    if (!pen) {
        pen = new TGPPen(color, width);
    } else {
        pen->SetColor(color);
        pen->SetWidth(width);
    }
    return pen;
}

const char *const ProgramEndsText = "Das Programm wird automatisch beendet!";

// The failures of a system call that mean the system has run out of something.
bool SystemResourcesExhausted(const std::system_error &error)
{
    // An error number means something only within its category. Without this test a foreign
    // category whose value happens to equal one of the numbers below would count as exhaustion.
    if (error.code().category() != std::system_category()
        && error.code().category() != std::generic_category())
        return false;
    switch (error.code().value()) {
    case EAGAIN:
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case ENOSPC:
        return true;
    default:
        return false;
    }
}

// An index outside the box, such as -1 for no selection, counts as style 0. The mask keeps only
// the bold and italic bits.
int32_t FontStyleOfEntry(const QComboBox &comboBox, int32_t index)
{
    if (index < 0 || index >= comboBox.count())
        return 0;
    return int32_t(comboBox.itemData(index, Qt::UserRole).value<quintptr>() & 3);
}

// Compares the whole stored value, without a mask. An entry that carries no data reads as 0 and so
// matches style 0; -1 means no match.
int32_t FontStyleEntryIndex(const QComboBox &comboBox, int32_t style)
{
    for (int32_t i = 0; i < comboBox.count(); ++i)
        if (comboBox.itemData(i, Qt::UserRole).value<quintptr>() == quintptr(style))
            return i;
    return -1;
}

int32_t SelectFontStyleEntry(QComboBox &comboBox, int32_t style)
{
    // The first choice looks at bold alone. Without a match the index is -1, which clears the old
    // selection, and the fallback to entry 0 further down relies on that.
    comboBox.setCurrentIndex(FontStyleEntryIndex(comboBox, style & 1));
    // Bold and italic together count only when the family offers them as an entry of its own.
    const int32_t full = FontStyleEntryIndex(comboBox, style & 3);
    // With entries 0 and 1, style 3 gives -1 here and stays on bold; with all four entries it
    // moves to index 3. A match at index 0 needs no step: in a list filled in ascending order,
    // either the bold step has already selected it or the fallback does.
    if (full > 0)
        comboBox.setCurrentIndex(full);
    if (comboBox.currentIndex() < 0 && comboBox.count() > 0)
        comboBox.setCurrentIndex(0);
    return FontStyleOfEntry(comboBox, comboBox.currentIndex());
}

} // namespace

// exit only asks the event loop to stop, so HandleException still returns normally after this
// call.
std::function<void()> TOrvApplication::EndProgram = [] {
    QCoreApplication::exit(1);
};

// QApplication keeps the reference to argc, so argc and argv must live as long as this object. The
// translator is a member for a similar reason: installTranslator stores only its address.
TOrvApplication::TOrvApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Qt's file and print dialogs and its standard buttons take their texts from Qt's own
    // catalogue; where it is not installed they stay English.
    if (FQtTexte.load(QStringLiteral("qtbase_de"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&FQtTexte);
}

// Each event delivery has its own guard, so a failing handler costs one event and not the loop,
// including loops nested in modal dialogs. False reports the event as not handled.
bool TOrvApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}

// Rethrowing is the way to get the type back out of the pointer, which therefore must not be null.
// Running out of memory is no std::system_error, so it lands in the last branch and the program
// goes on after the message.
void TOrvApplication::HandleException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EPrinter &) {
        ShowResourceError(DlgPrinterError(), error);
    } catch (const std::system_error &) {
        // The program's state can no longer be trusted: after the message it ends.
        ShowResourceError(DlgProgramError(), error);
        // Calling an empty std::function would itself throw, so the hook may be left empty.
        if (EndProgram)
            EndProgram();
    } catch (...) {
        ShowResourceError(DlgProgramError(), error);
    }
}

// Built on the first call and owned by qApp, so the application object must exist by then and the
// box must not be used after it is gone. The two placeholders take the error text and the advice,
// in that order.
TExtDialog &DlgProgramError()
{
    static TExtDialog *dialog = [] {
        auto *made = new TExtDialog(qApp);
        made->setObjectName(QStringLiteral("DlgProgramError"));
        made->DialogType = mtError;
        made->Title = QStringLiteral("Schwerer Programm-Fehler");
        made->ShowAccelChar = false;
        made->Info = {QStringLiteral("Im Programm trat folgender Fehler auf:"),
                      QStringLiteral("%s"), QString(), QStringLiteral("%s")};
        return made;
    }();
    return *dialog;
}

// Owned by qApp in the same way as the program error box. It takes three arguments: printer name,
// message and hint. The last two share a line, so an empty hint leaves no blank line behind.
TExtDialog &DlgPrinterError()
{
    static TExtDialog *dialog = [] {
        auto *made = new TExtDialog(qApp);
        made->setObjectName(QStringLiteral("DlgPrinterError"));
        made->DialogType = mtError;
        made->Title = QStringLiteral("Fehler bei Zugriff auf Drucker!");
        made->ShowAccelChar = false;
        made->Info = {QStringLiteral("Beim Zugriff auf den Drucker \"%s\""),
                      QStringLiteral("trat folgender Fehler auf:"), QStringLiteral("%s%s")};
        return made;
    }();
    return *dialog;
}

// The first matching handler wins, so specific types must stand before general ones, for example
// std::bad_alloc before std::exception. The EPrinter branch yields three arguments and the others
// two, so the box must have matching placeholders; HandleException pairs them.
void ShowResourceError(TExtDialog &MsgBox, std::exception_ptr E)
{
    std::vector<TFormatArg> args;
    try {
        std::rethrow_exception(E);
    } catch (const std::bad_alloc &) {
        args = {QStringLiteral("Zu wenig Arbeitsspeicher\nGrund: Kein Arbeitsspeicher mehr "
                               "verfügbar."),
                QStringLiteral("Es wird empfohlen, das Programm zu beenden!")};
    } catch (const EPrinter &error) {
        // The hint depends on the wording of the message. If these texts change where the
        // exception is raised, the hint silently disappears.
        const QString message = error.Message();
        const bool hint = message.contains(QStringLiteral("Ausgewählter Drucker ist ungültig"))
            || message.contains(
                QStringLiteral("Operation auf ausgewähltem Drucker nicht verfügbar"));
        QString printerName;
        // Asking for the name can fail for the same reason as the original call. The message then
        // shows an empty name, since an exception thrown here would leave the function.
        try {
            printerName = SharedPrinter().PrinterName();
        } catch (...) {
        }
        args = {printerName, message, hint ? Lines(QString::fromUtf8(PrinterHint)) : QString()};
    } catch (const EOutOfResources &error) {
        args = {error.Message()
                    + QStringLiteral("\nGrund: Die in Windows verfügbaren Ressourcen sind "
                                     "erschöpft."),
                QStringLiteral("Beenden Sie ggf. andere Programme,\ndamit verwendete Ressourcen "
                               "wieder freigegeben werden!")};
    } catch (const std::system_error &error) {
        args = {QString::fromLocal8Bit(error.what()), SystemErrorEndText(error)};
    } catch (const Exception &error) {
        args = {error.Message(), QStringLiteral("Es wird empfohlen, das Programm zu beenden!")};
    } catch (const std::exception &error) {
        args = {QString::fromLocal8Bit(error.what()),
                QStringLiteral("Es wird empfohlen, das Programm zu beenden!")};
    } catch (...) {
        args = {QStringLiteral("Unbekannter Fehler"),
                QStringLiteral("Es wird empfohlen, das Programm zu beenden!")};
    }
    // Windows that stay on top would hide the message: they step back while it shows.
    QList<QWidget *> onTop;
    // Changing a window flag hides the widget in Qt, hence the show after each change. Only
    // windows that were visible and on top are remembered, so the loop at the end gives the flag
    // back to exactly those.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && (widget->windowFlags() & Qt::WindowStaysOnTopHint)
            && widget->objectName() != QStringLiteral("ExtDlgWindow")) {
            onTop.append(widget);
            widget->setWindowFlag(Qt::WindowStaysOnTopHint, false);
            widget->show();
        }
    try {
        MsgBox.ExecuteParams(args);
    } catch (...) {
        // The end of the failure path: nothing leaves here.
    }
    for (QWidget *widget : onTop) {
        widget->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        widget->show();
    }
}

// For ENOMEM, for example, the resource text comes first, then an empty line, then the closing
// sentence; other errors get the closing sentence alone.
QString SystemErrorEndText(const std::system_error &error)
{
    const QString ends = QString::fromUtf8(ProgramEndsText);
    if (!SystemResourcesExhausted(error))
        return ends;
    return Lines(QStringLiteral("\rDie System-Ressourcen sind erschöpft!\rVermutlich sind zu "
                                "viele Programme aktiv.\r\r"))
        + ends;
}

void CheckAutoSelectedPrinter(TExtDialog &MsgBox, bool MayChoose)
{
    TPrinter &printer = SharedPrinter();
    // Captures the printer object, not an index, so it judges whichever printer is current at the
    // moment of the call. An exception while asking counts as unusable.
    auto usable = [&printer] {
        try {
            return printer.PrinterIndex() >= 0 && printer.DevMode() != nullptr;
        } catch (...) {
            return false;
        }
    };
    if (usable())
        return;
    // The current printer failed, so the print system changed since it was last asked: the
    // others are judged by what it says now.
    printer.ForgetQueueDetails();
    // Must be read before the search below, which changes the current printer; the message names
    // the one that failed.
    QString failedName;
    try {
        failedName = printer.PrinterName();
    } catch (...) {
    }
    QString text;
    if (MayChoose) {
        QString chosen;
        // Stays -1 when no index can be had, and then nothing is restored after a vain search.
        int32_t failedIndex = -1;
        try {
            failedIndex = printer.PrinterIndex();
        } catch (...) {
        }
        const int32_t count = printer.Printers().Count();
        // The loop ends as soon as a name is chosen, which leaves that printer current. The one
        // that failed is tried again too, now with fresh details.
        for (int32_t i = 0; i < count && chosen.isEmpty(); ++i) {
            const QString name = printer.Printers().Strings(i);
            if (name.toLower().contains(QStringLiteral("fax")))
                continue;
            try {
                printer.SetPrinterIndex(i);
            } catch (...) {
                continue;
            }
            if (usable())
                chosen = name;
        }
        // Trying is no choosing: without a usable printer the user's own stays current.
        if (chosen.isEmpty() && failedIndex >= 0) {
            try {
                printer.SetPrinterIndex(failedIndex);
            } catch (...) {
            }
        }
        text = chosen.isEmpty()
            ? QStringLiteral("Aus diesem Grund kann das Dialog-Fenster \"Drucker "
                             "einrichten\" nicht angezeigt werden!")
            : QStringLiteral("Es wurde automatisch der Drucker \"%1\" ausgewählt.").arg(chosen);
    } else {
        text = QStringLiteral("Es wird empfohlen einen anderen, verfügbaren Drucker "
                              "auszuwählen!\n(Einige Funktionen des Programms könnten sonst "
                              "fehlerhaft\noder überhaupt nicht funktionieren!)");
    }
    // The box needs two placeholders: the failed printer's name first, then the text.
    MsgBox.ExecuteParams({failedName, text});
}

// Tries the values 0 to 3 in ascending order, an order SelectFontStyleEntry builds on. The value
// travels as the entry's object pointer and must never be dereferenced. With no style available,
// one entry with a null object stands for style 0.
void FillFontStyles(const QString &FamilyName, TStrings &Strings)
{
    Strings.Clear();
    TGPFontFamily family(FamilyName);
    for (int32_t style = 0; style <= 3; ++style) {
        if (!family.IsStyleAvailable(style))
            continue;
        QString name;
        FontStyleName(style, name);
        Strings.AddObject(name, reinterpret_cast<void *>(quintptr(style)));
    }
    if (Strings.Count() == 0)
        Strings.AddObject(QStringLiteral("Standard"), nullptr);
}

void FillFontStyles(const QString &FamilyName, TMyComboBoxStrings &Strings)
{
    TStrings styles;
    FillFontStyles(FamilyName, styles);
    Strings.Assign(styles);
}

int32_t GetComboBoxFontStyle(const QComboBox &ComboBox)
{
    return FontStyleOfEntry(ComboBox, ComboBox.currentIndex());
}

int32_t GetComboFontStyle(const TDataComboBox &ComboBox)
{
    return GetComboBoxFontStyle(ComboBox);
}

// The result can differ from the request: style 3 in a box that offers only 0 and 1 returns 1.
// Callers that keep the style should keep the returned one.
int32_t SetComboBoxFontStyle(QComboBox &ComboBox, int32_t Style)
{
    return SelectFontStyleEntry(ComboBox, Style);
}

int32_t SetComboFontStyle(TDataComboBox &ComboBox, int32_t Style)
{
    return SelectFontStyleEntry(ComboBox, Style);
}

// The weights add up to 1, so brightness runs from 0 to 255. Pure green gives 153 and a white
// background; yellow gives 229.5, which is above the limit of 192, and so grey. Alpha plays no
// part.
ARGB PreviewBackgroundColor(ARGB FontColor)
{
    const double brightness = 0.3 * GPColorRed(FontColor) + 0.6 * GPColorGreen(FontColor)
        + 0.1 * GPColorBlue(FontColor);
    return std::nearbyint(brightness) < 192 ? MakeGPColor(255, 255, 255)
                                            : MakeGPColor(128, 128, 128);
}

// Takes the font colour from the panel's palette, so that has to be set first. Without auto-fill a
// plain QWidget would not paint the new background.
void SetFontPreviewBackground(QWidget &Panel)
{
    const QColor font = Panel.palette().color(QPalette::WindowText);
    const ARGB background = PreviewBackgroundColor(
        MakeGPColor(uint8_t(font.red()), uint8_t(font.green()), uint8_t(font.blue())));
    QPalette palette = Panel.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(background));
    Panel.setPalette(palette);
    Panel.setAutoFillBackground(true);
}

void SetStatusText(const QString &Text)
{
    StoredStatusText() = QString(Text).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Null before the first paint; the stored text then appears when the panel is painted.
    if (StatusPanel())
        StatusPanel()->update();
}

QString StatusText()
{
    return StoredStatusText();
}

void PaintStatusText(QPainter &Painter, const QWidget &Panel)
{
    // Remembered only so that SetStatusText can call update; the cast is needed because that call
    // is not const.
    StatusPanel() = const_cast<QWidget *>(&Panel);
    const QRect area = Panel.rect().adjusted(4, 2, -4, -2);
    Painter.fillRect(area, Panel.palette().color(QPalette::Window));
    QFont font = Panel.font();
    font.setBold(false);
    // Parts alternate between regular and bold: "a~b~c" shows only b in bold. A text that begins
    // with "~" yields an empty first part and so starts bold.
    const QStringList parts = StoredStatusText().split(QLatin1Char('~'));
    int x = area.left();
    bool bold = false;
    for (const QString &part : parts) {
        if (x >= area.right())
            break;
        font.setBold(bold);
        Painter.setFont(font);
        const QFontMetrics metrics(font);
        const QRect room(x, area.top(), area.right() - x, area.height());
        // Each part is cut to the width left over, and the next begins where the shown text ends.
        // Once the right edge is reached, the remaining parts are dropped.
        const QString shown = metrics.elidedText(part, Qt::ElideRight, room.width());
        Painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        x += metrics.horizontalAdvance(shown);
        bold = !bold;
    }
}

// Vertical and horizontal lines may share one pen variable, because KeptPen sets colour and width
// anew on every call.
void DrawVertLineGP(
    TGPGraphics &Graphics, TGPPen *&Pen, ARGB Color, float X, float Y1, float Y2, float Width)
{
    Graphics.DrawLine(KeptPen(Pen, Color, Width), X, Y1, X, Y2);
}

void DrawHorzLineGP(
    TGPGraphics &Graphics, TGPPen *&Pen, ARGB Color, float X1, float X2, float Y, float Width)
{
    Graphics.DrawLine(KeptPen(Pen, Color, Width), X1, Y, X2, Y);
}

} // namespace opv
