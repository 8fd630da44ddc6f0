/*
 * Writes the fontconfig files that decide which fonts a child process sees, and identifies and
 * unpacks the fonts that travelled between such processes. Both machine writers differ only in the
 * folders and the reject pattern they hand to one shared generator. The face table supplies the
 * expected file names, while the format check and the font block reader look at raw bytes and
 * stream values.
 */
#include "support/FontMachines.h"

#include "base/TypedStream.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace opv::test {

namespace {

// The paths and the pattern go into the XML unescaped, so they must not contain characters such as
// & or <. The folder must be writable, as it takes both fonts.conf and the cache.
QString WriteMachine(const QString &folder, const QStringList &fontFolders, const QString &rejected)
{
    QString config = QStringLiteral("<?xml version=\"1.0\"?>\n"
                                    "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                    "<fontconfig>\n");
    for (const QString &fonts : fontFolders)
        config += QStringLiteral("  <dir>%1</dir>\n").arg(fonts);
    // An empty pattern leaves the whole selectfont element out, so nothing is rejected.
    if (!rejected.isEmpty())
        config += QStringLiteral("  <selectfont><rejectfont><glob>%1</glob></rejectfont>"
                                 "</selectfont>\n")
                      .arg(rejected);
    // A cache of its own keeps the child from sharing font lists with the user's normal setup;
    // ignore_missing lets the file load where conf.d does not exist.
    config += QStringLiteral("  <cachedir>%1</cachedir>\n"
                             "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                             "</fontconfig>\n")
                  .arg(QDir(folder).filePath(QStringLiteral("fontconfig-cache")));
    const QString path = QDir(folder).filePath(QStringLiteral("fonts.conf"));
    WriteFile(path, config.toUtf8());
    return path;
}

} // namespace

const std::array<TTravelFace, 3> &TravelFaces()
{
    static const std::array<TTravelFace, 3> faces
        = {TTravelFace {"Liberation Sans", "Liberation Sans",
                        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", nullptr,
                        "TrueType"},
           TTravelFace {"URW Gothic", "URW Gothic Book",
                        "/usr/share/fonts/opentype/urw-base35/URWGothic-Book.otf", nullptr,
                        "OpenType CFF"},
           TTravelFace {"Z003", "Z003 Medium Italic",
                        "/usr/share/fonts/type1/urw-base35/Z003-MediumItalic.t1",
                        "/usr/share/fonts/type1/urw-base35/Z003-MediumItalic.afm", "Type 1"}};
    return faces;
}

QStringList TravelFaceFileNames()
{
    QStringList names;
    // A null Metrics is skipped, so the three faces give four names: LiberationSans-Regular.ttf,
    // URWGothic-Book.otf, Z003-MediumItalic.afm and Z003-MediumItalic.t1.
    for (const TTravelFace &face : TravelFaces())
        for (const char *file : {face.File, face.Metrics})
            if (file)
                names.append(QFileInfo(QString::fromLatin1(file)).fileName());
    names.sort();
    return names;
}

QString WriteSourceFontMachine(const QString &folder)
{
    // The pattern names the OpenType folder only, so the Z003 files in the type1 folder stay
    // visible.
    return WriteMachine(folder,
                        {QStringLiteral("/usr/share/fonts/truetype/dejavu"),
                         QStringLiteral("/usr/share/fonts/truetype/liberation2"),
                         QStringLiteral("/usr/share/fonts/opentype/urw-base35"),
                         QStringLiteral("/usr/share/fonts/type1/urw-base35")},
                        QStringLiteral("/usr/share/fonts/opentype/urw-base35/Z003-*"));
}

QString WriteBareFontMachine(const QString &folder)
{
    return WriteMachine(folder, {QStringLiteral("/usr/share/fonts/truetype/dejavu")}, {});
}

QString FontFormatOf(const QByteArray &bytes)
{
    // The explicit length 4 is needed because the signature starts with a zero byte: as a plain
    // literal it would end there, and an empty prefix matches any input.
    if (bytes.startsWith(QByteArray("\x00\x01\x00\x00", 4)) || bytes.startsWith("true"))
        return QStringLiteral("TrueType");
    if (bytes.startsWith("OTTO"))
        return QStringLiteral("OpenType CFF");
    if (bytes.startsWith("\x80\x01") || bytes.startsWith("%!PS-AdobeFont")
        || bytes.startsWith("%!FontType1"))
        return QStringLiteral("Type 1");
    if (bytes.startsWith("StartFontMetrics"))
        return QStringLiteral("AFM");
    return QStringLiteral("?");
}

std::vector<TFontBlockEntry> ReadFontBlock(TReader &reader)
{
    std::vector<TFontBlockEntry> entries;
    while (reader.ReadBoolean()) {
        TFontBlockEntry entry;
        entry.Face = reader.ReadString();
        entry.FileName = reader.ReadString();
        // The bytes follow only for a size above 0; otherwise Bytes stays empty and the next read
        // is the boolean of the following entry.
        const int64_t size = reader.ReadInt64();
        if (size > 0)
            entry.Bytes = reader.ReadBytes(size);
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace opv::test
