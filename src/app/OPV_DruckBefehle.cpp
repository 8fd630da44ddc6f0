/*
 * Carries out the print and export commands on the open layout and the current printer. The
 * commands that change the shown date or the page rectangles hold a guard object, so the view's
 * state also returns when an error passes through. PrintLayout takes its values from the dialog,
 * hands them with callbacks to DruckeKalender, and then lets CheckLayoutPrinter bring printer and
 * layout back into line. CheckLayoutPrinter also refills the printer menu, whose items lead
 * through DruckeAuf back into PrintLayout. The main window is reached only through hooks, and most
 * of these may be left unset.
 */
#include "app/OPV_DruckBefehle.h"

#include "base/Basics.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "controls/AppInterface.h"
#include "controls/ImgButtons.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/OrvPrinters.h"
#include "graphics/PrintFonts.h"
#include "output/OPV_Drucken.h"
#include "output/OPV_DruckenDlg.h"
#include "output/OPV_JpegExport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>

namespace opv {

namespace {

// Below this much free memory the fields' cached pictures go before printing.
constexpr int32_t DruckBefehlMinFreiMB = 128;

// The hourglass and the status window for one command, taken back on every way out.
class TDruckBefehlCursor
{
public:
    // Keeps a reference to the hooks, not a copy, so they must outlive this object.
    explicit TDruckBefehlCursor(const TDruckBefehlHooks &Hooks)
        : FHooks(Hooks)
    {
        // Qt stacks override cursors, so this call needs exactly one restoreOverrideCursor, which
        // the destructor makes.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TDruckBefehlCursor()
    {
        QApplication::restoreOverrideCursor();
        if (FHooks.HideStatus)
            FHooks.HideStatus();
    }
    TDruckBefehlCursor(const TDruckBefehlCursor &) = delete;
    TDruckBefehlCursor &operator=(const TDruckBefehlCursor &) = delete;

private:
    const TDruckBefehlHooks &FHooks;
};

// What a print run changes of the main window, put back also when the run fails.
class TDruckBefehlWaechter
{
public:
    // Month and year are copied before anything runs. If SetDruckLaeuft itself throws, this
    // destructor does not run, but the finished FCursor member still takes the hourglass back.
    TDruckBefehlWaechter(const TDruckBefehlHooks &Hooks, const TLayoutKalender &Layout)
        : FHooks(Hooks)
        , FLayout(Layout)
        , FMonat(CurrentDate().Month)
        , FJahr(CurrentDate().Year)
        , FCursor(Hooks)
    {
        if (FHooks.SetDruckLaeuft)
            FHooks.SetDruckLaeuft(true);
    }
    ~TDruckBefehlWaechter()
    {
        // The date goes back before the printing flag is cleared, because the view repaints again
        // from then on and would otherwise show the month the run ended on.
        CurrentDate().Month = FMonat;
        CurrentDate().Year = FJahr;
        RestoreAllRects(FLayout);
        if (FHooks.SetDruckLaeuft)
            FHooks.SetDruckLaeuft(false);
    }
    TDruckBefehlWaechter(const TDruckBefehlWaechter &) = delete;
    TDruckBefehlWaechter &operator=(const TDruckBefehlWaechter &) = delete;

private:
    const TDruckBefehlHooks &FHooks;
    const TLayoutKalender &FLayout;
    int32_t FMonat;
    int32_t FJahr;
    // Members are destroyed after the destructor's body, so hourglass and status window stay until
    // date, rectangles and flag are back.
    TDruckBefehlCursor FCursor;
};

// A name from a file goes into a menu caption as text, never as a shortcut mark.
QString DruckBefehlMenuText(const QString &Text)
{
    QString text = Text;
    // "A & B" becomes "A && B", which Qt shows as a single ampersand; a lone one would vanish and
    // underline the next character.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Tells the menu's own entries from the printer items, which carry their printer index. Data 2
// gives false, while -1 or no data at all gives true.
bool DruckBefehlFesterEintrag(const QAction *Action)
{
    bool zahl = false;
    const int tag = Action->data().toInt(&zahl);
    return !zahl || tag < 0;
}

} // namespace

QString ExportOrdner(const QString &LayoutName)
{
    QString name = LayoutName;
    // Separators would lead into other folders, leading dots out of this one or into hiding.
    name.remove(QLatin1Char('/'));
    name.remove(QLatin1Char('\\'));
    // A QString can hold a zero character in its middle, where a path handed to the system would
    // end.
    name.remove(QChar(0));
    // Taking away dots can uncover blanks and the other way round, so passes repeat until one
    // changes nothing. ". .x" becomes " .x", then "x", and the third pass ends the loop. An empty
    // name equals the null start value and skips it.
    for (QString vorher; vorher != name;) {
        vorher = name;
        name = name.trimmed();
        while (name.startsWith(QLatin1Char('.')))
            name.remove(0, 1);
    }
    const QString exports
        = IncludeTrailingPathDelimiter(Optionen().RootPath) + QStringLiteral("Exports/");
    // The result ends in a slash in both cases; ExportBilder relies on that when it appends the
    // file name.
    return name.isEmpty() ? exports : exports + name + QLatin1Char('/');
}

QString ExportBilder(TLayoutKalender &Layout, QSize Groesse, const TDruckBefehlHooks &Hooks)
{
    const QString name = Hooks.LayoutName ? Hooks.LayoutName() : QString();
    const QString ordner = ExportOrdner(name);
    // Set up before the appointments are computed, so a failure there or in creating the folder
    // also restores the window.
    const TDruckBefehlWaechter waechter(Hooks, Layout);
    // This function also takes hooks that did not get the defaults of the TDruckBefehle
    // constructor, hence the fallback to the layout itself.
    if (Hooks.BerechneTermine)
        Hooks.BerechneTermine();
    else
        Layout.BerechneTermine();
    // mkpath also succeeds when the folder already exists, so a repeated export goes into the same
    // one.
    if (!QDir().mkpath(ordner))
        throw EInOutError(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(ordner));
    // The folder's own name is the layout's name made safe.
    const QString basis = ordner
        + (ordner == ExportOrdner(QString()) ? QStringLiteral("Kalender") : QDir(ordner).dirName());
    // The layout "Mai" gives the base ".../Exports/Mai/Mai", an unnamed one
    // ".../Exports/Kalender".
    ExportiereJpegs(Layout, basis, Groesse,
                    {Hooks.ShowStatus, Hooks.StartProgress, Hooks.StepProgress});
    return ordner;
}

TDruckBefehle::TDruckBefehle(TLayoutKalender &Layout,
                             TFelder &Felder,
                             TPrinter &Drucker,
                             TDlgDrucken &Dialog)
    : FLayout(&Layout)
    , FFelder(&Felder)
    , FDrucker(Drucker)
    , FDialog(Dialog)
{
    DlgAndererDrucker.Title = QStringLiteral("Anderer Drucker:");
    DlgAndererDrucker.DialogType = mtConfirmation;
    DlgAndererDrucker.SetBtnSystem({mbYes, mbNo});
    // FrageAndererDrucker fills the two %s in this order: first the layout's printer, then the
    // current one.
    DlgAndererDrucker.Info
        = {QStringLiteral("Es wurde ein anderer Drucker zur Ausgabe ausgewählt,"),
           QStringLiteral("als beim Kalenderlayout angegeben wurde (\"%s\") ."), QString(),
           QStringLiteral("Soll der aktuell ausgewählte Drucker (\"%s\")"),
           QStringLiteral("in das Kalenderlayout eingetragen werden?")};
    DlgDruRueckseite.Title = QStringLiteral("Bestätigung!");
    DlgDruRueckseite.DialogType = mtConfirmation;
    DlgDruRueckseite.SetBtnSystem({mbYes, mbCancel});
    DlgDruRueckseite.Info = {QStringLiteral("Warten Sie bis der aktuelle Druckvorgang vollständig"),
                             QStringLiteral("beendet ist und legen Sie dann den kompletten,"),
                             QStringLiteral("bedruckten Blätter-Stapel umgekehrt in den Drucker."),
                             QStringLiteral("Dabei muss das 1. gedruckte Blatt wieder"),
                             QStringLiteral("als erstes bedruckt werden."),
                             QString(),
                             QStringLiteral("Beachten Sie auch die Einzugsrichtung!"),
                             QStringLiteral("%s"),
                             QString(),
                             QStringLiteral("Soll der Druck nun fortgesetzt werden?")};
    MsgPrinterError.Title = QStringLiteral("Hinweis!");
    MsgPrinterError.DialogType = mtInformation;
    // The defaults below can be replaced by the window. Those that capture this are tied to this
    // object's address and lifetime.
    Hooks.PrinterSetup = [] {
        return TOrvPrinterSetup().Execute();
    };
    Hooks.CheckAutoSelectedPrinter = [this] {
        opv::CheckAutoSelectedPrinter(MsgPrinterError, false);
    };
    // What the document printed does itself: its appointments for the three years, and its
    // fields' pictures dropped (all pages: no page is shown while printing).
    Hooks.BerechneTermine = [this] {
        // FLayout is read when the hook runs, not now, so after SetDokument the new document is
        // computed.
        FLayout->BerechneTermine();
    };
    Hooks.FreeImages = [this] {
        for (int32_t i = 0; i < FFelder->Count(); ++i)
            FFelder->Items(i)->FreeImages(nullptr);
    };
}

void TDruckBefehle::RufeHook(const std::function<void()> &Hook) const
{
    // Calling an empty std::function throws std::bad_function_call, so an unset hook is skipped
    // here.
    if (Hook)
        Hook();
}

bool TDruckBefehle::PrintLayout()
{
    FDrucker.SetOrientation(FLayout->GetPageOrientation());
    // Cancelling leaves before the guard exists; only the printer's orientation has been set by
    // then.
    if (!FDialog.Execute(*FLayout))
        return false;
    if (FreeMemoryMB() < DruckBefehlMinFreiMB)
        RufeHook(Hooks.FreeImages);
    {
        // The inner block ends the guard before the printer question, so that dialog appears
        // without the hourglass and with the printing flag cleared.
        const TDruckBefehlWaechter waechter(Hooks, *FLayout);
        RufeHook(Hooks.BerechneTermine);
        const TDruckDialogWerte werte = FDialog.Werte();
        const TDruckLauf lauf {*FLayout,
                               FDrucker,
                               werte,
                               Hooks.ShowStatus,
                               Hooks.StartProgress,
                               Hooks.StepProgress,
                               [this](bool Drehen) {
                                   // The answer true means stop, not go on.
                                   return DruckeRueckseiten(Drehen);
                               }};
        DruckeKalender(lauf);
    }
    if (FDrucker.PrinterName() != FLayout->FSelDrucker)
        FrageAndererDrucker();
    CheckLayoutPrinter(true);
    return true;
}

bool TDruckBefehle::FrageAndererDrucker()
{
    const QString aktuell = FDrucker.PrinterName();
    // Anything but Yes, closing the dialog included, leaves the layout unchanged and unmarked.
    if (DlgAndererDrucker.ExecuteParams({FLayout->FSelDrucker, aktuell}) != mrYes)
        return false;
    FLayout->FSelDrucker = aktuell;
    RufeHook(Hooks.LayoutGeaendert);
    return true;
}

// With "A" in the layout and "B" current, Yes stores "B" and keeps it selected, while No selects
// "A" if it is installed. Without Fragen "A" is selected straight away.
void TDruckBefehle::CheckLayoutPrinter(bool Fragen)
{
    const bool gleich = FDrucker.PrinterName() == FLayout->FSelDrucker;
    const bool behalten = Fragen && !gleich && FrageAndererDrucker();
    // A stored printer that is not installed leaves the current one: asking for another is the
    // business of opening the layout.
    if (!behalten && !gleich && FDrucker.PrinterFound(FLayout->FSelDrucker))
        FDrucker.SetPrinterName(FLayout->FSelDrucker);
    if (FLayout->FAktBlattFormat != ssUnknown)
        FDrucker.SetSheetSize(FLayout->FAktBlattFormat);
    // Sheet and orientation follow the choice of printer because they are set on whichever printer
    // is current; GetDruckbereich comes after all three, as in DruckeAuf.
    FDrucker.SetOrientation(FLayout->GetPageOrientation());
    FLayout->GetDruckbereich();
    if (PMDrucken)
        FillPrinterMenu(*PMDrucken);
    ZeigeDruckHinweis();
    if (Hooks.ShowUnbedruckbarerBereich)
        Hooks.ShowUnbedruckbarerBereich(FDrucker.Printers().Count() > 0
                                        && FDrucker.SheetSizeAvailable(FLayout->FAktBlattFormat));
}

void TDruckBefehle::FillPrinterMenu(QMenu &Menu)
{
    // actions() returns a list of its own, so removing items from the menu does not disturb this
    // loop.
    for (QAction *action : Menu.actions())
        if (!DruckBefehlFesterEintrag(action)) {
            Menu.removeAction(action);
            delete action;
        }
    const QList<QAction *> fest = Menu.actions();
    // New items go before the first fixed entry, so they keep the printers' order. With A, B, C
    // and B current, the menu starts with A and C, holding the data 0 and 2. Without a fixed entry
    // the null anchor makes insertAction append.
    QAction *anker = fest.isEmpty() ? nullptr : fest.first();
    const TStrings &drucker = FDrucker.Printers();
    const int32_t aktuell = FDrucker.PrinterIndex();
    for (int32_t i = 0; i < drucker.Count(); ++i) {
        if (i == aktuell)
            continue;
        auto *action = new QAction(
            QStringLiteral("Drucken auf ") + DruckBefehlMenuText(drucker.Strings(i)), &Menu);
        // This number also marks the item for removal at the next refill.
        action->setData(i);
        QObject::connect(action, &QAction::triggered, &Menu, [this, i] { DruckeAuf(i); });
        Menu.insertAction(anker, action);
    }
}

bool TDruckBefehle::DruckeAuf(int32_t DruckerIndex)
{
    // The index is noted before the first change, since PrintLayout can itself select another
    // printer through CheckLayoutPrinter.
    const int32_t vorher = FDrucker.PrinterIndex();
    bool gedruckt = false;
    try {
        FDrucker.SetPrinterIndex(DruckerIndex);
        if (FLayout->FAktBlattFormat != ssUnknown)
            FDrucker.SetSheetSize(FLayout->FAktBlattFormat);
        FDrucker.SetOrientation(FLayout->GetPageOrientation());
        FLayout->GetDruckbereich();
        gedruckt = PrintLayout();
    } catch (...) {
        FDrucker.SetPrinterIndex(vorher);
        RufeHook(Hooks.Repaint);
        throw;
    }
    FDrucker.SetPrinterIndex(vorher);
    RufeHook(Hooks.Repaint);
    return gedruckt;
}

bool TDruckBefehle::DruckeRueckseiten(bool Drehen)
{
    const QString lage = Drehen ? QStringLiteral("Die Blätter müssen um 180° gedreht werden,\n"
                                                 "also der Druck der Rückseite steht in Bezug\n"
                                                 "zur Vorderseite \"auf dem Kopf\".")
                                : QStringLiteral("Die Blätter müssen so eingelegt werden,\n"
                                                 "dass der Druck auf der Rückseite die gleiche\n"
                                                 "Ausrichtung wie auf der Vorderseite hat.");
    // Cancel and closing the dialog both count as stopping; only Yes lets the back sides print.
    return DlgDruRueckseite.ExecuteParams({lage}) != mrYes;
}

void TDruckBefehle::DruckerEinrichten()
{
    RufeHook(Hooks.CheckAutoSelectedPrinter);
    // A missing setup hook counts as not accepted.
    const bool angenommen = Hooks.PrinterSetup && Hooks.PrinterSetup();
    RufeHook(Hooks.CheckAutoSelectedPrinter);
    // Must precede CheckLayoutPrinter, which sets the printer's sheet from the layout and not the
    // other way round.
    if (angenommen)
        FLayout->SetSelBlattFormat(FDrucker.SheetSize());
    CheckLayoutPrinter(true);
    RufeHook(Hooks.Repaint);
}

TSchriftenExport TDruckBefehle::SchriftenExportieren()
{
    // The cursor guard is enough here, as this command sets neither date nor page rectangles.
    const TDruckBefehlCursor cursor(Hooks);
    if (Hooks.ShowStatus)
        Hooks.ShowStatus(QStringLiteral("Verwendete Schriften werden exportiert ..."));
    const QString ordner = ExportOrdner(Hooks.LayoutName ? Hooks.LayoutName() : QString());
    if (!QDir().mkpath(ordner))
        throw EInOutError(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(ordner));
    // KopiereSchriften is given only the folder, so the used fonts have to be collected before it.
    FFelder->GetUsedFonts();
    // One step of the status window's progress line per used face.
    SetFontBlockProgress({Hooks.StartProgress, Hooks.StepProgress, {}});
    const struct TFortschrittZurueck
    {
        // Runs before the cursor guard's destructor, also after an error, so the font code keeps
        // no callbacks into a status window that is already hidden.
        ~TFortschrittZurueck() { SetFontBlockProgress({}); }
    } zurueck;
    return KopiereSchriften(ordner);
}

void TDruckBefehle::KompletteSeiteDrucken()
{
    const TDruckBefehlWaechter waechter(Hooks, *FLayout);
    RestoreAllRects(*FLayout);
    TKalenderSeite *seite = FLayout->GetSeiteVonMonat(CurrentDate().Month, CurrentDate().Year);
    // Stands outside the try block: a job that never started is not aborted.
    FDrucker.BeginDoc(QStringLiteral("Heftkalender"), false);
    try {
        {
            // The inner block destroys the graphics object before EndDoc or Abort closes the job
            // it draws into.
            TMyGraphics graphics(FDrucker, true);
            graphics.SetPageUnit(UnitMillimeter);
            graphics.SetFaktor(0.1f);
            // Millimetres scaled by 0.1 make one drawing unit a tenth of a millimetre, so 2100
            // units are 210 mm.
            graphics.SetPageScale(0.1f);
            TGPRectF rect = FLayout->GetPageRect();
            const float blattB = float(FDrucker.SheetWidth());
            const float blattH = float(FDrucker.SheetHeight());
            // One larger side is enough. A page of 1480 x 2100 on a sheet of 2970 x 2100 gets dx =
            // 745 and dy = 0. If the other side is smaller, its offset turns negative and the
            // overhang is shared by both edges.
            const bool zentriert = blattB > rect.Width || blattH > rect.Height;
            const float dx = zentriert ? (blattB - rect.Width) / 2 : 0;
            const float dy = zentriert ? (blattH - rect.Height) / 2 : 0;
            if (seite) {
                // Limits the shift to the page's content. The crop marks get an already shifted
                // rectangle and would otherwise move twice.
                const TGPGraphicsStateKeeper zustand(graphics);
                graphics.TranslateTransform(dx, dy);
                PaintSeitenInhalt(graphics, *seite);
            }
            if (zentriert) {
                rect.X += dx;
                rect.Y += dy;
            }
            if (FLayout->FSchnittmarken)
                FLayout->PrintSchnittmarken(&graphics, rect, zentriert);
        }
        FDrucker.EndDoc();
    } catch (...) {
        // An error may also come once the job is no longer open, and then there is nothing to
        // abort.
        if (FDrucker.Printing())
            FDrucker.Abort();
        throw;
    }
}

QString TDruckBefehle::DruckHinweis()
{
    try {
        // An EPrinter error while asking gives an empty hint instead of disturbing the caller;
        // other exceptions pass on.
        return FDrucker.Printers().Count() > 0 ? FDrucker.PrinterName() : QString();
    } catch (const EPrinter &) {
        return {};
    }
}

void TDruckBefehle::ZeigeDruckHinweis()
{
    if (!AcDrucken)
        return;
    const QString hinweis = DruckHinweis();
    AcDrucken->setStatusTip(hinweis);
    AcDrucken->setToolTip(hinweis);
}

} // namespace opv
