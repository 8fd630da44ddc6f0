/*
 * Checks a graphic field, which carries a metafile and paints it: fitted or stretched into its
 * area, written to a record and read back, and loaded from a file, a raw stream or the clipboard.
 * A red test picture lets single pixels tell how it was placed. A record begins with the field's
 * tag, which the caller reads before _Read takes the rest. Records of version 16 go through the
 * whole collection, first _Read with a reader and then _ReadExtended on the bare stream. The
 * current collection, the data folder and the clipboard are process-wide and are put back at the
 * end.
 */
#include "fields/FeldGrafik.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "document/FeldGruppe.h"
#include "document/Felder.h"
#include "document/LineStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "pictures/ExtClipbrd.h"
#include "shapes/Fuellungen.h"
#include "support/StreamBytes.h"
#include "support/WmfWriter.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ReadFrom;
using test::TWmfWriter;
using test::WmfRgb;
using test::Written;

// A red rectangle filling a picture 100 by 50 units.
QByteArray RotesWmf()
{
    // The rectangle reaches past the 100 by 50 window on each side, so the red covers the picture
    // right to its edges and a white pixel in a test means the picture does not lie there.
    TWmfWriter w;
    w.Placeable(0, 0, 100, 50, 96)
        .WindowOrg(0, 0)
        .WindowExt(100, 50)
        .Brush(0, WmfRgb(255, 0, 0))
        .Select(0)
        .Pen(5, 0, 0)
        .Select(1)
        .Rectangle(-1, -1, 102, 52);
    return w.Bytes();
}

// Paints on white, so whatever the field leaves uncovered reads back as white. The graphics object
// lives in its own block because it works on the painter and has to be gone before painter.end().
QImage GrafikGemalt(TFeldGrafik &F, int W, int H)
{
    QImage bild(W, H, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    {
        TMyGraphics g(&painter, false, true);
        F.PaintGrafik(&g, TGPRectF {0, 0, float(W), float(H)}, 0);
    }
    painter.end();
    return bild;
}

// Uses thresholds instead of one exact colour, so a slight shift of the red from scaling does not
// matter.
bool IstRot(QRgb P)
{
    return qRed(P) > 200 && qGreen(P) < 60 && qBlue(P) < 60;
}

// The picture is twice as wide as high, so in 400 by 400 it becomes 400 by 200 and lies centred
// from y = 100 to 300. Rows 80 and 320 are therefore white and rows 120 and 280 red. Stretched, it
// fills the height too, and rows 20 and 380 turn red.
TEST(FeldGrafik, DrawsScaledInItsProportionsOrStretched)
{
    TFeldGrafik f(nullptr, nullptr, 0, 0);
    EXPECT_EQ(GrafikGemalt(f, 400, 400).pixel(200, 200), qRgb(255, 255, 255)) << "empty: area only";
    f.SetGrafik(RotesWmf());
    const QImage bild = GrafikGemalt(f, 400, 400);
    EXPECT_EQ(bild.pixel(200, 80), qRgb(255, 255, 255));
    EXPECT_EQ(bild.pixel(200, 320), qRgb(255, 255, 255));
    EXPECT_TRUE(IstRot(bild.pixel(20, 120)));
    EXPECT_TRUE(IstRot(bild.pixel(380, 280)));
    f.SetStretch(true);
    const QImage gestreckt = GrafikGemalt(f, 400, 400);
    EXPECT_TRUE(IstRot(gestreckt.pixel(200, 20)));
    EXPECT_TRUE(IstRot(gestreckt.pixel(200, 380)));
}

TEST(FeldGrafik, RecordRoundTripsAndAlwaysKeepsTheGraphicInside)
{
    TFeldGrafik f(nullptr, nullptr, 0, 0);
    f.SetGrafik(RotesWmf());
    f.SetStretch(true);
    f.FAbstand = 7;
    // No such file exists: the call fails to load but still notes name and folder, and the graphic
    // set before stays. The record can thus be checked for both the file's name and the bytes
    // inside.
    f.LoadFromFile(QStringLiteral("/nirgends/bild.wmf"));
    const QByteArray satz = Written([&](TWriter &w) { f._Write(w); });
    // The count then the bytes themselves close the record.
    EXPECT_TRUE(satz.endsWith(RotesWmf()));
    TFeldGrafik g(nullptr, nullptr, 0, 0);
    const TLeseVersionScope scope(23, 32);
    ReadFrom(satz, [&](TReader &r) {
        EXPECT_EQ(r.ReadInteger(), FeldTag(ftGrafik));
        g._Read(r);
    });
    EXPECT_EQ(g.Grafik(), RotesWmf());
    EXPECT_TRUE(g.Intern());
    EXPECT_TRUE(g.Stretch());
    EXPECT_EQ(g.Datei(), QStringLiteral("bild.wmf"));
    EXPECT_EQ(g.Pfad(), QStringLiteral("/nirgends/"));
    EXPECT_EQ(Written([&](TWriter &w) { g._Write(w); }), satz);
    // A count beyond the bytes left is a read error.
    EXPECT_THROW(ReadFrom(satz.left(satz.size() - 1),
                          [&](TReader &r) {
                              r.ReadInteger();
                              g._Read(r);
                          }),
                 EReadError);
}

// Sets up a collection as the current one for reading version 16 records. Both field classes must
// be registered first, since the collection makes its fields from the tags it reads.
class FeldGrafikAlt : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFeldGruppe();
        RegisterFeldGrafik();
        SetAktFelder(&felder);
    }
    void TearDown() override
    {
        // The list is emptied while it is still the current one, and the global pointer is cleared
        // before the member it points to is destroyed.
        felder.ClearList();
        SetAktFelder(nullptr);
    }
    // The shared part in the order in which version 16 stores it: area index, place and size,
    // flags, anchoring, turn. The reader goes by position alone, so a value added or dropped here
    // shifts all that follows.
    static void Basis(TWriter &w)
    {
        w.WriteInteger(int32_t(-1));
        for (float v : {10.0f, 20.0f, 300.0f, 200.0f})
            w.WriteFloat(v);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteInteger(0);
        w.WriteInteger(0);
        w.WriteFloat(0);
        w.WriteBoolean(true); // version 16 knows no shadow and no fixing yet
    }
    // A graphic field's record of version 16, with its metafile as a binary value or its file.
    static void AlterSatz(TWriter &w, bool Intern, const QString &Datei, const QString &Pfad)
    {
        // A default field lends its two fills, so the record holds valid ones without spelling
        // them out.
        const TFeldGrafik muster(nullptr, nullptr, 0, 0);
        w.WriteInteger(FeldTag(ftGrafik));
        Basis(w);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        muster.OuterFill().Write(w);
        muster.InnerFill().Write(w);
        w.WriteBoolean(Intern);
        w.WriteBoolean(false); // stretch
        w.WriteString(Datei);
        w.WriteString(Pfad);
        w.WriteFloat(3); // distance
        // The binary value is a kind marker, a count of four bytes and then the raw metafile. With
        // Intern false nothing follows, and the graphic has to come from the named file.
        if (Intern) {
            const QByteArray wmf = RotesWmf();
            w.WriteValue(vaBinary);
            const int32_t n = int32_t(wmf.size());
            w.Write(&n, 4);
            w.Write(wmf.constData(), wmf.size());
        }
    }
    TFeldGrafik *Grafik(int32_t Index) const
    {
        return dynamic_cast<TFeldGrafik *>(felder.Items(Index));
    }

    TFelder felder {nullptr};
};

TEST_F(FeldGrafikAlt, OlderRecordsTakeTheirMetafileOnceWhereverItStands)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.path() + QStringLiteral("/");
    QFile datei(pfad + QStringLiteral("aussen.wmf"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(RotesWmf());
    datei.close();
    // A page field and a group of two members, one inside, one naming its file.
    const QByteArray bytes = Written([&](TWriter &w) {
        w.WriteInteger(2);
        AlterSatz(w, true, QStringLiteral("a.wmf"), QString());
        w.WriteInteger(FeldTag(ftGruppe));
        Basis(w);
        w.WriteInteger(2);
        AlterSatz(w, true, QStringLiteral("b.wmf"), QString());
        AlterSatz(w, false, QStringLiteral("aussen.wmf"), pfad);
    });
    // The scope tells the readers to expect file version 16 and must last until _ReadExtended is
    // done.
    const TLeseVersionScope scope(23, 16);
    TMemoryStream stream(bytes + QByteArray("REST"));
    {
        // The reader works through a buffer, so its block ends before _ReadExtended uses the
        // stream directly. REST coming next shows that neither step took a byte too many or too
        // few.
        TReader r(stream, LayoutStreamBufferSize);
        felder._Read(r);
    }
    felder._ReadExtended(stream);
    EXPECT_EQ(stream.read(4), QByteArray("REST"));
    // The members join the collection first, as they are read.
    ASSERT_EQ(felder.Count(), 4);
    // With the group's members first, b.wmf stands at 0, aussen.wmf at 1, a.wmf at 2 and the group
    // at 3. Only index 1 got its bytes from the disk.
    for (int32_t i : {0, 1, 2})
        EXPECT_EQ(Grafik(i)->Grafik(), RotesWmf()) << i;
    EXPECT_FALSE(Grafik(1)->Intern());
    EXPECT_EQ(Grafik(0)->FAbstand, 3.0f);
}

// No count precedes the bytes here, so the length has to come from the metafile itself, and the
// stream must stop exactly before DANACH. A metafile two bytes short or a plain text raises the
// read error and leaves the field empty.
TEST_F(FeldGrafikAlt, RawMetafileIsTakenByItsOwnLength)
{
    TFeldGrafik f(nullptr, nullptr, 0, 0);
    const QByteArray wmf = RotesWmf();
    TMemoryStream stream(wmf + QByteArray("DANACH"));
    f._ReadGrafik(stream);
    EXPECT_EQ(f.Grafik(), wmf);
    EXPECT_EQ(stream.read(6), QByteArray("DANACH"));
    for (const QByteArray &kaputt : {wmf.left(wmf.size() - 2), QByteArray("kein Metafile")}) {
        TFeldGrafik g(nullptr, nullptr, 0, 0);
        TMemoryStream s(kaputt);
        EXPECT_THROW(g._ReadGrafik(s), EReadError);
        EXPECT_FALSE(g.HasGraphic());
    }
}

TEST(FeldGrafik, FilesOfTheStandardFolderKeepNoPathAndAreFoundAfterAMove)
{
    // An ASSERT leaves only the function it stands in, here the lambda, which therefore returns
    // nothing; the test itself would go on.
    auto Schreibe = [](const QString &Ordner) {
        QDir().mkpath(Ordner);
        QFile datei(Ordner + QStringLiteral("logo.wmf"));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(RotesWmf());
    };
    Schreibe(GrafikOrdner());
    TFeldGrafik f(nullptr, nullptr, 0, 0, GrafikOrdner() + QStringLiteral("logo.wmf"));
    EXPECT_TRUE(f.HasGraphic());
    EXPECT_TRUE(f.Pfad().isEmpty());
    EXPECT_FALSE(f.FIstNeu);
    // Moves the folder that GrafikOrdner() names. Since the field kept no path, LoadMetafile looks
    // in the new place; the graphic is emptied first so that only a real load can bring it back.
    SetUserDataFolder(QStringLiteral("Umgezogen"));
    Schreibe(GrafikOrdner());
    f.SetGrafik({});
    EXPECT_TRUE(f.LoadMetafile());
    EXPECT_TRUE(f.HasGraphic());
    SetUserDataFolder();
    // A file that is no metafile leaves the graphic as it was.
    QTemporaryDir ordner;
    QFile text(ordner.path() + QStringLiteral("/text.wmf"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("kein Metafile");
    text.close();
    EXPECT_FALSE(f.LoadFromFile(text.fileName()));
    EXPECT_EQ(f.Grafik(), RotesWmf());
}

TEST(FeldGrafik, ClipboardMetafileListsAsTakenFromTheClipboard)
{
    // The clipboard takes ownership of the data, so it is not deleted here. The file name set
    // beforehand shows that loading replaces both name and path.
    auto *daten = new QMimeData;
    daten->setData(WmfMimeType, RotesWmf());
    QGuiApplication::clipboard()->setMimeData(daten);
    TFeldGrafik f(nullptr, nullptr, 0, 0);
    f.LoadFromFile(QStringLiteral("/alt/alt.wmf"));
    ASSERT_TRUE(f.LoadFromClipboard());
    EXPECT_EQ(f.Datei(), QStringLiteral("(Aus Zwischenablage)"));
    EXPECT_TRUE(f.Pfad().isEmpty());
    EXPECT_EQ(f.Grafik(), RotesWmf());
    QGuiApplication::clipboard()->clear();
}

} // namespace
} // namespace opv
