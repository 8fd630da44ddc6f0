/*
 * Moves the data folder in two phases: copy and check every file, then delete the originals.
 * VerschiebeDatenOrdner first resolves both paths with KanonischerPfad and refuses targets for
 * which LiegtIn finds an overlap. While copying it records each finished copy and each folder it
 * created; on a failure these two lists are undone in reverse, and the originals have not been
 * touched yet. Only after the last copy do the source files go, followed by the folders left
 * empty.
 */
#include "app/DatenOrdnerUmzug.h"

#include "base/BackupSettings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace opv {

namespace {

// Inner lies in Aussen or is it (both canonical).
bool LiegtIn(const QString &Innen, const QString &Aussen)
{
    // The separator is added before the comparison so that a name that merely begins alike does
    // not count: "/a/Daten2" does not lie in "/a/Daten", while "/a/Daten/x" does. The root already
    // ends in "/" and gets no second one.
    if (Innen == Aussen)
        return true;
    const QString mitTrenner = Aussen.endsWith(QLatin1Char('/')) ? Aussen : Aussen + QLatin1Char('/');
    return Innen.startsWith(mitTrenner);
}

// One finished copy. Ziel is deleted when the move is undone, Quelle when it has succeeded.
struct TKopie
{
    QString Quelle;
    QString Ziel;
};

} // namespace

QStringList UmzugsOrdner()
{
    // The progress texts in VerschiebeDatenOrdner are picked by the same index, so a change of
    // order or number here must be made there too. The name "Daten" is also compared there
    // literally.
    return {QStringLiteral("Layouts"), QStringLiteral("Daten"), QStringLiteral("Bilder"),
            QStringLiteral("Grafik")};
}

QString KanonischerPfad(const QString &Pfad)
{
    QString rest;
    QString teil = QDir::cleanPath(QDir(Pfad).absolutePath());
    // Up to the first part that exists; the missing ones are taken as written.
    while (!QFileInfo::exists(teil)) {
        const qsizetype schnitt = teil.lastIndexOf(QLatin1Char('/'));
        if (schnitt <= 0) {
            teil = QStringLiteral("/");
            break;
        }
        // The missing part moves from the end of teil to the front of rest. With only "/home/u"
        // existing, "/home/u/neu/x" gives rest "/x", then "/neu/x", and stops at teil "/home/u".
        rest = teil.mid(schnitt) + rest;
        teil = teil.left(schnitt);
    }
    QString basis = QFileInfo(teil).canonicalFilePath();
    if (basis.isEmpty())
        basis = teil;
    if (basis == QLatin1String("/") && rest.startsWith(QLatin1Char('/')))
        return rest;
    return basis + rest;
}

TUmzugErgebnis VerschiebeDatenOrdner(const QString &Alt,
                                     const QString &Neu,
                                     QString &Fehler,
                                     const std::function<void(const QString &)> &Status)
{
    Fehler.clear();
    const QString alt = KanonischerPfad(Alt);
    const QString neu = KanonischerPfad(Neu);
    if (alt == neu)
        return umGleich;
    if (LiegtIn(neu, alt))
        return umZielInnen;
    const QStringList ordner = UmzugsOrdner();
    // Every source folder is held against every target folder, because the target may also enclose
    // the old folder. With alt "/p/Daten" and neu "/p", the source "/p/Daten/Layouts" lies in the
    // target "/p/Daten", so the move is refused before anything is written.
    for (const QString &quelle : ordner)
        for (const QString &ziel : ordner) {
            const QString q = alt + QLatin1Char('/') + quelle;
            const QString z = neu + QLatin1Char('/') + ziel;
            if (LiegtIn(q, z) || LiegtIn(z, q))
                return umZielInnen;
        }

    const char *schritte[] = {"Layouts werden verschoben ...", "Daten werden verschoben ...",
                              "Bilder werden verschoben ...", "Grafiken werden verschoben ..."};
    std::vector<TKopie> kopien;
    QStringList neueOrdner;
    // Files go before folders, since rmdir removes only empty ones. neueOrdner lists outer levels
    // before inner ones, so walking it backwards starts at the deepest.
    auto zurueck = [&] {
        for (auto it = kopien.rbegin(); it != kopien.rend(); ++it)
            QFile::remove(it->Ziel);
        for (auto it = neueOrdner.crbegin(); it != neueOrdner.crend(); ++it)
            QDir().rmdir(*it);
    };
    auto ordnerAnlegen = [&](const QString &Pfad) {
        if (QFileInfo(Pfad).isDir())
            return true;
        // Each level made here is removed again on failure, the deepest first.
        QStringList fehlend;
        // The missing levels must be collected before mkpath, as afterwards all of them exist. For
        // "/a/b/c" with "/a" present the list is "/a/b", "/a/b/c".
        for (QString p = Pfad; !QFileInfo::exists(p); p = QFileInfo(p).path())
            fehlend.prepend(p);
        if (!QDir().mkpath(Pfad))
            return false;
        neueOrdner.append(fehlend);
        return true;
    };
    if (!ordnerAnlegen(neu)) {
        Fehler = QStringLiteral("Das Verzeichnis \"%1\" kann nicht angelegt werden.")
                     .arg(QDir::toNativeSeparators(neu));
        zurueck();
        return umFehler;
    }
    // A file of the same name at the target is not overwritten: it is the user's.
    auto kopiere = [&](const QFileInfo &Info, const QString &ZielPfad) {
        const bool fremd = QFileInfo::exists(ZielPfad);
        // The size comparison catches a copy that was cut short. Such a file is not yet in kopien,
        // so zurueck would not find it and it is removed here; a file that was there before is
        // left alone.
        if (fremd || !QFile::copy(Info.filePath(), ZielPfad)
            || QFileInfo(ZielPfad).size() != Info.size()) {
            if (!fremd)
                QFile::remove(ZielPfad);
            Fehler = QStringLiteral("Die Datei \"%1\" kann nicht nach \"%2\" kopiert werden.")
                         .arg(QDir::toNativeSeparators(Info.filePath()),
                              QDir::toNativeSeparators(ZielPfad));
            // The undoing is done here, so callers of kopiere only have to return umFehler.
            zurueck();
            return false;
        }
        kopien.push_back({Info.filePath(), ZielPfad});
        return true;
    };
    for (qsizetype i = 0; i < ordner.size(); ++i) {
        if (Status)
            Status(QString::fromUtf8(schritte[i]));
        // The collections, zodiac settings and places live in the data folder itself: they go
        // with the data, or the program would find none of them in the new folder.
        if (ordner[i] == QLatin1String("Daten")) {
            // These files are taken before the check for the source folder below, so they move
            // even when there is no subfolder "Daten". The masks come from the first entry of the
            // backup's folder list.
            const QFileInfoList dateien = QDir(alt).entryInfoList(
                BackupFolders().first().Masks, QDir::Files | QDir::Hidden, QDir::Name);
            for (const QFileInfo &info : dateien)
                if (!kopiere(info, neu + QLatin1Char('/') + info.fileName()))
                    return umFehler;
        }
        const QString quelle = alt + QLatin1Char('/') + ordner[i];
        const QString ziel = neu + QLatin1Char('/') + ordner[i];
        // A source folder that does not exist is skipped and is no failure.
        if (!QFileInfo(quelle).isDir())
            continue;
        if (!ordnerAnlegen(ziel)) {
            Fehler = QStringLiteral("Das Verzeichnis \"%1\" kann nicht angelegt werden.")
                         .arg(QDir::toNativeSeparators(ziel));
            zurueck();
            return umFehler;
        }
        QDirIterator it(quelle, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info = it.nextFileInfo();
            const QString relativ = QDir(quelle).relativeFilePath(info.filePath());
            const QString zielPfad = ziel + QLatin1Char('/') + relativ;
            // Folders are visited as entries of their own, so empty ones arrive at the target as
            // well.
            if (info.isDir() && !info.isSymLink()) {
                if (ordnerAnlegen(zielPfad))
                    continue;
                Fehler = QStringLiteral("Das Verzeichnis \"%1\" kann nicht angelegt werden.")
                             .arg(QDir::toNativeSeparators(zielPfad));
                zurueck();
                return umFehler;
            }
            if (!kopiere(info, zielPfad))
                return umFehler;
        }
    }
    // Every copy is whole: now the originals go, and the folders that became empty.
    for (const TKopie &kopie : kopien)
        QFile::remove(kopie.Quelle);
    for (const QString &name : ordner) {
        const QString quelle = alt + QLatin1Char('/') + name;
        QDirIterator it(quelle, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QStringList unter;
        while (it.hasNext())
            unter.append(it.next());
        // A subfolder's path is longer than its parent's, so sorting by falling length puts
        // children first. rmdir leaves any folder that still has contents.
        std::sort(unter.begin(), unter.end(),
                  [](const QString &a, const QString &b) { return a.size() > b.size(); });
        for (const QString &u : unter)
            QDir().rmdir(u);
        QDir().rmdir(quelle);
    }
    // The result is not looked at: an old folder that still holds other things stays, and the move
    // counts as done.
    QDir().rmdir(alt);
    return umVerschoben;
}

} // namespace opv
