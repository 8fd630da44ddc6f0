#pragma once
// The data module's application-wide key handling: Ctrl and Shift with the arrow keys move and
// resize the selected fields before any form sees the keys; and the step they use. The data
// module's messages of the online gallery are the gallery's own; the template question is here.
// MoveSizeStep, the step the keys use, lives with the editing state.
#include "document/EditorState.h"

#include <QObject>
#include <Qt>

#include <functional>

class QEvent;

namespace opv {

class TExtDialog;

// The question before templates are loaded from the server: result 1 is "Weiter"; its check box
// turns the question off. The server's name is its one argument.
TExtDialog &DlgVorlagenInternet();

// What the key handling asks of the main window and its edit helper, which hand it in.
struct TZentralDMZiel
{
    // The main window is the active form.
    std::function<bool()> IstAktiv;
    // The edit helper exists and fields are selected.
    std::function<bool()> HatAuswahl;
    // Moves or resizes the selection by whole steps (TEditHelper.ChangePos, ChangeSize).
    std::function<void(int DX, int DY)> ChangePos;
    std::function<void(int DX, int DY)> ChangeSize;
    // After a handled key: field information, actions re-checked, preview to update.
    std::function<void()> NachTaste;
    // A run of key moves or resizes has ended: the next one records its undo entry again.
    std::function<void()> MoveUndoEnde;
    std::function<void()> SizeUndoEnde;
};

class TDMZentral : public QObject
{
public:
    explicit TDMZentral(QObject *Parent = nullptr);

    TZentralDMZiel Ziel;

    // The message event's two halves; true when the key is taken from the forms.
    bool KeyDown(int Key, Qt::KeyboardModifiers Modifiers);
    bool KeyUp(int Key, Qt::KeyboardModifiers Modifiers);

    bool KeyPosChange() const { return FKeyPosChange; }
    bool KeySizeChange() const { return FKeySizeChange; }

protected:
    // Installed on the application, so that it sees the keys before any form.
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    bool Bereit() const;

    bool FKeyPosChange = false;
    bool FKeySizeChange = false;
};

} // namespace opv
