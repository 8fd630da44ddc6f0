#pragma once
// Machines with other fonts than this one, for child processes: the fonts a print package or a
// font export takes along are tested between a machine that has them and one that has not.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace opv {
class TReader;
}

namespace opv::test {

// A face of the installed fonts, as the used-font list names it, with the file it is drawn from
// on the source machine.
struct TTravelFace
{
    const char *Family; // as a layout names it
    const char *Face; // the full face name
    const char *File; // the face's file on the source machine
    const char *Metrics; // the metrics file beside it, or nullptr
    const char *Format; // as FontFormatOf names the file's
};

// A TrueType face (Liberation Sans), an OpenType face with CFF outlines (URW Gothic Book) and a
// Type 1 face (Z003 Medium Italic) of the installed Liberation and URW base fonts.
const std::array<TTravelFace, 3> &TravelFaces();
// The names of the files the travelling faces are exported as (fonts and metrics), sorted.
QStringList TravelFaceFileNames();

// Writes fonts.conf into the folder and returns its path, for FONTCONFIG_FILE of a child: the
// system's rules, a cache in the folder, and these font folders alone.
// The source machine: DejaVu, Liberation and the URW base fonts, with Z003 installed as its Type 1
// file alone (its OpenType file left out), as older systems install the URW fonts.
QString WriteSourceFontMachine(const QString &folder);
// The target machine: DejaVu alone.
QString WriteBareFontMachine(const QString &folder);

// The format of a font file by its first bytes, told independently of the program: "TrueType",
// "OpenType CFF", "Type 1", "AFM" for a metrics file; "?" otherwise.
QString FontFormatOf(const QByteArray &bytes);

// One entry of a print package's font block.
struct TFontBlockEntry
{
    QString Face;
    QString FileName;
    QByteArray Bytes;
};
// Reads a font block as its format is laid down: per entry the boolean true, face and file name,
// the size as an integer and that many raw bytes; the boolean false ends it.
std::vector<TFontBlockEntry> ReadFontBlock(TReader &reader);

} // namespace opv::test
