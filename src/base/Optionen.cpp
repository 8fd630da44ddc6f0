/*
 * Keeps the user's options in one object for the whole program and moves them between it and an
 * options file held in memory, the registry or an exported registry text. OeffneOptionen has to
 * fill the slot first: without a file object, loading and saving return without doing anything.
 * Saving changes the file object; UpdateFile, called by the import and by SchliesseOptionen,
 * writes it out. A load also fills the backup and online settings, which are kept outside
 * TOptionen.
 */
#include "base/Optionen.h"

#include "base/BackupSettings.h"
#include "base/Basics.h"
#include "base/MyIniFile.h"
#include "base/OnlineSettings.h"
#include "base/ProgIdentity.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace opv {

namespace {

const QString Main = QStringLiteral("Main");
const QString Status = QStringLiteral("Status");
const QString Lage = QStringLiteral("Lage");
// Not a section name like the three above, but the default value of the four options that name a
// data file.
const QString Standard = QStringLiteral("Standard");

// The slot owns the file object. It is handed out by reference so that OeffneOptionen can fill it
// and SchliesseOptionen can empty it.
std::unique_ptr<TMyMemIniFile> &OptionsSlot()
{
    static std::unique_ptr<TMyMemIniFile> options;
    return options;
}

// Takes off one empty part at the end: "a|b|" splits into "a", "b" and "" and gives two lines.
// Empty lines further inside are kept.
QStringList HistoryFromText(const QString &text, QChar separator)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(separator);
    // The separator follows every line, the last one included.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Lines may end in CR LF or in LF alone; both are brought to LF, so that no CR stays at the end of
// a file name.
QStringList HistoryFromRegistryText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return HistoryFromText(text, QLatin1Char('\n'));
}

// A folder that ends in a backslash is left as it is. An empty one stays empty, so that a missing
// folder does not turn into the root "/".
QString FolderWithSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return IncludeTrailingChar(folder, QLatin1Char('/'));
}

// Turns the shared registry object to the machine's keys for one read and then puts the former
// root back, because the callers' other reads depend on the same object.
QString RootPathFromMachine()
{
    TRegistry &registry = SharedRegistry();
    const TRegRootKey savedRoot = registry.RootKey;
    registry.RootKey = HKEY_LOCAL_MACHINE;
    const QString path
        = RegReadString(QString(), QStringLiteral("RootPath"), DefaultRootPath(), true);
    registry.RootKey = savedRoot;
    return FolderWithSlash(path);
}

// A plain cast would fold a stored 300 into 44; here it gives the default instead, as a negative
// number does.
uint8_t ReadByteOption(const TMyMemIniFile &options, const QString &key, uint8_t defaultValue)
{
    const int32_t value = options.ReadInteger(Status, key, defaultValue);
    // A value outside the byte's range is not one the program wrote.
    return value >= 0 && value <= 255 ? static_cast<uint8_t>(value) : defaultValue;
}

} // namespace

TOptionen &Optionen()
{
    static TOptionen options;
    return options;
}

// Assigns new values to the existing object, so references taken from Optionen() earlier stay
// valid. The options file object is not touched.
void ResetOptionen()
{
    Optionen() = TOptionen {};
}

TMyMemIniFile *OptionenDatei()
{
    return OptionsSlot().get();
}

QString DefaultRootPath()
{
    return IncludeTrailingChar(QDir::homePath(), QLatin1Char('/'))
        + QString::fromLatin1(ProgShortName) + QLatin1String("-Daten/");
}

bool OeffneOptionen(const QString &fileName)
{
    // Asked before the file object is made, so that the answer describes the file as the caller
    // left it.
    const bool existed = QFileInfo::exists(fileName);
    // An object that is already open stays, with its unsaved changes. To work on another file,
    // SchliesseOptionen must run first.
    if (!OptionsSlot())
        OptionsSlot() = std::make_unique<TMyMemIniFile>(fileName);
    if (existed)
        LadeOptionen();
    return existed;
}

// The defaults given here for missing keys differ in part from the initial members of TOptionen:
// BackupFile starts as false there, but is true after loading a file that lacks the key.
void LadeOptionen()
{
    const TMyMemIniFile *options = OptionenDatei();
    if (!options)
        return;
    TOptionen &o = Optionen();
    o.History = HistoryFromText(options->ReadString(Status, QStringLiteral("History"), QString()),
                                QLatin1Char('|'));
    o.WarnKeinDrucker = options->ReadBool(Status, QStringLiteral("WarnKeinDrucker"), true);
    o.BackupFile = options->ReadBool(Status, QStringLiteral("BackupFile"), true);
    o.InternetConfirm = options->ReadBool(Status, QStringLiteral("InternetConfirm"), true);
    o.GalerieConfirm = options->ReadBool(Status, QStringLiteral("GalerieConfirm"), true);
    o.Entwurf = options->ReadBool(Status, QStringLiteral("Entwurf"), false);
    o.MarkInnere = options->ReadBool(Status, QStringLiteral("Mark-Innere"), true);
    o.Lineal = options->ReadBool(Status, QStringLiteral("Lineal"), true);
    o.ProgrammStart = options->ReadInteger(Status, QStringLiteral("Programm-Start"), 0);
    o.MoveSizeStep = options->ReadFloat(Status, QStringLiteral("MoveSizeStep"), 10.0);
    const QString rootPath = options->ReadString(Main, QStringLiteral("RootPath"), QString());
    // An empty entry counts as missing, and the machine's registry value or the default folder
    // takes its place.
    o.RootPath = rootPath.isEmpty() ? RootPathFromMachine() : FolderWithSlash(rootPath);
    o.DlgAutoUpdate = options->ReadBool(Status, QStringLiteral("DlgAutoUpdate"), true);
    // Needs RootPath set above, as the default is built from it: "/data/" leads to
    // "/data/Layouts/".
    o.LayoutPath = options->ReadString(Status, QStringLiteral("LayoutPath"),
                                       o.RootPath + QLatin1String("Layouts/"));
    o.Bundesland = ReadByteOption(*options, QStringLiteral("Bundesland"), 9);
    o.FeierStaat = ReadByteOption(*options, QStringLiteral("FeierStaat"), 4);
    o.FeierOEinh = ReadByteOption(*options, QStringLiteral("FeierOEinh"), 16);
    o.MarkDruBereich = options->ReadBool(Status, QStringLiteral("Mark-DruBereich"), true);
    o.MarkTrenner = options->ReadBool(Status, QStringLiteral("Mark-Trenner"), true);
    o.Anschnitte = options->ReadBool(Status, QStringLiteral("Anschnitte"), true);
    o.Heftung = options->ReadBool(Status, QStringLiteral("Heftung"), true);
    o.FesttageDatei = options->ReadString(Status, QStringLiteral("FesttageDatei"), Standard);
    o.SZeichenDatei = options->ReadString(Status, QStringLiteral("SZeichenDatei"), Standard);
    o.ETermineDatei = options->ReadString(Status, QStringLiteral("ETermineDatei"), Standard);
    o.WTermineDatei = options->ReadString(Status, QStringLiteral("WTermineDatei"), Standard);
    // These four use the values already in Optionen() as their defaults, so a file without them
    // leaves the present place unchanged.
    o.Ort = options->ReadString(Lage, QStringLiteral("Ort"), o.Ort);
    o.Breite = options->ReadFloat(Lage, QStringLiteral("Breite"), o.Breite);
    o.Laenge = options->ReadFloat(Lage, QStringLiteral("Länge"), o.Laenge);
    o.Offset = options->ReadFloat(Lage, QStringLiteral("Offset"), o.Offset);
    o.GSPath = options->ReadString(Status, QStringLiteral("GSPath"), QString());
    ReadBackupSettings(*options);
    LadeOnlineSettings(*options);
}

// RootPath and NewFunc are left out, as they have their own save functions; the section "Lage" is
// not written either.
void SpeichereOptionen()
{
    TMyMemIniFile *options = OptionenDatei();
    if (!options)
        return;
    const TOptionen &o = Optionen();
    QString history;
    // Each line is followed by the separator, as HistoryFromText expects: "a" and "b" are stored
    // as "a|b|".
    for (const QString &line : o.History)
        history += line + QLatin1Char('|');
    options->WriteString(Status, QStringLiteral("History"), history);
    options->WriteBool(Status, QStringLiteral("WarnKeinDrucker"), o.WarnKeinDrucker);
    options->WriteBool(Status, QStringLiteral("BackupFile"), o.BackupFile);
    options->WriteBool(Status, QStringLiteral("InternetConfirm"), o.InternetConfirm);
    options->WriteBool(Status, QStringLiteral("GalerieConfirm"), o.GalerieConfirm);
    WriteBackupSettings(*options);
    options->WriteBool(Status, QStringLiteral("Entwurf"), o.Entwurf);
    options->WriteBool(Status, QStringLiteral("Mark-Innere"), o.MarkInnere);
    options->WriteBool(Status, QStringLiteral("Lineal"), o.Lineal);
    options->WriteInteger(Status, QStringLiteral("Programm-Start"), o.ProgrammStart);
    options->WriteFloat(Status, QStringLiteral("MoveSizeStep"), o.MoveSizeStep);
    options->WriteBool(Status, QStringLiteral("DlgAutoUpdate"), o.DlgAutoUpdate);
    options->WriteString(Status, QStringLiteral("LayoutPath"), o.LayoutPath);
    options->WriteInteger(Status, QStringLiteral("Bundesland"), o.Bundesland);
    options->WriteInteger(Status, QStringLiteral("FeierStaat"), o.FeierStaat);
    options->WriteInteger(Status, QStringLiteral("FeierOEinh"), o.FeierOEinh);
    options->WriteBool(Status, QStringLiteral("Mark-DruBereich"), o.MarkDruBereich);
    options->WriteBool(Status, QStringLiteral("Mark-Trenner"), o.MarkTrenner);
    options->WriteBool(Status, QStringLiteral("Anschnitte"), o.Anschnitte);
    options->WriteBool(Status, QStringLiteral("Heftung"), o.Heftung);
    options->WriteString(Status, QStringLiteral("FesttageDatei"), o.FesttageDatei);
    options->WriteString(Status, QStringLiteral("SZeichenDatei"), o.SZeichenDatei);
    options->WriteString(Status, QStringLiteral("ETermineDatei"), o.ETermineDatei);
    options->WriteString(Status, QStringLiteral("WTermineDatei"), o.WTermineDatei);
    options->WriteString(Status, QStringLiteral("GSPath"), o.GSPath);
}

// Separate from SpeichereOptionen, so saving the options does not fix a data folder in the file
// that came from the machine's registry or from the default.
void SpeichereRootPath()
{
    if (TMyMemIniFile *options = OptionenDatei())
        options->WriteString(Main, QStringLiteral("RootPath"), Optionen().RootPath);
}

// Returns 0 both for a missing key and when no options file is open.
int32_t LeseNewFunc()
{
    const TMyMemIniFile *options = OptionenDatei();
    return options ? options->ReadInteger(Main, QStringLiteral("NewFunc"), 0) : 0;
}

void SpeichereNewFunc(int32_t value)
{
    if (TMyMemIniFile *options = OptionenDatei())
        options->WriteInteger(Main, QStringLiteral("NewFunc"), value);
}

// Sets only the options read below. Others, such as MoveSizeStep, LayoutPath, Bundesland and the
// place, keep the values they had.
void OptionenAusRegistry()
{
    SharedRegistry().RootKey = HKEY_CURRENT_USER;
    TOptionen &o = Optionen();
    o.History
        = HistoryFromRegistryText(RegReadString(Status, QStringLiteral("History"), QString()));
    o.WarnKeinDrucker = RegReadBool(Status, QStringLiteral("WarnKeinDrucker"), true);
    o.BackupFile = RegReadBool(Status, QStringLiteral("BackupFile"), true);
    o.InternetConfirm = RegReadBool(Status, QStringLiteral("InternetConfirm"), true);
    o.GalerieConfirm = RegReadBool(Status, QStringLiteral("GalerieConfirm"), true);
    o.Entwurf = RegReadBool(Status, QStringLiteral("Entwurf"), false);
    o.MarkInnere = RegReadBool(Status, QStringLiteral("Mark-Innere"), true);
    o.Lineal = RegReadBool(Status, QStringLiteral("Lineal"), true);
    o.ProgrammStart = RegReadInteger(Status, QStringLiteral("Programm-Start"), 0);

    const QString rootPath = RegReadString(QString(), QStringLiteral("RootPath"), QString());
    // RootPathFromMachine puts HKEY_CURRENT_USER back before it returns, so the reads below still
    // find the user's keys.
    o.RootPath = rootPath.isEmpty() ? RootPathFromMachine() : FolderWithSlash(rootPath);

    o.DlgAutoUpdate = RegReadBool(Status, QStringLiteral("DlgAutoUpdate"), true);
    o.MarkDruBereich = RegReadBool(Status, QStringLiteral("Mark-DruBereich"), true);
    o.MarkTrenner = RegReadBool(Status, QStringLiteral("Mark-Trenner"), true);
    o.FesttageDatei = RegReadString(Status, QStringLiteral("FesttageDatei"), Standard);
    o.SZeichenDatei = RegReadString(Status, QStringLiteral("SZeichenDatei"), Standard);
    o.ETermineDatei = RegReadString(Status, QStringLiteral("ETermineDatei"), Standard);
    o.WTermineDatei = RegReadString(Status, QStringLiteral("WTermineDatei"), Standard);

    const QString backup = QString::fromLatin1(BackupSection);
    TBackupSettings &settings = BackupSettings();
    // A folder from the switch wins over the stored one; the registry and DefaultBackupFolder()
    // are asked only when it is empty.
    const QString switchFolder = BackupFolderSwitch();
    settings.Aktiviert = RegReadInteger(backup, QStringLiteral("Aktiviert"), 0);
    settings.Pfad = !switchFolder.isEmpty()
        ? switchFolder
        : RegReadString(backup, QStringLiteral("Pfad"), DefaultBackupFolder());
    settings.Generationen = RegReadInteger(backup, QStringLiteral("Generationen"), 3);
    settings.Intervall = RegReadInteger(backup, QStringLiteral("Intervall"), 1);
    settings.Datum = RegReadDateTime(backup, QStringLiteral("Datum"), 0);

    // NewFunc has no member in TOptionen, so it goes straight from the registry into the file
    // object, if one is open.
    if (TMyMemIniFile *options = OptionenDatei())
        options->WriteInteger(Main, QStringLiteral("NewFunc"),
                              RegReadInteger(QString(), QStringLiteral("NewFunc"), 0));
}

// Merges the export into the open options file key by key: entries the export does not name keep
// their values.
void ImportiereOptionen(const QString &fileName)
{
    // Read first: a file that cannot be read changes nothing.
    const std::unique_ptr<TMyMemIniFile> exported
        = TMyMemIniFile::CreateFromWideStringFile(fileName);
    if (!OptionenDatei())
        OeffneOptionen(OptionsFileName());
    TMyMemIniFile &options = *OptionenDatei();
    // The text behind this marker names the target section: "A.xx\Status" gives "Status". A
    // section without the marker goes to Main, and one with nothing behind it is skipped.
    const QString marker = QStringLiteral(".xx\\");
    // Removes every quotation mark, not just the outer pair, and then the blanks at both ends.
    const auto withoutQuotes = [](QString text) {
        return text.remove(QLatin1Char('"')).trimmed();
    };
    for (const QString &section : exported->ReadSections()) {
        const QStringList lines = exported->ReadSectionValues(section);
        if (lines.isEmpty())
            continue;
        const qsizetype markerAt = section.indexOf(marker);
        const QString target = markerAt >= 0 ? section.mid(markerAt + marker.size()) : Main;
        if (target.isEmpty())
            continue;
        for (const QString &line : lines) {
            // The first "=" divides name and value, so a value may itself contain "=". Lines
            // without one are passed over.
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals < 0)
                continue;
            QString name = withoutQuotes(line.left(equals));
            // The data folder of another machine is never taken over.
            if (name.compare(QLatin1String("RootPath"), Qt::CaseInsensitive) == 0)
                continue;
            // The prefix is seven characters long: "Status\Lineal" becomes "Lineal". The target
            // section stays the same.
            if (name.startsWith(QLatin1String("Status\\")))
                name = name.mid(7);
            // Asked a second time, because "Status\RootPath" shows its real name only after the
            // prefix is gone, and "Status\" alone leaves nothing.
            if (name.isEmpty() || name.compare(QLatin1String("RootPath"), Qt::CaseInsensitive) == 0)
                continue;
            const QString value = withoutQuotes(line.mid(equals + 1));
            // The digits are hexadecimal: "dword:0000000a" is stored as 10 and "dword:ffffffff" as
            // -1. Digits that cannot be read give 0.
            if (value.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
                bool ok = false;
                const uint32_t number = value.mid(6).trimmed().toUInt(&ok, 16);
                options.WriteInteger(target, name, ok ? static_cast<int32_t>(number) : 0);
            } else {
                // Exported texts double their backslashes, so "C:\\Daten" is stored as "C:\Daten".
                options.WriteString(
                    target, name,
                    QString(value).replace(QLatin1String("\\\\"), QLatin1String("\\")));
            }
        }
    }
    options.UpdateFile();
    LadeOptionen();
}

// The slot is emptied before the file is written. OptionenDatei() is therefore null already during
// UpdateFile, and the object is freed even if that call throws.
void SchliesseOptionen()
{
    std::unique_ptr<TMyMemIniFile> options = std::move(OptionsSlot());
    if (options)
        options->UpdateFile();
}

} // namespace opv
