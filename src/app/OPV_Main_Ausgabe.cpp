// The main window's part of printing, the picture exports and the print packages: the hooks every
// run gets, and the entries of the file menu's export commands.
#include "app/AnsichtsSchalter.h"
#include "app/LayoutDatei.h"
#include "app/OPV_DruckBefehle.h"
#include "app/OPV_DruckDatei.h"
#include "app/OPV_Main.h"
#include "base/Exceptions.h"
#include "base/Optionen.h"
#include "calendar/OPV_DatenDatei.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_TerminGruppen.h"
#include "controls/AppInterface.h"
#include "controls/ExtDlg.h"
#include "controls/Status.h"
#include "document/EditorState.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "editing/BefehlsEinstiege.h"
#include "graphics/PrintFonts.h"
#include "output/OPV_DruckExportFrm.h"
#include "pictures/BildSchalter.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace opv {

namespace {

// The names that RegistriereAusgabeEinstiege sets, listed again so that EntferneAusgabeEinstiege
// can empty them. The two lists must agree: a name set there but left out here would keep a
// handler that holds this window after the others have been withdrawn.
const char *const AusgabeEinstiege[]
    = {"ShopBilderExport",    "WebBilderExport",      "TDlgJPEGExport", "TDlgDruckereiExport",
       "DruckdateiSpeichern", "KompletteSeiteExport", "DruckdateiLaden"};

// Each of these message functions keeps one static dialog and fills it at the first call. An empty
// Title marks it as still unfilled, so the title has to be set in the same block as the rest.
// ExecuteParams puts its values in place of the %s marks, here the exception's text.
TExtDialog &MsgExportFehler()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Fehler beim Export:");
        dialog.DialogType = mtError;
        dialog.Info
            = {QStringLiteral("Der Export wurde abgebrochen:"), QString(), QStringLiteral("%s")};
    }
    return dialog;
}

TExtDialog &MsgOLEObjekte()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Druck-Aufbereitung ...");
        dialog.DialogType = mtInformation;
        dialog.Info
            = {QStringLiteral("In einer Druck-Datei können keine \"Objekte\" übertragen werden!"),
               QString(),
               QStringLiteral("In dem aktuelle Layout wird aber mind. ein \"Objekt\" z.B. als "
                              "\"Objekt-Feld\", "),
               QStringLiteral("in einer Gruppe oder bei einem \"K-Bilder-Feld\" verwendet."),
               QString()};
    }
    return dialog;
}

// The first mark is followed by a literal 01 in the text, so it takes the plain file name; the
// second takes the whole name of the last part. For a file Foto.pvp the line begins with
// (Foto.pvp01.
TExtDialog &MsgSplitFile()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Hinweis:");
        dialog.DialogType = mtInformation;
        dialog.Info
            = {QStringLiteral("Die Druckdatei wurde auf Grund ihrer Größe auf mehrere Dateien "),
               QStringLiteral("(%s01 .. %s)"), QStringLiteral("aufgeteilt."), QString(),
               QStringLiteral("Sie müssen ALLE Dateien an Orvak's Druck-Service übertragen!")};
    }
    return dialog;
}

// The values fill the marks in their order: first the path, then the reason.
TExtDialog &MsgPrintFileError()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Lesen der Druck-Datei:");
        dialog.DialogType = mtError;
        dialog.Info = {QStringLiteral("Beim Lesen der Druck-Datei"), QStringLiteral("\"%s\""),
                       QStringLiteral("trat folgender Fehler auf:"), QStringLiteral("%s")};
    }
    return dialog;
}

TExtDialog &MsgNeueSchriften()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Neue Schriften:");
        dialog.DialogType = mtInformation;
        dialog.Info
            = {QStringLiteral("Die folgenden Schriften wurden hinzugefügt:"), QStringLiteral("%s")};
    }
    return dialog;
}

TExtDialog &MsgSchriftenNichtExportiert()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Schriften exportieren:");
        dialog.DialogType = mtWarning;
        dialog.Info = {QStringLiteral("Die folgenden Schriften wurden nicht exportiert:"),
                       QStringLiteral("%s")};
    }
    return dialog;
}

TExtDialog &MsgSchriftenNichtImPaket()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Druck-Aufbereitung ...");
        dialog.DialogType = mtWarning;
        dialog.Info = {QStringLiteral("Die folgenden Schriften sind nicht in der Druckdatei:"),
                       QStringLiteral("%s"), QString(),
                       QStringLiteral("Ihre Texte erscheinen anderswo in einer Ersatzschrift.")};
    }
    return dialog;
}

} // namespace

// The qualified name is needed, since inside the class the plain name finds this method and not
// the free function that writes the package. FrmStatus is tested at every step, so a package can
// also be made without a status window.
void TFrmMain::DruckDateiErzeugen(QIODevice &Stream)
{
    opv::DruckDateiErzeugen(Stream, *FDatei, [] {
        if (FrmStatus)
            FrmStatus->OneStep();
    });
}

// Returns true only when the package has been written; fields with objects, a cancelled file
// dialog and an exception all give false. The messages on split files and missing fonts come after
// the writing and leave the result true.
bool TFrmMain::DruckdateiSpeichern()
{
    // Tested before the file dialog, so that nobody chooses a name for a package that is then
    // refused. A field collection of another class skips the test.
    if (const auto *felder = dynamic_cast<const TOPVFelder *>(FFelder.get());
        felder && felder->UseOLEObjects()) {
        MsgOLEObjekte().Execute();
        return false;
    }
    TDateiDialogFrage frage;
    frage.Titel = QStringLiteral("Druck-Aufbereitung speichern unter ...");
    frage.Filter = QStringLiteral("Druck-Dateien (*.pvp)");
    frage.Vorgabe = FDatei->LayoutName + QStringLiteral(".pvp");
    frage.Ordner = FDatei->LastLayoutFolder;
    frage.Speichern = true;
    const QString datei = FrageDateiName(frage);
    if (datei.isEmpty())
        return false;
    int32_t teile = 0;
    {
        TDruckBefehlHooks hooks;
        SetzeAusgabeHooks(hooks);
        if (hooks.StartProgress)
            hooks.StartProgress(FFelder->Count() + 20);
        try {
            teile = DruckDateiSpeichern(datei, *FDatei, hooks.StepProgress);
        } catch (const Exception &fehler) {
            // This branch returns before the common HideStatus call below, so it has to hide the
            // status window itself, and does so before the error message opens.
            if (hooks.HideStatus)
                hooks.HideStatus();
            MsgExportFehler().ExecuteParams({fehler.Message()});
            return false;
        }
        if (hooks.HideStatus)
            hooks.HideStatus();
    }
    // With one part the file carries the chosen name and needs no note. With three parts
    // DruckDateiTeil(name, 3) names the last one, which closes the range in the message.
    if (teile > 1) {
        const QString name = QFileInfo(datei).fileName();
        MsgSplitFile().ExecuteParams({name, DruckDateiTeil(name, teile)});
    }
    // The package was built from the faces the fields use now.
    if (const QStringList fehlend = FehlendeSchriften(); !fehlend.isEmpty())
        MsgSchriftenNichtImPaket().ExecuteParams({fehlend.join(QLatin1Char('\n'))});
    return true;
}

// True means that the export ran through, not that every font was saved: a count of zero files and
// a list of missing fonts are reported to the user and still return true. Only absent print
// commands or an exception give false.
bool TFrmMain::SchriftenExportieren()
{
    if (!FDruckBefehle)
        return false;
    TSchriftenExport ergebnis;
    try {
        ergebnis = FDruckBefehle->SchriftenExportieren();
    } catch (const Exception &fehler) {
        MsgExportFehler().ExecuteParams({fehler.Message()});
        return false;
    }
    const QString ordner = QDir::toNativeSeparators(ExportOrdner(FDatei->LayoutName));
    if (ergebnis.Dateien == 0)
        SetStatusText(QStringLiteral("Keine Schriftdatei wurde gespeichert in: ") + ordner);
    else if (ergebnis.Dateien == 1)
        SetStatusText(QStringLiteral("1 Schriftdatei wurde gespeichert in: ") + ordner);
    else
        SetStatusText(
            QStringLiteral("%1 Schriftdateien wurden gespeichert in: ").arg(ergebnis.Dateien)
            + ordner);
    if (!ergebnis.Fehlend.isEmpty())
        MsgSchriftenNichtExportiert().ExecuteParams({ergebnis.Fehlend.join(QLatin1Char('\n'))});
    return true;
}

// Loading replaces the open document, so unsaved changes are asked about first, and a refusal
// there or a cancelled dialog leaves everything as it was. A reading error comes back in the
// result with its reason, to be shown once the status window is hidden.
bool TFrmMain::DruckdateiLaden()
{
    if (!CheckSaveChanges())
        return false;
    TDateiDialogFrage frage;
    frage.Titel = QStringLiteral("Druck-Datei laden ...");
    // Besides whole packages the dialog offers the first file of a split one, but not the later
    // parts.
    frage.Filter = QStringLiteral("Druck-Dateien (*.pvp)|*.pvp; *.pvp01");
    frage.Ordner = FDatei->LastLayoutFolder;
    const QString datei = FrageDateiName(frage);
    if (datei.isEmpty())
        return false;
    if (FrmStatus)
        FrmStatus->ShowStatus(QStringLiteral("Druck-Datei wird geladen ..."),
                              double(QFileInfo(datei).size()));
    const TDruckDateiLesen gelesen = DruckDateiLesen(datei, *FDatei, [](int64_t Stand) {
        if (FrmStatus)
            FrmStatus->SetValue(double(Stand));
    });
    if (FrmStatus)
        FrmStatus->hide();
    if (!gelesen.Gelesen) {
        MsgPrintFileError().ExecuteParams({QDir::toNativeSeparators(datei), gelesen.Grund});
        Repaint();
        return false;
    }
    // A package is no layout file: saving asks for a name, so that no file of the user's is
    // written over by it.
    QString name = QFileInfo(datei).fileName();
    // Cuts only from the last dot on: Foto.pvp01 becomes Foto, and Foto.2.pvp becomes Foto.2.
    // DruckdateiSpeichern later proposes this name with the ending .pvp added.
    name.truncate(name.lastIndexOf(QLatin1Char('.')));
    FDatei->LayoutName = name;
    FDatei->FullPath.clear();
    SetLayoutGeaendert(false);
    if (FDatei->OnInitNachLaden)
        FDatei->OnInitNachLaden(false);
    TxtAktOrt->setText(Optionen().Ort);
    if (!gelesen.NeueSchriften.isEmpty())
        MsgNeueSchriften().ExecuteParams({gelesen.NeueSchriften.join(QLatin1Char('\n'))});
    return true;
}

void TFrmMain::DatenAusDruckdateiZurueck()
{
    if (!DatenAusDruckdatei())
        return;
    // The place comes back with the copy; the options file is not read again, since the
    // options the program holds (the recent layouts, the view) are written only at the end.
    KalenderDatenNeuLesen(false);
}

// Fills the hooks for one run. Those for the status window hold nothing and look at FrmStatus anew
// at each call, so a run works without that window too. Those that capture this reach the document
// or the actions and must not be called after the window is gone.
void TFrmMain::SetzeAusgabeHooks(TDruckBefehlHooks &Hooks)
{
    Hooks.SetDruckLaeuft = [](bool Laeuft) {
        SetAusgabeAktiv(Laeuft);
    };
    Hooks.ShowStatus = [](const QString &Text) {
        if (FrmStatus)
            FrmStatus->ShowStatus(Text, false);
    };
    Hooks.StartProgress = [](int32_t Maximum) {
        if (FrmStatus)
            FrmStatus->InitProgress(Maximum);
    };
    Hooks.StepProgress = [] {
        if (FrmStatus)
            FrmStatus->OneStep();
    };
    Hooks.HideStatus = [] {
        if (FrmStatus)
            FrmStatus->hide();
    };
    Hooks.Repaint = [this] {
        Repaint();
    };
    Hooks.LayoutGeaendert = [] {
        SetLayoutGeaendert(true);
    };
    Hooks.LayoutName = [this] {
        return FDatei->LayoutName;
    };
    // The switch and the action's visibility change together, so that the menu offers the mark
    // only while the area is shown.
    Hooks.ShowUnbedruckbarerBereich = [this](bool Sichtbar) {
        AnsichtsSchalter().DruckbereichSichtbar = Sichtbar;
        Action("AcAnzeigeMarkB")->setVisible(Sichtbar);
    };
}

// Common body of the three picture exports, which differ only in the size they pass. For a book
// calendar ExportBilder is called as well; the status line then says that no pictures were made,
// and the result is still true.
bool TFrmMain::BilderExportieren(QSize Groesse)
{
    if (!CheckSaveChanges())
        return false;
    TDruckBefehlHooks hooks;
    SetzeAusgabeHooks(hooks);
    QString ordner;
    try {
        ordner = ExportBilder(*FKalender, Groesse, hooks);
    } catch (const Exception &fehler) {
        MsgExportFehler().ExecuteParams({fehler.Message()});
        // A failed run needs the repaint as much as a finished one, as the run may have stopped
        // halfway through the pages.
        Repaint();
        return false;
    }
    Repaint();
    // The run ends without a message of its own: the status line says where the pictures went.
    if (FKalender->Zeitraum().FKalenderArt == kaBuchKalender)
        SetStatusText(QStringLiteral("Buchkalender werden nicht als Bilder exportiert."));
    else
        SetStatusText(QStringLiteral("Die Seiten wurden als JPEG-Dateien gespeichert in: ")
                      + QDir::toNativeSeparators(ordner));
    return true;
}

// Connects the command names with this window. The handlers read sizes, names and the calendar
// when they are called, not here, so a document loaded later is exported with its own values.
// Their result goes back to whoever calls the entry.
void TFrmMain::RegistriereAusgabeEinstiege()
{
    SetzeEinstieg(QStringLiteral("ShopBilderExport"), [this](TEinstiegsAufruf &) {
        return BilderExportieren(FKalender->GetBmpSmallSize());
    });
    SetzeEinstieg(QStringLiteral("WebBilderExport"), [this](TEinstiegsAufruf &) {
        return BilderExportieren(FKalender->GetBmpLargeSize());
    });
    SetzeEinstieg(QStringLiteral("TDlgJPEGExport"), [this](TEinstiegsAufruf &) {
        return BilderExportieren(FKalender->GetBmpPrintSize());
    });
    SetzeEinstieg(QStringLiteral("TDlgDruckereiExport"), [this](TEinstiegsAufruf &) {
        TFrmDruckExport &form = FrmDruckExport();
        TDruckBefehlHooks hooks;
        SetzeAusgabeHooks(hooks);
        // The form is handed out by FrmDruckExport and not made here, so its hooks are set again
        // before each Execute. It takes over the single functions, not the local hooks object,
        // which ends with this handler.
        form.SetDruckLaeuft = hooks.SetDruckLaeuft;
        form.HideStatus = hooks.HideStatus;
        form.Melder = {hooks.ShowStatus, hooks.StartProgress, hooks.StepProgress};
        form.OrdnerDialog = OrdnerDialog;
        const bool exportiert = form.Execute(*FKalender, FDatei->LayoutName);
        Repaint();
        if (exportiert) {
            // Read after Execute, because the form's list then holds the files of this run. One
            // file gets its own sentence; the number is put in only for other counts.
            const qsizetype anzahl = form.Dateien().size();
            SetStatusText(
                (anzahl == 1
                     ? QStringLiteral("1 Export-Datei wurde gespeichert in: ")
                     : QStringLiteral("%1 Export-Dateien wurden gespeichert in: ").arg(anzahl))
                + QDir::toNativeSeparators(form.Zielverzeichnis()));
        }
        return exportiert;
    });
    SetzeEinstieg(QStringLiteral("DruckdateiSpeichern"),
                  [this](TEinstiegsAufruf &) { return DruckdateiSpeichern(); });
    SetzeEinstieg(QStringLiteral("DruckdateiLaden"),
                  [this](TEinstiegsAufruf &) { return DruckdateiLaden(); });
    SetzeEinstieg(QStringLiteral("KompletteSeiteExport"), [this](TEinstiegsAufruf &) {
        // The test for the print commands comes first, so that nobody is asked about unsaved
        // changes for a command that cannot run.
        if (!FDruckBefehle || !CheckSaveChanges())
            return false;
        try {
            FDruckBefehle->KompletteSeiteDrucken();
        } catch (const Exception &fehler) {
            MsgExportFehler().ExecuteParams({fehler.Message()});
            return false;
        }
        Repaint();
        return true;
    });
}

// Counterpart of RegistriereAusgabeEinstiege. An empty handler takes the place of each lambda that
// captured this window, so that no entry can call into it afterwards.
void TFrmMain::EntferneAusgabeEinstiege()
{
    for (const char *name : AusgabeEinstiege)
        SetzeEinstieg(QString::fromLatin1(name), {});
    // The form's hooks reach this window.
    FreeFrmDruckExport();
}

} // namespace opv
