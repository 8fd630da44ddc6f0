#include "fields/FeldBild.h"

#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "document/FeldSchatten.h"
#include "document/Felder.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "pictures/BildInfo.h"
#include "pictures/BilderPool.h"
#include "support/ImagePixels.h"
#include "support/MeldungsWaechter.h"
#include "support/StreamBytes.h"
#include "support/TestEnvironment.h"

#include "document/DocumentTestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace opv {
namespace {

// 400 x 300 pixels: the left half red, the right half blue, rows 0 to 19 green.
QImage TestBild()
{
    QImage bild(400, 300, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    QPainter p(&bild);
    p.fillRect(0, 0, 200, 300, Qt::red);
    p.fillRect(0, 0, 400, 20, Qt::green);
    return bild;
}

class FeldBildTest : public ::testing::Test
{
protected:
    FeldBildTest()
    {
        SetFeldLayout(&layout);
        seite = layout.AddPage(0);
        RegisterFeldBild();
    }
    ~FeldBildTest() override { SetFeldLayout(nullptr); }

    TLayoutBereich *Bereich() const { return seite->GetBereiche(0); }

    // A field on the page at X, Y of W x H units.
    std::unique_ptr<TFeldBild> Feld(float X, float Y, float W, float H, bool MitBild = true)
    {
        auto feld = std::make_unique<TFeldBild>(Bereich(), nullptr, X, Y);
        feld->SetWidth(W);
        feld->SetHeight(H);
        if (MitBild) {
            EXPECT_TRUE(feld->Bild().LoadBitmap(TestBild()));
        }
        feld->CalcRects();
        feld->UpdatePicRect();
        return feld;
    }

    const TLeseVersionScope scope {ProgLayoutVersion, ProgDateiVersion};
    test::TTestLayout layout;
    test::TTestSeite *seite = nullptr;
};

// A 400 x 300 picture in a 1000 x 300 field sits in its middle, 300 units in from either side:
// aligning by the picture moves the field so that the picture's edge or centre meets the guide.
TEST_F(FeldBildTest, AlignmentsWorkOnThePictureInsideAWideField)
{
    struct TFall
    {
        const char *Name;
        void (TFeldBasis::*Setter)(float);
        float (TFeldBasis::*Getter)() const;
        float FeldX;
    };
    const TFall faelle[] = {
        {"left", &TFeldBasis::SetAlignLeft, &TFeldBasis::GetAlignLeft, 700},
        {"right", &TFeldBasis::SetAlignRight, &TFeldBasis::GetAlignRight, 300},
        {"centre", &TFeldBasis::SetAlignCenterH, &TFeldBasis::GetAlignCenterH, 500},
    };
    for (const TFall &fall : faelle) {
        auto feld = Feld(100, 100, 1000, 300);
        ASSERT_FLOAT_EQ(feld->PicRect().X, 400) << fall.Name;
        ASSERT_FLOAT_EQ(feld->PicRect().Width, 400) << fall.Name;
        ((*feld).*fall.Setter)(1000);
        feld->CalcRects();
        EXPECT_FLOAT_EQ(feld->WinRect().X, fall.FeldX) << fall.Name;
        EXPECT_FLOAT_EQ(((*feld).*fall.Getter)(), 1000) << fall.Name;
    }
    // Switched off, the field's own edges count.
    auto feld = Feld(100, 100, 1000, 300);
    feld->SetAlignPic(false);
    EXPECT_FLOAT_EQ(feld->GetAlignLeft(), 100);
    feld->SetAlignLeft(1000);
    feld->CalcRects();
    EXPECT_FLOAT_EQ(feld->WinRect().X, 1000);
}

// Sizing one side by the picture sizes the other with the picture's proportions where the size
// mode lets the picture follow that side (a 4 : 3 picture).
TEST_F(FeldBildTest, SizingBySideFollowsThePictureByItsMode)
{
    struct TFall
    {
        TPicSize Modus;
        bool Breite; // the width is set, else the height
        float Wert;
        float AndereSeite; // the other side afterwards
    };
    const TFall faelle[] = {
        {ppMaxSize, true, 800, 600},  {ppMaxSize, false, 600, 1000},
        {ppFullHeight, true, 800, 600}, {ppFullHeight, false, 600, 1000},
        {ppFullWidth, true, 800, 1000}, {ppFullWidth, false, 600, 800},
        {ppFullSize, true, 800, 1000},  {ppFullSize, false, 600, 800},
        {ppOrgSize, true, 800, 1000},   {ppOrgSize, false, 600, 1000},
    };
    for (const TFall &fall : faelle) {
        auto feld = Feld(100, 0, 1000, 1000);
        feld->Bild().SetPicSize(fall.Modus);
        feld->UpdatePicRect();
        if (fall.Breite) {
            feld->SetAlignWidth(fall.Wert);
            EXPECT_FLOAT_EQ(feld->Width(), fall.Wert) << int(fall.Modus);
            EXPECT_FLOAT_EQ(feld->Height(), fall.AndereSeite) << int(fall.Modus);
        } else {
            feld->SetAlignHeight(fall.Wert);
            EXPECT_FLOAT_EQ(feld->Height(), fall.Wert) << int(fall.Modus);
            EXPECT_FLOAT_EQ(feld->Width(), fall.AndereSeite) << int(fall.Modus);
        }
    }
}

// Without a picture there is no picture rectangle: every setter then acts as the field's own,
// instead of dividing by the empty picture's size or counting from an empty rectangle.
TEST_F(FeldBildTest, AlignmentSettersWithoutAPictureActOnTheField)
{
    using TSetter = void (TFeldBasis::*)(float);
    const TSetter setter[] = {&TFeldBasis::SetAlignLeft,    &TFeldBasis::SetAlignTop,
                              &TFeldBasis::SetAlignRight,   &TFeldBasis::SetAlignBottom,
                              &TFeldBasis::SetAlignCenterH, &TFeldBasis::SetAlignCenterV,
                              &TFeldBasis::SetAlignWidth,   &TFeldBasis::SetAlignHeight};
    for (size_t i = 0; i < std::size(setter); ++i) {
        auto leer = Feld(100, 50, 600, 400, false);
        ASSERT_TRUE(leer->AlignPic());
        auto vergleich = Feld(100, 50, 600, 400, false);
        vergleich->SetAlignPic(false);
        ((*leer).*setter[i])(450);
        ((*vergleich).*setter[i])(450);
        leer->CalcRects();
        vergleich->CalcRects();
        const TGPRectF &a = leer->WinRect();
        const TGPRectF &b = vergleich->WinRect();
        EXPECT_TRUE(std::isfinite(a.X) && std::isfinite(a.Y) && std::isfinite(a.Width)
                    && std::isfinite(a.Height))
            << i;
        EXPECT_FLOAT_EQ(a.X, b.X) << i;
        EXPECT_FLOAT_EQ(a.Y, b.Y) << i;
        EXPECT_FLOAT_EQ(a.Width, b.Width) << i;
        EXPECT_FLOAT_EQ(a.Height, b.Height) << i;
    }
}

// Moving to the area's left edge with Shift aligns the picture to the left as well.
TEST_F(FeldBildTest, MovingWithShiftSetsThePictureAlignment)
{
    auto feld = Feld(300, 100, 1000, 300);
    feld->MoveLeft(true);
    EXPECT_EQ(feld->HAlign(), raNear);
    EXPECT_FLOAT_EQ(feld->GetAlignLeft(), Bereich()->GetInnerRect().X);
    feld->MoveBottom(true);
    EXPECT_EQ(feld->VAlign(), raFar);
}

TEST_F(FeldBildTest, RecordRoundTripsByteForByteAndCopiesKeepThePicture)
{
    auto feld = Feld(120, 80, 900, 500);
    feld->SetHAlign(raFar);
    feld->SetVAlign(raNear);
    feld->SetAlignPic(false);
    feld->SetFldAngle(30);
    feld->Bild().SetPicSize(ppFullWidth);
    feld->Bild().FDatei = QStringLiteral("Urlaub.jpg");
    feld->Schatten().FSchattenArt = saSchatten;
    const QByteArray bytes = test::Written([&](TWriter &w) { feld->_Write(w); });

    TFeldBild gelesen(nullptr, nullptr, 0, 0);
    EXPECT_EQ(test::ReadFrom(bytes,
                             [&](TReader &r) {
                                 EXPECT_EQ(r.ReadInteger(), 0xFF03);
                                 gelesen._Read(r);
                             }),
              0);
    EXPECT_EQ(gelesen.HAlign(), raFar);
    EXPECT_EQ(gelesen.VAlign(), raNear);
    EXPECT_FALSE(gelesen.AlignPic());
    EXPECT_FALSE(gelesen.Bild().Empty());
    EXPECT_EQ(gelesen.GetText(0, 0), QStringLiteral("Urlaub.jpg"));
    EXPECT_EQ(test::Written([&](TWriter &w) { gelesen._Write(w); }), bytes);

    const TFeldKlasse *klasse = FeldKlasse(ftBild);
    ASSERT_NE(klasse, nullptr);
    const auto kopie = klasse->Copy(*feld, 10, 10);
    auto *bild = dynamic_cast<TFeldBild *>(kopie.get());
    ASSERT_NE(bild, nullptr);
    EXPECT_EQ(bild->Bild().MemBild(), feld->Bild().MemBild());
    EXPECT_EQ(bild->HAlign(), raFar);
    EXPECT_FALSE(bild->AlignPic());
}

// The shared values of a field record in the form of a file version: no area, a 600 x 400 field
// at 100, 50.
void SchreibeBasis(TWriter &W, int32_t Fv)
{
    if (Fv <= 12) {
        W.WriteInteger(int32_t(-1));
        for (int32_t v : {100, 50, 600, 400})
            W.WriteInteger(v);
        W.WriteBoolean(false);
        W.WriteBoolean(false);
        W.WriteInteger(int32_t(0));
        W.WriteInteger(int32_t(0));
        W.WriteFloat(0.0);
        W.WriteBoolean(true);
        return;
    }
    W.WriteInteger(int32_t(-1));
    for (double v : {100.0, 50.0, 600.0, 400.0})
        W.WriteFloat(v);
    W.WriteBoolean(false);
    W.WriteBoolean(false);
    W.WriteInteger(int32_t(0));
    W.WriteInteger(int32_t(0));
    W.WriteFloat(0.0);
    W.WriteBoolean(true);
    if (Fv >= 17)
        TFeldSchatten().Write(W);
    if (Fv >= 18)
        W.WriteBoolean(false);
}

// A picture record of a file version without a kept picture, value by value, named "alt.jpg".
void SchreibeBildAlt(TWriter &W, int32_t V)
{
    W.WriteBoolean(false); // not kept in the layout
    W.WriteString(QString());
    W.WriteString(QStringLiteral("alt.jpg"));
    W.WriteInteger(int32_t(ppMaxSize));
    W.WriteBoolean(false);
    W.WriteInteger(int32_t(0));
    W.WriteBoolean(false);
    if (V < 13) {
        W.WriteInteger(int32_t(10));
        W.WriteInteger(int32_t(0));
        W.WriteBoolean(false);
        W.WriteInteger(int32_t(0xFFFFFF));
    } else {
        W.WriteFloat(10.0);
        W.WriteInteger(int64_t(0));
        W.WriteBoolean(false);
        W.WriteInteger(int64_t(0xFFFFFF));
    }
    W.WriteBoolean(true);
    for (int i = 0; i < 4; ++i)
        W.WriteInteger(int32_t(0));
    W.WriteBoolean(false);
    W.WriteBoolean(true);
    if (V <= 16) {
        W.WriteInteger(int32_t(0));
    } else {
        W.WriteInteger(int64_t(0xFF000000LL));
        W.WriteInteger(int32_t(4));
    }
    if (V >= 13) {
        W.WriteBoolean(false);
        for (int32_t v : {0, 0, 0, 0, 0, 256})
            W.WriteInteger(v);
    }
    if (V > 16)
        W.WriteInteger(int32_t(255));
    W.WriteInteger(int32_t(0));
    W.WriteInteger(int32_t(50));
    W.WriteBoolean(false);
    W.WriteInteger(int32_t(0));
    if (V < 13)
        W.WriteInteger(int32_t(0xFF));
    else
        W.WriteInteger(int64_t(0xFFFF0000LL));
    W.WriteInteger(int32_t(5));
    W.WriteInteger(int32_t(17));
    W.WriteInteger(int32_t(100));
    W.WriteInteger(int32_t(100));
    if (V >= 19) {
        W.WriteFloat(0.25);
        W.WriteFloat(0.25);
        W.WriteFloat(0.25);
        W.WriteBoolean(true);
    }
}

// Older files: below version 13 the picture stays centred, below 22 the field aligns by its own
// rectangle.
TEST_F(FeldBildTest, OlderRecordsReadTheirAlignmentsByVersion)
{
    struct TFall
    {
        int32_t Fv;
        TRectAlign H, V;
        bool AlignPic;
    };
    const TFall faelle[] = {{12, raCenter, raCenter, false},
                            {13, raNear, raFar, false},
                            {21, raNear, raFar, false},
                            {22, raNear, raFar, true}};
    for (const TFall &fall : faelle) {
        const QByteArray bytes = test::Written([&](TWriter &w) {
            SchreibeBasis(w, fall.Fv);
            SchreibeBildAlt(w, fall.Fv);
            if (fall.Fv >= 13) {
                w.WriteInteger(int32_t(raNear));
                w.WriteInteger(int32_t(raFar));
            }
            if (fall.Fv >= 22)
                w.WriteBoolean(true);
        });
        const TLeseVersionScope alt(fall.Fv, fall.Fv);
        TFeldBild feld(nullptr, nullptr, 0, 0);
        feld.SetAlignPic(!fall.AlignPic);
        EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { feld._Read(r); }), 0) << fall.Fv;
        EXPECT_EQ(feld.HAlign(), fall.H) << fall.Fv;
        EXPECT_EQ(feld.VAlign(), fall.V) << fall.Fv;
        EXPECT_EQ(feld.AlignPic(), fall.AlignPic) << fall.Fv;
        EXPECT_EQ(feld.Width(), 600) << fall.Fv;
        EXPECT_EQ(feld.GetText(0, 0), QStringLiteral("alt.jpg")) << fall.Fv;
    }
}

// Dropped files: the first readable regular file; folders and missing files load nothing, and a
// message names a file that was not taken with its reason.
TEST_F(FeldBildTest, LoadingDroppedFilesTakesOnlyReadablePictureFiles)
{
    QTemporaryDir ordner;
    const QString png = ordner.filePath(QStringLiteral("bild.png"));
    ASSERT_TRUE(TestBild().save(png));
    const QString kaputt = ordner.filePath(QStringLiteral("kaputt.png"));
    {
        QFile f(kaputt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x89PNG\r\n\x1a\n kein Bild");
    }
    struct TFall
    {
        QStringList Dateien;
        QImage Bitmap;
        bool Geladen;
        QString Meldung;
    };
    const TFall faelle[]
        = {{{png}, {}, true, {}},
           {{ordner.path()}, {}, false, QStringLiteral(": nicht vorhanden oder nicht lesbar")},
           {{kaputt}, {}, false, QStringLiteral("„kaputt.png“: beschädigt oder unvollständig")},
           {{ordner.filePath(QStringLiteral("fehlt.png"))},
            {},
            false,
            QStringLiteral("„fehlt.png“: nicht vorhanden oder nicht lesbar")},
           {{}, TestBild(), true, {}},
           {{}, {}, false, {}}};
    for (const TFall &fall : faelle) {
        test::TMeldungsWaechter meldungen;
        TFeldBild feld(Bereich(), nullptr, 0, 0);
        feld.FIstNeu = true;
        EXPECT_EQ(LadeFeldBild(feld, fall.Dateien, fall.Bitmap), fall.Geladen)
            << fall.Dateien.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(feld.HasImage(), fall.Geladen);
        EXPECT_EQ(feld.FIstNeu, !fall.Geladen);
        if (fall.Meldung.isEmpty()) {
            EXPECT_TRUE(meldungen.Texte.isEmpty());
        } else {
            ASSERT_EQ(meldungen.Texte.size(), 1);
            EXPECT_TRUE(meldungen.Texte.first().contains(fall.Meldung))
                << meldungen.Texte.first().toStdString();
        }
    }
    // A picture field keeps its picture when a file fails, and the message says so.
    TFeldBild feld(Bereich(), nullptr, 0, 0);
    ASSERT_TRUE(feld.LoadFromFile(png));
    TMemBild *master = feld.Bild().MemBild();
    test::TMeldungsWaechter meldungen;
    EXPECT_FALSE(LadeFeldBild(feld, {kaputt}, {}));
    EXPECT_EQ(feld.Bild().MemBild(), master);
    EXPECT_EQ(feld.Bild().FDatei, QStringLiteral("bild.png"));
    ASSERT_EQ(meldungen.Texte.size(), 1);
    EXPECT_TRUE(
        meldungen.Texte.first().contains(QStringLiteral("Das bisherige Bild bleibt erhalten.")));
}

// The five size modes by ordinal, a field of 1000 x 1000 units painted a pixel per unit, the
// test picture placed as each mode says; the colours at known places come from the placement
// rules, not from the painter.
TEST_F(FeldBildTest, SizeModesPlaceThePictureArtifact)
{
    std::vector<QImage> zellen;
    for (int32_t modus = ppOrgSize; modus <= ppFullSize; ++modus) {
        auto feld = Feld(0, 0, 1000, 1000);
        feld->Bild().SetPicSize(TPicSize(modus));
        QImage zelle(1000, 1000, QImage::Format_ARGB32_Premultiplied);
        zelle.fill(Qt::white);
        {
            QPainter painter(&zelle);
            TMyGraphics g(&painter, false, true);
            feld->PaintBild(&g, TGPRectF {0, 0, 1000, 1000}, 0);
        }
        zellen.push_back(zelle);
    }
    const QString ordner = test::ArtifactsFolder();
    if (!ordner.isEmpty())
        test::ImagesInARow(zellen).save(
            QDir(ordner).filePath(QStringLiteral("picture-modes.png")));

    const auto farbe = [&](int32_t modus, int x, int y) {
        return zellen[size_t(modus)].pixel(x, y) & 0xFFFFFF;
    };
    constexpr QRgb rot = 0xFF0000, blau = 0x0000FF, gruen = 0x00FF00, weiss = 0xFFFFFF;
    // Original size at 5 units a pixel is 2000 x 1500: the middle 200 x 200 pixels fill the
    // field, split at its middle, below the green rows.
    EXPECT_EQ(farbe(ppOrgSize, 250, 10), rot);
    EXPECT_EQ(farbe(ppOrgSize, 750, 990), blau);
    // Full height: the middle 300 columns over the whole height, green at the top 66 units.
    for (int32_t modus : {int32_t(ppFullHeight), int32_t(ppFullSize)}) {
        EXPECT_EQ(farbe(modus, 250, 500), rot) << modus;
        EXPECT_EQ(farbe(modus, 750, 500), blau) << modus;
        EXPECT_EQ(farbe(modus, 500, 30), gruen) << modus;
        EXPECT_EQ(farbe(modus, 250, 100), rot) << modus;
    }
    // Full width and best fit: the whole picture 1000 x 750 in the middle, white above and below.
    for (int32_t modus : {int32_t(ppFullWidth), int32_t(ppMaxSize)}) {
        EXPECT_EQ(farbe(modus, 500, 100), weiss) << modus;
        EXPECT_EQ(farbe(modus, 500, 150), gruen) << modus;
        EXPECT_EQ(farbe(modus, 250, 500), rot) << modus;
        EXPECT_EQ(farbe(modus, 750, 500), blau) << modus;
        EXPECT_EQ(farbe(modus, 500, 900), weiss) << modus;
    }
}

} // namespace
} // namespace opv
