// The stored record of the picture settings: the current form byte for byte, the older forms
// value by value, references into the pool and whole pictures for the clipboard.
#include "pictures/BildInfo.h"

#include "BildTestSupport.h"
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "pictures/BildSchalter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

namespace opv {
namespace {

using test::Cat;
using test::VBool;
using test::VFloat;
using test::VInt;
using test::VInt64;
using test::VStr;

// The record does not carry its own version; the reader is told it from outside. This number has
// to match the form that Write produces, so both change together.
constexpr int32_t Aktuell = 32;

QByteArray Geschrieben(const TBildInfo &Bild)
{
    TMemoryStream stream;
    {
        // The writer is gone before the bytes are taken, so nothing can remain in its buffer.
        TWriter writer(stream, 1024);
        Bild.Write(writer);
    }
    return stream.Bytes();
}

// Reads a record and checks that it took every byte.
std::unique_ptr<TBildInfo> Gelesen(const QByteArray &Bytes, int32_t Version, bool PicOwner)
{
    TMemoryStream stream(Bytes);
    TReader reader(stream, 1024);
    auto bild = std::make_unique<TBildInfo>(reader, Version, PicOwner);
    // A field read too many or too few would otherwise go unnoticed if the values happened to look
    // plausible. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(reader.GetPosition(), Bytes.size()) << "version " << Version;
    return bild;
}

// A scope that sets one of the clipboard switches.
struct Schalter
{
    Schalter(void (*Set)(bool), bool)
        : FSet(Set)
    {
        // The switch is on from here to the end of the enclosing block, even if that is left
        // early. The destructor sets it to false and not to its earlier value, so two scopes of
        // the same switch must not be nested. The object needs a name, as a temporary would switch
        // off again at once.
        FSet(true);
    }
    ~Schalter() { FSet(false); }
    void (*FSet)(bool);
};

TEST(BildInfoTest, CurrentRecordWithOwnPictureRoundTripsByteForByte)
{
    TBildInfo bild(true);
    ASSERT_TRUE(bild.LoadBitmap(test::RedBluePng(8, 4)));
    bild.FPfad = QStringLiteral("/bilder/");
    bild.FDatei = QStringLiteral("Oma.png");
    bild.FRahmen = true;
    // 2.5 and, further down, 0.125 have exact binary forms, so rounding cannot disturb the
    // comparison of bytes.
    bild.FRahmenDicke = 2.5f;
    bild.FRahmenFarbe = 0x00FF8040;
    bild.FTransColor = 0xFF102030;
    bild.FVignette = true;
    bild.FVignetteFarbe = 0x80FFFFFF;
    bild.SetDeckung(40);
    bild.FVerlHorz = 0.125f;
    bild.FPicFull = false;
    bild.FPicPart[2] = 640;
    const QByteArray first = Geschrieben(bild);
    const auto wieder = Gelesen(first, Aktuell, true);
    // Writing the read settings again compares every stored field at once. A field that Write
    // leaves out altogether would not show up here.
    EXPECT_EQ(Geschrieben(*wieder), first);
    ASSERT_FALSE(wieder->Empty());
    // An owner gets a picture object of its own with equal bytes, held by nobody else, hence the
    // count of 1.
    EXPECT_NE(wieder->MemBild(), bild.MemBild());
    EXPECT_EQ(wieder->MemBild()->Bytes(), bild.MemBild()->Bytes());
    EXPECT_EQ(wieder->MemBild()->RefCount(), 1);
}

// Values the picture dialog never offers are kept as they were stored; painting holds them to
// its ranges instead.
TEST(BildInfoTest, StoredValuesOutsideTheDialogsRangesRoundTrip)
{
    TBildInfo bild(false);
    bild.FQuelle = 2;
    bild.FPicSize = 17;
    bild.FStreifenNr = 300;
    bild.FSaettigung = 100000;
    bild.FKontrast = -9999;
    bild.FBildEffekt = 99;
    bild.FEffektStaerke = 1000;
    bild.FTransSchwelle = -5;
    bild.FDeckungsgrad = 4000;
    bild.FVignetteModus = 9;
    bild.FVerlauf = 77;
    bild.SetDeckung(250);
    bild.FVerlGleich = -3;
    const QByteArray first = Geschrieben(bild);
    const auto wieder = Gelesen(first, Aktuell, false);
    EXPECT_EQ(Geschrieben(*wieder), first);
    // The comparison of bytes alone would miss a limit applied in Write: both records would then
    // hold the same cut value. Asking for the values directly catches that.
    EXPECT_EQ(wieder->FPicSize, 17);
    EXPECT_EQ(wieder->FSaettigung, 100000);
    EXPECT_EQ(wieder->FBildEffekt, 99);
    EXPECT_EQ(wieder->Deckung(), 250);
}

// The vignette's percents come back as stored whatever their size, not cut to a byte.
TEST(BildInfoTest, VignettePercentsRoundTripWhateverTheirSize)
{
    // The pairs are chosen so that a cut would show: as a byte 256 becomes 0, 300 becomes 44 and
    // -1 becomes 255, while 65536 + 40 becomes 40 even with 16 bits. The last pair takes both ends
    // of the range.
    const std::pair<int32_t, int32_t> faelle[]
        = {{256, 300}, {-1, 1000}, {65536 + 40, -70000}, {INT32_MAX, INT32_MIN}};
    for (const auto &[deckung, transparenz] : faelle) {
        TBildInfo bild(false);
        bild.FVignette = true;
        bild.SetDeckung(deckung);
        bild.SetTransparenz(transparenz);
        const QByteArray first = Geschrieben(bild);
        const auto wieder = Gelesen(first, Aktuell, false);
        EXPECT_EQ(wieder->Deckung(), deckung);
        EXPECT_EQ(wieder->Transparenz(), transparenz);
        EXPECT_EQ(Geschrieben(*wieder), first) << deckung;
    }
}

// The older forms of the record, each spelled out value by value as that version wrote it.
struct AlteForm
{
    int32_t Version;
    // A function and not a finished array, because the form of version 25 has to put its picture
    // into the pool first and can do that only while the test runs.
    std::function<QByteArray(const QByteArray &Bild)> Bytes;
    // Called twice, for the old record and again after it went through the current form, so it may
    // check only what survives both.
    std::function<void(const TBildInfo &)> Pruefe;
};

class BildInfoAlteFormTest : public ::testing::TestWithParam<AlteForm>
{
};

const QByteArray &Png()
{
    // One array serves both for building the records and for the comparison in Pruefe, so the two
    // cannot drift apart.
    static const QByteArray png = test::RedBluePng(6, 4);
    return png;
}

// Frame, fill and the picture part as every version stores them.
QByteArray Teil()
{
    // The false goes to FPicFull and the four numbers to FPicPart, so FPicPart[2] is 5.
    return Cat({VBool(false), VInt(1), VInt(2), VInt(5), VInt(4)});
}

// One entry for each change of form. In every record the fields come in the order they are read,
// so a value added, dropped or given another type shifts all that follow; Gelesen notices that by
// the position at the end.
const AlteForm AlteFormen[] = {
    {2,
     [](const QByteArray &) {
         // The shortest form: it starts with the path, has neither a layout flag nor a picture,
         // and ends with the fill colour.
         return Cat({VStr("p/"), VStr("d.png"), VInt(2), VBool(false), VInt(0), VBool(true),
                     VInt(20), VInt(0x0000FF), VBool(true), VInt(0x00FF00)});
     },
     [](const TBildInfo &b) {
         EXPECT_FALSE(b.FInLayout);
         EXPECT_TRUE(b.Empty());
         EXPECT_FLOAT_EQ(b.FRahmenDicke, 20);
         EXPECT_EQ(b.FRahmenFarbe, 0x0000FF);
         EXPECT_EQ(b.FFuellFarbe, 0x00FF00);
         // The record has already ended before this field, so this value and those below are the
         // defaults a reader must supply.
         EXPECT_TRUE(b.FPicFull);
         EXPECT_EQ(b.FTransColor, 0xFF000000u);
         EXPECT_EQ(b.FSaettigung, 256);
         EXPECT_EQ(b.FDeckungsgrad, 255);
         EXPECT_EQ(b.FBildEffekt, beKein);
         EXPECT_EQ(b.FEffektStaerke, 50);
         EXPECT_FALSE(b.FVignette);
     }},
    {8,
     [](const QByteArray &png) {
         // The picture is stored whole: the layout flag, the number of bytes, then the PNG itself.
         // The frame's thickness is still an integer.
         return Cat({VBool(true), VInt(int32_t(png.size())), png, VStr("p/"), VStr("d.png"),
                     VInt(2), VBool(false), VInt(0), VBool(true), VInt(20), VInt(0), VBool(false),
                     VInt(0), Teil(), VBool(true), VBool(false), VInt(0x0000FF), VInt(3), VInt(70),
                     // vignette: on, black, TColor green, factor 6
                     VBool(true), VInt(1), VInt(0x00FF00), VInt(6)});
     },
     [](const TBildInfo &b) {
         EXPECT_TRUE(b.FInLayout);
         ASSERT_FALSE(b.Empty());
         EXPECT_EQ(b.MemBild()->Bytes(), Png());
         EXPECT_FALSE(b.FPicFull);
         EXPECT_EQ(b.FPicPart[2], 5);
         EXPECT_EQ(b.FTransColor, 0xFFFF0000u); // red TColor as opaque ARGB
         // No threshold is stored in this form, so 4 is the default. It is the same in the form of
         // version 16.
         EXPECT_EQ(b.FTransSchwelle, 4);
         EXPECT_EQ(b.FBildEffekt, 3);
         EXPECT_EQ(b.FEffektStaerke, 70);
         EXPECT_TRUE(b.FVignette);
         // A TColor has red in its lowest byte and blue in its third. Green is in the middle, so
         // 0x00FF00 keeps its place and just gains full alpha.
         EXPECT_EQ(b.FVignetteFarbe, 0xFF00FF00u);
         // No blend kind and no percents yet.
         EXPECT_EQ(b.FVerlauf, bfElliptic);
         EXPECT_EQ(b.Deckung(), 100);
         EXPECT_EQ(b.Transparenz(), 100);
     }},
    {9,
     [](const QByteArray &png) {
         return Cat({VBool(true), VInt(int32_t(png.size())), png, VStr("p/"), VStr("d.png"),
                     VInt(2), VBool(false), VInt(0), VBool(true), VInt(20), VInt(0), VBool(false),
                     VInt(0), Teil(), VBool(false), VBool(true), VInt(0), VInt(0), VInt(50),
                     VBool(true), VInt(0), VInt(0), VInt(5),
                     // blend kind, then the grey values of centre and edge
                     VInt(bfRectM), VInt(0x333333), VInt(0x666666)});
     },
     [](const TBildInfo &b) {
         EXPECT_EQ(b.FVerlauf, bfRectM);
         // The grey 0x33 is 51, which gives 20 percent, and the centre counts the other way round,
         // so 80 remains. The edge's 0x66 is 102 and gives its 40 percent directly.
         EXPECT_EQ(b.Deckung(), 80); // 100 - 51 * 100 div 255
         EXPECT_EQ(b.Transparenz(), 40); // 102 * 100 div 255
         // The shares of the blend are not in this record; they appear in the form of version 19.
         EXPECT_FLOAT_EQ(b.FVerlGleich, 0.25f);
     }},
    {12,
     [](const QByteArray &png) {
         // Like version 9, but the last two numbers are already percents and are taken as they
         // are, without converting from grey.
         return Cat({VBool(true),   VInt(int32_t(png.size())),
                     png,           VStr("p/"),
                     VStr("d.png"), VInt(2),
                     VBool(false),  VInt(0),
                     VBool(true),   VInt(20),
                     VInt(0),       VBool(false),
                     VInt(0),       Teil(),
                     VBool(false),  VBool(true),
                     VInt(0),       VInt(0),
                     VInt(50),      VBool(true),
                     VInt(2),       VInt(0x0000FF),
                     VInt(5),       VInt(bfCircular),
                     VInt(30),      VInt(60)});
     },
     [](const TBildInfo &b) {
         // The stored mode 2 is vmFarbe. The vignette's colour is still a TColor, so 0x0000FF
         // becomes opaque red.
         EXPECT_EQ(b.FVignetteModus, vmFarbe);
         EXPECT_EQ(b.FVignetteFarbe, 0xFFFF0000u);
         EXPECT_EQ(b.Deckung(), 30);
         EXPECT_EQ(b.Transparenz(), 60);
         EXPECT_EQ(b.FSaettigung, 256);
     }},
    {16,
     [](const QByteArray &png) {
         // The thickness is now a float, and the frame, fill and vignette colours take 64 bits.
         // The transparent colour is still a 32-bit TColor and is converted as before.
         return Cat({VBool(true), VInt(int32_t(png.size())), png, VStr("p/"), VStr("d.png"),
                     VInt(2), VBool(false), VInt(0), VBool(true), VFloat(2.5), VInt64(0x00FF8040),
                     VBool(true), VInt64(0x00FFFFFF), Teil(), VBool(true), VBool(false),
                     VInt(0x00FF00),
                     // grey, shares, contrast, brightness, saturation
                     VBool(false), VInt(1), VInt(2), VInt(3), VInt(4), VInt(5), VInt(300), VInt(0),
                     VInt(50), VBool(true), VInt(2), VInt64(0x400000FF), VInt(5), VInt(bfElliptic),
                     VInt(30), VInt(60)});
     },
     [](const TBildInfo &b) {
         EXPECT_FLOAT_EQ(b.FRahmenDicke, 2.5f);
         EXPECT_EQ(b.FRahmenFarbe, 0x00FF8040);
         EXPECT_EQ(b.FTransColor, 0xFF00FF00u);
         EXPECT_EQ(b.FTransSchwelle, 4);
         // The three shares are stored as 1, 2 and 3 with blue last. Different numbers make a
         // mix-up of neighbouring fields visible.
         EXPECT_EQ(b.FAnteilBlau, 3);
         EXPECT_EQ(b.FSaettigung, 300);
         EXPECT_EQ(b.FDeckungsgrad, 255);
         EXPECT_EQ(b.FVignetteFarbe, 0x400000FFu); // from 13 on stored as ARGB
     }},
    {19,
     [](const QByteArray &png) {
         // New against version 16 are the transparent colour as ARGB in 64 bits, the threshold 9
         // right behind it, the opacity 128 after the saturation, and the three shares with their
         // flag at the end.
         return Cat({VBool(true), VInt(int32_t(png.size())), png, VStr("p/"), VStr("d.png"),
                     VInt(2), VBool(false), VInt(0), VBool(true), VFloat(2.5), VInt64(0),
                     VBool(false), VInt64(0), Teil(), VBool(true), VBool(false),
                     VInt64(0x80102030LL), VInt(9), VBool(false), VInt(0), VInt(0), VInt(0),
                     VInt(0), VInt(0), VInt(256), VInt(128), VInt(0), VInt(50), VBool(false),
                     VInt(0), VInt64(0xFFFF0000LL), VInt(5), VInt(bfElliptic), VInt(100), VInt(100),
                     // shares and the separate-shares flag
                     VFloat(0.5), VFloat(0.125), VFloat(0.375), VBool(false)});
     },
     [](const TBildInfo &b) {
         EXPECT_EQ(b.FTransColor, 0x80102030u);
         EXPECT_EQ(b.FTransSchwelle, 9);
         EXPECT_EQ(b.FDeckungsgrad, 128);
         // The first stored share is FVerlGleich and the third is FVerlVert; all three differ, so
         // a wrong order would be noticed.
         EXPECT_FLOAT_EQ(b.FVerlGleich, 0.5f);
         EXPECT_FLOAT_EQ(b.FVerlVert, 0.375f);
         EXPECT_FALSE(b.FVerlAnders);
     }},
    {25,
     [](const QByteArray &png) {
         // From 20 on a pooled picture is a reference into the layout's pool.
         TMemBild *master = MemBilder().AddBild(png);
         // The reference consists of a flag, the size and the hash code. The test gives up its own
         // hold on the master before the record is read, so the pool must still find it by these
         // two numbers.
         const QByteArray referenz
             = Cat({VBool(true), VInt64(master->Size()), VInt64(master->HashCode())});
         TMemBild::Release(master);
         return Cat({VBool(true),  referenz,
                     VStr("p/"),   VStr("d.png"),
                     VInt(2),      VBool(false),
                     VInt(0),      VBool(true),
                     VFloat(2.5),  VInt64(0),
                     VBool(false), VInt64(0),
                     Teil(),       VBool(true),
                     VBool(false), VInt64(0x80102030LL),
                     VInt(9),      VBool(false),
                     VInt(0),      VInt(0),
                     VInt(0),      VInt(0),
                     VInt(0),      VInt(256),
                     VInt(255),    VInt(0),
                     VInt(50),     VBool(false),
                     VInt(0),      VInt64(0xFFFF0000LL),
                     VInt(5),      VInt(bfElliptic),
                     VInt(100),    VInt(100),
                     VFloat(0.25), VFloat(0.25),
                     VFloat(0.25), VBool(true)});
     },
     [](const TBildInfo &b) {
         ASSERT_FALSE(b.Empty());
         EXPECT_EQ(b.MemBild()->Bytes(), Png());
         // This record has no field for the source; the current form begins with it. bqDatei is
         // what the reader has to fill in.
         EXPECT_EQ(b.FQuelle, bqDatei);
         EXPECT_EQ(b.FPicSize, ppFullWidth);
     }},
};

TEST_P(BildInfoAlteFormTest, IsReadValueByValueAndWrittenInTheCurrentForm)
{
    const AlteForm &form = GetParam();
    const auto bild = Gelesen(form.Bytes(Png()), form.Version, false);
    // These four values are the same in every record of the table, so they are checked here and
    // not in each Pruefe. A new entry has to store them too.
    EXPECT_EQ(bild->FPfad, QStringLiteral("p/"));
    EXPECT_EQ(bild->FDatei, QStringLiteral("d.png"));
    EXPECT_EQ(bild->FPicSize, ppFullWidth);
    EXPECT_TRUE(bild->FRahmen);
    form.Pruefe(*bild);
    // Written in the current form, it reads as the same settings again.
    const QByteArray neu = Geschrieben(*bild);
    // The first settings object is still alive here, so the pooled picture its record refers to
    // remains in use while the second one is read.
    const auto wieder = Gelesen(neu, Aktuell, false);
    EXPECT_EQ(Geschrieben(*wieder), neu);
    form.Pruefe(*wieder);
}

INSTANTIATE_TEST_SUITE_P(Versionen,
                         BildInfoAlteFormTest,
                         ::testing::ValuesIn(AlteFormen),
                         [](const ::testing::TestParamInfo<AlteForm> &info) {
                             // The version alone makes the test's name, such as V16, and names
                             // must be unique, so each version can appear once in the table.
                             return "V" + std::to_string(info.param.Version);
                         });

TEST(BildInfoTest, PooledPicturesTravelAsReferencesAndWholeForTheClipboard)
{
    TBildInfo bild(false);
    ASSERT_TRUE(bild.LoadBitmap(test::RedBluePng(10, 6)));
    TMemBild *master = bild.MemBild();
    // The count is compared with this starting value because the pool or other settings may hold
    // the same master as well.
    const int32_t zahl = master->RefCount();

    const QByteArray referenz = Geschrieben(bild);
    // The current form starts with the source, the layout flag and the flag for a reference,
    // followed by the size and hash of the master.
    EXPECT_TRUE(referenz.startsWith(Cat({VInt(bqDatei), VBool(true), VBool(true),
                                         VInt64(master->Size()), VInt64(master->HashCode())})));
    {
        const auto wieder = Gelesen(referenz, Aktuell, false);
        // Reading a reference yields the very same object and one more holder; when the settings
        // go out of scope, that hold is given back.
        EXPECT_EQ(wieder->MemBild(), master);
        EXPECT_EQ(master->RefCount(), zahl + 1);
    }
    EXPECT_EQ(master->RefCount(), zahl);

    QByteArray voll;
    {
        // The block confines the switch to this one write, so the records written later hold
        // references again.
        const Schalter kopieren(SetCopyFullPictures, true);
        voll = Geschrieben(bild);
    }
    // The picture's bytes come on top of what the plain record holds. A whole picture put in place
    // of the reference would hardly reach this size.
    EXPECT_GT(voll.size(), referenz.size() + master->Bytes().size());
    {
        const Schalter einfuegen(SetPasteFullPictures, true);
        const auto wieder = Gelesen(voll, Aktuell, false);
        // The pasted picture equals the pooled one, which takes its place.
        EXPECT_EQ(wieder->MemBild(), master);
    }
    // A reference whose master no pool holds leaves the settings without a picture.
    QByteArray fremd = referenz;
    // Flipping the lowest bit gives a hash that surely differs while the size stays right, so the
    // hash alone must make the lookup fail. ASSERT_NE confirms that the bytes really changed.
    const QByteArray hash = VInt64(master->HashCode());
    fremd.replace(fremd.indexOf(hash), hash.size(), VInt64(master->HashCode() ^ 1));
    ASSERT_NE(fremd, referenz);
    EXPECT_TRUE(Gelesen(fremd, Aktuell, false)->Empty());
}

// A record that keeps its picture outside the layout reads it again from the file it names;
// a name that is no regular file leaves it without a picture.
TEST(BildInfoTest, PictureOutsideTheLayoutIsReadFromARegularFileOnly)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QFile datei(ordner.filePath(QStringLiteral("bild.png")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(test::RedBluePng(4, 4));
    datei.close();
    // A folder with the name of a picture exists as a path but cannot be read as a file.
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("ordner.png")));

    // The path ends with a slash, as in the other records here, since folder and file name are
    // stored separately.
    const QByteArray pfad = (ordner.path() + QLatin1Char('/')).toUtf8();
    auto record = [&](const char *name) {
        TBildInfo bild(false);
        // No picture is ever loaded into these settings, so whatever the reader ends up with must
        // come from the named file.
        bild.FInLayout = false;
        bild.FPfad = QString::fromUtf8(pfad);
        bild.FDatei = QString::fromUtf8(name);
        return Geschrieben(bild);
    };
    EXPECT_FALSE(Gelesen(record("bild.png"), Aktuell, false)->Empty());
    EXPECT_TRUE(Gelesen(record("ordner.png"), Aktuell, false)->Empty());
    // A file that is not there is no error either: the record is read to its end and simply has no
    // picture.
    EXPECT_TRUE(Gelesen(record("fehlt.png"), Aktuell, false)->Empty());
}

// Every cut of a record, and records with single bytes changed, are refused with the stream's
// read error or read as some settings; nothing else happens.
TEST(BildInfoTest, DamagedRecordsAreRefusedOrRead)
{
    TBildInfo bild(true);
    ASSERT_TRUE(bild.LoadBitmap(test::RedBluePng(6, 4)));
    bild.FVignette = true;
    const QByteArray ganz = Geschrieben(bild);
    // Tells a record that was read (true) from one refused with an Exception (false). Anything
    // else thrown passes through and fails the test.
    auto lies = [](const QByteArray &Bytes, int32_t Version) {
        try {
            TMemoryStream stream(Bytes);
            TReader reader(stream, 1024);
            TBildInfo gelesen(reader, Version, true);
            return true;
        } catch (const Exception &) {
            return false;
        }
    };
    // Starts with the empty record and stops one byte before the full length, so every true part
    // of the record must be refused.
    for (int laenge = 0; laenge < ganz.size(); ++laenge)
        EXPECT_FALSE(lies(ganz.left(laenge), Aktuell)) << laenge;
    for (int stelle = 0; stelle < ganz.size(); ++stelle)
        for (const char wert : {char(0x00), char(0x13), char(0x7F), char(0xFF)}) {
            // A fresh copy for each value keeps the damage to a single byte. The result is not
            // looked at, since either outcome is allowed. Versions 19 and 9 read the same bytes by
            // another order of fields, so lengths and flags turn up in odd places.
            QByteArray verdorben = ganz;
            verdorben[stelle] = wert;
            for (const int32_t version : {Aktuell, 19, 9})
                lies(verdorben, version);
        }
}

TEST(BildInfoTest, AssignSharesPooledMastersAndCopiesOwnOnes)
{
    TBildInfo gepoolt(false);
    ASSERT_TRUE(gepoolt.LoadBitmap(test::RedBluePng(12, 6)));
    const int32_t zahl = gepoolt.MemBild()->RefCount();
    {
        const TBildInfo kopie(gepoolt);
        // A copy of pooled settings takes a further hold on the same master and shares the decoded
        // image too, so nothing is duplicated.
        EXPECT_EQ(kopie.MemBild(), gepoolt.MemBild());
        EXPECT_EQ(gepoolt.MemBild()->RefCount(), zahl + 1);
        EXPECT_EQ(kopie.MemImage(), gepoolt.MemImage());
    }
    EXPECT_EQ(gepoolt.MemBild()->RefCount(), zahl);

    TBildInfo eigen(true);
    eigen.Assign(gepoolt);
    // Assign takes over the way the source keeps its picture: settings made as an owner become a
    // pooled user here.
    EXPECT_FALSE(eigen.PicOwner());
    TBildInfo besitzer(true);
    ASSERT_TRUE(besitzer.LoadBitmap(test::RedBluePng(12, 6)));
    const TBildInfo kopie(besitzer);
    ASSERT_FALSE(kopie.Empty());
    // A copy of an owner needs a picture object of its own, equal in content, so that each of the
    // two can be destroyed without touching the other's.
    EXPECT_NE(kopie.MemBild(), besitzer.MemBild());
    EXPECT_EQ(kopie.MemBild()->Bytes(), besitzer.MemBild()->Bytes());
}

} // namespace
} // namespace opv
