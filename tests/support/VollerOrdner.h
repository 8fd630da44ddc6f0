#pragma once
// A folder in which every write fails as on a full disk, for the tests of the file writers: the
// old files go in first, then Fuellen makes every further byte fail.
//
// Two kinds, so that the failure is tested where a test may mount and also where it may not:
// - Tmpfs: a file system of a few KB mounted on a temporary folder; Fuellen fills it to the last
//   byte, so writes fail with "no space left". Mounting needs root; elsewhere Fehlt() says why
//   and the case is skipped.
// - Dateigrenze: a plain temporary folder; Fuellen sets the process's file size limit to 0 (its
//   signal ignored), so every write of a byte to a regular file fails ("file too large"). Needs no
//   rights. (The device that always fails, /dev/full, does not serve: a save file writes to a
//   temporary file beside its target, never to the target itself.)
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <sys/resource.h>

namespace opv::test {

enum class TVollArt { Tmpfs, Dateigrenze };

// What a writer did on the full folder: whether it said that it failed (returned false or raised
// one of the program's errors) and the message it raised.
struct TSchreibVersuch
{
    bool Gemeldet = false;
    QString Meldung;
};

// Names the kind in parameterised test names.
std::ostream &operator<<(std::ostream &out, TVollArt art);

class TVollerOrdner
{
public:
    // In a temporary folder of its own, or on the given folder (made when missing and removed
    // again at the end; a tmpfs then covers what the folder holds until the object ends).
    explicit TVollerOrdner(TVollArt art, int kilobytes = 8, const QString &ort = {});
    ~TVollerOrdner();
    TVollerOrdner(const TVollerOrdner &) = delete;
    TVollerOrdner &operator=(const TVollerOrdner &) = delete;

    // Empty when the folder is there; else why not (the case is then skipped).
    const QString &Fehlt() const { return FFehlt; }
    // The folder, ending in "/".
    QString Ordner() const;
    // A file in the folder.
    QString Pfad(const QString &name) const;

    // From now on nothing more can be written (until Leeren or the end of the object).
    void Fuellen();
    // A tmpfs only: fills it but for the given bytes, rounded up to whole pages of the file
    // system, so that a write of that much still fits and the next byte does not.
    void LasseFrei(qint64 bytes);
    // Writing works again.
    void Leeren();
    // Every file below the folder but the filler, by its path in the folder, for checks that
    // nothing was left behind.
    QStringList Dateien() const;

    // Puts the old bytes into the file (a path in the folder), fills the folder, runs the writer
    // (true: it says it wrote the file) and lifts the failure again. Checks that the old file is
    // still whole and no other file is left in the folder.
    TSchreibVersuch SchreibeVoll(const QString &datei,
                                 const QByteArray &alt,
                                 const std::function<bool()> &schreiber);

private:
    TVollArt FArt;
    QTemporaryDir FTemp;
    QString FOrdner;
    QString FFehlt;
    bool FGemountet = false;
    bool FOrdnerGemacht = false;
    bool FVoll = false;
    struct rlimit FGrenze
    {
    };
    void (*FSignal)(int) = nullptr;
};

} // namespace opv::test

// Skips the case when the folder cannot be had here.
#define OPV_VOLLER_ORDNER_ODER_SKIP(ordner)                                                        \
    do {                                                                                           \
        if (!(ordner).Fehlt().isEmpty())                                                           \
            GTEST_SKIP() << (ordner).Fehlt().toStdString();                                        \
    } while (false)
