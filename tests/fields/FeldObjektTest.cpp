/*
 * Checks the field that shows an embedded object: its painting, the message when there is nothing
 * to show, the reuse of the scaled picture, and storage in current and older files. Objekt builds
 * a compound file around a tiny two-coloured picture, whose halves reveal position and scaling
 * once Gemalt has painted it. For files, the fixture first writes or reads the typed values and
 * then the objects' raw data on the same stream; this order is part of the format.
 */
#include "fields/FeldObjekt.h"

#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "document/FeldGruppe.h"
#include "document/FeldSchatten.h"
#include "document/Felder.h"
#include "document/LineStuff.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "support/StreamBytes.h"

#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

// Fixes the byte order to little endian, as a DIB needs it, whatever the machine.
void ObjPut32(QByteArray &B, uint32_t V)
{
    char raw[4];
    qToLittleEndian(V, raw);
    B.append(raw, 4);
}

// A DIB of two pixels side by side, red left and blue right (24 bits, rows padded to 4 bytes).
QByteArray RotBlauDib()
{
    QByteArray dib;
    // The size of the header itself, followed by the width of 2 and the height of 1.
    ObjPut32(dib, 40);
    ObjPut32(dib, 2);
    ObjPut32(dib, 1);
    dib.append(char(1)).append(char(0)); // planes
    dib.append(char(24)).append(char(0)); // bits
    for (int i = 0; i < 6; ++i)
        ObjPut32(dib, 0); // no compression, size, resolutions, colours
    // One row: two pixels of 3 bytes make 6, filled up to 8.
    dib.append(QByteArray::fromHex("0000ffff00000000"));
    return dib;
}

// An object of 4 by 2 centimetres showing the DIB.
TOleObjekt Objekt()
{
    TOlePraesentation p;
    p.Art = TOlePraesentation::paDib;
    p.Daten = RotBlauDib();
    // The extent is in hundredths of a millimetre: 4000 by 2000 is 4 by 2 cm.
    p.Ausdehnung = QSizeF(4000, 2000);
    TOleObjekt objekt;
    // Only the entry named OlePraesentationName carries a picture. The other holds filler, and a
    // compound file with that entry alone counts as having nothing to show.
    objekt.SetSpeicher(1, BaueCompoundFile({{OlePraesentationName, BaueOlePraesentation(p)},
                                            {QStringLiteral("\u0001Ole"), QByteArray(20, 'x')}}));
    return objekt;
}

QImage Gemalt(TFeldObjekt &F, int W, int H, float Massstab = 1)
{
    // The picture shrinks or grows with the scale while the field keeps its W by H units: 400 by
    // 200 at 0.5 is painted on 200 by 100 pixels.
    QImage bild(int(W * Massstab), int(H * Massstab), QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    {
        TMyGraphics g(&painter, false, true);
        g.ScaleTransform(Massstab, Massstab);
        F.PaintObjekt(&g, TGPRectF {0, 0, float(W), float(H)}, 0);
    }
    painter.end();
    return bild;
}

// Limits instead of an exact colour tolerate slight deviations from scaling, but reject white and
// a blend of both halves.
bool Rot(QRgb P)
{
    return qRed(P) > 200 && qGreen(P) < 80 && qBlue(P) < 80;
}

bool Blau(QRgb P)
{
    return qBlue(P) > 200 && qRed(P) < 80 && qGreen(P) < 80;
}

TEST(FeldObjekt, ShowsItsStoredPictureInTheObjectsProportionsOrStretched)
{
    TFeldObjekt f(nullptr, nullptr, 0, 0);
    f.SetObjekt(Objekt());
    // 4 by 2 cm in a square: twice as wide as high, centred vertically.
    const QImage bild = Gemalt(f, 400, 400);
    // At a width of 400 the picture is 200 high and reaches from 100 to 300. Rows 60 and 340
    // therefore stay white, while 120 and 280 lie inside.
    EXPECT_EQ(bild.pixel(200, 60), qRgb(255, 255, 255));
    EXPECT_EQ(bild.pixel(200, 340), qRgb(255, 255, 255));
    EXPECT_TRUE(Rot(bild.pixel(40, 120)));
    EXPECT_TRUE(Blau(bild.pixel(360, 280)));

    f.SetStretch(true);
    const QImage gestreckt = Gemalt(f, 400, 400);
    // Rows 20 and 380 lie outside the picture in its own proportions and are reached only by
    // stretching.
    EXPECT_TRUE(Rot(gestreckt.pixel(40, 20)));
    EXPECT_TRUE(Blau(gestreckt.pixel(360, 380)));
}

TEST(FeldObjekt, WithoutObjectItSaysSoInRed)
{
    TFeldObjekt f(nullptr, nullptr, 0, 0);
    // A record read that announced no object.
    const QByteArray satz = Written([&](TWriter &w) { f._Write(w); });
    TFeldObjekt gelesen(nullptr, nullptr, 0, 0);
    {
        const TLeseVersionScope scope(23, 32);
        ReadFrom(satz, [&](TReader &r) {
            r.ReadInteger();
            gelesen._Read(r);
        });
    }
    EXPECT_FALSE(gelesen.LoadObject());
    const QImage bild = Gemalt(gelesen, 600, 200);
    int rot = 0, anderes = 0;
    // Red letters smoothed against white keep a high red part, so a pixel with less than 200 of it
    // must come from another colour.
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            if (Rot(p))
                ++rot;
            else if (qRed(p) < 200)
                ++anderes;
        }
    EXPECT_GT(rot, 50);
    EXPECT_EQ(anderes, 0);
    // An object whose compound file holds no presentation says the same.
    TOleObjekt leer;
    leer.SetSpeicher(1, BaueCompoundFile({{QStringLiteral("\u0001Ole"), QByteArray(20, 'x')}}));
    gelesen.SetObjekt(leer);
    // Comparing whole pictures shows that the message is the same in both cases, without having to
    // read its text.
    EXPECT_EQ(Gemalt(gelesen, 600, 200), bild);
}

TEST(FeldObjekt, ThePictureIsMadeAnewOnlyWhenThePixelSizeChanges)
{
    TFeldObjekt f(nullptr, nullptr, 0, 0);
    f.SetObjekt(Objekt());
    Gemalt(f, 400, 200);
    TGPBitmap *erstes = f.ObjImage();
    ASSERT_NE(erstes, nullptr);
    EXPECT_EQ(erstes->GetWidth(), 400u);
    Gemalt(f, 400, 200);
    // The same address means that the bitmap was kept. After the change of scale the size is
    // compared instead, since a new bitmap could happen to get the old address.
    EXPECT_EQ(f.ObjImage(), erstes);
    Gemalt(f, 400, 200, 0.5f);
    ASSERT_NE(f.ObjImage(), nullptr);
    EXPECT_EQ(f.ObjImage()->GetWidth(), 200u);
    EXPECT_EQ(f.ObjImage()->GetHeight(), 100u);
}

// Provides the list that files are read into and makes it the current one for the length of a
// test. Both field classes are registered before anything is read, as the older file contains a
// group as well as objects.
class FeldObjektDatei : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFeldGruppe();
        RegisterFeldObjekt();
        SetAktFelder(&felder);
    }
    void TearDown() override
    {
        // The fields are destroyed while the list is still the current one; after that the global
        // pointer is cleared, because the list dies with the fixture.
        felder.ClearList();
        SetAktFelder(nullptr);
    }

    // The fields block and the raw data behind it, as a layout file holds them.
    QByteArray Datei(const TFelder &Felder) const
    {
        // The writer's block ends before the raw data is added, so that its buffered values are in
        // the stream ahead of it.
        TMemoryStream stream;
        {
            TWriter w(stream, LayoutStreamBufferSize);
            Felder._Write(w);
        }
        Felder._WriteExtended(stream);
        return stream.Bytes();
    }
    void Lese(const QByteArray &Bytes, int32_t Fv = 32)
    {
        // The version applies to both passes. The reader has to be gone before _ReadExtended
        // continues on the same stream, right behind the typed values.
        const TLeseVersionScope scope(23, Fv);
        TMemoryStream stream(Bytes);
        {
            TReader r(stream, LayoutStreamBufferSize);
            felder._Read(r);
        }
        felder._ReadExtended(stream);
    }
    // Gives null for a field of another class; the list keeps ownership.
    TFeldObjekt *Objektfeld(int32_t Index) const
    {
        return dynamic_cast<TFeldObjekt *>(felder.Items(Index));
    }

    TFelder felder {nullptr};
};

TEST_F(FeldObjektDatei, ObjectsStandAfterTheTypedValuesAndComeBackUnchanged)
{
    TFelder quelle(nullptr);
    auto mit = std::make_unique<TFeldObjekt>(nullptr, nullptr, 10, 20);
    mit->SetObjekt(Objekt());
    mit->SetStretch(true);
    mit->FAbstand = 5;
    quelle.Add(std::move(mit));
    // A field without an object between two that have one: it adds no raw data and must not shift
    // the assignment of the data behind it.
    quelle.Add(std::make_unique<TFeldObjekt>(nullptr, nullptr, 30, 40));
    auto zweites = std::make_unique<TFeldObjekt>(nullptr, nullptr, 50, 60);
    TOleObjekt anderes;
    // This object has no presentation, yet its data must be kept and returned in full.
    anderes.SetSpeicher(1, BaueCompoundFile({{QStringLiteral("\u0001Ole"), QByteArray(5000, 'y')}}));
    zweites->SetObjekt(anderes);
    quelle.Add(std::move(zweites));
    const QByteArray datei = Datei(quelle);
    // The raw data: both container forms in field order after the typed values.
    EXPECT_TRUE(datei.endsWith(Objekt().Daten() + anderes.Daten()));

    Lese(datei);
    ASSERT_EQ(felder.Count(), 3);
    EXPECT_EQ(Objektfeld(0)->Objekt().Daten(), Objekt().Daten());
    EXPECT_TRUE(Objektfeld(0)->Stretch());
    EXPECT_EQ(Objektfeld(0)->FAbstand, 5.0f);
    EXPECT_FALSE(Objektfeld(1)->HasObject());
    EXPECT_EQ(Objektfeld(2)->Objekt().Daten(), anderes.Daten());
    EXPECT_EQ(Datei(felder), datei);

    // Raw data cut short is a read error, never a half object.
    EXPECT_THROW(Lese(datei.left(datei.size() - 10)), EReadError);
}

// A group of a file before layers holds its members inside, each object as a binary value
// right after the member's typed values.
TEST_F(FeldObjektDatei, ObjectsOfMembersOfOlderGroupsAreRead)
{
    const TOleObjekt objekt = Objekt();
    // Only lends its default fills to the members written below.
    TFeldObjekt muster(nullptr, nullptr, 0, 0);
    // Writes the part that the group and its members have in common; only the horizontal position
    // differs.
    auto Basis = [](TWriter &w, float X) {
        w.WriteInteger(int32_t(-1)); // no area
        for (float v : {X, 20.0f, 300.0f, 200.0f})
            w.WriteFloat(v);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteInteger(0);
        w.WriteInteger(0);
        w.WriteFloat(0); // rotation
        w.WriteBoolean(true);
        TFeldSchatten().Write(w);
        w.WriteBoolean(false); // fixed
    };
    const QByteArray bytes = Written([&](TWriter &w) {
        // The file announces one field, the group; its two members are counted inside it.
        w.WriteInteger(1);
        w.WriteInteger(FeldTag(ftGruppe));
        Basis(w, 10);
        w.WriteInteger(2);
        for (bool mitObjekt : {true, false}) {
            w.WriteInteger(FeldTag(ftObjekt));
            Basis(w, mitObjekt ? 10 : 400);
            w.WriteBoolean(false);
            w.WriteBoolean(false);
            muster.OuterFill().Write(w);
            muster.InnerFill().Write(w);
            w.WriteBoolean(false); // stretch
            w.WriteFloat(0);
            w.WriteBoolean(mitObjekt);
            if (mitObjekt) {
                // The type mark is followed by a bare 32-bit length and the bytes themselves, so
                // both go out through Write and get no mark of their own.
                w.WriteValue(vaBinary);
                const QByteArray form = objekt.Daten();
                const int32_t n = int32_t(form.size());
                w.Write(&n, 4);
                w.Write(form.constData(), form.size());
            }
        }
    });
    Lese(bytes, 27);
    // One stored group becomes three entries: the members at 0 and 1 in their stored order, then
    // the group at 2.
    ASSERT_EQ(felder.Count(), 3);
    EXPECT_EQ(Objektfeld(0)->Objekt().Daten(), objekt.Daten());
    EXPECT_FALSE(Objektfeld(1)->HasObject());
    ASSERT_NE(dynamic_cast<TFeldGruppe *>(felder.Items(2)), nullptr);
}

} // namespace
} // namespace opv
