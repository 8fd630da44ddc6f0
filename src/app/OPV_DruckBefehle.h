#pragma once
// The main window's print commands: choosing and keeping the printer in line with the layout's,
// the print command itself, the printer items of the print button's menu, the question before
// back sides, the printer setup and the export of the layout's fonts. What the main window itself
// provides (status window, repaint, the printing flag, the changed flag) comes in as hooks.
#include "controls/ExtDlg.h"
#include "graphics/PrintFonts.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace opv {

class TDlgDrucken;
class TFelder;
class TLayoutKalender;
class TPrinter;

struct TDruckBefehlHooks
{
    // DruckLaeuft: while set, the page view does not repaint.
    std::function<void(bool Laeuft)> SetDruckLaeuft;
    std::function<void(const QString &Text)> ShowStatus;
    std::function<void(int32_t Maximum)> StartProgress;
    std::function<void()> StepProgress;
    std::function<void()> HideStatus;
    std::function<void()> Repaint;
    // Sets LayoutGeaendert.
    std::function<void()> LayoutGeaendert;
    // Frees the fields' cached pictures of every page (memory is short). By default those of
    // the printed document's fields.
    std::function<void()> FreeImages;
    // By default the printed document computes its appointments.
    std::function<void()> BerechneTermine;
    // Shows or hides the action "&Unbedruckbarer Bereich".
    std::function<void(bool Sichtbar)> ShowUnbedruckbarerBereich;
    // The open layout's name without folder and extension; empty for an unsaved one.
    std::function<QString()> LayoutName;
    // The platform's printer setup dialog; true when accepted.
    std::function<bool()> PrinterSetup;
    // Tells the user when the printer was chosen automatically and its setup cannot be shown.
    std::function<void()> CheckAutoSelectedPrinter;
};

// The folder inside the data folder's "Exports/" that exports of the layout go to: the name with
// blanks trimmed, without path separators and leading dots, so that it names one folder right
// there; "Exports/" itself for an unnamed layout.
QString ExportOrdner(const QString &LayoutName);

// "Shopbilder erstellen", "Web-Bilder erstellen" and "JPEGs exportieren": every page of the
// layout's whole period as a JPEG picture of that size into its export folder, the files named
// after the layout ("Kalender" for an unnamed one). The shown date, the page rectangles, the
// printing flag, the cursor and the status come back on every way out; errors pass on. Returns
// the folder.
QString ExportBilder(TLayoutKalender &Layout, QSize Groesse, const TDruckBefehlHooks &Hooks);

class TDruckBefehle
{
public:
    TDruckBefehle(TLayoutKalender &Layout, TFelder &Felder, TPrinter &Drucker, TDlgDrucken &Dialog);

    // The print command: dialog, print run by calendar kind, then the printer question. Returns
    // whether printing ran. Errors of the run pass on after the state is restored.
    bool PrintLayout();
    // Applies the layout's printer (asking first when wanted and the printers differ), its sheet
    // and orientation to the printer.
    void CheckLayoutPrinter(bool Fragen);
    // Rebuilds the items "Drucken auf ..." of the print button's menu; items whose data is a
    // negative number (or none) stay.
    void FillPrinterMenu(QMenu &Menu);
    // Prints on the printer of that index and selects the previous printer again afterwards.
    bool DruckeAuf(int32_t DruckerIndex);
    // Asked before the back sides are printed; true when printing is to stop.
    bool DruckeRueckseiten(bool Drehen);
    // The document printed from now on, after another took the open one's place.
    void SetDokument(TLayoutKalender &Layout, TFelder &Felder)
    {
        FLayout = &Layout;
        FFelder = &Felder;
    }
    // "Drucker &einrichten...".
    void DruckerEinrichten();
    // "Schriften exportieren": copies the font files of the fields' faces into the export folder
    // (ExportOrdner of the layout's name); returns how many files were copied and which faces
    // stayed behind.
    TSchriftenExport SchriftenExportieren();
    // "Komplette Kalenderseite": the page of the shown month of a booklet as one sheet, centred
    // when the sheet is larger, with crop marks when the layout has them. Errors pass on after
    // the job is aborted and the view's state is back.
    void KompletteSeiteDrucken();
    // The print action's hint: the current printer's name, empty without a printer.
    QString DruckHinweis();
    // Gives the print action the hint of the current printer.
    void ZeigeDruckHinweis();

    TDruckBefehlHooks Hooks;
    // The print button's menu that CheckLayoutPrinter refills; none until the window sets it.
    QPointer<QMenu> PMDrucken;
    // The print command, whose hint CheckLayoutPrinter keeps on the current printer; none until
    // the window sets it.
    QPointer<QAction> AcDrucken;
    TExtDialog DlgAndererDrucker;
    TExtDialog DlgDruRueckseite;
    TExtDialog MsgPrinterError;

private:
    // Asks whether the current printer goes into the layout; true on yes (stored and changed).
    bool FrageAndererDrucker();
    void RufeHook(const std::function<void()> &Hook) const;

    TLayoutKalender *FLayout;
    TFelder *FFelder;
    TPrinter &FDrucker;
    TDlgDrucken &FDialog;
};

} // namespace opv
