// The main window's editing commands: the edit, object, position and group menus, the step
// switches, the new-field mode, undo and redo, the group switch, cloning and the page view's
// pop-ups, with the rules that enable and check their actions.
#include "app/OPV_Main.h"

#include "app/KlonenDlg.h"
#include "app/LayoutDatei.h"
#include "app/ZentralDM.h"
#include "base/Basics.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_Notizen.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "controls/ExtDlg.h"
#include "controls/ImageLists.h"
#include "controls/LayoutWindow.h"
#include "controls/MyTabCtrls.h"
#include "controls/OrvCursors.h"
#include "document/EditorState.h"
#include "document/FeldGruppe.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "document/LayoutVorlagen.h"
#include "document/OPV_Felder.h"
#include "editing/BefehlsEinstiege.h"
#include "editing/EditStuff.h"
#include "editing/UndoRedoStuff.h"
#include "fields/BilderDlg.h"
#include "fields/FeldBild.h"
#include "fields/GraphicFonts.h"
#include "pictures/BildInfo.h"
#include "props/FeldDialoge.h"
#include "text/TextInfo.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <vector>

namespace opv {

namespace {

// The cursor table's number of the default cursor.
constexpr int32_t StandardCursor = 0;

// One row of the objects menu. The texts are UTF-8 literals, so they have to go through fromUtf8;
// Cursor is the number that SetNeuesFeld gets together with the field type.
struct TNeuesFeldEintrag
{
    const char *Name;
    const char *Caption;
    const char *Hint;
    TFeldType Typ;
    int32_t Cursor;
};

// In the order of the objects menu.
const TNeuesFeldEintrag NeueFelder[] = {
    {"AcFelderBild", "Neues &Bild", "Neues Bildobjekt erstellen", ftBild, crFeldBild},
    {"AcFelderFlaeche", "Neue &Fläche", "Neues Flächenobjekt erstellen", ftFlaeche,
     crFeldFlaeche},
    {"AcFelderForm", "Neue F&orm", "Neues Formobjekt erstellen", ftForm, crFeldForm},
    {"AcFelderGrafik", "Neue &Grafik", "Neues Grafikobjekt erstellen", ftGrafik, crFeldGrafik},
    {"AcFelderGrafikText", "Neuer Grafiktext", "Neues Grafiktextobjekt erstellen", ftGrafikText,
     crFeldGrafiktext},
    {"AcFelderKalender", "Neues &Kalenderfeld", "Neues Kalenderfeld (Monat/Jahr) erstellen",
     ftKalender, crFeldKalender},
    {"AcFelderKalBilder", "Neue Kalenderb&ilder", "Neues Kalenderbilder-Objekt erstellen",
     ftKalBilder, crFeldKalBilder},
    {"AcFelderLinie", "Neue &Linie", "Neues Linienobjekt erstellen", ftLinie, crFeldLinie},
    {"AcFelderMengentext", "Neuer &Mengentext", "Neues Mengentextobjekt erstellen", ftMengenText,
     crFeldMengentext},
    {"AcFelderNotizen", "Neues Notizfeld", "Neues Notizfeld erstellen", ftNotizen,
     crFeldNotizen},
    {"AcFelderRahmen", "Neuer &Rahmen", "Neues Rahmenobjekt erstellen", ftDynRahmen,
     crFeldRahmen},
    {"AcFelderShape", "Neues Shape", "Neues Shape-Objekt erstellen", ftShape, crFeldShape},
    {"AcFelderStrichcode", "Neues Strichcodefeld", "Neues Strichcodefeld erstellen",
     ftStrichCode, crFeldStrichcode1D},
    {"AcFelderText", "Neuer &Text", "Neues Textobjekt erstellen", ftText, crFeldText},
    {"AcFelderWochenKal", "Neues &Wochenkalenderfeld", "Neues Wochenkalenderfeld erstellen",
     ftWochenKal, crFeldWochenKal},
};

// Joins the parts with line breaks and adds none at the end, so two parts give a hint of two
// lines. The parts are read as UTF-8 because the hints contain umlauts.
QString Zeilen(std::initializer_list<const char *> Teile)
{
    QStringList zeilen;
    for (const char *teil : Teile)
        zeilen.append(QString::fromUtf8(teil));
    return zeilen.join(QLatin1Char('\n'));
}

// The order of the buttons is part of the contract: NeuesFeldWaehlen takes a result of 2 as the
// second button, the one for a new graphic font. A button put in before it would need that number
// changed as well.
TExtDialog &DlgNoGraphicFont()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Keine Grafik-Schriften gefunden!");
        dialog.DialogType = mtInformation;
        // The buttons' pictures come from the data module's small menu list.
        dialog.EnabledImages = &DMImageLists().ILMenue;
        dialog.AddButton(QStringLiteral("Schließen"), false, Menue16Bild::Schliessen,
                         Menue16Bild::Schliessen);
        dialog.AddButton(QStringLiteral("Neue Grafik-Schrift ..."), false,
                         Menue16Bild::NeueGrafikSchrift, Menue16Bild::NeueGrafikSchrift);
        // Only the own buttons: an empty system set before them would stand for an OK.
        dialog.SetBtnSystem(TBtnSystemSet {});
        dialog.Info = {QStringLiteral("Es wurden keine Grafik-Schriften gefunden.")};
    }
    return dialog;
}

// Shown by DoEigenschaften after it has changed the pages to one week each, so the text speaks of
// a change already made.
TExtDialog &MsgWochen()
{
    static TExtDialog dialog;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Hinweis:");
        dialog.DialogType = mtInformation;
        dialog.Info = {
            QStringLiteral("Bei Verwendung von Wochen-Kalenderfeldern muss der Zetitraum der"),
            QStringLiteral("Kalenderseiten einen Wochenzeitraum haben!"), QString(),
            QStringLiteral("Daher wurde der Zeitraum der Kalenderseite auf 1 Woche geändert.")};
    }
    return dialog;
}

// Two static dialogs, because a dialog is filled only while its Title is empty: a single one would
// keep the wording of whichever case came first. The %d takes the number of copies that Klonen
// passes as a 64-bit integer.
TExtDialog &MsgKlonen(bool Gruppe)
{
    static TExtDialog feld;
    static TExtDialog gruppe;
    TExtDialog &dialog = Gruppe ? gruppe : feld;
    if (dialog.Title.isEmpty()) {
        dialog.Title = QStringLiteral("Hinweis zum Klonen:");
        dialog.DialogType = mtInformation;
        if (Gruppe)
            dialog.Info = {QStringLiteral("Es wurden von mind. einem Feld der"),
                           QStringLiteral("Gruppe nur %d Kopien erstellt,"),
                           QStringLiteral("da alle weiteren Kopien dieses Feldes"),
                           QStringLiteral("außerhalb des Bereiches liegen würden.")};
        else
            dialog.Info = {QStringLiteral("Es wurden nur %d Kopien erstellt,"),
                           QStringLiteral("da alle weiteren Kopien außerhalb"),
                           QStringLiteral("des Bereiches liegen würden.")};
    }
    return dialog;
}

// Goes from the field to its area, to the area's page and to that page's layers. Null is returned
// when the field is null, has no area, or the page is no TLayoutSeite, so callers test only the
// result.
TLayers *LayersVon(const TFeldBasis *Feld)
{
    const TLayoutBereich *bereich = Feld ? Feld->Bereich() : nullptr;
    auto *seite = bereich ? dynamic_cast<TLayoutSeite *>(bereich->Seite()) : nullptr;
    return seite ? seite->Layers() : nullptr;
}

// The object overview's tree anew from the shown layers.
void BaumNeu()
{
    if (TLayers *layers = AktLayers())
        layers->FillInspektorTree();
}

} // namespace

// Gives back the one action of this name, whether it was there before or is made now, so a name
// never gets a second action here. An empty hint is replaced by the caption without its hotkey
// mark, for both the status tip and the tool tip.
QAction *TFrmMain::BefehlAction(const char *Name, const QString &Caption, const QString &Hint)
{
    // Some of the actions stand already, made early for the clipboard check: they get their
    // caption here.
    QAction *action = Action(Name);
    if (!action)
        return AddAction(Name, Caption, Hint);
    action->setText(Caption);
    const QString hint = Hint.isEmpty() ? StripHotkey(Caption) : Hint;
    action->setStatusTip(hint);
    action->setToolTip(hint);
    return action;
}

// Builds the commands in an order that matters: first the undo lists and their hooks, then the
// actions, then the menus and pop-ups, which fetch the actions by name. The first check of their
// states closes the method, since it needs all of them.
void TFrmMain::CreateBefehle()
{
    // Returns the action it has connected, so that a shortcut or a check mark can be set in the
    // same statement.
    auto command = [this](QAction *action, auto handler) {
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // Asks for the edit helper at each call. The handlers copy this small function and not a
    // pointer, so they follow a helper that is set or removed after the menus were built, and each
    // tests it for null.
    auto edit = [] {
        return EditHelper();
    };

    // ---- undo lists ----
    FUndoRedo = std::make_unique<TUndoRedo>(100);
    // The window keeps the ownership; the call only makes the lists reachable for others.
    SetUndoRedo(FUndoRedo.get());
    QAction *undo = command(BefehlAction("AcEditUndo", QStringLiteral("&Rückgängig")),
                            [this] { EditUndo(); });
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction *redo = command(BefehlAction("AcEditRedo", QStringLiteral("Wiederherstellen")),
                            [this] { EditRedo(); });
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    FUndoRedo->SetUndoAction(undo);
    FUndoRedo->SetRedoAction(redo);
    // Starts from the hooks already set, changes three of them and puts the whole set back.
    // Beginning with an empty set would drop hooks that were installed earlier. The guide line
    // hooks below are treated the same way.
    TUndoRedoHooks undoHooks = UndoRedoHooks();
    undoHooks.ShowLayers = [](TLayers *Layers) {
        if (Layers)
            Layers->Activate();
    };
    // Only calendar pages can be shown this way; another kind of page fails the cast and is passed
    // over.
    undoHooks.ShowSeite = [this](TLayoutSeite *Seite) {
        if (auto *seite = dynamic_cast<TKalenderSeite *>(Seite))
            SendMainMessage(WM_SeiteZeigen, seite);
    };
    // The undo lists report each change here, so the two actions take their texts and states from
    // the lists and not from the commands that add entries.
    undoHooks.ActionsChanged = [this] {
        UndoRedoHinweise();
    };
    SetUndoRedoHooks(undoHooks);
    FDatei->OnClearLayout = [this] {
        DokumentErsetzt();
    };
    // Guide lines made, changed or deleted on the page are recorded here.
    TFuehrungslinienHooks linien = FuehrungslinienHooks();
    // FVorigeFLinie holds the line that was current before the new one, noted by
    // NeueFuehrungslinie. While FLinieOhneEintrag is set nothing is recorded, because the entry
    // for the whole set of lines has been made already.
    linien.AddUndoGuidelineNew = [this](int32_t SeitenNr, const TFuehrungslinie &Linie) {
        if (!FLinieOhneEintrag)
            FUndoRedo->AddUndoGuidelineNew(SeitenNr, FVorigeFLinie, true, Linie);
    };
    linien.AddUndoGuidelineChanged
        = [this](const QString &Aktion, int32_t SeitenNr, const TFuehrungslinie &Linie) {
              FUndoRedo->AddUndoGuidelineChanged(Aktion, SeitenNr, true, Linie);
          };
    linien.AddUndoGuidelineDeleted = [this](int32_t SeitenNr, const TFuehrungslinie &Linie) {
        FUndoRedo->AddUndoGuidelineDeleted(SeitenNr, -1, true, Linie);
    };
    SetFuehrungslinienHooks(std::move(linien));

    // ---- edit menu ----
    command(BefehlAction("AcEditCut", QStringLiteral("&Ausschneiden")), [this, edit] {
        if (!edit())
            return;
        edit()->EditCut();
        // The field under the pointer may be gone after the cut, and with it the reason for a
        // sizing or moving cursor. AcEditDelete resets the cursor for the same reason.
        LWPreview->SetCursor(QCursor(Qt::ArrowCursor));
        CheckItems();
        Repaint();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    command(BefehlAction("AcEditCopy", QStringLiteral("&Kopieren")), [this, edit] {
        if (!edit())
            return;
        edit()->EditCopy();
        CheckItems();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    command(BefehlAction("AcEditPaste", QStringLiteral("&Einfügen")), [this, edit] {
        if (!edit())
            return;
        // Pasting always goes to the first area, whichever area the copied fields came from.
        edit()->EditPaste(FAktBereich1);
        CheckItems();
        Repaint();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    command(BefehlAction("AcEditDuplicate", QStringLiteral("&Duplizieren")), [this, edit] {
        if (!edit())
            return;
        edit()->EditDuplicate();
        CheckItems();
        Repaint();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    command(BefehlAction("AcEditClone", QStringLiteral("&Klonen")), [this] {
        Klonen();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    command(BefehlAction("AcEditClipCopy", QStringLiteral("In Zwischenablage kopieren"),
                         Zeilen({"Kopiert die ausgewählten Felder", "in die Zwischenablage um dies in",
                                 "ein anderes Kalenderlayout zu", "kopieren."})),
            [edit] {
                if (edit())
                    edit()->ClipboardCopy(QString::fromLatin1(ClipboardFieldFormatName));
            })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    command(BefehlAction("AcEditClipPaste", QStringLiteral("Aus Zwischenablage einfügen"),
                         Zeilen({"Fügt die Felder aus der Zwischenablage",
                                 "auf die aktuelle Seite ein."})),
            [this] {
                auto *felder = dynamic_cast<TOPVFelder *>(FFelder.get());
                // Checks and repaints only when fields really came in; an empty result leaves the
                // view as it is.
                if (felder && !felder->ClipboardPaste(FAktBereich1).empty()) {
                    CheckItems();
                    Repaint();
                }
            })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    command(BefehlAction("AcEditDelete", QStringLiteral("&Löschen")), [this, edit] {
        if (!edit())
            return;
        edit()->EditDelete();
        LWPreview->SetCursor(QCursor(Qt::ArrowCursor));
        CheckItems();
        Repaint();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));

    // ---- objects menu ----
    auto *neueFelder = new QActionGroup(this);
    // The group must not steer the check marks, since at times none of these actions is checked.
    // NeuesFeldWaehlen and SetAuswahlmodus set them by hand instead, together with the arrow,
    // which is not in the group.
    neueFelder->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (const TNeuesFeldEintrag &eintrag : NeueFelder) {
        QAction *action = BefehlAction(eintrag.Name, QString::fromUtf8(eintrag.Caption),
                                       QString::fromUtf8(eintrag.Hint));
        action->setCheckable(true);
        // The type in the action's data is the only link back from the action to its kind:
        // NeuesFeldWaehlen compares it to find the chosen action, and CheckBefehle uses it to look
        // up the field class.
        action->setData(int32_t(eintrag.Typ));
        // Kinds the field collection cannot make yet stay off.
        action->setEnabled(FeldKlasse(eintrag.Typ) != nullptr);
        const TFeldType typ = eintrag.Typ;
        const int32_t cursor = eintrag.Cursor;
        command(action, [this, typ, cursor] { NeuesFeldWaehlen(typ, cursor); });
        FNeuesFeldActions.append(action);
    }
    QAction *pfeil = command(BefehlAction("AcFelderPfeil", QStringLiteral("&Auswahlmodus")),
                             [this] { SetAuswahlmodus(); });
    // The window starts without a new-field mode, so the arrow is the checked one at first.
    pfeil->setCheckable(true);
    pfeil->setChecked(true);
    command(BefehlAction("AcFelderEigenschaft", QStringLiteral("&Eigenschaften"),
                         Zeilen({"Eigenschaften des ausgewählten", "Objektes bearbeiten"})),
            [this] {
                if (!AktFeld())
                    return;
                // A pending new-field mode is left before the dialog opens, so that the next click
                // on the page selects again and does not place a field.
                SetAuswahlmodus();
                DoEigenschaften(-1);
            });
    const std::tuple<const char *, const char *, QKeySequence, void (TLayer::*)(TFeldBasis *)>
        anordnen[] = {
            {"AcAnordnenVorne", "Nach &vorne", QKeySequence(Qt::SHIFT | Qt::Key_PageUp), &TLayer::MoveToLast},
            {"AcAnordnenHinten", "Nach &hinten", QKeySequence(Qt::SHIFT | Qt::Key_PageDown),
             &TLayer::MoveToFirst},
            {"AcAnordnen1Vorne", "&Eins nach vorn", QKeySequence(Qt::CTRL | Qt::Key_PageUp), &TLayer::MoveToNext},
            {"AcAnordnen1Hinten", "E&ins nach hinten", QKeySequence(Qt::CTRL | Qt::Key_PageDown),
             &TLayer::MoveToPrev},
        };
    for (const auto &[name, caption, taste, schritt] : anordnen) {
        // Copied into a plain variable, because a name from a structured binding cannot be
        // captured by a lambda before C++20. The table is local too, so a reference into it would
        // dangle when the command runs. The loops below copy for the same reasons.
        const auto bewegung = schritt;
        command(BefehlAction(name, QString::fromUtf8(caption)), [this, bewegung] {
            TFeldBasis *feld = AktFeld();
            // The field's own layer: a selection may reach beyond the active one.
            TLayer *layer = feld && feld->Layer() ? feld->Layer() : AktiverLayer();
            if (!feld || !layer || layer->IndexOfFeld(feld) < 0)
                return;
            const int32_t index = layer->IndexOfFeld(feld);
            const bool nachVorn
                = bewegung == &TLayer::MoveToLast || bewegung == &TLayer::MoveToNext;
            // A field already at the end it should move to is left alone, so no undo entry without
            // effect arises. With three fields, index 2 cannot go further forward, as 2 + 1
            // reaches the count, and index 0 cannot go further back.
            if (nachVorn ? index + 1 >= layer->Count() : index <= 0)
                return;
            // The order of the fields is recorded before the move, as the entry has to hold the
            // old one.
            if (TLayers *layers = LayersVon(feld))
                FUndoRedo->AddUndoLayerFields(layers->SeitenID(), layer, true);
            (layer->*bewegung)(feld);
            SetLayoutGeaendert(true);
            Repaint();
        })->setShortcut(taste);
    }

    // ---- position menu ----
    using TPosSchritt = void (TEditHelper::*)(bool);
    const std::tuple<const char *, const char *, TPosSchritt> positionen[] = {
        {"AcPosBereichLeft", "&Linksbündig", &TEditHelper::PosBereichLeft},
        {"AcPosBereichHCenter", "&Horizontal zentriert", &TEditHelper::PosBereichHCenter},
        {"AcPosBereichRight", "&Rechtsbündig", &TEditHelper::PosBereichRight},
        {"AcPosBereichTop", "Nach &oben", &TEditHelper::PosBereichTop},
        {"AcPosBereichVCenter", "&Vertikal zentriert", &TEditHelper::PosBereichVCenter},
        {"AcPosBereichBottom", "Nach &unten", &TEditHelper::PosBereichBottom},
    };
    for (const auto &[name, caption, schritt] : positionen) {
        const TPosSchritt s = schritt;
        // The bool of these steps is the state of the Shift key, read when the command runs, so
        // the same menu entry works in two ways.
        command(BefehlAction(name, QString::fromUtf8(caption)), [this, edit, s] {
            if (!edit())
                return;
            (edit()->*s)(GetShiftState().testFlag(ssShift));
            Repaint();
        });
    }
    using TSchritt = void (TEditHelper::*)();
    const std::tuple<const char *, const char *, QString, TSchritt> groessen[] = {
        {"AcPosAutomBreite", "Automatische Breite",
         Zeilen({"Setzt die Breite auf automatisch, d.h",
                 "das Objekt wird so breit wie der Bereich"}),
         &TEditHelper::PosBereichHAuto},
        {"AcPosAutomHoehe", "Automatische Höhe",
         Zeilen({"Setzt die Höhe auf automatisch, d.h", "das Objekt wird so hoch wie der Bereich"}),
         &TEditHelper::PosBereichVAuto},
        {"AcPosBlattBreite", "Breite wie Kalenderblatt",
         Zeilen({"Setzt die Breite des Objektes auf die Breite",
                 "des Kalenderblattes (inkl. Anschnitte)"}),
         &TEditHelper::BreiteWieSeite},
        {"AcPosBlattHoehe", "Höhe wie Kalenderblatt",
         Zeilen({"Setzt die Höhe des Objektes auf die Höhe",
                 "des Kalenderblattes (inkl. Anschnitte)"}),
         &TEditHelper::HoeheWieSeite},
    };
    for (const auto &[name, caption, hint, schritt] : groessen) {
        const TSchritt s = schritt;
        command(BefehlAction(name, QString::fromUtf8(caption), hint), [this, edit, s] {
            if (!edit())
                return;
            (edit()->*s)();
            Repaint();
        });
    }
    for (const int32_t nummer : {1, 2}) {
        const char *name = nummer == 1 ? "AcPosBereich1" : "AcPosBereich2";
        command(BefehlAction(name, QStringLiteral("zum Bereich &%1 verschieben").arg(nummer),
                             QStringLiteral("zum Bereich %1 verschieben").arg(nummer)),
                [this, edit, nummer] {
                    // The target area is read when the command runs, since another page brings
                    // other areas. It can be null, and then nothing is moved.
                    TLayoutBereich *ziel = nummer == 1 ? FAktBereich1 : FAktBereich2;
                    if (!edit() || !ziel)
                        return;
                    edit()->PosNachBereich(ziel, QStringLiteral(" zum Bereich %1").arg(nummer));
                    Repaint();
                    // The field now lies in the other area, so the two commands have to swap their
                    // states: after a move to area 1 only area 2 is on offer.
                    CheckBereichActions();
                });
    }

    // ---- group menu ----
    const std::tuple<const char *, const char *, TSchritt> gruppen[] = {
        {"AcGruppeHLeft", "&Linksbündig", &TEditHelper::GruppeHLeft},
        {"AcGruppeHCenter", "&Zentriert, horizontal", &TEditHelper::GruppeHCenter},
        {"AcGruppeHCentered", "&Horizontal im Bereich zentriert", &TEditHelper::GruppeHCentered},
        {"AcGruppeHSame", "&Gleicher horizontaler Abstand", &TEditHelper::GruppeHSame},
        {"AcGruppeHRight", "&Rechtsbündig", &TEditHelper::GruppeHRight},
        {"AcGruppeVTop", "Nach &oben", &TEditHelper::GruppeVTop},
        {"AcGruppeVCenter", "&Zentriert, vertikal", &TEditHelper::GruppeVCenter},
        {"AcGruppeVCentered", "&Vertikal im Bereich zentriert", &TEditHelper::GruppeVCentered},
        {"AcGruppeVSame", "&Gleicher vertikaler Abstand", &TEditHelper::GruppeVSame},
        {"AcGruppeVBottom", "Nach &unten", &TEditHelper::GruppeVBottom},
        {"ACGruppeBreite", "Gleiche &Breite", &TEditHelper::GruppeBreite},
        {"AcGruppeHoehe", "Gleiche H&öhe", &TEditHelper::GruppeHoehe},
    };
    for (const auto &[name, caption, schritt] : gruppen) {
        const TSchritt s = schritt;
        command(BefehlAction(name, QString::fromUtf8(caption)), [this, edit, s] {
            if (!edit())
                return;
            (edit()->*s)();
            Repaint();
        });
    }
    command(BefehlAction("AcGruppeGruppiert", QStringLiteral("&Gruppiert"),
                         QStringLiteral("Gruppieren / Gruppierung aufheben")),
            [this] { GruppeUmschalten(); })
        ->setCheckable(true);

    // ---- tools menu: the arrow keys' step ----
    QAction *zehntel
        = BefehlAction("AcWZZehntel", QStringLiteral("1/10 mm Schritte"),
                       Zeilen({"Lage- und Größen-Veränderungen mit",
                               "den Cursortasten in 1/10 mm Schritten"}));
    QAction *hundertstel
        = BefehlAction("AcWZHundertstel", QStringLiteral("1/100 mm Schritte"),
                       Zeilen({"Lage- und Größen-Veränderungen mit",
                               "den Cursortasten in 1/100 mm Schritten"}));
    // Both actions can be off, but not both on. setChecked does not emit triggered, so switching
    // the other one off does not run its handler and cannot overwrite the step just set.
    for (QAction *action : {zehntel, hundertstel}) {
        action->setCheckable(true);
        QAction *andere = action == zehntel ? hundertstel : zehntel;
        // The step counts in tenths of a millimetre: 1.0 is 1/10 mm and 0.1 is 1/100 mm. When the
        // checked action is switched off, the step goes back to 10.0, one whole millimetre.
        const float schritt = action == zehntel ? 1.0f : 0.1f;
        command(action, [this, action, andere, schritt] {
            if (action->isChecked()) {
                andere->setChecked(false);
                SetMoveSizeStep(schritt);
            } else {
                SetMoveSizeStep(10.0f);
            }
            Repaint();
        });
    }

    // ---- the menus, between the file menu and the view menu ----
    QMenu *bearbeiten = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    bearbeiten->setObjectName(QStringLiteral("MenuBearbeiten"));
    bearbeiten->addAction(undo);
    bearbeiten->addSeparator();
    for (const char *name : {"AcEditCut", "AcEditCopy", "AcEditPaste"})
        bearbeiten->addAction(Action(name));
    bearbeiten->addSeparator();
    bearbeiten->addAction(Action("AcEditDuplicate"));
    bearbeiten->addAction(Action("AcEditClone"));
    bearbeiten->addSeparator();
    // The picture pastes belong to the mouse and drop handling; they join when they exist.
    for (const char *name : {"AcEditPasteBild", "AcEditPasteBilder"})
        if (QAction *action = Action(name))
            bearbeiten->addAction(action);
    bearbeiten->addSeparator();
    bearbeiten->addAction(Action("AcEditClipCopy"));
    bearbeiten->addAction(Action("AcEditClipPaste"));
    bearbeiten->addSeparator();
    bearbeiten->addAction(Action("AcEditDelete"));

    CreateLayoutMenu();

    QMenu *objekte = menuBar()->addMenu(QStringLiteral("&Objekte"));
    objekte->setObjectName(QStringLiteral("MenuObjekte"));
    for (QAction *action : std::as_const(FNeuesFeldActions))
        objekte->addAction(action);
    objekte->addSeparator();
    objekte->addAction(pfeil);
    objekte->addSeparator();
    objekte->addAction(Action("AcFelderEigenschaft"));
    QMenu *anordnenMenu = objekte->addMenu(QStringLiteral("&Anordnen"));
    anordnenMenu->setObjectName(QStringLiteral("MenuAnordnen"));
    for (const char *name :
         {"AcAnordnenVorne", "AcAnordnenHinten", "AcAnordnen1Vorne", "AcAnordnen1Hinten"})
        anordnenMenu->addAction(Action(name));

    QMenu *position = menuBar()->addMenu(QStringLiteral("&Position"));
    position->setObjectName(QStringLiteral("MenuPosition"));
    // A null pointer in the list stands for a separator, so groups can be rearranged here without
    // touching the loop.
    const std::vector<const char *> positionsFolge = {
        "AcPosBereichLeft", "AcPosBereichHCenter", "AcPosBereichRight", nullptr,
        "AcPosBereichTop",  "AcPosBereichVCenter", "AcPosBereichBottom", nullptr,
        "AcPosAutomBreite", "AcPosAutomHoehe",     nullptr,              "AcPosBlattBreite",
        "AcPosBlattHoehe",  nullptr,               "AcPosBereich1",      "AcPosBereich2"};
    for (const char *name : positionsFolge) {
        if (name)
            position->addAction(Action(name));
        else
            position->addSeparator();
    }

    QMenu *gruppe = menuBar()->addMenu(QStringLiteral("&Gruppe"));
    gruppe->setObjectName(QStringLiteral("MenuGruppe"));
    QMenu *horizontal = gruppe->addMenu(QStringLiteral("&Horizontale Ausrichtung"));
    for (const char *name : {"AcGruppeHLeft", "AcGruppeHCenter", "AcGruppeHCentered",
                             "AcGruppeHSame", "AcGruppeHRight"})
        horizontal->addAction(Action(name));
    QMenu *vertikal = gruppe->addMenu(QStringLiteral("&Vertikale Ausrichtung"));
    for (const char *name : {"AcGruppeVTop", "AcGruppeVCenter", "AcGruppeVCentered",
                             "AcGruppeVSame", "AcGruppeVBottom"})
        vertikal->addAction(Action(name));
    gruppe->addSeparator();
    for (const char *name : {"ACGruppeBreite", "AcGruppeHoehe", "AcGruppeGruppiert"})
        gruppe->addAction(Action(name));

    QMenu *werkzeuge = menuBar()->addMenu(QStringLiteral("&Werkzeuge"));
    werkzeuge->setObjectName(QStringLiteral("MenuWerkzeuge"));
    werkzeuge->addAction(zehntel);
    werkzeuge->addAction(hundertstel);
    // Both dialogs edit the shown page's grid or guide lines; they come from other parts.
    auto linienBearbeitet = [this](TEinstiegsAufruf &) {
        Repaint();
        UpdateGitterActions();
        UpdateFLinienActions();
        SetLayoutGeaendert(true);
    };
    EinstiegsAction("AcGitterBearbeiten", QStringLiteral("Gitterlinien bearbeiten"),
                    QStringLiteral("TDlgGitterlinien"),
                    QStringLiteral("Bearbeiten der Gitterlinien und der Rasterung."), {},
                    linienBearbeitet);
    EinstiegsAction("AcFLinienBearbeiten", QStringLiteral("Führungslinien bearbeiten"),
                    QStringLiteral("TDlgFuehrungslinien"),
                    QStringLiteral("Bearbeiten der Führungslinien."), {}, linienBearbeitet);
    // The catching and snapping actions are not created in this method, so they have to exist by
    // the time it runs.
    for (const char *name : {"AcGitterEinfangen", "AcGitterEinrasten", "AcGitterBearbeiten",
                             "AcFLinienEinfangen", "AcFLinienBearbeiten"})
        werkzeuge->addAction(Action(name));

    // ---- the page view's pop-ups ----
    PMBlatt = new QMenu(this);
    PMBlatt->setObjectName(QStringLiteral("PMBlatt"));
    for (const char *name :
         {"AcLayoutKalender", "AcLayoutSeite", "AcLayoutBereich1", "AcLayoutBereich2"})
        PMBlatt->addAction(Action(name));
    PMBlatt->addSeparator();
    for (const char *name : {"AcEditPasteBild", "AcEditPasteBilder"})
        if (QAction *action = Action(name))
            PMBlatt->addAction(action);
    PMBlatt->addSeparator();
    const std::tuple<const char *, const char *, float> neueLinien[] = {
        {"MIFLinieH", "Neue horizontale Führungslinie", 0.0f},
        {"MIFLinieV", "Neue vertikale Führungslinie", 90.0f},
        {"MIFLinie45", "Neue um 45° gedrehte Führungslinie", 45.0f},
        {"MIFLinieM45", "Neue um -45° gedrehte Führungslinie", -45.0f},
    };
    for (const auto &[name, caption, drehung] : neueLinien) {
        QAction *item = PMBlatt->addAction(QString::fromUtf8(caption));
        item->setObjectName(QString::fromLatin1(name));
        const float d = drehung;
        connect(item, &QAction::triggered, this, [this, d] { NeueFuehrungslinie(d); });
    }
    // Which areas are offered depends on the place of the click, so that is settled anew each time
    // the menu opens.
    connect(PMBlatt, &QMenu::aboutToShow, this, [this] { BlattMenuOeffnet(); });

    // The pop-up for a field. FeldMenuOeffnet finds its items by object name and skips a name it
    // does not find, so renaming an item here without renaming it there leaves the item
    // unadjusted, with no error.
    PMFeld = new QMenu(this);
    PMFeld->setObjectName(QStringLiteral("PMFeld"));
    const std::tuple<const char *, const char *, StringAlignment> ausrichtungen[] = {
        {"MITextLinks", "Text linksbündig", StringAlignmentNear},
        {"MITextZentriert", "Text zentriert", StringAlignmentCenter},
        {"MITextRechts", "Text rechtbündig", StringAlignmentFar},
    };
    for (const auto &[name, caption, ausrichtung] : ausrichtungen) {
        QAction *item = PMFeld->addAction(QString::fromUtf8(caption));
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        const StringAlignment a = ausrichtung;
        connect(item, &QAction::triggered, this, [this, a] {
            auto *text = dynamic_cast<TFeldText *>(AktFeld());
            if (!text)
                return;
            // The entry is made while the field still has its old alignment; after
            // SetHorzAlignment there would be nothing left to go back to.
            FUndoRedo->AddUndoChanged(QStringLiteral(" - Text-Ausrichtung"), text, true);
            text->SetHorzAlignment(a);
            SetLayoutGeaendert(true);
            Repaint();
        });
    }
    // The separator has a name because it belongs to the text items and has to disappear with them
    // for other kinds of field.
    PMFeld->addSeparator()->setObjectName(QStringLiteral("MITextTrenner"));
    for (const char *name : {"AcPosBereichLeft", "AcPosBereichHCenter", "AcPosBereichRight"})
        PMFeld->addAction(Action(name));
    QMenu *feldAnordnen = PMFeld->addMenu(QStringLiteral("&Anordnen"));
    for (const char *name :
         {"AcAnordnenVorne", "AcAnordnenHinten", "AcAnordnen1Vorne", "AcAnordnen1Hinten"})
        feldAnordnen->addAction(Action(name));
    PMFeld->addAction(Action("AcPosBereich1"));
    PMFeld->addAction(Action("AcPosBereich2"));
    QMenu *eigenschaften = PMFeld->addMenu(QStringLiteral("&Eigenschaften"));
    eigenschaften->setObjectName(QStringLiteral("MIEigenschaften"));
    QAction *zuletzt = eigenschaften->addAction(QStringLiteral("Zuletzt ausgewählte &Eigenschaft"));
    zuletzt->setObjectName(QStringLiteral("MIEigenschaftZuletzt"));
    zuletzt->setData(-1);
    // Every item opens the dialog on the tab in its data (the first lets the dialog choose).
    connect(eigenschaften, &QMenu::triggered, this, [this](QAction *Item) {
        bool zahl = false;
        const int32_t tab = Item->data().toInt(&zahl);
        DoEigenschaften(zahl ? tab : -1);
    });
    QAction *bildEigenschaften = PMFeld->addAction(QStringLiteral("&Bild-Eigenschaften"));
    bildEigenschaften->setObjectName(QStringLiteral("MIBildEigenschaften"));
    connect(bildEigenschaften, &QAction::triggered, this, [this] { BildEigenschaften(); });
    const std::tuple<const char *, const char *, int32_t> zellen[] = {
        {"MIEinzeltermin", "Einzeltermin hinzufügen ...", 0},
        {"MINotizNeu", "Notiz hinzufügen ...", 1},
        {"MINotizBearbeiten", "Notiz bearbeiten ...", 2},
        {"MINotizLoeschen", "Notiz löschen", 3},
    };
    for (const auto &[name, caption, art] : zellen) {
        QAction *item = PMFeld->addAction(QString::fromUtf8(caption));
        item->setObjectName(QString::fromLatin1(name));
        // Hidden until FeldMenuOeffnet finds a calendar cell under the pointer.
        item->setVisible(false);
        const int32_t a = art;
        connect(item, &QAction::triggered, this, [this, a] { ZellenBefehl(a); });
    }
    connect(PMFeld, &QMenu::aboutToShow, this, [this] { FeldMenuOeffnet(); });

    // From here on both checks may rely on the actions made above; several of them are used there
    // without a test for null.
    UndoRedoHinweise();
    CheckBefehle();
}

// The dialog is made at its first use and then kept, so each call returns the same one. The window
// owns it.
TDlgKlonen &TFrmMain::DlgKlonen()
{
    if (!FDlgKlonen)
        FDlgKlonen = std::make_unique<TDlgKlonen>(this);
    return *FDlgKlonen;
}

// Brings both actions in line with the lists: on while there is an entry, with the entry's text as
// tool tip and status tip. It runs once when the commands are built and from then on through the
// ActionsChanged hook. Before the lists exist it does nothing.
void TFrmMain::UndoRedoHinweise()
{
    if (!FUndoRedo)
        return;
    QAction *undo = Action("AcEditUndo");
    QAction *redo = Action("AcEditRedo");
    undo->setEnabled(FUndoRedo->UndoCount() > 0);
    redo->setEnabled(FUndoRedo->RedoCount() > 0);
    const QString undoText = FUndoRedo->GetUndoText();
    const QString redoText = FUndoRedo->GetRedoText();
    undo->setToolTip(undoText);
    undo->setStatusTip(undoText);
    redo->setToolTip(redoText);
    redo->setStatusTip(redoText);
}

// Called through the document's OnClearLayout hook. The edit helper may be absent, but the current
// field is reset in any case, since it is kept apart from the helper's buffers.
void TFrmMain::DokumentErsetzt()
{
    // Selection, copies and undo entries all point into the document that goes.
    if (TEditHelper *edit = EditHelper()) {
        edit->ClearSelBuffer();
        edit->ClearCopyBuffer();
    }
    SetAktFeld(nullptr);
    if (FUndoRedo)
        FUndoRedo->Clear();
}

// Starts the mode in which the next field of this type is placed. Qt has already flipped the check
// mark of a clicked action when this runs, so choosing the same kind twice would switch its mark
// off; the loop at the end sets all marks from the type.
void TFrmMain::NeuesFeldWaehlen(TFeldType Typ, int32_t CursorNr)
{
    // Stays null for a type without an action in the objects menu; the mode can be set all the
    // same.
    QAction *gewaehlt = nullptr;
    for (QAction *action : std::as_const(FNeuesFeldActions))
        if (action->data().toInt() == int32_t(Typ))
            gewaehlt = action;
    // This case ends before SetNeuesFeld, so the mode that was active stays. Only the mark that
    // the click has just set must be taken back.
    if (Typ == ftGrafikText && GraphicsFontsPool().Count() == 0) {
        // Without graphic fonts nothing could be drawn: offer to make one instead.
        if (gewaehlt)
            gewaehlt->setChecked(false);
        TExtDialog &frage = DlgNoGraphicFont();
        // 2 is the second button of DlgNoGraphicFont. The action for managing the fonts is looked
        // up and tested, as it is not made with these commands.
        if (frage.Execute() == 2)
            if (QAction *verwaltung = Action("AcVerwGraphicFonts"))
                verwaltung->trigger();
        return;
    }
    // Frame, area, line, graphic and object become the drop-down button's action.
    if (TBFeldWeitere && gewaehlt
        && (Typ == ftDynRahmen || Typ == ftFlaeche || Typ == ftLinie || Typ == ftGrafik
            || Typ == ftObjekt))
        TBFeldWeitere->setDefaultAction(gewaehlt);
    SetNeuesFeld(Typ, CursorNr);
    Action("AcFelderPfeil")->setChecked(false);
    // Exactly the actions of this type are checked, so the mark of an earlier kind goes as well.
    for (QAction *action : std::as_const(FNeuesFeldActions))
        action->setChecked(action->data().toInt() == int32_t(Typ));
}

// Ends the new-field mode. The arrow is set to checked even if it was so before, because a click
// on it has just switched its mark off.
void TFrmMain::SetAuswahlmodus()
{
    SetNeuesFeld(ftKeins, StandardCursor);
    Action("AcFelderPfeil")->setChecked(true);
    for (QAction *action : std::as_const(FNeuesFeldActions))
        action->setChecked(false);
}

// Opens the properties of the current field and then decides its fate if it is new. Without a
// dialog it stays and is recorded; accepted or assigned, it stays; cancelled, it is deleted. An
// older field whose dialog is cancelled is only repainted. Groups have no properties here and
// return at once.
void TFrmMain::DoEigenschaften(int32_t Tab)
{
    TFeldBasis *feld = AktFeld();
    if (!feld || feld->FeldType() == ftGruppe)
        return;
    EigenschaftenEinklappen();
    LWPreview->SetCursor(QCursor(Qt::ArrowCursor));
    // Both values are noted before the dialog runs, since assigning in it clears FIstNeu. Neu true
    // and FIstNeu false afterwards thus means that the field was assigned, even if the dialog was
    // then cancelled.
    const bool neu = feld->FIstNeu;
    const bool wochen = feld->FeldType() == ftWochenKal;
    bool hatDialog = false;
    const bool angenommen = FeldDialogOeffnen(feld, Tab, hatDialog);
    if (!hatDialog) {
        // A kind without a dialog is taken as placed; a new one is recorded as the dialog's
        // acceptance would record it.
        if (feld->FIstNeu) {
            feld->FIstNeu = false;
            FUndoRedo->AddUndoNew(QStringLiteral("neu"), feld, true);
            SetLayoutGeaendert(true);
            CheckItems();
        }
    } else if (angenommen || (neu && !feld->FIstNeu)) {
        // Taken over, or assigned with "Zuweisen" before the dialog closed otherwise: the field
        // stays.
        SetLayoutGeaendert(true);
        CheckBereichActions();
        // Only a new week field changes the period, and only when the pages run by months; editing
        // an existing one leaves the pages alone.
        if (neu && wochen && FKalender->Zeitraum().BasisIstMonat()) {
            // Week calendar fields need pages of one week: the pages change, so nothing may
            // point at the old ones.
            const TSeitenTabs alt = FKalender->CreateTabs();
            // The shown page is noted by its page index before the change, because the tab numbers
            // mean other pages afterwards. A tab outside the list counts as page 0, which is not
            // searched for later.
            const int32_t tab = TCPreview->TabIndex();
            const int32_t seite
                = tab >= 0 && tab < int32_t(alt.size()) ? alt[size_t(tab)].SeitenIndex : 0;
            // The order is fixed: references to the old pages are given up first, then the period
            // changes, then the layout is rebuilt, and only then are the date and the month shown
            // set on the new pages.
            VorSeitenAenderung();
            FKalender->Zeitraum().SeitenAufWochen(sz1Woche);
            UpdateLayout();
            InitAktDatum();
            ShowAktMonat();
            // A field placed on the title or special page stays in sight.
            if (seite < 0) {
                // The tabs are built again, as their number has changed. The page is found by its
                // negative index, and if it no longer exists the view stays where ShowAktMonat has
                // put it.
                const TSeitenTabs tabs = FKalender->CreateTabs();
                const auto gleich = std::find_if(tabs.begin(), tabs.end(), [seite](const auto &T) {
                    return T.SeitenIndex == seite;
                });
                if (gleich != tabs.end())
                    TabWechsel(int32_t(gleich - tabs.begin()));
            }
            MsgWochen().Execute();
        }
    } else if (neu) {
        // Never assigned: the new field goes again. The dialog may have changed the current
        // field; the new one is the one that goes.
        SetAktFeld(feld);
        // DeleteNewField is given no field, so the right one must be current before the call.
        // Afterwards the current field is reset, so that nothing points at the deleted one.
        if (TEditHelper *edit = EditHelper())
            edit->DeleteNewField();
        SetAktFeld(nullptr);
        CheckItems();
    }
    Repaint();
}

// HatDialog tells two cases apart that both return false: a field kind without a dialog and a
// dialog that was cancelled. DoEigenschaften keeps a new field in the first case and deletes it in
// the second, so every path has to set the flag correctly.
bool TFrmMain::FeldDialogOeffnen(TFeldBasis *Feld, int32_t Tab, bool &HatDialog)
{
    // Dialogs of kinds that other parts bring are registered under their class names.
    static const std::map<TFeldType, const char *> dialoge = {
        {ftText, "TDlgFeldText"},           {ftBild, "TDlgFeldBild"},
        {ftFlaeche, "TDlgFeldFlaeche"},     {ftForm, "TDlgFeldForm"},
        {ftLinie, "TDlgFeldLinie"},         {ftGrafik, "TDlgFeldGrafik"},
        {ftObjekt, "TDlgFeldObjekt"},       {ftDynRahmen, "TDlgFeldRahmen"},
        {ftKalender, "TDlgFeldKalender"},   {ftKalBilder, "TDlgFeldKalBilder"},
        {ftStrichCode, "TDlgFeldStrichcode"}, {ftWochenKal, "TDlgFeldWochenKal"},
        {ftNotizen, "TDlgFeldNotizen"},     {ftMengenText, "TDlgFeldMengenText"},
        {ftShape, "TDlgFeldShape"},         {ftGrafikText, "TDlgFeldGrafikText"},
    };
    const auto gefunden = dialoge.find(Feld->FeldType());
    HatDialog = false;
    // Kinds missing from the table, such as groups, have no dialog at all; they do not reach the
    // built-in dialogs either.
    if (gefunden == dialoge.end())
        return false;
    const QString name = QString::fromLatin1(gefunden->second);
    // A registered dialog goes before the built-in one, so registering a class name is enough to
    // replace the dialog of a kind.
    if (!HatEinstieg(name)) {
        // The property dialogs of the page fields.
        if (!HatFeldDialog(Feld))
            return false;
        HatDialog = true;
        return FeldDialogExecute(Feld, LWPreview->Preview(), Tab);
    }
    HatDialog = true;
    TEinstiegsAufruf aufruf;
    aufruf.Parent = this;
    aufruf.Kalender = FKalender.get();
    aufruf.Feld = Feld;
    // The tab travels in Modus, with -1 again leaving the choice to the dialog.
    aufruf.Modus = Tab;
    return RufeEinstieg(name, aufruf);
}

// Makes a field that came back through undo or redo the selected and current one. Null is allowed,
// so the results of the list calls can be passed on directly. The field's layers are activated and
// the tree is filled before the selection, so that it meets the right page's layers.
void TFrmMain::FeldWirdAktuell(TFeldBasis *Feld)
{
    if (!Feld)
        return;
    if (TLayers *layers = LayersVon(Feld))
        layers->Activate();
    BaumNeu();
    const TEditHelperHooks &hooks = EditHelperHooks();
    // The hook does the whole change of selection when it is set. Without it the selection buffer
    // and the current field are set here one by one, and they must name the same field.
    if (hooks.ChangeFeld) {
        hooks.ChangeFeld(Feld, true, false, true);
    } else if (TEditHelper *edit = EditHelper()) {
        edit->AddSelBuffer(Feld, true);
        SetAktFeld(Feld);
    }
}

// Takes back the newest step. GetUndoAction only tells its kind; the call chosen by that kind does
// the work on the list. A new kind needs a case here and one in EditRedo, and if it can delete
// fields or layers, the selection must be emptied before its call.
void TFrmMain::EditUndo()
{
    // Comes before the kind is read, so that the switch judges the list as this call has left it.
    EigenschaftenVorUndo();
    TUndoRedo &listen = *FUndoRedo;
    const TUndoAction art = listen.GetUndoAction();
    if (art == uaNoAction)
        return;
    TEditHelper *edit = EditHelper();
    // Steps that take fields or layers away must not leave them in the selection.
    auto auswahlLeeren = [edit] {
        if (edit)
            edit->ClearSelBuffer();
        SetAktFeld(nullptr);
    };
    // For steps that changed a field without removing it: the default branch has emptied the
    // selection, and this selects the field again with its restored values.
    auto aendern = [](TFeldBasis *Feld) {
        const TEditHelperHooks &hooks = EditHelperHooks();
        if (Feld && hooks.ChangeFeld)
            hooks.ChangeFeld(Feld, true, false, true);
    };
    switch (art) {
    case uaLayerNew:
        auswahlLeeren();
        listen.UndoLayerNew();
        break;
    case uaLayerChanged:
        // This kind keeps the selection, as do the moves within layers and the changes to the
        // layout, areas, grid and guide lines: no field or layer goes away with them.
        listen.UndoLayerChanged();
        break;
    case uaLayerFields:
        listen.UndoLayerFields();
        break;
    case uaLayerFldMoved:
        listen.UndoLayerFldMoved();
        break;
    case uaLayerFldCopied:
        // Undoing a copy deletes the copied fields, which may well be selected.
        auswahlLeeren();
        listen.UndoLayerFldCopied();
        break;
    case uaLayerMoved:
        listen.UndoLayerMoved();
        break;
    case uaLayerDeleted:
        auswahlLeeren();
        listen.UndoLayerDeleted();
        break;
    case uaLayerDelMoved:
        auswahlLeeren();
        listen.UndoLayerDelMoved();
        break;
    case uaLayoutChanged:
        listen.UndoLayout();
        break;
    case uaRegionChanged:
        listen.UndoRegion();
        break;
    case uaGridChanged:
        listen.UndoGrid();
        break;
    case uaGuidelinesChanged:
        listen.UndoGuidelines();
        break;
    case uaGuidelineNew:
        listen.UndoGuidelineNew();
        break;
    case uaGuidelineChanged:
        listen.UndoGuidelineChanged();
        break;
    case uaGuidelineDeleted:
        listen.UndoGuidelineDeleted();
        break;
    default:
        // All field and group kinds share this step, so it stands once before the inner switch.
        // The current field is null from here on until a case sets a field again.
        auswahlLeeren();
        switch (art) {
        case uaFieldNew:
            // Undoing a new field takes it away, so there is nothing to select and only the tree
            // has to follow. Undoing a deletion brings a field back, which FeldWirdAktuell then
            // selects.
            listen.GetUndoFieldNew();
            BaumNeu();
            break;
        case uaFieldChanged:
            aendern(listen.GetUndoFieldChanged());
            break;
        case uaFieldDeleted:
            FeldWirdAktuell(listen.GetUndoFieldDeleted());
            break;
        case uaFldGroupNew:
            listen.GetUndoFldGroupNew();
            BaumNeu();
            break;
        case uaFldGroupChanged:
            aendern(listen.GetUndoFldGroupChanged());
            break;
        case uaFldGroupDeleted:
            FeldWirdAktuell(listen.GetUndoFldGroupDeleted());
            break;
        case uaFldGroupGrouped:
            // Steps that concern a whole selection, and the undoing of a grouping, are done by the
            // edit helper and not by the list alone, since they also have to deal with its
            // selection.
            if (edit)
                edit->UndoFldGroupGrouped();
            BaumNeu();
            break;
        case uaFldGroupRemoved:
            FeldWirdAktuell(listen.GetUndoFldGroupRemoved());
            break;
        case uaSelGroupNew:
            if (edit)
                edit->UndoGroupNew();
            BaumNeu();
            break;
        case uaSelGroupChanged:
            if (edit)
                edit->UndoGroupChanged();
            break;
        case uaSelGroupDeleted:
            if (edit)
                edit->UndoGroupDeleted();
            break;
        default:
            break;
        }
        break;
    }
    // Every step counts as a change, even one that leads back to the state last saved.
    SetLayoutGeaendert(true);
    EigenschaftenNachUndo();
    Repaint();
    CheckItems();
}

// The mirror image of EditUndo, with the same order of steps. What undo removes, redo brings back
// and selects: for a new field undo only fills the tree, while redo calls FeldWirdAktuell. For a
// deleted field it is the other way round.
void TFrmMain::EditRedo()
{
    EigenschaftenVorUndo();
    TUndoRedo &listen = *FUndoRedo;
    const TUndoAction art = listen.GetRedoAction();
    if (art == uaNoAction)
        return;
    TEditHelper *edit = EditHelper();
    auto auswahlLeeren = [edit] {
        if (edit)
            edit->ClearSelBuffer();
        SetAktFeld(nullptr);
    };
    auto aendern = [](TFeldBasis *Feld) {
        const TEditHelperHooks &hooks = EditHelperHooks();
        if (Feld && hooks.ChangeFeld)
            hooks.ChangeFeld(Feld, true, false, true);
    };
    switch (art) {
    case uaLayerNew:
        // The layer to be put back is not selected yet, but the selection is emptied as in the
        // undo of this step, so that both directions start from the same state.
        auswahlLeeren();
        listen.RedoLayerNew();
        break;
    case uaLayerChanged:
        listen.RedoLayerChanged();
        break;
    case uaLayerFields:
        listen.RedoLayerFields();
        break;
    case uaLayerFldMoved:
        listen.RedoLayerFldMoved();
        break;
    case uaLayerFldCopied:
        auswahlLeeren();
        listen.RedoLayerFldCopied();
        break;
    case uaLayerMoved:
        listen.RedoLayerMoved();
        break;
    case uaLayerDeleted:
        auswahlLeeren();
        listen.RedoLayerDeleted();
        break;
    case uaLayerDelMoved:
        auswahlLeeren();
        listen.RedoLayerDelMoved();
        break;
    case uaLayoutChanged:
        listen.RedoLayout();
        break;
    case uaRegionChanged:
        listen.RedoRegion();
        break;
    case uaGridChanged:
        listen.RedoGrid();
        break;
    case uaGuidelinesChanged:
        listen.RedoGuidelines();
        break;
    case uaGuidelineNew:
        listen.RedoGuidelineNew();
        break;
    case uaGuidelineChanged:
        listen.RedoGuidelineChanged();
        break;
    case uaGuidelineDeleted:
        listen.RedoGuidelineDeleted();
        break;
    default:
        // Redo deletes fields as undo does (a deletion, a new group undone): the selection goes
        // first here too.
        auswahlLeeren();
        switch (art) {
        case uaFieldNew:
            FeldWirdAktuell(listen.GetRedoFieldNew());
            break;
        case uaFieldChanged:
            aendern(listen.GetRedoFieldChanged());
            break;
        case uaFieldDeleted:
            // The field goes once more, so only the tree is refreshed; the selection was emptied
            // above.
            listen.GetRedoFieldDeleted();
            BaumNeu();
            break;
        case uaFldGroupNew:
            FeldWirdAktuell(listen.GetRedoFldGroupNew());
            break;
        case uaFldGroupChanged:
            aendern(listen.GetRedoFldGroupChanged());
            break;
        case uaFldGroupDeleted:
            listen.GetRedoFldGroupDeleted();
            BaumNeu();
            break;
        case uaFldGroupGrouped:
            // Redoing a grouping gives back the group, which becomes the current field as it was
            // after GruppeUmschalten had made it.
            FeldWirdAktuell(listen.GetRedoFldGroupGrouped());
            break;
        case uaFldGroupRemoved:
            // Dissolving a group again is left to the edit helper, and the tree then shows the
            // single fields.
            if (edit)
                edit->RedoFldGroupRemoved();
            BaumNeu();
            break;
        case uaSelGroupNew:
            if (edit)
                edit->RedoGroupNew();
            BaumNeu();
            break;
        case uaSelGroupChanged:
            if (edit)
                edit->RedoGroupChanged();
            break;
        case uaSelGroupDeleted:
            if (edit)
                edit->RedoGroupDeleted();
            break;
        default:
            break;
        }
        break;
    }
    SetLayoutGeaendert(true);
    EigenschaftenNachUndo();
    LWPreview->update();
    Repaint();
    CheckItems();
}

// Dissolves the group if it is the only thing selected, otherwise makes a group of the selected
// fields. A group selected together with other fields takes the second way and is not dissolved.
void TFrmMain::GruppeUmschalten()
{
    TEditHelper *edit = EditHelper();
    if (!edit)
        return;
    auto *gruppe = dynamic_cast<TFeldGruppe *>(AktFeld());
    if (gruppe && edit->SelCount() <= 1) {
        // Recorded while the group still holds its fields. After MoveObjects the entry could no
        // longer tell what belonged to it.
        FUndoRedo->AddUndoRemoved(gruppe, true);
        edit->ClearSelBuffer();
        SetAktFeld(nullptr);
        // The fields leave the group before it is deleted, so that they do not go with it. The
        // field returned here becomes the current one at the end.
        TFeldBasis *erstes = gruppe->MoveObjects();
        if (TLayer *layer = gruppe->Layer())
            layer->DelFeld(gruppe);
        else if (TLayer *aktiv = AktiverLayer())
            aktiv->DelFeld(gruppe);
        // Deleted only after a layer has let go of it and the selection no longer names it; the
        // group must not be used after this line.
        AktFelder()->Delete(gruppe);
        FeldWirdAktuell(erstes);
    } else if (edit->SelCount() > 1) {
        // A copy, taken before CreateGruppe, since the undo entry needs the single fields and the
        // selection is replaced by the group right after.
        const std::vector<TFeldBasis *> auswahl = edit->SelBuffer();
        TFeldGruppe *neu = edit->CreateGruppe();
        // Without a group nothing has been recorded or selected yet, so returning here leaves the
        // document as it was.
        if (!neu)
            return;
        FUndoRedo->AddUndoGrouped(neu, auswahl, true);
        edit->ClearSelBuffer();
        edit->AddSelBuffer(neu, true);
        SetAktFeld(neu);
    }
    CheckItems();
    CheckBereichActions();
    Repaint();
    SetLayoutGeaendert(true);
}

// Clones the selection with the values from the dialog. EditClone returns true when fewer copies
// fitted than were asked for and gives their number in kopiert: ten asked for and four made leads
// to the note with the number 4.
void TFrmMain::Klonen()
{
    TEditHelper *edit = EditHelper();
    if (!edit || edit->SelCount() == 0)
        return;
    TDlgKlonen &dialog = DlgKlonen();
    if (!dialog.Execute())
        return;
    // Noted before the cloning, which may change the selection; the wording of the note depends on
    // what was selected at the start.
    const bool einzeln = edit->SelCount() == 1;
    int32_t kopiert = 0;
    const bool weniger
        = edit->EditClone(dialog.Kopien, float(dialog.Abstand), dialog.Horizontal, kopiert);
    CheckItems();
    Repaint();
    if (weniger)
        MsgKlonen(!einzeln).ExecuteParams({int64_t(kopiert)});
}

// Creates a line at the last mouse position and makes sure that the step leaves one undo entry.
// Visible lines are recorded by the AddUndoGuidelineNew hook, hidden ones by an entry for the
// whole set made here. A view without a calendar page does nothing.
void TFrmMain::NeueFuehrungslinie(float Drehung)
{
    TFuehrungslinien *linien = FAktKalenderSeite ? FAktKalenderSeite->FLinien() : nullptr;
    if (!linien)
        return;
    // Must be read before CreateNewLine, which makes the new line the current one; -1 stands for
    // no current line.
    FVorigeFLinie = linien->AktLinie() ? linien->AktLinie()->ID() : -1;
    // Hidden lines become visible with the new one: the entry then holds all lines with their
    // visibility, so that undo hides them again.
    const bool warVersteckt = !linien->FSichtbar;
    if (warVersteckt)
        FUndoRedo->AddUndoGuidelines(FAktKalenderSeite->FSeitenID, linien, true);
    // Keeps the hook from adding a second entry for the same step. The flag holds only for the
    // creation below and has to be cleared right after it, or lines made later would have no
    // entry.
    FLinieOhneEintrag = warVersteckt;
    linien->SetSichtbar(true);
    linien->CreateNewLine(FAktKalenderSeite->FSeitenID, Drehung, float(FLastMouseX),
                          float(FLastMouseY));
    FLinieOhneEintrag = false;
    SetLayoutGeaendert(true);
    Repaint();
    UpdateFLinienActions();
}

// The pop-up needs the mouse for itself, so a widget that still holds it from the click lets go
// first. An area's entry is visible only when the pointer was over that area; outside both areas
// the two are hidden.
void TFrmMain::BlattMenuOeffnet()
{
    if (QWidget *fang = QWidget::mouseGrabber())
        fang->releaseMouse();
    const TLayoutBereich *bereich = BereichBei(float(FLastMouseX), float(FLastMouseY));
    Action("AcLayoutBereich1")->setVisible(bereich && bereich == FAktBereich1);
    Action("AcLayoutBereich2")->setVisible(bereich && bereich == FAktBereich2);
}

// Adapts the pop-up to the current field at each opening. The field can be null; text, picture and
// cell items are then hidden along with the properties menu.
void TFrmMain::FeldMenuOeffnet()
{
    if (QWidget *fang = QWidget::mouseGrabber())
        fang->releaseMouse();
    TFeldBasis *feld = AktFeld();
    const auto *text = dynamic_cast<const TFeldText *>(feld);
    const StringAlignment ausrichtung
        = text ? text->TextInfo().FAlignmentH : StringAlignmentNear;
    const std::pair<const char *, StringAlignment> items[] = {
        {"MITextLinks", StringAlignmentNear},
        {"MITextZentriert", StringAlignmentCenter},
        {"MITextRechts", StringAlignmentFar},
    };
    for (const auto &[name, wert] : items) {
        QAction *item = PMFeld->findChild<QAction *>(QString::fromLatin1(name));
        if (!item)
            continue;
        item->setVisible(text != nullptr);
        item->setChecked(text && ausrichtung == wert);
    }
    if (QAction *trenner = PMFeld->findChild<QAction *>(QStringLiteral("MITextTrenner")))
        trenner->setVisible(text != nullptr);
    if (auto *eigenschaften = PMFeld->findChild<QMenu *>(QStringLiteral("MIEigenschaften"))) {
        eigenschaften->menuAction()->setVisible(feld && feld->FeldType() != ftGruppe);
        // The tabs of an earlier opening go; the first item stays.
        const QList<QAction *> alte = eigenschaften->actions();
        // Starts at 1, since item 0 is the fixed entry for the last property. The loop runs over a
        // copy of the list, which removeAction does not shorten. Only actions that belong to this
        // menu are deleted, and later, not at once; others are merely taken out.
        for (qsizetype i = 1; i < alte.size(); ++i) {
            eigenschaften->removeAction(alte[i]);
            if (alte[i]->parent() == eigenschaften)
                alte[i]->deleteLater();
        }
        // The same condition as in DoEigenschaften, so tabs are offered only where the dialog
        // would open.
        if (feld && feld->FeldType() != ftGruppe)
            FillFeldDialogMenu(feld, eigenschaften);
    }
    if (QAction *bild = PMFeld->findChild<QAction *>(QStringLiteral("MIBildEigenschaften")))
        bild->setVisible(dynamic_cast<const TFeldBild *>(feld) != nullptr);
    // The calendar cell under the pointer, with its note.
    const auto *kalender = dynamic_cast<const TFeldKalender *>(feld);
    // The date 0 stands for no cell: the field is no calendar, or the pointer is beside the days.
    // A date other than 0 therefore also proves that kalender is not null, which the next
    // statement relies on.
    FClickedCellDate = kalender
        ? kalender->GetCellDate(TGPPointF {float(FLastMouseX), float(FLastMouseY)})
        : 0;
    FClickedNotiz = FClickedCellDate != 0 ? kalender->Notizen().FindNotiz(FClickedCellDate)
                                          : nullptr;
    const bool zelle = FClickedCellDate != 0;
    const std::tuple<const char *, bool, const char *> zellen[] = {
        {"MIEinzeltermin", true, "TDlgTerminEinzel"},
        {"MINotizNeu", FClickedNotiz == nullptr, "TDlgNotiz"},
        {"MINotizBearbeiten", FClickedNotiz != nullptr, "TDlgNotiz"},
    };
    // A cell makes all three items visible; what can be used depends on its note. With a note,
    // editing is on and adding is off; without one it is the reverse. An item also stays off while
    // its dialog is not registered.
    for (const auto &[name, an, dialog] : zellen)
        if (QAction *item = PMFeld->findChild<QAction *>(QString::fromLatin1(name))) {
            item->setVisible(zelle);
            item->setEnabled(an && HatEinstieg(QString::fromLatin1(dialog)));
        }
    if (QAction *loeschen = PMFeld->findChild<QAction *>(QStringLiteral("MINotizLoeschen")))
        loeschen->setVisible(false);
}

// The dialog works on the field's own picture data, so the undo item has to be made before it
// opens. On cancelling the item is simply dropped with its pointer, and on acceptance the list
// takes it over.
void TFrmMain::BildEigenschaften()
{
    auto *feld = dynamic_cast<TFeldBild *>(AktFeld());
    if (!feld)
        return;
    // The field as it was, kept for the undo list only when the dialog is accepted.
    std::unique_ptr<TUndoItem> vorher
        = CreateUndoField(uaFieldChanged, feld, QStringLiteral(" - Bild-Eigenschaften"));
    if (!DlgBilder()->Execute(feld->Bild(), true))
        return;
    FUndoRedo->AddUndo(std::move(vorher), true);
    // The picture's rectangle is computed anew first; the repaint at the end then has to make a
    // new screen picture from the accepted settings.
    feld->UpdatePicRect();
    // The field's picture on screen was made from the old settings.
    feld->FreeShowBitmap();
    SetLayoutGeaendert(true);
    Repaint();
}

// Sets the states of the commands from the selection, the copies and the document. Everything
// hangs on n, the number of selected fields, which is 0 without an edit helper, and on the current
// field, which can be null even so.
void TFrmMain::CheckBefehle()
{
    TEditHelper *edit = EditHelper();
    const int32_t n = edit ? edit->SelCount() : 0;
    TFeldBasis *akt = AktFeld();
    const bool gruppe = akt && akt->FeldType() == ftGruppe;
    for (const char *name :
         {"AcEditCut", "AcEditCopy", "AcEditDelete", "AcEditDuplicate", "AcEditClone",
          "AcEditClipCopy", "AcPosBereichLeft", "AcPosBereichHCenter", "AcPosBereichRight",
          "AcPosBereichTop", "AcPosBereichVCenter", "AcPosBereichBottom", "AcPosAutomBreite",
          "AcPosAutomHoehe", "AcPosBlattBreite", "AcPosBlattHoehe", "AcAnzeigeFeld",
          "AcAnordnenVorne", "AcAnordnenHinten", "AcAnordnen1Vorne", "AcAnordnen1Hinten"})
        if (QAction *action = Action(name))
            action->setEnabled(n > 0);
    // Depends on the copied fields and not on the selection, so pasting stays possible with
    // nothing selected.
    Action("AcEditPaste")->setEnabled(edit && edit->CopyCount() > 0);
    // Text path and text rectangle need exactly one field that is no group. This value also proves
    // that akt is not null for the two calls below.
    const bool einzeln = n == 1 && akt && !gruppe;
    if (QAction *pfad = Action("AcEditTextPath"))
        pfad->setEnabled(einzeln && akt->CanEditTextPath());
    if (QAction *rechteck = Action("AcEditTextRect"))
        rechteck->setEnabled(einzeln && akt->CanEditTextRect());
    // Without a calendar or with an unknown format there is no document to work in, and then new
    // fields, the arrow and the properties are all off.
    const bool dokument = FKalender && FKalender->FKalenderFormat != kfUnbekannt;
    Action("AcFelderEigenschaft")->setEnabled(dokument && n > 0 && akt && !gruppe);
    for (const char *name :
         {"AcGruppeHLeft", "AcGruppeHCenter", "AcGruppeHCentered", "AcGruppeHSame",
          "AcGruppeHRight", "AcGruppeVTop", "AcGruppeVCenter", "AcGruppeVCentered", "AcGruppeVSame",
          "AcGruppeVBottom", "ACGruppeBreite", "AcGruppeHoehe"})
        Action(name)->setEnabled(n > 1);
    QAction *gruppiert = Action("AcGruppeGruppiert");
    // Follows the two ways of GruppeUmschalten. One selected group gives an action that is on and
    // checked, and the click dissolves it; three selected fields give one that is on and
    // unchecked, and the click groups them.
    gruppiert->setEnabled(n > 1 || gruppe);
    gruppiert->setChecked(gruppe && n <= 1);
    // The document's actions: new fields of the kinds the collection can make.
    Action("AcFelderPfeil")->setEnabled(dokument);
    for (QAction *action : std::as_const(FNeuesFeldActions)) {
        const auto typ = TFeldType(action->data().toInt());
        const TFeldKlasse *klasse = FeldKlasse(typ);
        // A class alone is not enough here, it must also have a function that creates the field.
        bool an = dokument && klasse && klasse->Create;
        // Week fields are not offered in a kaHeftKalender. FKalender is read only when an is
        // already true, which includes that the calendar exists.
        if (typ == ftWochenKal)
            an = an && FKalender->Zeitraum().FKalenderArt != kaHeftKalender;
        action->setEnabled(an);
    }
    CheckBereichActions();
}

// A field can only be sent to the area it is not in, so each action is on when the field lies in
// the other one. A field in area 2 switches AcPosBereich1 on and AcPosBereich2 off; without a
// field or area both are off.
void TFrmMain::CheckBereichActions()
{
    const TFeldBasis *akt = AktFeld();
    const TLayoutBereich *bereich = akt ? akt->Bereich() : nullptr;
    Action("AcPosBereich1")->setEnabled(bereich && FAktBereich2 && bereich == FAktBereich2);
    Action("AcPosBereich2")->setEnabled(bereich && FAktBereich1 && bereich == FAktBereich1);
    // The panel names the field's area, which these actions change.
    ShowFeldInfos();
}

} // namespace opv
