/*
 * Builds the question shown before templates are loaded, and turns Ctrl or Shift with an arrow key
 * into moves or resizes of the selection. The event filter passes key events of widgets to KeyDown
 * and KeyUp and swallows those they report as handled. The work itself is done by the callbacks in
 * Ziel. Two flags remember that a move or resize has happened until the modifier is released, when
 * KeyUp ends the undo run.
 */
#include "app/ZentralDM.h"

#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"

#include <QEvent>
#include <QKeyEvent>

#include <memory>

namespace opv {

TExtDialog &DlgVorlagenInternet()
{
    // Built on the first call and then kept, so every caller gets the same dialog, including
    // changes made to it earlier.
    static std::unique_ptr<TExtDialog> dialog;
    if (!dialog) {
        dialog = std::make_unique<TExtDialog>();
        TExtDialog &d = *dialog;
        d.Title = QStringLiteral("Vorlage auswählen ...");
        d.HelpContext = 5000;
        d.DialogType = mtConfirmation;
        d.AddButton(QStringLiteral("Weiter"), true, -1, -1);
        // A cancel button, so that Escape and closing the window answer "Abbrechen".
        d.DlgButtons.push_back(
            TExtDlgButton {QStringLiteral("Abbrechen"), true, -1, -1, bkCancel, 0});
        d.SetBtnSystem({});
        d.CheckBoxCaption
            = QStringLiteral("Dieses Meldungsfenster in Zukunft nicht mehr anzeigen.");
        d.Info = {QStringLiteral("Die Vorlagen befinden sich auf unserem Server \"%s\"."),
                  QStringLiteral("Damit diese geladen und von Ihnen ausgewählt werden können, "),
                  QStringLiteral("muss eine Verbindung zum Internet aufgebaut werden."),
                  QString(),
                  QStringLiteral("Wenn Sie dies nicht möchten, dann klicken Sie auf "
                                 "\"Abbrechen\"."),
                  QStringLiteral("Dann können Sie allerdings keine Vorlagen verwenden."),
                  QString(),
                  QStringLiteral("Dieses Meldungsfenster erscheint nur jeweils nach einem"),
                  QStringLiteral("Neustart dieses Programms und beim ersten Mal, wenn Sie"),
                  QStringLiteral("eine Vorlage auswählen möchten.")};
    }
    return *dialog;
}

namespace {

// The step direction of an arrow key; false for any other key.
bool PfeilRichtung(int Key, int &DX, int &DY)
{
    // Both are cleared first, so at most one axis is set: Up gives 0 and -1, any other key than an
    // arrow gives 0 and 0.
    DX = 0;
    DY = 0;
    switch (Key) {
    case Qt::Key_Left:
        DX = -1;
        return true;
    case Qt::Key_Right:
        DX = 1;
        return true;
    case Qt::Key_Up:
        DY = -1;
        return true;
    case Qt::Key_Down:
        DY = 1;
        return true;
    default:
        return false;
    }
}

} // namespace

TDMZentral::TDMZentral(QObject *Parent)
    : QObject(Parent)
{
    setObjectName(QStringLiteral("DMZentral"));
}

bool TDMZentral::Bereit() const
{
    // Calling an empty std::function throws, so each is tested first. Until both callbacks are
    // set, no key is handled, and the selection is asked about only when the window is active.
    return Ziel.IstAktiv && Ziel.IstAktiv() && Ziel.HatAuswahl && Ziel.HatAuswahl();
}

bool TDMZentral::KeyDown(int Key, Qt::KeyboardModifiers Modifiers)
{
    int dx = 0;
    int dy = 0;
    if (!Bereit() || !PfeilRichtung(Key, dx, dy))
        return false;
    // Shift is tested first and wins when both are held: Ctrl+Shift+Right resizes by 1 and 0 and
    // moves nothing.
    if (Modifiers & Qt::ShiftModifier) {
        if (Ziel.ChangeSize)
            Ziel.ChangeSize(dx, dy);
        FKeySizeChange = true;
    } else if (Modifiers & Qt::ControlModifier) {
        if (Ziel.ChangePos)
            Ziel.ChangePos(dx, dy);
        FKeyPosChange = true;
    } else {
        // An arrow key without either modifier goes on to the focused widget.
        return false;
    }
    if (Ziel.NachTaste)
        Ziel.NachTaste();
    return true;
}

bool TDMZentral::KeyUp(int Key, Qt::KeyboardModifiers Modifiers)
{
    if (!Bereit())
        return false;
    // The undo run ends with the release of Shift, not of the arrow: three arrow presses under one
    // held Shift end in a single SizeUndoEnde. The release is passed on, so widgets still learn
    // that the modifier is up. Ctrl works the same way for moves.
    if (Key == Qt::Key_Shift) {
        if (FKeySizeChange && Ziel.SizeUndoEnde)
            Ziel.SizeUndoEnde();
        FKeySizeChange = false;
        return false;
    }
    if (Key == Qt::Key_Control) {
        if (FKeyPosChange && Ziel.MoveUndoEnde)
            Ziel.MoveUndoEnde();
        FKeyPosChange = false;
        return false;
    }
    int dx = 0;
    int dy = 0;
    // The arrow's release is taken like its press while a modifier is still held. If the modifier
    // went up first, the release reaches the widget.
    return PfeilRichtung(Key, dx, dy) && (Modifiers & (Qt::ShiftModifier | Qt::ControlModifier));
}

bool TDMZentral::eventFilter(QObject *Watched, QEvent *Event)
{
    // Every key event passes here once per receiver; only those of widgets count, so that one
    // press is one step.
    if (Watched->isWidgetType()) {
        if (Event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(Event);
            if (KeyDown(key->key(), key->modifiers()))
                return true;
        } else if (Event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(Event);
            if (KeyUp(key->key(), key->modifiers()))
                return true;
        }
    }
    return QObject::eventFilter(Watched, Event);
}

} // namespace opv
