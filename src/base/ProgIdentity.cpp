/*
 * Builds the program's version, title and file name texts and holds its shared state: program
 * paths, current date, memory flag, number formats and font lists. Apart from the memory flag,
 * that state sits in function-local statics created at first use. Paths and both font lists fill
 * themselves when first read, while the date and the memory flag keep their zero and false start
 * values until something sets them. A repeated Init call writes into the same objects, so a
 * reference handed out earlier shows the new values.
 */
#include "base/ProgIdentity.h"

#include "base/Basics.h"
#include "base/Clock.h"
#include "base/SymbolZeichen.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <vector>

namespace opv {

QString ProgVersionText()
{
    // The width of 2 with "0" as fill pads the minor number: 7 gives "07", while 12 would stay
    // "12".
    return QStringLiteral("%1.%2").arg(ProgMajor).arg(ProgMinor, 2, 10, QLatin1Char('0'));
}

QString ProgTitle()
{
    return QString::fromUtf8(ProgFullName) + QLatin1Char(' ') + ProgVersionText();
}

QString CopyrightText()
{
    return QStringLiteral("© 1998–2024 Orvak Software. Alle Rechte vorbehalten.");
}

QString SetupFileName(const QString &offeredVersion)
{
    // The offered version goes in unchanged, so "5.08" gives "OrvPlenvo_5.08_Setup.exe".
    return QString::fromLatin1(ProgFolderName) + QLatin1Char('_') + offeredVersion
        + QLatin1String("_Setup.exe");
}

namespace {

struct TProgPaths
{
    bool Set = false;
    QString Name;
    QString Folder;
};

TProgPaths &Paths()
{
    static TProgPaths paths;
    return paths;
}

const TProgPaths &ProgPaths()
{
    // An earlier InitProgPaths with an explicit file wins, because Set is then already true.
    // Otherwise the first reader fills in the running program's path.
    if (!Paths().Set)
        InitProgPaths();
    return Paths();
}

} // namespace

QString ProgNameFromFile(const QString &programFile)
{
    // Cuts at the last dot only, so "Plenvo.neu.exe" becomes "Plenvo.neu".
    return QFileInfo(programFile).completeBaseName();
}

void InitProgPaths(const QString &programFile)
{
    // applicationFilePath needs the QCoreApplication object. Without an explicit path this must
    // therefore run after that object exists, and so must the first call of ProgName or
    // ProgFolder, which may lead here.
    const QString file
        = programFile.isEmpty() ? QCoreApplication::applicationFilePath() : programFile;
    TProgPaths &paths = Paths();
    paths.Name = ProgNameFromFile(file);
    // absolutePath normally ends without a slash; HelpFileName appends the file name directly and
    // relies on the one added here.
    paths.Folder = IncludeTrailingChar(QFileInfo(file).absolutePath(), QLatin1Char('/'));
    paths.Set = true;
}

QString ProgName()
{
    return ProgPaths().Name;
}

QString ProgFolder()
{
    return ProgPaths().Folder;
}

QString OptionsFileName()
{
    return LocalDataFolder() + QString::fromLatin1(ProgShortName) + QLatin1String(".opt");
}

QString TemplatesFolder()
{
    return CommonDataFolder() + QLatin1String("Plenvo Vorlagen/");
}

QString BackupFilter()
{
    const QString shortName = QString::fromLatin1(ProgShortName);
    return shortName + QLatin1String("-Backup-Datei|*.") + shortName;
}

QString HelpFileName()
{
    // Follows the program file's actual name, so a renamed program looks for a help file renamed
    // the same way.
    return ProgFolder() + ProgName() + QLatin1String(".chm");
}

TCurrentDate &CurrentDate()
{
    // One shared, writable date. Reading it does not fill it in: all fields are 0 until
    // InitCurrentDate or SetMonthYear writes to it.
    static TCurrentDate date;
    return date;
}

void InitCurrentDate()
{
    const QDate today = TClock::Today();
    TCurrentDate &date = CurrentDate();
    date.Year = today.year();
    date.Month = today.month();
    date.Day = today.day();
    int weekYear = today.year();
    // weekNumber also stores the year the ISO week belongs to. For Monday 30 December 2024 it
    // returns week 1 and sets weekYear to 2025, so Year becomes 2025 while Month stays 12 and Day
    // 30. Around New Year, Year therefore pairs with Week, not with Month and Day.
    date.Week = today.weekNumber(&weekYear);
    date.Year = weekYear;
    date.DayOfWeek = today.dayOfWeek();
}

// Changes only Month and Year of the shared date; Day, Week and DayOfWeek keep their values and
// may no longer match.
void SetMonthYear(int32_t startMonth, int32_t year, int32_t offset)
{
    TCurrentDate &date = CurrentDate();
    // Added in 64 bits, since two large 32-bit values could overflow.
    int64_t month = static_cast<int64_t>(startMonth) + offset;
    int64_t carriedYear = year;
    // Whole years at once, so that a huge offset costs nothing; the result is the same as
    // carrying twelve months at a time.
    if (month > 12) {
        // The minus one keeps December in its own year: month 24 gives 23 / 12 = 1, so month 12
        // one year on. A plain 24 / 12 would carry two years and leave month 0.
        const int64_t years = (month - 1) / 12;
        month -= years * 12;
        carriedYear += years;
    } else if (month < 1) {
        // Month 0 gives 12 / 12 = 1, so December of the year before; month -11 gives 23 / 12 = 1,
        // so January of that year; month -12 gives 2, so December two years back.
        const int64_t years = (12 - month) / 12;
        month += years * 12;
        carriedYear -= years;
    }
    date.Month = static_cast<int32_t>(month);
    // The carried year can leave the 32-bit range when year is already near its limit, so it is
    // clamped before the cast.
    date.Year = static_cast<int32_t>(std::clamp<int64_t>(carriedYear, INT32_MIN, INT32_MAX));
}

namespace {
bool LowMemoryFlag = false;
}

bool LowMemory()
{
    return LowMemoryFlag;
}

void InitLowMemoryFlag()
{
    // 512 MB still counts as low, 513 MB no longer does.
    LowMemoryFlag = TotalMemoryMB() < 513;
}

// The numbers have gaps (107 is followed by 202, 209 by 301), so look an entry up by its Number,
// not by its index. A new cursor also needs the array size raised here and in the header: a
// surplus entry does not compile, and a size too large leaves an entry with a null name.
const std::array<TCursorEntry, 39> &CursorTable()
{
    static const std::array<TCursorEntry, 39> table {{
        {crHandZu, "CR_HANDZU"},
        {crHand, "CR_HAND"},
        {crMove, "CR_MOVE"},
        {crRotate, "CR_ROTATE"},
        {crAddObj, "CR_ADDOBJ"},
        {crCenter, "CR_CENTER"},
        {crZoomIn, "CR_ZOOMIN"},
        {crZoomOut, "CR_ZOOMOUT"},
        {crEditCross, "CR_EDITCROSS"},
        {crPipette, "CR_PIPETTE"},
        {crAddCtrlPtr, "CR_ADDCTRLPTR"},
        {crDelCtrlPtr, "CR_DELCTRLPTR"},
        {crMoveCtrlPtr, "CR_MOVECTRLPTR"},
        {crVertCtrlPtr, "CR_VERTCTRLPTR"},
        {crLineRotate, "CR_LineRotate"},
        {crLineMove, "CR_LineMove"},
        {crLineHMove, "CR_LineHMove"},
        {crLineVMove, "CR_LineVMove"},
        {crFeldText, "CR_FeldText"},
        {crFeldSammel, "CR_FeldSammel"},
        {crFeldBild, "CR_FeldBild"},
        {crFeldFlaeche, "CR_FeldFlaeche"},
        {crFeldForm, "CR_FeldForm"},
        {crFeldLinie, "CR_FeldLinie"},
        {crFeldGrafik, "CR_FeldGrafik"},
        {crFeldObjekt, "CR_FeldObjekt"},
        {crFeldRahmen, "CR_FeldRahmen"},
        {crFeldKalender, "CR_FeldKalender"},
        {crFeldKalBilder, "CR_FeldKalBilder"},
        {crFeldTabelle, "CR_FeldTabelle"},
        {crFeldStrichcode1D, "CR_FeldStrichcode1D"},
        {crFeldWochenKal, "CR_FeldWochenKal"},
        {crFeldNotizen, "CR_FeldNotizen"},
        {crFeldMengentext, "CR_FeldMengentext"},
        {crFeldShape, "CR_FeldShape"},
        {crFeldGrafiktext, "CR_FeldGrafiktext"},
        {crFeldCLPGHS, "CR_FeldCLPGHS"},
        {crFeldStrichcode2D, "CR_FeldStrichcode2D"},
        {crFeldVarText, "CR_FeldVarText"},
    }};
    return table;
}

namespace {

TFormatSettings MakeFormat(QChar decimal, QChar thousands)
{
    TFormatSettings settings;
    // Takes the default locale as it is at this moment; the two separators are set separately and
    // do not depend on it.
    settings.Locale = QLocale();
    settings.DecimalSeparator = decimal;
    settings.ThousandSeparator = thousands;
    return settings;
}

TFormatSettings &PointFormatSlot()
{
    static TFormatSettings settings = MakeFormat(QLatin1Char('.'), QLatin1Char(','));
    return settings;
}

TFormatSettings &CommaFormatSlot()
{
    static TFormatSettings settings = MakeFormat(QLatin1Char(','), QLatin1Char('.'));
    return settings;
}

} // namespace

const TFormatSettings &PointFormat()
{
    return PointFormatSlot();
}

const TFormatSettings &CommaFormat()
{
    return CommaFormatSlot();
}

void InitNumberFormats()
{
    // Assigns into the existing slots, which picks up a default locale changed since they were
    // first made.
    PointFormatSlot() = MakeFormat(QLatin1Char('.'), QLatin1Char(','));
    CommaFormatSlot() = MakeFormat(QLatin1Char(','), QLatin1Char('.'));
}

namespace {

QStringList &StandardFontSlot()
{
    static QStringList fonts;
    return fonts;
}

struct TSymbolFontListe
{
    QStringList Namen;
    // Kept apart from the list because an empty list is a valid result. Testing for emptiness
    // would repeat the slow search on every call on a system without symbol fonts.
    bool Gefuellt = false;
};

TSymbolFontListe &SymbolFontSlot()
{
    static TSymbolFontListe fonts;
    return fonts;
}

// The families Qt files under the symbol writing system (a symbol character map, or no
// language at all) and those whose characters are mostly symbols; foundries merged.
QStringList SammleSymbolFonts()
{
    const QStringList symbol = QFontDatabase::families(QFontDatabase::Symbol);
    QStringList namen;
    for (const QString &familie : QFontDatabase::families()) {
        const QString name = FamilieOhneHersteller(familie);
        // Only accepted names are in the list, so when one foundry's version of a family is turned
        // down, another's is still examined.
        if (name.isEmpty() || namen.contains(name, Qt::CaseInsensitive))
            continue;
        // Looked up by the full family name, as Qt lists it, not by the shortened one. The
        // characters are examined only if Qt does not already file the family under symbols.
        if (symbol.contains(familie) || SymbolMehrheit(FamilienZeichen(familie, false)))
            namen += name;
    }
    std::sort(namen.begin(), namen.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return namen;
}

} // namespace

void InitStandardFonts()
{
    static const char *const names[]
        = {"ARCHITRN.TTF", "ARIAL.TTF",        "ARIBLK.TTF",   "ARBLI___.TTF", "ariblk.ttf",
           "ARIALBD.TTF",  "ARIALBI.TTF",      "ARIALI.TTF",   "Arialnb.ttf",  "Arialnbi.ttf",
           "ArialNb.TTF",  "ArialNbi.TTF",     "Arialni.ttf",  "ArialNi.TTF",  "arialn.ttf",
           "Arlrdbd.TTF",  "ARIALUNI.TTF",     "brushscn.ttf", "Brushsci.TTF", "Comic.TTF",
           "comicbd.ttf",  "Comicbd.TTF",      "COUR.TTF",     "COURBD.TTF",   "COURBI.TTF",
           "COURI.TTF",    SymbolFontFileName, "impact.ttf",   "sanss___.ttf", "sanssb__.ttf",
           "sanssbo_.ttf", "sansso__.ttf",     "Scriptbl.TTF", "SYMBOL.TTF",   "TAHOMA.TTF",
           "tahomabd.ttf", "TAHOMABD.TTF",     "technic_.ttf", "TIMES.TTF",    "TIMESBD.TTF",
           "TIMESBI.TTF",  "TIMESI.TTF",       "trebuc.ttf",   "Trebucbd.ttf", "trebucbi.ttf",
           "trebucit.ttf", "verdana.TTF",      "verdanab.TTF", "verdanaz.TTF", "verdanai.TTF",
           "VERDREF.TTF",  "WINGDING.TTF",     "WINGDNG2.TTF", "WINGDNG3.TTF"};
    QStringList &fonts = StandardFontSlot();
    fonts.clear();
    // Upper case must come before sorting, as IsStandardFont searches for upper-case names in this
    // order. Spellings that differ only in case, such as "ARIBLK.TTF" and "ariblk.ttf", become
    // equal entries, which do not disturb the search.
    for (const char *name : names)
        fonts += QString::fromLatin1(name).toUpper();
    std::sort(fonts.begin(), fonts.end());
}

const QStringList &StandardFonts()
{
    if (StandardFontSlot().isEmpty())
        InitStandardFonts();
    return StandardFontSlot();
}

bool IsStandardFont(const QString &fileName)
{
    const QStringList &fonts = StandardFonts();
    // Expects the bare file name; with a folder in front nothing matches.
    return std::binary_search(fonts.cbegin(), fonts.cend(), fileName.toUpper());
}

bool IsStandardFontFamily(const QString &family)
{
    // The families of the files above whose names are known.
    static const char *const families[] = {"Arial",
                                           "Arial Black",
                                           "Arial Narrow",
                                           "Arial Rounded MT Bold",
                                           "Arial Unicode MS",
                                           "Brush Script MT",
                                           "Comic Sans MS",
                                           "Courier New",
                                           "Impact",
                                           "Symbol",
                                           "Tahoma",
                                           "Times New Roman",
                                           "Trebuchet MS",
                                           "Verdana",
                                           "Verdana Ref",
                                           "Wingdings",
                                           "Wingdings 2",
                                           "Wingdings 3"};
    const QString wanted = family.trimmed();
    // Compares whole names: " arial " matches after trimming, "Arial Bold" does not.
    return std::any_of(std::cbegin(families), std::cend(families), [&wanted](const char *name) {
        return wanted.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    });
}

const QStringList &SymbolFonts()
{
    TSymbolFontListe &liste = SymbolFontSlot();
    if (!liste.Gefuellt) {
        liste.Namen = SammleSymbolFonts();
        liste.Gefuellt = true;
    }
    // The reference points to the shared list, which FillSymbolFonts empties in place. Copy it if
    // it must outlast such a call.
    return liste.Namen;
}

void FillSymbolFonts()
{
    // Looking into every face takes a while: the list is gathered when it is first asked for.
    TSymbolFontListe &liste = SymbolFontSlot();
    // Only discards the old result; the next SymbolFonts call searches again and so finds fonts
    // installed meanwhile.
    liste.Namen.clear();
    liste.Gefuellt = false;
}

QString ClipboardMimeType(const QString &formatName)
{
    QString name = formatName;
    // The prefix is matched with its exact case, before lower-casing, and 5 is its length
    // including the blank. "OVK: ODP-Field" gives "application/x-opv-odp-field"; a name without
    // the prefix is kept whole, with inner blanks turned into hyphens.
    if (name.startsWith(QLatin1String("OVK: ")))
        name = name.mid(5);
    return QLatin1String("application/x-opv-")
        + name.trimmed().toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

} // namespace opv
