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
// built, the font block takes the TrueType files of those that are not standard fonts, and
// reading a package puts the files it brings into the program's own font folder, from where the
// program alone uses them.

// The used face names, sorted without regard to case, each once.
const QStringList &UsedFonts();
void ClearUsedFonts();
// Adds the full face name of a font ("Liberation Sans Bold"): the installed face's when the font
// is installed, else the family followed by its style as the desktop names faces.
void AddUsedFont(const QFont &font);
// The same for a stored font description (name, size, style).
void AddUsedFontInfo(const TGPFontInfo &fontInfo);
// Adds a full face name as FullFaceName gives it.
void AddUsedFace(const QString &faceName);
QString FullFaceName(const QString &family, bool bold, bool italic);
QString FullFaceName(const TGPFontInfo &fontInfo);

// The TrueType file of an installed face found by its full name, or the empty text. Tests put
// their own lookup in place of fontconfig's; an empty one returns to it.
using TFontFileLookup = std::function<QString(const QString &faceName)>;
void SetFontFileLookup(TFontFileLookup lookup);
QString FontFileOfFace(const QString &faceName);

// Where the fonts of print packages are kept: LocalDataFolder + "Schriften/".
QString ProgramFontsFolder();
// A file name from a print package is taken only as a plain name inside that folder.
bool IsSafeFontFileName(const QString &fileName);
// Makes the fonts kept in the program's font folder usable by the program; called at start.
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

// Writes the font block: for each used face with a non-standard TrueType file the boolean true,
// face name, file name, size and the file's bytes; then false. A file that cannot be read raises
// an EInOutError.
void SchreibeSchriften(TWriter &writer);
// Reads a font block. The used fonts become the faces whose files were saved; a file whose name
// is already in the font folder is never replaced. A file name that is not a plain name raises an
// EReadError before anything is written. Returns the number of files saved.
int32_t LeseSchriften(TReader &reader);
// Copies the non-standard font files of the used faces into the folder, replacing files of the
// same names; returns the number copied.
int32_t KopiereSchriften(const QString &targetFolder);

} // namespace opv
