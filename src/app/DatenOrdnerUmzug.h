#pragma once
// Moving the data folder's contents ("Layouts", "Daten", "Bilder", "Grafik", and with "Daten" the
// collection files of the data folder itself, as the backup takes them) into another folder: everything is copied first and the originals deleted only when every copy is whole;
// on any failure the copies go again and the old folder stays as it was.

#include <QString>
#include <QStringList>

#include <functional>

namespace opv {

enum TUmzugErgebnis {
    // Everything moved; the old data folder is removed when it became empty.
    umVerschoben,
    // The target is the data folder itself.
    umGleich,
    // The target lies inside the data folder or one of its moved folders lies inside the
    // target's: a move would copy folders into themselves.
    umZielInnen,
    // A copy failed; nothing changed (Fehler names the file).
    umFehler,
};

// The four folders moved, in their order.
QStringList UmzugsOrdner();

// Folders end in "/". Status is called with the text of each folder's step ("Layouts werden
// verschoben ..."); Fehler gets a German reason on umFehler.
TUmzugErgebnis VerschiebeDatenOrdner(const QString &Alt,
                                     const QString &Neu,
                                     QString &Fehler,
                                     const std::function<void(const QString &)> &Status = {});

// The path with every existing part resolved (links, "..") and the missing rest appended; with
// no trailing "/".
QString KanonischerPfad(const QString &Pfad);

} // namespace opv
