#pragma once
#include "base/Basics.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <exception>
#include <functional>
#include <system_error>

class QComboBox;
class QPainter;
class QWidget;

namespace opv {

class TDataComboBox;
class TExtDialog;
class TGPGraphics;
class TGPPen;
class TMyComboBoxStrings;
class TStrings;

// The application object: an exception that reaches the event loop is shown as the program's
// message and the program goes on. Qt's own dialogs and buttons speak German from the start.
class TOrvApplication : public QApplication
{
public:
    TOrvApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
    // What notify does with an exception it caught; public so that tests can hand one in.
    static void HandleException(std::exception_ptr error);
    // How the program ends after an error of the system itself; tests replace it.
    static std::function<void()> EndProgram;

private:
    QTranslator FQtTexte;
};

// The two message boxes of the exception handler.
TExtDialog &DlgProgramError();
TExtDialog &DlgPrinterError();

// Fills the box's placeholders by the kind of exception, shows it and restores the top-most
// windows. Raises nothing.
void ShowResourceError(TExtDialog &MsgBox, std::exception_ptr E);

// The texts of the messages for an error of the system itself, after which the program ends.
QString SystemErrorEndText(const std::system_error &error);

// Nothing when the current printer is usable; otherwise tells the user, and with MayChoose takes
// the first usable printer whose name does not mention a fax.
void CheckAutoSelectedPrinter(TExtDialog &MsgBox, bool MayChoose);

// The font style boxes: a style value has bold in bit 0 and italic in bit 1; every entry carries
// its style value as its data.
void FillFontStyles(const QString &FamilyName, TStrings &Strings);
void FillFontStyles(const QString &FamilyName, TMyComboBoxStrings &Strings);
int32_t GetComboBoxFontStyle(const QComboBox &ComboBox);
int32_t GetComboFontStyle(const TDataComboBox &ComboBox);
// Select the entry of the style, or the nearest one the family offers; return the selection's.
int32_t SetComboBoxFontStyle(QComboBox &ComboBox, int32_t Style);
int32_t SetComboFontStyle(TDataComboBox &ComboBox, int32_t Style);

// The background behind font previews: white for dark fonts, grey for light ones.
ARGB PreviewBackgroundColor(ARGB FontColor);
void SetFontPreviewBackground(QWidget &Panel);

// The main window's status text: carriage returns become blanks; "~" switches bold on and off.
void SetStatusText(const QString &Text);
QString StatusText();
void PaintStatusText(QPainter &Painter, const QWidget &Panel);

// Lines of calendar grids with a pen kept between calls; the caller owns and frees the pen.
void DrawVertLineGP(
    TGPGraphics &Graphics, TGPPen *&Pen, ARGB Color, float X, float Y1, float Y2, float Width);
void DrawHorzLineGP(
    TGPGraphics &Graphics, TGPPen *&Pen, ARGB Color, float X1, float X2, float Y, float Width);

} // namespace opv
