// The main window's menu bar beyond the editing menus, its tool bars and button boxes, the layout
// commands, the commands whose dialogs are registered by other parts of the program, the data
// folder's move and the menu tree as text.
#include "app/OPV_Main.h"

#include "app/DatenOrdnerUmzug.h"
#include "app/LayoutDatei.h"
#include "app/OPV_DruckBefehle.h"
#include "base/Basics.h"
#include "controls/HilfeAnzeige.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_Notizen.h"
#include "calendar/TagInhalte.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/ExtDlg.h"
#include "controls/ImageLists.h"
#include "controls/LayoutWindow.h"
#include "controls/Preview.h"
#include "controls/ScrollBar95.h"
#include "controls/Status.h"
#include "document/EditorState.h"
#include "document/FelderBasis.h"
#include "document/Hilfslinien.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "editing/BefehlsEinstiege.h"
#include "editing/EditStuff.h"
#include "editing/UndoRedoStuff.h"
#include "fields/GraphicFonts.h"
#include "graphics/OrvPrinters.h"
#include "output/BereichLayoutDlg.h"
#include "output/OPV_DruckAuftragDlg.h"
#include "output/OPV_LayoutKalenderDlg.h"
#include "output/PrinterInfo.h"
#include "props/Frame_Schrift.h"
#include "props/EigenschaftenFra.h"
#include "props/OPV_Eigenschaften.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace opv {

namespace {

// Holds the layout dialog set through SetLayoutDialog. It is a function-local static, so it is
// built at the first call, starts empty and lasts for the whole run. The setter and LayoutDialog()
// reach the same object through the returned reference.
TFrmMain::TLayoutDialog &GesetzterLayoutDialog()
{
    static TFrmMain::TLayoutDialog dialog;
    return dialog;
}

// The same kind of slot for the area dialog, written by SetBereichDialog and read by
// BereichDialog(). While it is empty, the program's own dialog is used.
TFrmMain::TBereichDialog &GesetzterBereichDialog()
{
    static TFrmMain::TBereichDialog dialog;
    return dialog;
}

// The dialog set by a test, else the program's own.
const TFrmMain::TLayoutDialog &LayoutDialog()
{
    // Kept static because the function returns a reference: both branches of the choice below have
    // to name an object that outlives the call.
    static const TFrmMain::TLayoutDialog eigener = &TDlgLayoutKalender::Execute;
    return GesetzterLayoutDialog() ? GesetzterLayoutDialog() : eigener;
}

// A push button or radio button of the font frame renamed, found by its text.
void Umbenennen(QWidget *Rahmen, const QString &Alt, const QString &Neu)
{
    // The search goes down through all nested child widgets. The hotkey marks are stripped on both
    // sides, so "wie &Bereich" is found by "wie Bereich". A text without a match changes nothing,
    // and a second run with the same arguments finds nothing left to rename.
    for (QAbstractButton *knopf : Rahmen->findChildren<QAbstractButton *>())
        if (StripHotkey(knopf->text()) == StripHotkey(Alt))
            knopf->setText(Neu);
}

// Chooses between the dialog set from outside and the built-in one, as LayoutDialog() does. The
// built-in one is a lambda that adapts TDlgBereichLayout to the signature the main window calls:
// it takes the area and a display name, and reports acceptance and the wish for all pages.
const TFrmMain::TBereichDialog &BereichDialog()
{
    static const TFrmMain::TBereichDialog eigener
        = [](QWidget *, TLayoutBereich *Bereich, bool &AlleSeiten, const QString &Name) {
              TDlgBereichLayout &dialog = DlgBereichLayout();
              // The callback passed to Execute adapts the dialog to the place it is opened from:
              // the title names the area, and the font frame speaks of the page instead of the
              // area. Name is captured by value, so the callback holds its own copy.
              const bool angenommen = dialog.Execute(
                  Bereich, true, [Name](TDlgBereichLayout &Dialog, TLayoutBereich *) {
                      Dialog.setWindowTitle(QStringLiteral("Layout-Infos zum ") + Name
                                            + QLatin1Char(':'));
                      if (QWidget *schrift = static_cast<QWidget *>(Dialog.FraSchrift)) {
                          Umbenennen(schrift, QStringLiteral("wie Bereich"),
                                     QStringLiteral("wie Seite"));
                          Umbenennen(schrift, QStringLiteral("Übernehme Bereichsschrift"),
                                     QStringLiteral("Übernehme Schrift der Seite"));
                      }
                  });
              // The checkbox counts only together with acceptance. A cancelled dialog therefore
              // reports false here, whatever was ticked in it.
              AlleSeiten = angenommen && dialog.AlleSeiten();
              return angenommen;
          };
    return GesetzterBereichDialog() ? GesetzterBereichDialog() : eigener;
}

// Joins UTF-8 literals with line breaks, without one at the end: {"a", "b"} becomes "a\nb". It is
// used for command hints that run over several lines.
QString ZeilenText(std::initializer_list<const char *> Teile)
{
    QStringList zeilen;
    for (const char *teil : Teile)
        zeilen.append(QString::fromUtf8(teil));
    return zeilen.join(QLatin1Char('\n'));
}

// Message shown after a successful move. The static dialog is filled at the first call, recognised
// by its empty title, and reused afterwards. Its "%s" takes the new folder.
TExtDialog &MsgStdVerzMove()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Standard-Verzeichnis verschieben ...");
        dialog.DialogType = mtInformation;
        dialog.Info = {QStringLiteral("Das Verschieben der Dateien in das neue"),
                       QStringLiteral("Standard-Verzeichnis \"%s\" ist beendet.")};
    }
    return dialog;
}

// Message for a target that is the current data folder itself. It is filled once like the one
// above, and its "%s" takes the folder as the user chose it.
TExtDialog &MsgSamePath()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Hinweis!");
        dialog.DialogType = mtInformation;
        dialog.Info = {QStringLiteral("Das Ziel-Verzeichnis \"%s\""),
                       QStringLiteral("entspricht dem aktuellen Standard-Verzeichnis!"), QString(),
                       QStringLiteral("Es werden keinen Dateien verschoben!")};
    }
    return dialog;
}

// A target inside the data folder (or holding one of its moved folders) would take the folders
// into themselves.
TExtDialog &MsgZielInnen()
{
    // The two "%s" are filled in order: first the chosen target, then the current data folder.
    // Whoever changes the text must keep that order or change the call in
    // StandardVerzeichnisVerschieben too.
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Standard-Verzeichnis verschieben ...");
        dialog.DialogType = mtWarning;
        dialog.Info = {QStringLiteral("Das Ziel-Verzeichnis \"%s\""),
                       QStringLiteral("liegt im aktuellen Standard-Verzeichnis \"%s\""),
                       QStringLiteral("oder enthält eines seiner Verzeichnisse!"), QString(),
                       QStringLiteral("Es werden keine Dateien verschoben!")};
    }
    return dialog;
}

// Message for a move that failed. The first "%s" takes the error text that VerschiebeDatenOrdner
// left behind, the second the data folder that stays in use.
TExtDialog &MsgUmzugFehler()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Standard-Verzeichnis verschieben ...");
        dialog.DialogType = mtError;
        dialog.Info = {QStringLiteral("Die Dateien konnten nicht verschoben werden:"),
                       QStringLiteral("%s"), QString(),
                       QStringLiteral("Die bereits kopierten Dateien wurden wieder entfernt."),
                       QStringLiteral("Es bleibt beim bisherigen Standard-Verzeichnis \"%s\".")};
    }
    return dialog;
}

// Portable text of a shortcut, empty without one.
QString Kuerzel(const QAction *Action)
{
    // The portable form reads the same on all platforms and in all interface languages, for
    // example "Ctrl+S", so the menu tree text stays comparable.
    return Action->shortcut().toString(QKeySequence::PortableText);
}

// Appends one line per action with four columns: path, text, shortcut and "verborgen" for a hidden
// action. Below the path "&Layout", the action "&Sprachen ..." without a shortcut gives "&Layout >
// &Sprachen ... | &Sprachen ... |  | ". Hotkey marks are kept in the text.
void MenuZeilen(const QMenu *Menu, const QString &Pfad, QStringList &Zeilen)
{
    for (const QAction *action : Menu->actions()) {
        if (action->isSeparator()) {
            // A separator has neither text nor submenu, so "-" stands for its text and the rest of
            // the loop body is skipped.
            Zeilen.append(Pfad + QStringLiteral(" > - | - |  | ")
                          + (action->isVisible() ? QString() : QStringLiteral("verborgen")));
            continue;
        }
        const QString pfad = Pfad + QStringLiteral(" > ") + action->text();
        Zeilen.append(pfad + QStringLiteral(" | ") + action->text() + QStringLiteral(" | ")
                      + Kuerzel(action) + QStringLiteral(" | ")
                      + (action->isVisible() ? QString() : QStringLiteral("verborgen")));
        // A submenu's own line comes first, then its entries with the path grown by one step. The
        // tree is thus written depth first, in menu order.
        if (const QMenu *unter = action->menu())
            MenuZeilen(unter, pfad, Zeilen);
    }
}

} // namespace

// The dialog set here holds for the whole program, not for one window. Passing an empty function
// brings the program's own dialog back.
void TFrmMain::SetLayoutDialog(TLayoutDialog Dialog)
{
    GesetzterLayoutDialog() = std::move(Dialog);
}

// Works like SetLayoutDialog, but for the dialog that BereichLayout opens.
void TFrmMain::SetBereichDialog(TBereichDialog Dialog)
{
    GesetzterBereichDialog() = std::move(Dialog);
}

// Builds a command that opens a dialog registered under the text Dialog. When triggered, it fills
// a TEinstiegsAufruf from the window's current state, lets Vorher adjust it, calls the entry and
// runs Nachher if the call returned true. Callers use Vorher for extra input and Nachher for the
// redraw. Either may be empty.
QAction *TFrmMain::EinstiegsAction(const char *Name,
                                   const QString &Caption,
                                   const QString &Dialog,
                                   const QString &Hint,
                                   std::function<void(TEinstiegsAufruf &)> Vorher,
                                   std::function<void(TEinstiegsAufruf &)> Nachher)
{
    // With a name, BefehlAction creates the command and gets the hint. Without one, a plain action
    // owned by the window is made, and its hint is set just below.
    QAction *action = Name ? BefehlAction(Name, Caption, Hint) : new QAction(Caption, this);
    if (!Name) {
        // Without a hint, the caption serves as one, freed of its hotkey mark.
        action->setStatusTip(Hint.isEmpty() ? StripHotkey(Caption) : Hint);
        action->setToolTip(action->statusTip());
    }
    // The texts and functions are captured by value because they are needed long after this method
    // has returned. Calendar, group and layout name, however, are read at the moment of the click,
    // so the command works on the document that is open then.
    connect(action, &QAction::triggered, this, [this, Dialog, Vorher, Nachher] {
        TEinstiegsAufruf aufruf;
        aufruf.Parent = this;
        aufruf.Kalender = FKalender.get();
        aufruf.TerminGruppe = FKalender->FTerminGruppe;
        aufruf.LayoutName = FDatei ? FDatei->LayoutName : QString();
        // Runs after the defaults are in place, so it may overwrite them, as the mitGruppe
        // functions in CreateWeitereMenus do with the appointment group.
        if (Vorher)
            Vorher(aufruf);
        // A false result ends the command here: nothing is marked as changed and nothing is
        // redrawn.
        if (!RufeEinstieg(Dialog, aufruf))
            return;
        if (Nachher)
            Nachher(aufruf);
    });
    // This is just the starting state. The entry in FEinstiegsActions is what lets CheckEinstiege
    // judge the command again later; a command missing from that list would keep this state.
    action->setEnabled(HatEinstieg(Dialog));
    FEinstiegsActions.append({action, Dialog});
    return action;
}

// Packs the conditions CheckEinstiege depends on into one number, so that CheckDokumentActions can
// tell with a single comparison whether the commands have to be judged again.
int32_t TFrmMain::EinstiegsZustand() const
{
    const bool dokument = FKalender && FKalender->FKalenderFormat != kfUnbekannt;
    const bool druckAuftrag = dokument && DruckAuftragMoeglich(*FKalender);
    const bool heft = dokument && FKalender->Zeitraum().FKalenderArt == kaHeftKalender;
    // The bits are 1 for a document with a format, 2 for a printer, 4 for a possible print order
    // and 8 for a booklet calendar. A document with a printer gives 3; if it is also a booklet,
    // 11. Bits 4 and 8 do not occur without bit 1. A new condition in CheckEinstiege needs its own
    // bit here, or its change goes unnoticed.
    return (dokument ? 1 : 0) | (FPrinterFound ? 2 : 0) | (druckAuftrag ? 4 : 0) | (heft ? 8 : 0);
}

// Enables or disables all commands made by EinstiegsAction. The registry is not part of the stored
// state, so after a dialog has been registered this method has to be called directly; the
// comparison in CheckDokumentActions would not notice it.
void TFrmMain::CheckEinstiege()
{
    const bool dokument = FKalender && FKalender->FKalenderFormat != kfUnbekannt;
    const bool druckAuftrag = dokument && DruckAuftragMoeglich(*FKalender);
    // Remembered so that CheckDokumentActions skips this loop until one of the conditions changes.
    FEinstiegsZustand = EinstiegsZustand();
    for (const auto &[action, dialog] : std::as_const(FEinstiegsActions)) {
        // Registration is the first condition, and the tests below can only narrow it. A command
        // without a registered dialog stays disabled whatever the document and printer are.
        bool an = HatEinstieg(dialog);
        const QString name = action->objectName();
        // The document's dialogs need a document; printing ones a printer.
        if (name.startsWith(QLatin1String("AcLayout")))
            an = an && dokument;
        // The comparisons go by object name, so renaming a command in CreateDateiMenuItems without
        // changing it here would silently drop its extra conditions.
        if (name == QLatin1String("AcDateiMengenDruck"))
            an = an && dokument && FPrinterFound;
        // One booklet sheet goes to the printer.
        if (name == QLatin1String("AcDateiKomplett"))
            an = an && dokument && FPrinterFound
                && FKalender->Zeitraum().FKalenderArt == kaHeftKalender;
        // The print service prints flip calendars in DIN A3 and A4; no own printer is needed.
        if (name == QLatin1String("AcDateiKalDruck"))
            an = an && druckAuftrag;
        action->setEnabled(an);
    }
}

// ---- The file menu's items ----

void TFrmMain::CreateDateiMenuItems()
{
    // The columns are object name, caption and registered dialog. Captions are read as UTF-8
    // because they may hold umlauts.
    const char *exporte[][3] = {
        {"AcDateiShopbilder", "Shopbilder erstellen", "ShopBilderExport"},
        {"AcDateiWebbilder", "Web-Bilder erstellen", "WebBilderExport"},
        {"AcDateiJPEGs", "JPEGs exportieren", "TDlgJPEGExport"},
    };
    for (const auto &eintrag : exporte)
        EinstiegsAction(eintrag[0], QString::fromUtf8(eintrag[1]), QString::fromLatin1(eintrag[2]));
    EinstiegsAction("AcDateiKomplett", QStringLiteral("Komplette Kalenderseite"),
                    QStringLiteral("KompletteSeiteExport"));
    EinstiegsAction("AcDateiDruckdatei", QStringLiteral("Druckdatei laden ..."),
                    QStringLiteral("DruckdateiLaden"));
    QAction *menge = EinstiegsAction("AcDateiMengenDruck", QStringLiteral("&Mengendruck"),
                                     QStringLiteral("Mengendruck"));
    // Hidden from the start. CheckEinstiege switches the enabled state but leaves the visibility
    // alone, so being enabled does not bring the command into view. The same goes for the two
    // hidden commands below.
    menge->setVisible(false);
    EinstiegsAction("AcDateiAufbereiten", QStringLiteral("Druck &aufbereiten ..."),
                    QStringLiteral("DruckdateiSpeichern"),
                    ZeilenText({"Erzeugt eine Druckdatei zum Versand", "an Orvak's Druck-Service"}))
        ->setVisible(false);
    EinstiegsAction("AcDateiKalDruck", QStringLiteral("Kalender-Druckauftrag ,,,"),
                    QStringLiteral("TDlgDruckAuftrag"),
                    ZeilenText({"Mit dem aktuellen Kalenderlayout", "einen Auftrag zum Digital-Druck",
                            "inkl. Drahtklammerbindung erteilen."}))
        ->setVisible(false);
    EinstiegsAction("AcDateiDruckerei", QStringLiteral("Export für Druckerei ..."),
                    QStringLiteral("TDlgDruckereiExport"));
}

// ---- The layout menu and its commands ----

void TFrmMain::CreateLayoutMenu()
{
    // Ties a handler to a command with the window as context, so the connection ends when the
    // window is destroyed.
    auto command = [this](QAction *action, auto handler) {
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // This command does not go through EinstiegsAction and is therefore not in FEinstiegsActions.
    // CheckEinstiege leaves it alone although its name begins with "AcLayout", so it is not tied
    // to a document with a format there.
    command(BefehlAction("AcLayoutKalender", QStringLiteral("&Kompletter Kalender ...")),
            [this] { LayoutKalender(); });
    EinstiegsAction(
        "AcLayoutSeite", QStringLiteral("Aktuelle Seite ..."), QStringLiteral("TDlgLayoutSeite"),
        {},
        [this](TEinstiegsAufruf &Aufruf) {
            // The dialog learns through Modus whether the shown page has a fill: 1 if it does, 0
            // if not.
            Aufruf.Modus = FSeiteHatFuellung ? 1 : 0;
            Aufruf.Ordner.clear();
            // The shown page travels as the area-less call's field-free context: the dialog
            // reads the document's shown page.
        },
        [this](TEinstiegsAufruf &Aufruf) {
            // Copying waits until the dialog has been accepted, so the shown page already holds
            // the new settings that the other pages take over. Without a shown page there is
            // nothing to copy from.
            if (Aufruf.AlleSeiten && FAktKalenderSeite)
                FKalender->CopyToAllPages(*FAktKalenderSeite);
            SetLayoutGeaendert(true);
            Repaint();
            CheckBereichActions();
        });
    // Creates both area commands from one pattern: for 1 the caption becomes "Bereich &1 ...", so
    // the digit is also the hotkey.
    for (const int32_t nummer : {1, 2}) {
        QAction *bereich = BefehlAction(nummer == 1 ? "AcLayoutBereich1" : "AcLayoutBereich2",
                                        QStringLiteral("Bereich &%1 ...").arg(nummer),
                                        QStringLiteral("Eigenschaften des Bereiches %1").arg(nummer));
        // The number is captured by value, since the loop variable is gone by the time the command
        // is triggered.
        command(bereich, [this, nummer] { BereichLayout(nummer); });
    }
    // Shared follow-up for dialogs whose result needs no more than the changed mark and a redraw.
    // It is copied into each command that uses it.
    auto geaendert = [this](TEinstiegsAufruf &) {
        SetLayoutGeaendert(true);
        Repaint();
    };
    EinstiegsAction(
        "AcLayoutFarbschema", QStringLiteral("Farbschema ..."), QStringLiteral("TDlgFarbschema"),
        QStringLiteral("Farbschema des Kalenders festlegen"), {}, [this](TEinstiegsAufruf &) {
            // The calendar fields' kept pictures show the old colours.
            VerwirfFeldBilder();
            SetLayoutGeaendert(true);
            Repaint();
        });
    EinstiegsAction("AcLayoutFeiertage", QStringLiteral("Feier- und Sondertage ..."),
                    QStringLiteral("TDlgFeiertageVerw"),
                    ZeilenText({"Auswählen, welche Feier- und Sondertage",
                            "beim aktuellen Kalender angezeigt werden."}),
                    {}, [this](TEinstiegsAufruf &) {
                        // Another selection: the document's appointments follow its country
                        // and unit, and the per-day lookup is built anew at once, not only when
                        // the year changes.
                        FKalender->BerechneTermine();
                        // The passed true asks for the rebuild even though the year is the same.
                        // It comes before Repaint, so the redraw already finds the new days.
                        AktualisiereFeiertage(uint16_t(CurrentDate().Year), true);
                        SetLayoutGeaendert(true);
                        Repaint();
                    });
    EinstiegsAction("AcLayoutFBilder", QStringLiteral("Bilder zu Feiertagen ..."),
                    QStringLiteral("TDlgFeiertagBilder"),
                    ZeilenText({"Bilder zu Feier- und Sonder-", "tage verwalten"}), {}, geaendert);
    EinstiegsAction("AcLayoutSprachen", QStringLiteral("&Sprachen ..."),
                    QStringLiteral("TDlgSprachen"),
                    ZeilenText({"Sprachen für das aktuelle", "Kalender-Layout festlegen"}), {},
                    geaendert);

    QMenu *layout = new QMenu(QStringLiteral("&Layout"), menuBar());
    layout->setObjectName(QStringLiteral("MenuLayout"));
    // A nullptr stands for a separator. The menu fetches its commands by name, so those made above
    // have to exist before this loop runs.
    for (const char *name : std::initializer_list<const char *> {"AcLayoutKalender", "AcLayoutSeite", "AcLayoutBereich1",
                             "AcLayoutBereich2", nullptr, "AcLayoutFarbschema",
                             "AcLayoutFeiertage", "AcLayoutFBilder", "AcLayoutSprachen"}) {
        if (name)
            layout->addAction(Action(name));
        else
            layout->addSeparator();
    }
    menuBar()->addMenu(layout);
}

// Cuts every tie to fields that this window holds, before pages are removed, replaced or moved.
// LayoutKalender and NeuesLayoutDialog call it ahead of the first write to the document. It costs
// the user the undo history and the copy buffer, so it should not run for a dialog that ends
// without a change.
void TFrmMain::VorSeitenAenderung()
{
    // Selection, panel and undo entries may name fields of pages about to go or move.
    EigenschaftenVorUndo();
    // The edit helper, the property panel and the undo list are each tested for null, so the
    // method also works while one of them does not exist.
    if (TEditHelper *edit = EditHelper()) {
        edit->ClearSelBuffer();
        edit->ClearCopyBuffer();
    }
    SetAktFeld(nullptr);
    if (FFieldProps)
        FFieldProps->ShowPropsClear(false);
    EigenschaftenEinklappen();
    if (FUndoRedo)
        FUndoRedo->Clear();
    SetAuswahlmodus();
}

// Lets the user change the whole calendar's layout and then brings the window up to date. Returns
// false if the dialog was cancelled and the document stays as it was. During start-up a cancel
// counts as acceptance, because the program needs a document with a format.
bool TFrmMain::LayoutKalender()
{
    bool zeitraum = false;
    bool vorbereitet = false;
    // The hook may be called from three places: by the dialog, by the start-up branch and once
    // more at the end. The flag makes sure that the clearing happens once, however many of them
    // are reached.
    const auto vorSchreiben = [this, &vorbereitet] {
        if (vorbereitet)
            return;
        vorbereitet = true;
        VorSeitenAenderung();
    };
    // The dialog gets the hook so that it can call it just before it writes. If the user cancels
    // earlier, selection and undo history are still there. The false marks an existing layout;
    // NeuesLayoutDialog passes true. The dialog reports a changed period through zeitraum.
    bool angenommen
        = LayoutDialog() && LayoutDialog()(this, FKalender.get(), false, zeitraum, vorSchreiben);
    if (!angenommen && FAutoNew) {
        // Cancelled at start-up: a document without a format gets the usual beginning.
        vorSchreiben();
        // A document that already has a format keeps it; the DIN A4 landscape default goes only to
        // one that has none.
        if (FKalender->FKalenderFormat == kfUnbekannt)
            FKalender->SetFormat(kfDIN_A4_Querformat, FKalender->ProzHoehe1());
        angenommen = true;
    }
    if (!angenommen)
        return false;
    // A dialog that wrote without calling the hook still leaves nothing pointing at old pages.
    vorSchreiben();
    if (FDruckBefehle)
        FDruckBefehle->CheckLayoutPrinter(false);
    UpdateLayout();
    // The current date is set anew only if the dialog reported a changed period, and this happens
    // before ShowAktMonat. A change of format alone does not reset it here.
    if (zeitraum)
        InitAktDatum();
    ShowAktMonat();
    SetLayoutGeaendert(true);
    CheckItems();
    return true;
}

// Starts a new layout. Without a dialog, or after a cancel during start-up, the document gets the
// default beginning; after acceptance it keeps what the dialog wrote. A cancel at any other time
// returns false, and the caller then has no new layout.
bool TFrmMain::NeuesLayoutDialog(bool MitDialog)
{
    bool zeitraum = false;
    bool geleert = false;
    // Unlike the hook in LayoutKalender, this one also empties the layout, so the dialog writes
    // into a cleared document. The flag matters here: a second run after the dialog has written
    // would wipe its settings.
    const auto vorSchreiben = [this, &geleert] {
        if (geleert)
            return;
        geleert = true;
        VorSeitenAenderung();
        FDatei->ClearLayout();
    };
    // With MitDialog false the dialog is not even opened, and angenommen stays false. The test
    // below lets that case pass on to the default beginning.
    const bool angenommen = MitDialog && LayoutDialog()
        && LayoutDialog()(this, FKalender.get(), true, zeitraum, vorSchreiben);
    // Cancelled during start-up (or no dialog at all): the new document is DIN A4 landscape.
    if (MitDialog && !angenommen && !FAutoNew && LayoutDialog())
        return false;
    // The start-up mark is dropped once it is certain that a new document follows. It must not
    // happen earlier, because the test above still reads it.
    FAutoNew = false;
    if (angenommen) {
        // Catches a dialog that was accepted without calling the hook. If the hook has already
        // run, the call does nothing.
        vorSchreiben();
        FDatei->NeuesLayout(true);
    } else {
        // The default beginning does not need the hook: nothing written by a dialog is to be kept,
        // so clearing the ties to old fields is enough before NeuesLayout.
        VorSeitenAenderung();
        FDatei->NeuesLayout(false);
    }
    return true;
}

// Opens the settings of one of the two areas on the shown page. Any number other than 1 means the
// second area. If the page lacks that area, the command does nothing.
void TFrmMain::BereichLayout(int32_t Nummer)
{
    TLayoutBereich *bereich = Nummer == 1 ? FAktBereich1 : FAktBereich2;
    if (!bereich || !BereichDialog())
        return;
    bool alle = false;
    // The name ends up in the dialog's title: for area 2 the built-in dialog shows "Layout-Infos
    // zum Bereich 2:".
    const QString name = QStringLiteral("Bereich %1").arg(Nummer);
    if (!BereichDialog()(this, bereich, alle, name))
        return;
    // The area shown has the accepted settings by now and serves as the source for the other
    // pages. The copy comes before the redraw and the check of the commands.
    if (alle)
        FKalender->CopyToAllPages(*bereich);
    SetLayoutGeaendert(true);
    Repaint();
    CheckBereichActions();
}

// ---- Administration, settings, extras and help ----

void TFrmMain::CreateWeitereMenus()
{
    // Returns a function that sets the appointment group of a call: with true the document's
    // group, with false the one AktTerminGruppe() gives. The group is looked up when the command
    // runs, not when the menu is built.
    auto mitGruppe = [this](bool Dokument) {
        return [this, Dokument](TEinstiegsAufruf &Aufruf) {
            Aufruf.TerminGruppe = Dokument ? FKalender->FTerminGruppe : AktTerminGruppe();
        };
    };
    auto neuZeichnen = [this](TEinstiegsAufruf &) {
        Repaint();
    };
    // The administration menu and its font command have to exist before this method runs; here
    // they are only looked up and extended.
    QMenu *verwaltung = findChild<QMenu *>(QStringLiteral("MenuVerwaltung"));
    QAction *schriften = Action("AcVerwGraphicFonts");
    // The font command is taken out and added again after the table's entries, which moves it to
    // the lower end of the menu.
    verwaltung->removeAction(schriften);
    verwaltung->addAction(EinstiegsAction(
        "AcVerwFeiertage", QStringLiteral("&Feier- und Sondertage ..."),
        QStringLiteral("TDlgFeiertage"), {}, {}, [this](TEinstiegsAufruf &) {
            AktualisiereFeiertage(uint16_t(CurrentDate().Year), true);
            Repaint();
        }));
    // The columns are object name, caption, registered dialog and appointment group. In the last
    // one, 2 asks for AktTerminGruppe() and 1 for the document's group, while 0 keeps what
    // EinstiegsAction fills in, which is the document's group too. A row without a name is a
    // separator; the last one sets the font command apart.
    const std::tuple<const char *, const char *, const char *, int32_t> daten[] = {
        {"AcVerwFesttage", "Persönliche Festtage ....", "TDlgFesttage", 1},
        {"AcVerwNamenstage", "Namenstage ...", "TDlgNamenstage", 0},
        {"AcVerwUrlaub", "Ferien und &Urlaube ...", "TDlgUrlaub", 1},
        {"AcVerwFerien", "Schulferien (Deutschland) ...", "TDlgFerien", 0},
        {"AcVerwTermineWieder", "&Wiederkehrende Termine ...", "TDlgTermineWieder", 1},
        {"AcVerwTermineZyklisch", "Zyklische Termine ...", "TDlgTermineZyklisch", 1},
        {"AcVerwTermineEinzelne", "&Einzelne Termine ...", "TDlgTermineEinzelne", 1},
        {"AcVerwPersZeitplan", "Zeit- und Einsatzpläne von Personen ...", "TDlgPersZeitplan", 2},
        {"AcVerwResBelegungen", "Belegung/Verwendung von Ressourcen ...", "TDlgResBelegungen", 2},
        {nullptr, nullptr, nullptr, 0},
        {"AcVerwPersonen", "Personen ...", "TDlgPersonen", 2},
        {"AcVerwRessourcen", "Ressourcen ...", "TDlgRessourcen", 2},
        {"AcVerwTerminArten", "Terminarten ...", "TDlgTerminArten", 2},
        {"AcVerwTerminGruppen", "Termingruppen ....", "TDlgTerminGruppen", 1},
        {nullptr, nullptr, nullptr, 0},
    };
    for (const auto &[name, caption, dialog, gruppe] : daten) {
        if (!name) {
            verwaltung->addSeparator();
            continue;
        }
        // Stays empty for group 0. EinstiegsAction tests for that and skips the step.
        std::function<void(TEinstiegsAufruf &)> vorher;
        if (gruppe > 0)
            vorher = mitGruppe(gruppe == 1);
        verwaltung->addAction(EinstiegsAction(name, QString::fromUtf8(caption),
                                              QString::fromLatin1(dialog), {}, vorher,
                                              neuZeichnen));
    }
    verwaltung->addAction(schriften);
    verwaltung->addAction(EinstiegsAction("AcVerwTextureDownload",
                                          QStringLiteral("Download: Füllmuster ..."),
                                          QStringLiteral("TDlgTextureDownload")));

    QMenu *grund = menuBar()->addMenu(QStringLiteral("Grundeinstellungen"));
    grund->setObjectName(QStringLiteral("MenuGrundeinstellungen"));
    grund->addAction(EinstiegsAction("AcGrundOrtslagen", QStringLiteral("Geografische Lage ..."),
                                     QStringLiteral("TDlgOrtslagen"), {}, {},
                                     [this](TEinstiegsAufruf &) {
                                         // The place shown in the window is a copy of the option,
                                         // so it has to be fetched again once the dialog has been
                                         // accepted.
                                         TxtAktOrt->setText(Optionen().Ort);
                                         Repaint();
                                     }));
    grund->addAction(EinstiegsAction("AcGrundSternzeichen", QStringLiteral("&Sternzeichen ..."),
                                     QStringLiteral("TDlgSternzeichen"), {}, {}, neuZeichnen));
    grund->addSeparator();
    QAction *auto_ = AddAction("AcGrundAutoUpdate", QStringLiteral("Automatische Aktualisierung"),
                               ZeilenText({"Änderungen bei den Feld-Eigenschaften",
                                       "werden sofort in der Vorschau-Ansicht", "angezeigt."}));
    auto_->setCheckable(true);
    auto_->setChecked(Optionen().DlgAutoUpdate);
    // Qt emits triggered after a checkable action has changed its state, so isChecked() already
    // gives the new value. Setting the check mark from code, as above, does not emit it and leaves
    // the option untouched.
    connect(auto_, &QAction::triggered, this, [auto_] {
        Optionen().DlgAutoUpdate = auto_->isChecked();
    });
    grund->addAction(auto_);

    QMenu *extras = menuBar()->addMenu(QStringLiteral("&Extras"));
    extras->setObjectName(QStringLiteral("MenuExtras"));
    QMenu *sicherung = extras->addMenu(QStringLiteral("&Datensicherung"));
    sicherung->setObjectName(QStringLiteral("MenuDatensicherung"));
    // Three commands share one registered dialog; the number tells it which task to begin with.
    const std::tuple<const char *, const char *, int32_t> modi[] = {
        {"AcExtrasAutoBackup", "Automatische Sicherung ...", 0},
        {"AcExtrasBackup", "Daten sichern ...", 1},
        {"AcExtrasRestore", "Daten wiederherstellen ...", 2},
    };
    for (const auto &[name, caption, modus] : modi) {
        // A plain copy, because a C++17 lambda cannot capture a name from a structured binding.
        const int32_t m = modus;
        sicherung->addAction(EinstiegsAction(name, QString::fromUtf8(caption),
                                             QStringLiteral("TDlgDatensicherung"), {},
                                             [m](TEinstiegsAufruf &Aufruf) {
                                                 Aufruf.Modus = m;
                                                 // Read at the click, not when the menu is built, so
                                                 // a data folder moved in the meantime is the one
                                                 // handed to the dialog.
                                                 Aufruf.Ordner = Optionen().RootPath;
                                             }));
    }
    extras->addSeparator();
    QAction *verschieben = AddAction("AcExtrasStdVerz",
                                     QStringLiteral("&Standard-Verzeichnis verschieben ..."));
    connect(verschieben, &QAction::triggered, this, [this] { StandardVerzeichnisVerschieben(); });
    extras->addAction(verschieben);
    extras->addSeparator();
    // The update check only asks the server and offers the update; the window never starts a
    // downloaded file itself.
    extras->addAction(EinstiegsAction("AcExtrasUpdate", QStringLiteral("Nach Updates suchen ..."),
                                      QStringLiteral("TDlgProgUpdate"), {},
                                      [this](TEinstiegsAufruf &) { CheckSaveChanges(); }));
    extras->addAction(EinstiegsAction("AcExtrasUpdateEinst",
                                      QStringLiteral("Update-Einstellungen ..."),
                                      QStringLiteral("TDlgProgUpdateEinst")));

    QMenu *hilfe = menuBar()->addMenu(QStringLiteral("&?"));
    hilfe->setObjectName(QStringLiteral("MenuHilfe"));
    QAction *direkt = AddAction("AcHilfeDirekt", QStringLiteral("Direkte &Hilfe"));
    connect(direkt, &QAction::triggered, this, [] { ZeigeHilfe(130); });
    QAction *inhalt = AddAction("AcHilfeInhalt", QStringLiteral("&Inhalt der Hilfe"));
    connect(inhalt, &QAction::triggered, this, [] { ZeigeHilfe(92); });
    hilfe->addAction(direkt);
    hilfe->addAction(inhalt);
    hilfe->addSeparator();
    hilfe->addAction(EinstiegsAction("AcHilfeInfo", QStringLiteral("Inf&o"),
                                     QStringLiteral("TFrmInfobox")));
    QAction *druckerInfo = AddAction("AcHilfeDruckerInfo", QStringLiteral("&Drucker-Info"));
    // The printer is looked up at each click, since it may have changed or be missing. Without one
    // nothing opens. The dialog works on a reference to it for as long as exec() runs.
    connect(druckerInfo, &QAction::triggered, this, [this] {
        if (TPrinter *drucker = DruckerOderNichts()) {
            TDlgPrinterInfo dialog(*drucker, this);
            dialog.exec();
        }
    });
    hilfe->addAction(druckerInfo);
}

// Asks for a folder through the registered selection dialog, starting at Start. An empty result
// means that nothing was chosen, and callers have to test for it.
QString TFrmMain::OrdnerWahl(const QString &Prompt, const QString &Start)
{
    TEinstiegsAufruf aufruf;
    aufruf.Parent = this;
    aufruf.Ordner = Start;
    // A carriage return in the prompt starts a new line of the label.
    aufruf.Ergebnis = QString(Prompt).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    aufruf.Modus = 1;
    // Ergebnis carries the prompt into the call and the chosen folder out of it. It is therefore
    // read only after success; otherwise the prompt itself would come back as a path.
    return RufeEinstieg(QStringLiteral("TDlgSelectDirectory"), aufruf) ? aufruf.Ergebnis
                                                                       : QString();
}

// Asks for a new data folder, moves the files there and then points the program to it. The options
// and the open document's paths are changed only after the move has succeeded, so all the earlier
// exits leave the program working on the old folder.
void TFrmMain::StandardVerzeichnisVerschieben()
{
    const QString alt = Optionen().RootPath;
    const QString prompt = QStringLiteral(
        "Standard-Verzeichnis verschieben...\rWählen Sie das neue Standard-Verzeichnis aus:");
    // If no folder dialog is set, the result is empty, the same as a cancelled choice.
    const QString gewaehlt = OrdnerDialog ? OrdnerDialog(prompt, alt) : QString();
    if (gewaehlt.isEmpty())
        return;
    // The data folder's path has to end in a slash, because names such as "Layouts" are appended
    // to it directly. "/home//Daten/" is first cleaned to "/home/Daten" and then gets its slash
    // back; the root "/" keeps its own and does not get a second one.
    QString neu = QDir::cleanPath(gewaehlt);
    if (!neu.endsWith(QLatin1Char('/')))
        neu += QLatin1Char('/');
    // Worked out before the move, while the old folder is still in place. It is the yardstick for
    // the paths adjusted further down.
    const QString altLayouts = KanonischerPfad(alt + QStringLiteral("Layouts"));
    QString fehler;
    // Progress goes to the status window if there is one. It is hidden again below whatever the
    // result, so it does not stay open behind one of the messages.
    const TUmzugErgebnis ergebnis = VerschiebeDatenOrdner(alt, neu, fehler, [](const QString &Text) {
        if (FrmStatus)
            FrmStatus->ShowStatus(Text, false);
    });
    if (FrmStatus)
        FrmStatus->hide();
    // Only umVerschoben goes on past the switch. The other results show their message and return
    // before any path is changed.
    switch (ergebnis) {
    case umGleich:
        MsgSamePath().ExecuteParams({QDir::toNativeSeparators(gewaehlt)});
        return;
    case umZielInnen:
        MsgZielInnen().ExecuteParams(
            {QDir::toNativeSeparators(gewaehlt), QDir::toNativeSeparators(alt)});
        return;
    case umFehler:
        MsgUmzugFehler().ExecuteParams({fehler, QDir::toNativeSeparators(alt)});
        return;
    case umVerschoben:
        break;
    }
    // The open layout and the last folder move along when they lay in the old layouts folder.
    const QString neuLayouts = neu + QStringLiteral("Layouts");
    // Rewrites a path that is the old layouts folder or lies inside it. With "/alt/Layouts" moved
    // to "/neu/Layouts", "/alt/Layouts/x/y" becomes "/neu/Layouts/x/y". The slash in the
    // comparison keeps a neighbour such as "/alt/Layouts2/y" from matching. Empty paths and those
    // elsewhere stay as they are.
    auto umziehen = [&](QString &Pfad) {
        if (Pfad.isEmpty())
            return;
        const QString kanonisch = KanonischerPfad(Pfad);
        if (kanonisch == altLayouts)
            Pfad = neuLayouts;
        else if (kanonisch.startsWith(altLayouts + QLatin1Char('/')))
            Pfad = neuLayouts + kanonisch.mid(altLayouts.size());
    };
    umziehen(FDatei->FullPath);
    umziehen(FDatei->LastLayoutFolder);
    // The new folder goes into the options first and is then stored, since SpeichereRootPath takes
    // no argument. The message of success comes last.
    Optionen().RootPath = neu;
    SpeichereRootPath();
    MsgStdVerzMove().ExecuteParams({QDir::toNativeSeparators(neu)});
}

// ---- Pictures of the commands ----

void TFrmMain::SetzeBefehlsBilder()
{
    // Pairs commands with pictures by object name. A command that does not exist is skipped, so
    // the table may name more than the window has created.
    const std::pair<const char *, int32_t> bilder[] = {
        {"AcDateiNeu", MenueBild::DateiNeu},
        {"AcDateiOeffnen", MenueBild::DateiOeffnen},
        {"AcDateiSpeichern", MenueBild::DateiSpeichern},
        {"AcDateiDrucken", MenueBild::DateiDrucken},
        {"AcEditUndo", MenueBild::Rueckgaengig},
        {"AcEditRedo", MenueBild::Wiederherstellen},
        {"AcEditCut", MenueBild::Ausschneiden},
        {"AcEditCopy", MenueBild::Kopieren},
        {"AcEditPaste", MenueBild::Einfuegen},
        {"AcEditDelete", MenueBild::Loeschen},
        {"AcFelderPfeil", MenueBild::AuswahlPfeil},
        {"AcFelderEigenschaft", MenueBild::Eigenschaften},
        {"AcGitterAnzeigen", MenueBild::GitterAnzeigen},
        {"AcFLinienAnzeigen", MenueBild::Fuehrungslinien},
    };
    for (const auto &[name, bild] : bilder)
        if (QAction *action = Action(name))
            action->setIcon(MenueIcon(bild));
    // A new field's command shows the picture of its kind.
    for (QAction *action : std::as_const(FNeuesFeldActions))
        action->setIcon(MenueIcon(FeldTypInfo(TFeldType(action->data().toInt())).Img22));
    // The pictures that depend on the calendar's kind are set separately. Without a document the
    // ones for other calendars than books are used.
    SetzeBereichsBilder(FKalender && FKalender->Zeitraum().FKalenderArt == kaBuchKalender);
}

// Sets the pictures of the commands that look different for a book calendar: both areas' position
// and layout, and the mark that is a fold line in a book and a sheet edge otherwise. It is
// separate from SetzeBefehlsBilder so that a change of the calendar's kind does not need all
// pictures set again.
void TFrmMain::SetzeBereichsBilder(bool Buch)
{
    const std::pair<const char *, int32_t> bilder[] = {
        {"AcPosBereich1", Buch ? MenueBild::PosBereich1Buch : MenueBild::PosBereich1},
        {"AcPosBereich2", Buch ? MenueBild::PosBereich2Buch : MenueBild::PosBereich2},
        {"AcLayoutBereich1", Buch ? MenueBild::LayoutBereich1Buch : MenueBild::LayoutBereich1},
        {"AcLayoutBereich2", Buch ? MenueBild::LayoutBereich2Buch : MenueBild::LayoutBereich2},
        {"AcAnzeigeMarkT", Buch ? MenueBild::Knicklinie : MenueBild::Blattgrenze},
    };
    for (const auto &[name, bild] : bilder)
        if (QAction *action = Action(name))
            action->setIcon(MenueIcon(bild));
}

// ---- Tool bars and button boxes ----

void TFrmMain::CreateWerkzeugleisten()
{
    auto *leiste = addToolBar(QStringLiteral("Layout"));
    leiste->setObjectName(QStringLiteral("TBLayout"));
    // Makes a split button: its main part runs the command, its arrow opens the menu. The button
    // does not take ownership of the menu, so the menu needs a parent of its own.
    auto knopfMitMenu = [leiste](QAction *Action, QMenu *Menu, const char *Name) {
        auto *knopf = new QToolButton(leiste);
        knopf->setObjectName(QString::fromLatin1(Name));
        knopf->setDefaultAction(Action);
        knopf->setMenu(Menu);
        knopf->setPopupMode(QToolButton::MenuButtonPopup);
        leiste->addWidget(knopf);
        return knopf;
    };
    auto *oeffnen = static_cast<QToolButton *>(nullptr);
    // The order of the tool bar. A nullptr is a separator, and a name with "*" in front stands for
    // a button with a menu, which the loop builds itself. Other names are looked up as commands,
    // and an unknown one is left out without a message.
    const std::vector<const char *> folge = {
        "AcDateiNeu", "ACDateiVorlagen", "*Oeffnen", "AcDateiSpeichern", "*Drucken", nullptr,
        "AcDateiKalDruck", nullptr, "AcEditUndo", "AcEditRedo", nullptr, "AcEditCut",
        "AcEditCopy", "AcEditPaste", nullptr, "AcEditDelete", nullptr, "AcEditDuplicate",
        "AcEditClone", nullptr, "AcGruppeGruppiert", nullptr, "AcEditPasteBild",
        "AcEditPasteBilder", nullptr, "AcLayoutKalender", "AcLayoutSeite", "AcLayoutBereich1",
        "AcLayoutBereich2", "AcLayoutFarbschema", "AcLayoutFeiertage", "AcLayoutFBilder",
        "AcLayoutSprachen", nullptr, "AcWZZehntel", "AcWZHundertstel", nullptr,
        "AcAnzeigeMarkB", "AcAnzeigeMarkT", "AcAnzeigeMarkI", "AcAnzeigeAnschnitte",
        "AcAnzeigeHeftung", "AcGitterAnzeigen", "AcFLinienAnzeigen", nullptr, "AcAnzeigeFeld",
        nullptr, "AcEditTextPath", "AcEditTextRect"};
    for (const char *name : folge) {
        if (!name) {
            leiste->addSeparator();
        } else if (qstrcmp(name, "*Oeffnen") == 0) {
            // The history hangs at the open button while it holds entries.
            oeffnen = knopfMitMenu(Action("AcDateiOeffnen"), PMHistory, "TBOeffnen");
        } else if (qstrcmp(name, "*Drucken") == 0) {
            auto *menu = new QMenu(this);
            menu->setObjectName(QStringLiteral("PMDrucken"));
            // The fixed items below the printers carry the tag -1, which keeps them when the
            // printers' items are made anew.
            menu->addSeparator()->setData(-1);
            QAction *einrichten = Action("AcDruckerEinrichten");
            // A separate action rather than the set-up command itself, because it carries another
            // text and the tag. The two connections below tie it to the original: it follows its
            // enabled state and passes the click on to it.
            QAction *waehlen = menu->addAction(QStringLiteral("Drucker &auswählen/einrichten..."));
            waehlen->setObjectName(QStringLiteral("MIDruckerEinrichten"));
            waehlen->setData(-1);
            waehlen->setStatusTip(QStringLiteral("Drucker auswählen bzw. einrichten"));
            waehlen->setToolTip(waehlen->statusTip());
            waehlen->setEnabled(einrichten->isEnabled());
            connect(einrichten, &QAction::changed, waehlen,
                    [einrichten, waehlen] { waehlen->setEnabled(einrichten->isEnabled()); });
            connect(waehlen, &QAction::triggered, einrichten, &QAction::trigger);
            // The printers' items and the print command's hint come with the print commands,
            // once a printer is found at start.
            knopfMitMenu(Action("AcDateiDrucken"), menu, "TBDrucken");
        } else if (QAction *action = Action(name)) {
            leiste->addAction(action);
        }
    }
    Q_UNUSED(oeffnen);

    // The boxes of buttons below the tool bar.
    addToolBarBreak();
    auto *boxen = addToolBar(QStringLiteral("Objekte"));
    boxen->setObjectName(QStringLiteral("TBBoxen"));
    // The group boxes sit side by side on one widget, so the tool bar holds them as a single item.
    auto *flaeche = new QWidget(boxen);
    auto *reihe = new QHBoxLayout(flaeche);
    reihe->setContentsMargins(2, 0, 2, 0);
    // Creates a titled box with a vertical layout and appends it to the right of the earlier ones.
    // The tool bars that zeile adds to it are stacked as rows.
    auto box = [flaeche, reihe](const QString &Titel, const char *Name) {
        auto *gruppe = new QGroupBox(Titel, flaeche);
        gruppe->setObjectName(QString::fromLatin1(Name));
        auto *zeilen = new QVBoxLayout(gruppe);
        zeilen->setContentsMargins(2, 2, 2, 2);
        zeilen->setSpacing(0);
        reihe->addWidget(gruppe);
        return gruppe;
    };
    // Adds one row of small buttons to a box and returns it, so that more can be put in. It relies
    // on the layout that box has set. Commands that do not exist are skipped.
    auto zeile = [](QGroupBox *Box, const char *Name, std::initializer_list<const char *> Namen,
                    TFrmMain *Fenster) {
        auto *tb = new QToolBar(Box);
        tb->setObjectName(QString::fromLatin1(Name));
        tb->setIconSize(QSize(16, 16));
        for (const char *name : Namen)
            if (QAction *action = Fenster->Action(name))
                tb->addAction(action);
        Box->layout()->addWidget(tb);
        return tb;
    };
    QGroupBox *objekte = box(QStringLiteral("Objekte:"), "GBObjekte");
    zeile(objekte, "TBAuswahl", {"AcFelderPfeil", "AcFelderEigenschaft"}, this);
    QToolBar *objekte1 = zeile(objekte, "TBObjekte1",
                               {"AcFelderMengentext", "AcFelderForm", "AcFelderShape",
                                "AcFelderNotizen"},
                               this);
    // One button for five rarer kinds of field: it offers its default command directly and the
    // others in its menu. It begins with AcFelderRahmen.
    TBFeldWeitere = new QToolButton(objekte1);
    TBFeldWeitere->setObjectName(QStringLiteral("TBFeldWeitere"));
    TBFeldWeitere->setDefaultAction(Action("AcFelderRahmen"));
    TBFeldWeitere->setPopupMode(QToolButton::MenuButtonPopup);
    PMFelder = new QMenu(this);
    PMFelder->setObjectName(QStringLiteral("PMFelder"));
    for (const char *name :
         {"AcFelderRahmen", "AcFelderGrafik", "AcFelderFlaeche", "AcFelderLinie",
          "AcFelderStrichcode"})
        PMFelder->addAction(Action(name));
    TBFeldWeitere->setMenu(PMFelder);
    // Worked out each time the menu opens, because the button's default command can change. The
    // command already on the button is hidden, so while AcFelderRahmen is the default, the menu
    // offers the other four.
    connect(PMFelder, &QMenu::aboutToShow, this, [this] {
        for (QAction *item : PMFelder->actions())
            item->setVisible(item != TBFeldWeitere->defaultAction());
    });
    objekte1->addWidget(TBFeldWeitere);
    zeile(objekte, "TBObjekte2",
          {"AcFelderText", "AcFelderGrafikText", "AcFelderBild", "AcFelderKalBilder",
           "AcFelderKalender", "AcFelderWochenKal"},
          this);
    QGroupBox *ausrichten = box(QStringLiteral("Ausrichten / Größe: "), "GBAusrichten");
    zeile(ausrichten, "TBGruppeH",
          {"AcGruppeHLeft", "AcGruppeHCenter", "AcGruppeHCentered", "AcGruppeHSame",
           "AcGruppeHRight", "ACGruppeBreite"},
          this);
    zeile(ausrichten, "TBGruppeV",
          {"AcGruppeVTop", "AcGruppeVCenter", "AcGruppeVCentered", "AcGruppeVSame",
           "AcGruppeVBottom", "AcGruppeHoehe"},
          this);
    QGroupBox *position = box(QStringLiteral("Position / Autom. Größe: "), "GBPosition");
    zeile(position, "TBPosH",
          {"AcPosBereichLeft", "AcPosBereichHCenter", "AcPosBereichRight", "AcPosAutomBreite",
           "AcPosBlattBreite"},
          this);
    zeile(position, "TBPosV",
          {"AcPosBereichTop", "AcPosBereichVCenter", "AcPosBereichBottom", "AcPosAutomHoehe",
           "AcPosBlattHoehe"},
          this);
    zeile(position, "TBPosSeite", {"AcPosBereich1", "AcPosBereich2"}, this);
    // The stretch takes up the spare width, so the boxes keep to the left.
    reihe->addStretch(1);
    boxen->addWidget(flaeche);
}

// ---- Pop-up helpers ----

void TFrmMain::ZellenBefehl(int32_t Art)
{
    // The cast gives null both without a current field and for a field of another kind. A date of
    // 0 means that no day cell was clicked. In all these cases there is nothing to act on.
    auto *feld = dynamic_cast<TFeldKalender *>(AktFeld());
    if (!feld || FClickedCellDate == 0)
        return;
    TEinstiegsAufruf aufruf;
    aufruf.Parent = this;
    aufruf.Kalender = FKalender.get();
    aufruf.Feld = feld;
    aufruf.Datum = FClickedCellDate;
    aufruf.TerminGruppe = AktTerminGruppe();
    // Art 0 opens the single appointment, all other values the note dialog. Only 2 hands over the
    // clicked note; otherwise the dialog gets none.
    aufruf.Notiz = Art == 2 ? FClickedNotiz : nullptr;
    const QString dialog = Art == 0 ? QStringLiteral("TDlgTerminEinzel") : QStringLiteral("TDlgNotiz");
    // The field as it was, recorded only when the dialog is accepted.
    std::unique_ptr<TUndoItem> vorher = CreateUndoField(
        uaFieldChanged, feld,
        Art == 0 ? QStringLiteral(" - Einzeltermin") : QStringLiteral(" - Notiz"));
    if (!RufeEinstieg(dialog, aufruf))
        return;
    // A calendar field shows single appointments only if this entry is switched on, so a newly
    // made one would otherwise stay invisible. It happens after the undo copy was taken, so the
    // copy still holds the earlier setting.
    if (Art == 0)
        feld->TagInhaltInfos()[tiETermin].Anzeigen = true;
    // Ownership passes to the undo list. After a cancel this line is not reached, and the copy is
    // simply discarded.
    FUndoRedo->AddUndo(std::move(vorher), true);
    SetLayoutGeaendert(true);
    Repaint();
}

// ---- Document actions and the menu tree ----

void TFrmMain::CheckDokumentActions()
{
    // Brings commands and preview in line with the document. A calendar object without a format
    // counts as no document: the preview is hidden, and saving, printing and the area commands are
    // disabled.
    const bool dokument = FKalender && FKalender->FKalenderFormat != kfUnbekannt;
    LWPreview->setVisible(dokument);
    // The calendar layout stays open to a document without a format: it gives it one.
    for (const char *name : {"AcDateiSpeichern", "AcDateiSpeichernUnter", "AcLayoutBereich1",
                             "AcLayoutBereich2"})
        if (QAction *action = Action(name))
            action->setEnabled(dokument);
    // Printing needs both a document and a printer, while the printer information below needs just
    // the printer.
    Action("AcDateiDrucken")->setEnabled(dokument && FPrinterFound);
    if (QAction *info = Action("AcHilfeDruckerInfo"))
        info->setEnabled(FPrinterFound);
    // The registered dialogs change only with the registry, the document's format and kind and
    // the printer: not at every change of the selection.
    if (EinstiegsZustand() != FEinstiegsZustand)
        CheckEinstiege();
}

// Writes the whole menu bar as text, one line per entry, with the columns that MenuZeilen uses.
// Entries of the bar without a menu are left out.
QString TFrmMain::MenuBaum() const
{
    QStringList zeilen;
    for (const QAction *oben : menuBar()->actions()) {
        const QMenu *menu = oben->menu();
        if (!menu)
            continue;
        // A top menu has no shortcut, so its third column stays empty: "&Layout | &Layout |  | ".
        // Its title also begins the path of everything below it.
        zeilen.append(menu->title() + QStringLiteral(" | ") + menu->title() + QStringLiteral(" |  | ")
                      + (oben->isVisible() ? QString() : QStringLiteral("verborgen")));
        MenuZeilen(menu, menu->title(), zeilen);
    }
    // The text ends with a line break, even for an empty menu bar, which gives just that one
    // character.
    return zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace opv
