#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace opv {

class TGPFontInfo;
class TReader;
class TWriter;

// The fonts a print package carries: the fields name the faces they use while the package is
// built, the font block takes the files of those that are not standard fonts (TrueType, OpenType
// with CFF outlines, Type 1 with the metrics file beside it), and reading a package puts the files
// it brings into the program's own font folder, from where the program alone uses them.

// The used face names, sorted without regard to case, each once.
const QStringList &UsedFonts();
void ClearUsedFonts();
// Adds the full face name of a font ("Liberation Sans Bold"): the installed face's when the font
// is installed (the nearest style the family holds, whose file draws a style it lacks), else the
// family followed by its style as the desktop names faces.
void AddUsedFont(const QFont &font);
// The same for a stored font description (name, size, style).
void AddUsedFontInfo(const TGPFontInfo &fontInfo);
// Adds a full face name as FullFaceName gives it.
void AddUsedFace(const QString &faceName);
QString FullFaceName(const QString &family, bool bold, bool italic);
QString FullFaceName(const TGPFontInfo &fontInfo);

// The font file of an installed face found by its full name, or the empty text: of the files
// fontconfig lists for the face, the one the drawing layer draws it from (a TrueType or OpenType
// file, else the Type 1 file the platform draws). Tests put their own lookup in place of
// fontconfig's; an empty one returns to it.
using TFontFileLookup = std::function<QString(const QString &faceName)>;
void SetFontFileLookup(TFontFileLookup lookup);
QString FontFileOfFace(const QString &faceName);

// What a used face takes into a package or an export.
struct TSchriftDateien
{
    // The face's font file, then the metrics file (".afm") lying beside a Type 1 file; empty for
    // a standard face and for one that cannot travel.
    QStringList Dateien;
    // Why the face cannot travel (German); empty when it travels or is a standard face.
    QString Grund;
};
TSchriftDateien SchriftDateien(const QString &faceName);
// The used faces that cannot travel, one line each: the face in double quotation marks and why.
QStringList FehlendeSchriften();

// Where the fonts of print packages are kept: LocalDataFolder + "Schriften/".
QString ProgramFontsFolder();
// A file name from a print package is taken only as a plain name inside that folder.
bool IsSafeFontFileName(const QString &fileName);
// Makes the fonts kept in the program's font folder usable by the program; called at start.
// Returns the number of font files.
int32_t LoadProgramFonts();
// Gives back the fonts that LoadProgramFonts and LeseSchriften made usable.
void UnloadProgramFonts();

// Where the font block reports: Start with the number of steps and Step per font for the export,
// Position with the reader's position while a block is read.
struct TFontBlockProgress
{
    std::function<void(int32_t maximum)> Start;
    std::function<void()> Step;
    std::function<void(int64_t position)> Position;
};
void SetFontBlockProgress(TFontBlockProgress progress);

// Writes the font block: for each file of a used face that is not a standard font the boolean
// true, face name, file name, size and the file's bytes (a Type 1 face's metrics file as an entry
// of its own after the font file, under the same face name); then false. Faces that cannot travel
// are left out (FehlendeSchriften names them). A file that cannot be read raises an EInOutError
// naming the face.
void SchreibeSchriften(TWriter &writer);
// Reads a font block. The used fonts become the faces whose font files were saved; a file whose
// name is already in the font folder is never replaced. A file name that is not a plain name
// raises an EReadError before anything is written. The saved fonts are made usable at once.
// Returns the number of font files saved (metrics files go along uncounted).
int32_t LeseSchriften(TReader &reader);

// What an export of the used fonts came to.
struct TSchriftenExport
{
    int32_t Dateien = 0; // files copied, metrics files among them
    QStringList Fehlend; // the faces left behind, as FehlendeSchriften names them
};
// Copies the files of the used faces that are not standard fonts into the folder, each file
// replacing one of its name only when it was copied whole.
TSchriftenExport KopiereSchriften(const QString &targetFolder);

} // namespace opv
