#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace opv {

// ---- The program's identity and version, read everywhere ----

inline const char *const ProgShortName = "OPV";
inline const char *const ProgFullName = "Orvak's Plenvo";
inline const char *const ProgFolderName = "OrvPlenvo";
inline constexpr int ProgMajor = 5;
inline constexpr int ProgMinor = 7;
// The highest layout version read and the one written; the highest file version read.
inline constexpr int32_t MaxLayoutVersion = 23;
inline constexpr int32_t MaxFileVersion = 32;
inline constexpr int32_t PrintPackageVersion = 1;

// "5.07": the major number and the minor number with two digits.
QString ProgVersionText();
// The product's full name, a blank and the version: the application's title.
QString ProgTitle();
QString CopyrightText();
// The file name of a downloaded setup program for an offered version.
QString SetupFileName(const QString &offeredVersion);

// The program file's name without folder and extension (all before the last dot).
QString ProgNameFromFile(const QString &programFile);
// Sets ProgName and ProgFolder from the program file (the running program's when empty).
void InitProgPaths(const QString &programFile = {});
QString ProgName();
// The program file's folder, ending in "/".
QString ProgFolder();

// LocalDataFolder + "OPV.opt".
QString OptionsFileName();
// CommonDataFolder + "Plenvo Vorlagen/".
QString TemplatesFolder();
// "OPV-Backup-Datei|*.OPV".
QString BackupFilter();
// The program file's name with the extension ".chm".
QString HelpFileName();

// Help contexts of the colour dialog's pages.
inline constexpr int32_t HelpContextColorAdvanced = 12;
inline constexpr int32_t HelpContextColorWheel = 206;
inline constexpr int32_t HelpContextColorStandard = 17;

// ---- Today, as the calendar code counts it ----

// Year, month and day of today; then year, week and day of week (1 Monday .. 7 Sunday) by the
// ISO-8601 week numbering, so that around New Year the year is the year of today's week.
struct TCurrentDate
{
    int32_t Year = 0;
    int32_t Month = 0;
    int32_t Day = 0;
    int32_t Week = 0;
    int32_t DayOfWeek = 0;
};
TCurrentDate &CurrentDate();
// From the program's clock (base/Clock.h).
void InitCurrentDate();
// Year and month: the start month plus the offset, every 12 months above 12 carried into the
// year (and, for a negative offset, months below 1 borrowed from it).
void SetMonthYear(int32_t startMonth, int32_t year, int32_t offset);

// True when the machine has less than 513 MB of memory; the picture painter reads it.
bool LowMemory();
void InitLowMemoryFlag();

// ---- Folders; each value ends in "/" ----

// The special folders of the desktop, as the program asks for them.
enum TShellFolderId { sfAppData, sfCommonAppData, sfLocalAppData, sfPersonal, sfTemp };
// The folder with a trailing "/", or the empty text when the system gives none.
QString ShellFolder(TShellFolderId id);
// Tests put their own answers in place of the system's; an empty query returns to it.
using TShellFolderQuery = std::function<QString(TShellFolderId id)>;
void SetShellFolderQuery(TShellFolderQuery query);

// The user's data folder + "Orvak/" + ProgName + "/", created; without such a folder
// ProgFolder + "Data/" + ProgName + "/".
QString UserDataFolder();
// Recomputes UserDataFolder, with the subfolder appended when one is given.
void SetUserDataFolder(const QString &subFolder = {});
// Recomputes UserDataFolder without subfolder and creates it.
void EnsureUserDataFolder();
// The shared application data + "Orvak/", created; computed once and kept.
QString CommonDataFolder();
// The user's local application data; fallback: home + "/.local/share/", created.
QString LocalAppDataFolder();
// LocalAppDataFolder + "Orvak/", created; computed once and kept.
QString LocalDataFolder();
// The user's documents; fallback: home + "/Dokumente/", created.
QString DocumentsFolder();
QString TempFolder();
// The folder of installed programs, without a trailing "/": the local machine's registry value
// "ProgramFilesDir", else "/opt".
QString ProgramFilesFolder();
void InitProgramFilesFolder();
QString OldSharedFolder(); // ProgramFilesFolder + "/OVK/Gemeinsame Dateien/"
QString SharedFolder(); // CommonDataFolder + "Gemeinsame Dateien/"
QString TexturesFolder(); // SharedFolder + "Füllmuster/"
QString TexturePackagesFolder(); // TexturesFolder + "Texturen/"
QString StructuresFolder(); // SharedFolder + "Strukturen/"
QString SymbolsFolder(); // SharedFolder + "R-Symbole/"

// Computes the folders of the start (user data, local application data, documents, temporary
// files) and creates those that are created at start.
void InitFolders();
// Forgets every computed folder, so that the next call asks the system again.
void ResetFolders();

// The user's logon name (at most 1024 characters), empty when it cannot be found.
QString CurrentUserName();

// ---- Debug protocol ----

// LocalDataFolder + "@DebugProt-" + user name + ".txt". It lives with the user's data rather
// than beside the program, where an installed program may not write.
QString DebugProtocolFileName();
// Creates (or empties) the file; false when it cannot, and the program runs on without it.
bool OpenDebugProtocol();
void CloseDebugProtocol();

// ---- Cursors of the editing tools (numbers; the pictures are drawn elsewhere) ----

enum TCursorNumber : int32_t {
    crHandZu = 98,
    crHand,
    crMove,
    crRotate,
    crAddObj,
    crCenter,
    crZoomIn,
    crZoomOut,
    crEditCross,
    crPipette,
    crAddCtrlPtr = 202,
    crDelCtrlPtr,
    crMoveCtrlPtr,
    crVertCtrlPtr,
    crLineRotate,
    crLineMove,
    crLineHMove,
    crLineVMove,
    crFeldText = 301,
    crFeldSammel,
    crFeldBild,
    crFeldFlaeche,
    crFeldForm,
    crFeldLinie,
    crFeldGrafik,
    crFeldObjekt,
    crFeldRahmen,
    crFeldKalender,
    crFeldKalBilder,
    crFeldTabelle,
    crFeldStrichcode1D,
    crFeldWochenKal,
    crFeldNotizen,
    crFeldMengentext,
    crFeldShape,
    crFeldGrafiktext,
    crFeldCLPGHS,
    crFeldStrichcode2D,
    crFeldVarText
};
struct TCursorEntry
{
    int32_t Number;
    const char *ResourceName;
};
// Every cursor of the program with its resource name, by number.
const std::array<TCursorEntry, 39> &CursorTable();
// The cursor used while a new field of a kind is placed: 300 + the kind's ordinal.
inline int32_t FieldCursor(int32_t fieldKindOrdinal)
{
    return 300 + fieldKindOrdinal;
}

// ---- Number formats ----

// The point format (decimal ".", thousands ",") for geometry written as program text; the
// comma format (decimal ",", thousands ".") for the price list of the print service.
struct TFormatSettings
{
    QLocale Locale;
    QChar DecimalSeparator;
    QChar ThousandSeparator;
};
const TFormatSettings &PointFormat();
const TFormatSettings &CommaFormat();
void InitNumberFormats();

// ---- Font lists ----

// The file name of the program's own symbol font in the list of standard fonts.
inline const char *const SymbolFontFileName = "ORVSYMB.TTF";
// TrueType files assumed present everywhere, upper case and sorted (54 entries).
const QStringList &StandardFonts();
void InitStandardFonts();
bool IsStandardFont(const QString &fileName); // ignores case
// Whether a family is that of a standard font ("Arial", "Wingdings"): a face this system holds
// no file of is standard by its name. Ignores case.
bool IsStandardFontFamily(const QString &family);
// Face names of the installed symbol fonts, sorted, without duplicates.
const QStringList &SymbolFonts();
void FillSymbolFonts();

// ---- Clipboard formats ----

inline const char *const ClipboardFieldFormatName = "OVK: OPV-Field";
inline const char *const ClipboardPrintFieldFormatName = "OVK: ODP-Field";
// The MIME type standing for a registered format name: "application/x-opv-" and the name's
// part after "OVK: " in lower case ("application/x-opv-opv-field").
QString ClipboardMimeType(const QString &formatName);
inline QString ClipboardFieldMimeType()
{
    return ClipboardMimeType(QString::fromLatin1(ClipboardFieldFormatName));
}
inline QString ClipboardPrintFieldMimeType()
{
    return ClipboardMimeType(QString::fromLatin1(ClipboardPrintFieldFormatName));
}

} // namespace opv
