#pragma once
// Entry points of dialogs that the main window's commands open but that later parts of the
// program bring: a part registers its dialog under the dialog's class name at start, and the
// main window disables every command whose entry is missing.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;

namespace opv {

class TFeldBasis;
class TLayoutKalender;
class TNotizInfo;
class TTerminGruppe;

// What a command hands its dialog; each dialog reads the members it needs.
struct TEinstiegsAufruf
{
    QWidget *Parent = nullptr;
    TLayoutKalender *Kalender = nullptr;
    TFeldBasis *Feld = nullptr;
    TTerminGruppe *TerminGruppe = nullptr;
    // The clicked calendar cell's day (days since 30 December 1899) and its note, if any.
    double Datum = 0;
    TNotizInfo *Notiz = nullptr;
    // A dialog's mode where it has several (backup: automatic, back up, restore).
    int32_t Modus = 0;
    // A folder the dialog starts at or works on.
    QString Ordner;
    // The open layout's name (file name without folder and extension).
    QString LayoutName;
    // Set by the dialog: a check box "for all pages" ticked, a chosen folder.
    bool AlleSeiten = false;
    QString Ergebnis;
};

// Opens the dialog; true when it was accepted (and wrote what it edits).
using TEinstieg = std::function<bool(TEinstiegsAufruf &Aufruf)>;

// Registers or, with an empty function, removes the entry of a dialog class.
void SetzeEinstieg(const QString &DialogName, TEinstieg Einstieg);
bool HatEinstieg(const QString &DialogName);
// Runs the entry; false when none is registered or the dialog was cancelled.
bool RufeEinstieg(const QString &DialogName, TEinstiegsAufruf &Aufruf);
// Every registered name, sorted (for tests and diagnostics).
QStringList EinstiegsNamen();
// Forgets every entry (tests, program end).
void LoescheEinstiege();
// Called after each change of the registry, so that the main window rechecks its commands.
void SetEinstiegeGeaendert(std::function<void()> Hook);

} // namespace opv
