/*
 * Checks how the fonts a layout uses go along with it: the used faces are gathered in a
 * program-wide list, written with their files as a block or copied to a folder, and read back from
 * the block into the program's own fonts folder. The list, the file lookup and that folder are
 * shared state, so the fixture puts them back around each of its tests. Most cases run the round
 * trip within one process. The travel case starts two child runs under different font
 * configurations, the first leaving pictures, export and block in a shared folder for the second.
 */
#include "graphics/PrintFonts.h"

#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "support/FontMachines.h"
#include "support/ImagePixels.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/VollerOrdner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ReadFile;
using test::WriteFile;

// The writer's scope ends before the bytes are taken, so that nothing it still buffers is missing
// from the block.
QByteArray WriteBlock()
{
    TMemoryStream stream;
    {
        TWriter writer(stream, LayoutStreamBufferSize);
        SchreibeSchriften(writer);
    }
    return stream.Bytes();
}

// Gives back the reader's count of newly saved fonts, which the tests compare: 2 for two new
// files, 0 when the same block is read again.
int32_t ReadBlock(const QByteArray &bytes)
{
    TMemoryStream stream(bytes);
    TReader reader(stream, LayoutStreamBufferSize);
    return LeseSchriften(reader);
}

// Resets on both sides of a test: before it, because a file left in the program's fonts folder
// would make a read save less, and after it, because the lookup set by UseOwnFonts points into
// this fixture.
class PrintFontsTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    void Reset()
    {
        // The lookup captures the fixture, so it has to be gone before the fixture is destroyed.
        SetFontFileLookup({});
        ClearUsedFonts();
        UnloadProgramFonts();
        // Goes after the unloading, so that the files are no longer registered as fonts when they
        // are deleted.
        QDir(ProgramFontsFolder()).removeRecursively();
    }
    // Faces known only to the test, with files in its own folder.
    void UseOwnFonts(const QMap<QString, QString> &faceFiles)
    {
        // The map is copied into the lookup, as the caller's is often a temporary. An unlisted
        // face gives a null string, which the code under test reports as no file found.
        SetFontFileLookup([this, faceFiles](const QString &face) {
            return faceFiles.contains(face) ? Dir.filePath(faceFiles.value(face)) : QString();
        });
    }

    QTemporaryDir Dir;
};

TEST_F(PrintFontsTest, NoUsedFontGivesTheClosingFalseAlone)
{
    // Each entry in the block is led by a true and the list ends with a false, so an empty list is
    // that one byte.
    EXPECT_EQ(WriteBlock(), QByteArray(1, char(vaFalse)));
}

TEST_F(PrintFontsTest, InstalledFontsTravelAndComeBackByteIdentical)
{
    // The third font differs from the first in case only, so three calls leave two faces. The bold
    // style becomes part of the face name, since a bold cut has a file of its own.
    AddUsedFont(QFont(QStringLiteral("DejaVu Sans")));
    TGPFontInfo info(QStringLiteral("Liberation Serif"), 12.0f, 0xFF000000);
    info.SetBold(true);
    AddUsedFontInfo(info);
    AddUsedFont(QFont(QStringLiteral("dejavu sans")));
    ASSERT_EQ(UsedFonts(), QStringList({"DejaVu Sans", "Liberation Serif Bold"}));
    const QString dejaVu = FontFileOfFace(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(QFileInfo(dejaVu).fileName(), QStringLiteral("DejaVuSans.ttf"));

    // The file's bytes stand in the block unchanged, between the true of the first entry and the
    // closing false.
    const QByteArray first = WriteBlock();
    EXPECT_EQ(uint8_t(first.front()), vaTrue);
    EXPECT_EQ(uint8_t(first.back()), vaFalse);
    EXPECT_TRUE(first.contains(ReadFile(dejaVu)));

    EXPECT_EQ(ReadBlock(first), 2);
    EXPECT_EQ(ReadFile(ProgramFontsFolder() + "DejaVuSans.ttf"), ReadFile(dejaVu));
    // The fonts just saved are the used ones after a read, so writing again gives the same block.
    EXPECT_EQ(UsedFonts(), QStringList({"DejaVu Sans", "Liberation Serif Bold"}));
    EXPECT_EQ(WriteBlock(), first);

    // Every file is there now: reading again saves nothing.
    EXPECT_EQ(ReadBlock(first), 0);
    // The list held two faces before this read and is empty after it: a read replaces the list,
    // and faces whose files were already there do not enter it.
    EXPECT_TRUE(UsedFonts().isEmpty());
}

TEST_F(PrintFontsTest, StandardFontInAnotherCaseIsNotEmbedded)
{
    // The lookup does find a file for Arial, so the lone false below comes from the face being a
    // standard one and not from a missing file.
    WriteFile(Dir.filePath("arial.ttf"), "arial");
    UseOwnFonts({{"Arial", "arial.ttf"}});
    AddUsedFont(QFont(QStringLiteral("Arial")));
    ASSERT_EQ(UsedFonts(), QStringList {"Arial"});
    EXPECT_EQ(WriteBlock(), QByteArray(1, char(vaFalse)));
}

// Every copy of the program brings its own symbol font: packages and exports leave it out.
TEST_F(PrintFontsTest, OwnSymbolFontStaysOutOfPackages)
{
    ASSERT_TRUE(RegisterOwnFonts());
    const QString family = QString::fromLatin1(OwnSymbolFontFamily);
    AddUsedFontInfo(TGPFontInfo(family, 12.0f, 0xFF000000));
    ASSERT_EQ(UsedFonts(), QStringList {family});
    EXPECT_EQ(WriteBlock(), QByteArray(1, char(vaFalse)));
    const TSchriftenExport kopiert = KopiereSchriften(Dir.path());
    // Nothing is copied and nothing is named as missing either: leaving this font out is no
    // failure.
    EXPECT_EQ(kopiert.Dateien, 0);
    EXPECT_TRUE(kopiert.Fehlend.isEmpty()) << kopiert.Fehlend.join(u'\n').toStdString();
}

TEST_F(PrintFontsTest, ExistingFileIsNeverOverwritten)
{
    // The block is made first, while the program's fonts folder is still empty, and carries the
    // name MyFont.ttf.
    WriteFile(Dir.filePath("MyFont.ttf"), "package bytes");
    UseOwnFonts({{"My Face", "MyFont.ttf"}});
    AddUsedFont(QFont(QStringLiteral("My Face")));
    const QByteArray block = WriteBlock();

    QDir().mkpath(ProgramFontsFolder());
    // The same name in other case counts as the same file. The check for MyFont.ttf below tells
    // the two apart only on a file system that heeds case.
    WriteFile(ProgramFontsFolder() + "myfont.TTF", "kept");
    EXPECT_EQ(ReadBlock(block), 0);
    EXPECT_EQ(ReadFile(ProgramFontsFolder() + "myfont.TTF"), "kept");
    EXPECT_FALSE(QFileInfo::exists(ProgramFontsFolder() + "MyFont.ttf"));
    EXPECT_TRUE(UsedFonts().isEmpty());

    // With the file out of the way the same block saves its font, and only now does the face count
    // as used.
    QFile::remove(ProgramFontsFolder() + "myfont.TTF");
    EXPECT_EQ(ReadBlock(block), 1);
    EXPECT_EQ(ReadFile(ProgramFontsFolder() + "MyFont.ttf"), "package bytes");
    EXPECT_EQ(UsedFonts(), QStringList {"My Face"});
}

TEST_F(PrintFontsTest, ExportReplacesFilesInTheTargetFolder)
{
    // Unlike reading a block, which keeps a file that is there, an export replaces it: "old"
    // becomes "font".
    WriteFile(Dir.filePath("MyFont.ttf"), "font");
    UseOwnFonts({{"My Face", "MyFont.ttf"}});
    AddUsedFont(QFont(QStringLiteral("My Face")));
    AddUsedFont(QFont(QStringLiteral("Not Installed")));
    QTemporaryDir target;
    WriteFile(target.filePath("MyFont.ttf"), "old");
    int32_t maximum = 0;
    int32_t steps = 0;
    // The callbacks hold references to locals and the fixture does not reset them, so they are
    // taken off again right after the export. An ASSERT in between could return early and leave
    // them dangling.
    SetFontBlockProgress(
        {[&maximum](int32_t value) { maximum = value; }, [&steps]() { ++steps; }, {}});
    const TSchriftenExport kopiert = KopiereSchriften(target.path());
    SetFontBlockProgress({});
    EXPECT_EQ(kopiert.Dateien, 1);
    EXPECT_EQ(kopiert.Fehlend,
              QStringList {QStringLiteral("\"Not Installed\": keine Schriftdatei gefunden")});
    EXPECT_EQ(ReadFile(target.filePath("MyFont.ttf")), "font");
    // Progress counts used faces, not copied files: two faces give a maximum of 2 and two steps,
    // though one of them has no file and Dateien is 1.
    EXPECT_EQ(maximum, 2);
    EXPECT_EQ(steps, 2);
}

// A used face that cannot travel is named with the reason, in the export's result as for the
// package; the standard faces, which every machine has, are not, whether this one holds their
// files or not.
TEST_F(PrintFontsTest, FacesThatCannotTravelAreNamed)
{
    ASSERT_TRUE(RegisterOwnFonts());
    for (const char *family : {"Frutiger LT 55 Roman", "Arial", "Wingdings", OwnSymbolFontFamily})
        AddUsedFontInfo(TGPFontInfo(QString::fromLatin1(family), 12.0f, 0xFF000000));
    // The bold cut checks that a standard family is recognised under its styled face name too.
    TGPFontInfo fett(QStringLiteral("Times New Roman"), 12.0f, 0xFF000000);
    fett.SetBold(true);
    AddUsedFontInfo(fett);
    // Of the five faces only this one may be named, so the case needs a machine without it.
    const QStringList nichtDa {
        QStringLiteral("\"Frutiger LT 55 Roman\": keine Schriftdatei gefunden")};
    EXPECT_EQ(FehlendeSchriften(), nichtDa);
    QTemporaryDir target;
    const TSchriftenExport kopiert = KopiereSchriften(target.path());
    EXPECT_EQ(kopiert.Dateien, 0);
    EXPECT_EQ(kopiert.Fehlend, nichtDa);
    EXPECT_TRUE(QDir(target.path()).isEmpty());
    EXPECT_EQ(WriteBlock(), QByteArray(1, char(vaFalse)));

    // A face whose file has gone since it was installed.
    UseOwnFonts({{"Gone Face", "Gone.ttf"}});
    // Drops the five faces from above, so that the lists below speak of the new face alone. Its
    // lookup gives a path in the test's folder where no file was written, and the message is the
    // same as for a face with no path.
    ClearUsedFonts();
    AddUsedFace(QStringLiteral("Gone Face"));
    EXPECT_EQ(FehlendeSchriften(),
              QStringList {QStringLiteral("\"Gone Face\": keine Schriftdatei gefunden")});
    EXPECT_EQ(WriteBlock(), QByteArray(1, char(vaFalse)));
}

// An export onto a full disk leaves the copy an earlier export made whole and names the face.
class FontExportOnAFullDiskTest : public PrintFontsTest,
                                  public ::testing::WithParamInterface<test::TVollArt>
{
};

// The target folder already holds "earlier copy" under the font's name, and the export has to fail
// while replacing it.
TEST_P(FontExportOnAFullDiskTest, KeepsTheEarlierCopyAndNamesTheFace)
{
    test::TVollerOrdner ordner(GetParam(), 64);
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    WriteFile(Dir.filePath("MyFont.ttf"), test::Noise(200000, 7));
    UseOwnFonts({{"My Face", "MyFont.ttf"}});
    AddUsedFace(QStringLiteral("My Face"));
    TSchriftenExport kopiert;
    // The callback reports success only if a file was copied. The result is captured by reference,
    // so the reasons in it can be looked at afterwards.
    const test::TSchreibVersuch versuch
        = ordner.SchreibeVoll(QStringLiteral("MyFont.ttf"), "earlier copy", [&] {
              kopiert = KopiereSchriften(ordner.Ordner());
              return kopiert.Dateien > 0;
          });
    EXPECT_TRUE(versuch.Gemeldet);
    // Has to be an ASSERT, as the checks below index the first entry.
    ASSERT_EQ(kopiert.Fehlend.size(), 1);
    // Start and end of the message are checked apart, because the text between them depends on the
    // folder.
    EXPECT_TRUE(kopiert.Fehlend[0].startsWith(QStringLiteral("\"My Face\": die Datei ")))
        << kopiert.Fehlend[0].toStdString();
    EXPECT_TRUE(kopiert.Fehlend[0].contains(QStringLiteral("kann nicht geschrieben werden")))
        << kopiert.Fehlend[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds,
                         FontExportOnAFullDiskTest,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

TEST_F(PrintFontsTest, EntryWithoutBytesIsSkipped)
{
    // One entry written by hand in the block's order: true, face, file name, length, bytes, then
    // the closing false. With a length of 0 the false follows at once, so the reader must skip the
    // entry and still find the end.
    TMemoryStream stream;
    {
        TWriter writer(stream, LayoutStreamBufferSize);
        writer.WriteBoolean(true);
        writer.WriteString(QStringLiteral("Empty"));
        writer.WriteString(QStringLiteral("empty.ttf"));
        writer.WriteInteger(int32_t(0));
        writer.WriteBoolean(false);
    }
    EXPECT_EQ(ReadBlock(stream.Bytes()), 0);
    EXPECT_FALSE(QFileInfo::exists(ProgramFontsFolder() + "empty.ttf"));
}

class UnsafeFontNameTest : public PrintFontsTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(UnsafeFontNameTest, IsRefusedBeforeAnythingIsWritten)
{
    const QString name = QString::fromUtf8(GetParam());
    // Apart from its name the entry is well formed, three bytes announced and three given, so the
    // name alone can cause the exception.
    TMemoryStream stream;
    {
        TWriter writer(stream, LayoutStreamBufferSize);
        writer.WriteBoolean(true);
        writer.WriteString(QStringLiteral("Evil"));
        writer.WriteString(name);
        writer.WriteInteger(int32_t(3));
        writer.Write("abc", 3);
        writer.WriteBoolean(false);
    }
    EXPECT_FALSE(IsSafeFontFileName(name));
    EXPECT_THROW(ReadBlock(stream.Bytes()), EReadError);
    // The first two checks look where "../x.ttf" and "/abs.ttf" would land if the name were simply
    // appended or taken as a path.
    EXPECT_FALSE(QFileInfo::exists(LocalDataFolder() + "x.ttf"));
    EXPECT_FALSE(QFileInfo::exists("/abs.ttf"));
    EXPECT_TRUE(QDir(ProgramFontsFolder()).isEmpty());
}

// Covers steps upwards, an absolute path, a subfolder and a line break. The backslash is refused
// as well, even where the file system takes it for an ordinary character.
INSTANTIATE_TEST_SUITE_P(
    Names,
    UnsafeFontNameTest,
    ::testing::Values("../x.ttf", "/abs.ttf", "a/b.ttf", "..\\x.ttf", "..", "", "x\n.ttf"));

// ---- Between machines --------------------------------------------------------------------

// The folder the machines of a case share: the export, the block and the pictures.
const char *const ReiseOrdnerVariable = "OPV_TEST_FONT_TRAVEL";

QString ReiseOrdner()
{
    // Empty unless the parent test has set the variable, which the child tests check first.
    return qEnvironmentVariable(ReiseOrdnerVariable);
}

// A line in the face, drawn by the drawing layer as a page draws its texts.
QImage Schriftprobe(const char *family)
{
    // Size, text and position are fixed and the font is measured in pixels, so two pictures differ
    // only if the glyphs do.
    QImage image(1100, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    TGPGraphics graphics(&image);
    TGPFontFamily familie(QString::fromLatin1(family));
    // In the style nearest to regular the family holds, as the fields take it (Z003 has its
    // italic alone).
    const TGPFont font(&familie, 56, NearestFontStyle(&familie, FontStyleRegular), UnitPixel);
    const TGPSolidBrush ink(0xFF000000u);
    graphics.DrawString(QStringLiteral("Zierlich Hamburgefonts 2027"), -1, &font,
                        TGPPointF {10, 20}, TGPStringFormat::GenericTypographic(), &ink);
    return image;
}

// Both machines form the same name from the family, so the second finds the first one's picture.
// PNG is lossless, which the comparison by pixels needs.
QString ProbeDatei(const char *family)
{
    return QDir(ReiseOrdner()).filePath(QString::fromLatin1(family) + QStringLiteral(".png"));
}

// A layout in a TrueType, an OpenType CFF and a Type 1 face goes from a machine that has them
// to one that has none: the export holds each face's own file (the Type 1 face's metrics beside
// it), the package carries the same files, and read back on the other machine the families are
// there and draw the very pixels they drew at home.
TEST(PrintFontsTravel, EveryOutlineFormatArrivesAndDrawsTheSameElsewhere)
{
    for (const test::TTravelFace &face : test::TravelFaces())
        ASSERT_TRUE(QFileInfo::exists(QString::fromLatin1(face.File)))
            << face.File << " is missing: scripts/install-deps.sh installs it";
    QTemporaryDir ordner;
    const QString quelle = test::WriteSourceFontMachine(ordner.filePath(QStringLiteral("quelle")));
    const QString ziel = test::WriteBareFontMachine(ordner.filePath(QStringLiteral("ziel")));
    const QString reise = QString::fromLatin1(ReiseOrdnerVariable);
    QString ausgabe;
    // Fontconfig reads its configuration when a process first uses it, so each machine needs a
    // process of its own.
    ASSERT_TRUE(test::RunTestInChild(
        QStringLiteral("PrintFontsTravelChild.DISABLED_AtHome"),
        {{QStringLiteral("FONTCONFIG_FILE"), quelle}, {reise, ordner.path()}}, ausgabe))
        << ausgabe.toStdString();

    // Each face's own file, told by its bytes, and nothing else.
    const QStringList erwartet = test::TravelFaceFileNames();
    const QDir export_(ordner.filePath(QStringLiteral("export")));
    // Compared as a sorted list, so the expected names have to be in the same order.
    EXPECT_EQ(export_.entryList(QDir::Files, QDir::Name), erwartet);
    TMemoryStream block(ReadFile(ordner.filePath(QStringLiteral("block.bin"))));
    TReader reader(block, LayoutStreamBufferSize);
    const std::vector<test::TFontBlockEntry> eintraege = test::ReadFontBlock(reader);
    // Together with the search by name below, equal counts mean that the block holds no further
    // entry.
    ASSERT_EQ(eintraege.size(), size_t(erwartet.size()));
    for (const test::TTravelFace &face : test::TravelFaces()) {
        const QByteArray schrift = ReadFile(QString::fromLatin1(face.File));
        const QString name = QFileInfo(QString::fromLatin1(face.File)).fileName();
        EXPECT_EQ(test::FontFormatOf(schrift), QString::fromLatin1(face.Format)) << face.File;
        EXPECT_EQ(ReadFile(export_.filePath(name)), schrift) << face.File;
        const auto imBlock = std::find_if(
            eintraege.cbegin(), eintraege.cend(),
            [&name](const test::TFontBlockEntry &eintrag) { return eintrag.FileName == name; });
        ASSERT_NE(imBlock, eintraege.cend()) << face.File;
        EXPECT_EQ(imBlock->Face, QString::fromLatin1(face.Face));
        EXPECT_EQ(imBlock->Bytes, schrift) << face.File;
        // Only a face with a metrics file goes on to the checks of the second entry.
        if (!face.Metrics)
            continue;
        const QByteArray metrik = ReadFile(QString::fromLatin1(face.Metrics));
        const QString metrikName = QFileInfo(QString::fromLatin1(face.Metrics)).fileName();
        EXPECT_EQ(test::FontFormatOf(metrik), QStringLiteral("AFM"));
        EXPECT_EQ(ReadFile(export_.filePath(metrikName)), metrik);
        // Right after its font, under the face's name: a reader that knows nothing of metrics
        // files keeps it as one more file.
        ASSERT_NE(imBlock + 1, eintraege.cend());
        EXPECT_EQ((imBlock + 1)->FileName, metrikName);
        EXPECT_EQ((imBlock + 1)->Face, QString::fromLatin1(face.Face));
        EXPECT_EQ((imBlock + 1)->Bytes, metrik);
    }

    // Runs second, because it needs the block and the pictures the first child left in the folder.
    ASSERT_TRUE(test::RunTestInChild(
        QStringLiteral("PrintFontsTravelChild.DISABLED_Elsewhere"),
        {{QStringLiteral("FONTCONFIG_FILE"), ziel}, {reise, ordner.path()}}, ausgabe))
        << ausgabe.toStdString();
}

// The halves of the case above that run on the two machines.
class PrintFontsTravelChild : public PrintFontsTest
{
};

// Disabled so that an ordinary run passes it over; it makes sense only with the variables the
// parent sets.
TEST_F(PrintFontsTravelChild, DISABLED_AtHome)
{
    ASSERT_FALSE(ReiseOrdner().isEmpty());
    QStringList faces;
    for (const test::TTravelFace &face : test::TravelFaces()) {
        AddUsedFontInfo(TGPFontInfo(QString::fromLatin1(face.Family), 12.0f, 0xFF000000));
        faces.append(QString::fromLatin1(face.Face));
        // The face must resolve to the very file the parent compares bytes with, not to another
        // copy on the machine.
        ASSERT_EQ(FontFileOfFace(QString::fromLatin1(face.Face)), QString::fromLatin1(face.File));
        const QImage probe = Schriftprobe(face.Family);
        // Two blank pictures would also be equal, so the probe must show ink to prove anything
        // later.
        ASSERT_FALSE(test::InkBounds(probe).isEmpty()) << face.Family;
        ASSERT_TRUE(probe.save(ProbeDatei(face.Family)));
    }
    EXPECT_EQ(UsedFonts(), faces);
    // The Type 1 face's lines are as high as its own header's bounding box says, from the top of
    // its highest glyph to the bottom of its lowest.
    const test::TTravelFace &typ1 = test::TravelFaces()[2];
    const QByteArray kopf = ReadFile(QString::fromLatin1(typ1.File)).left(4096);
    const qsizetype box = kopf.indexOf("/FontBBox {");
    ASSERT_GE(box, 0);
    // The search text is 11 characters long, so box + 11 is the first one after the brace. With
    // box at 500 and the closing brace at 530, mid(511, 19) takes the numbers between them.
    const QList<QByteArray> werte
        = kopf.mid(box + 11, kopf.indexOf('}', box) - box - 11).simplified().split(' ');
    ASSERT_EQ(werte.size(), 4);
    TGPFontFamily familie(QString::fromLatin1(typ1.Family));
    const int32_t stil = NearestFontStyle(&familie, FontStyleRegular);
    // The box gives left, bottom, right and top. The top is the ascent; the bottom is negative
    // below the baseline and the descent positive, hence the sign: -250 stands for a descent of
    // 250.
    EXPECT_NEAR(familie.GetCellAscent(stil), werte[3].toInt(), 5);
    EXPECT_NEAR(familie.GetCellDescent(stil), -werte[1].toInt(), 5);
    const QString export_ = QDir(ReiseOrdner()).filePath(QStringLiteral("export"));
    ASSERT_TRUE(QDir().mkpath(export_));
    const TSchriftenExport kopiert = KopiereSchriften(export_);
    // Three faces give four files, because the metrics file of the Type 1 face counts here.
    EXPECT_EQ(kopiert.Dateien, 4);
    EXPECT_TRUE(kopiert.Fehlend.isEmpty()) << kopiert.Fehlend.join(u'\n').toStdString();
    EXPECT_TRUE(FehlendeSchriften().isEmpty());
    WriteFile(QDir(ReiseOrdner()).filePath(QStringLiteral("block.bin")), WriteBlock());
}

TEST_F(PrintFontsTravelChild, DISABLED_Elsewhere)
{
    ASSERT_FALSE(ReiseOrdner().isEmpty());
    // An empty folder makes sure that the fonts found later came out of the block.
    ASSERT_TRUE(QDir(ProgramFontsFolder()).isEmpty());
    for (const test::TTravelFace &face : test::TravelFaces()) {
        EXPECT_FALSE(TGPFontFamily(QString::fromLatin1(face.Family)).IsAvailable()) << face.Family;
        // Drawn in a stand-in, the line is another.
        QImage probe;
        ASSERT_TRUE(probe.load(ProbeDatei(face.Family)));
        // A loaded PNG may come in another pixel format, and QImage holds pictures of different
        // formats unequal. Without the conversion this check would pass whatever was drawn.
        EXPECT_NE(Schriftprobe(face.Family), probe.convertToFormat(QImage::Format_ARGB32));
    }
    // The block has four entries but the count is 3: the metrics file is saved without counting as
    // a font.
    EXPECT_EQ(ReadBlock(ReadFile(QDir(ReiseOrdner()).filePath(QStringLiteral("block.bin")))), 3);
    QStringList faces;
    for (const test::TTravelFace &face : test::TravelFaces()) {
        faces.append(QString::fromLatin1(face.Face));
        const QString family = QString::fromLatin1(face.Family);
        EXPECT_TRUE(QFontDatabase::hasFamily(family)) << face.Family;
        EXPECT_TRUE(TGPFontFamily(family).IsAvailable()) << face.Family;
        const QString name = QFileInfo(QString::fromLatin1(face.File)).fileName();
        // The faces now resolve to the copies in the program's own folder, as this machine has no
        // others.
        EXPECT_EQ(FontFileOfFace(QString::fromLatin1(face.Face)), ProgramFontsFolder() + name);
        QImage probe;
        ASSERT_TRUE(probe.load(ProbeDatei(face.Family)));
        const QImage hier = Schriftprobe(face.Family);
        EXPECT_FALSE(test::InkBounds(hier).isEmpty()) << face.Family;
        EXPECT_TRUE(hier == probe.convertToFormat(QImage::Format_ARGB32)) << face.Family;
    }
    // The metrics entry carries its font's face name, yet it adds no second face to the list.
    EXPECT_EQ(UsedFonts(), faces);
    EXPECT_TRUE(QFileInfo::exists(ProgramFontsFolder() + "Z003-MediumItalic.afm"));
}

TEST(FontFileNameTest, PlainNamesAreSafe)
{
    // Spaces, upper-case endings and letters outside ASCII are common in font file names, so the
    // check must let them through.
    EXPECT_TRUE(IsSafeFontFileName(QStringLiteral("Frutiger LT 55.TTF")));
    EXPECT_TRUE(IsSafeFontFileName(QStringLiteral("ärger.ttf")));
}

} // namespace
} // namespace opv
