// Pictures of the fill editor with each pattern page shown on a pattern that is not the kind's
// default, its preview painted.
#include "../shapes/FillTestSupport.h"
#include "props/FuellungDlg.h"

#include "ShapeFrameSupport.h"
#include "base/Clock.h"
#include "controls/MyTabCtrls.h"
#include "shapes/Fuellungen.h"
#include "shapes/GdiPExtDraw.h"
#include "shapes/PatternFills.h"
#include "shapes/PatternTiles.h"
#include "shapes/PatternTypes.h"
#include "shapes/PatternTypes_Shapes.h"
#include "shapes/PatternTypes_Texture.h"
#include "shapes/PatternTypes_XmasStar.h"
#include "shapes/catalogue/ShapeCatalogue.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

// Muster is a factory and not a finished pattern, so each pattern is built only when its turn
// comes in the loop. Kachel is the expected tile sub-page; -1 means the kind has none and skips
// that check. Name also becomes the file name of the picture.
struct TBild
{
    const char *Name;
    TPatternType Kind;
    std::function<TPatternPtr()> Muster;
    int32_t Kachel = -1;
};

TPatternPtr Blumen()
{
    // The concrete type is needed to reach the flower's own fields. release() then hands ownership
    // to the TPatternPtr; the other builders that start from make_unique do the same.
    auto m = std::make_unique<TPatternFlower>();
    m->FRadius = 40;
    m->FBlaetter = 6;
    m->FBlattLaenge = 60;
    m->FStagger = true;
    m->FPentalFill = std::make_unique<TPatternFill>(bfVert, 0xFFFF8040u, 0xFFFFE0A0u);
    return TPatternPtr(m.release());
}

TPatternPtr Sterne()
{
    auto m = std::make_unique<TPatternStar>();
    m->SetCorners(5);
    m->SetConcav(60);
    m->FAngle = 18;
    m->FFill = std::make_unique<TPatternFill>(0xFFE0C020u);
    return TPatternPtr(m.release());
}

TPatternPtr Kreise()
{
    auto m = std::make_unique<TPatternCircles>();
    m->FOuterCircles = 8;
    m->FOuterRadius = 12;
    m->FInnerFill = std::make_unique<TPatternFill>(0xFF2060C0u);
    return TPatternPtr(m.release());
}

TPatternPtr Strahlen()
{
    auto m = std::make_unique<TPatternRays>();
    m->FRays = 36;
    m->FCenterH = 0.25f;
    m->FInnerSize = 0.2f;
    m->FRayFill = std::make_unique<TPatternFill>(0xFFFFC000u);
    return TPatternPtr(m.release());
}

TPatternPtr Streifen()
{
    auto m = std::make_unique<TPatternStripes>();
    // Empties the list first, so that the red stripe is the only one whatever the constructor put
    // in. Index 0 stays valid because the following stripes move down.
    while (m->Count() > 0)
        m->DeleteStripe(0);
    auto rot = std::make_unique<TPatternStripe>();
    // Has to be opaque pure red, the one colour LaengsteRoteStrecke counts.
    rot->FFill = std::make_unique<TPatternFill>(0xFFFF0000u);
    // Sizes are in tenths of a millimetre: 1000 is the 100 mm stripe and 200 the 20 mm gap that
    // the test measures in the preview.
    rot->FSize = 1000;
    rot->FGap = 200;
    m->AddStripe(std::move(rot));
    // At this angle the preview's middle row runs across the stripes, so the run of red is the
    // stripe's width.
    m->FAngle = 90;
    return TPatternPtr(m.release());
}

TPatternPtr Vichy()
{
    auto m = std::make_unique<TPatternVichy>();
    // The leading C0 is the alpha, about three quarters opaque, so that crossing stripes can show
    // through each other.
    m->StripesH(0)->FColor = 0xC0D02020u;
    m->StripesV(0)->FColor = 0xC02040D0u;
    m->FHatchStyle = 12;
    m->FAngle = 15;
    // Comes last, after the colours, hatch and angle the texture is made from.
    m->CreateTexture();
    return TPatternPtr(m.release());
}

TPatternPtr Tartan()
{
    auto m = std::make_unique<TPatternTartan>();
    m->AddBand(std::make_unique<TPatternTartanBand>(0xC0C02020u));
    m->FAngle = 30;
    m->CreateTexture();
    return TPatternPtr(m.release());
}

TPatternPtr Shapes()
{
    auto m = std::make_unique<TPatternShapes>();
    // Picks the shape by its place in the picker's order, so the list needs at least 41 entries,
    // and a new order changes the picture.
    m->SetShapeForm(ShapePickerOrder()[40]);
    m->FAngle = 20;
    m->FFill = std::make_unique<TPatternFill>(0xFF8040C0u);
    return TPatternPtr(m.release());
}

TPatternPtr Rauten()
{
    auto m = std::make_unique<TPatternRauten>();
    m->FStars = true;
    m->SetAnzahl(8);
    m->FFill = std::make_unique<TPatternFill>(bfHorz, 0xFF2080FFu, 0xFFA0E0FFu);
    return TPatternPtr(m.release());
}

TPatternPtr Weihnachtssterne()
{
    auto m = std::make_unique<TPatternXmasStar>();
    m->FDoRepeat = false;
    m->FAnzahlSterne = 40;
    m->FSternTyp = pwtAbgerundet;
    return TPatternPtr(m.release());
}

// A tile of each kind turned a little, with a coloured fill.
TPatternPtr Kacheln(TPatternTileType Kind)
{
    // Create returns the base type, so the casts find out which kind it is and set a field that
    // only this kind has. A failed cast gives null and falls through to the next; a tile matching
    // none of them keeps its defaults.
    std::unique_ptr<TPatternTileBasic> tile = TPatternTileBasic::Create(Kind);
    if (auto *r = dynamic_cast<TPatternTileRechteck *>(tile.get())) {
        r->FDrehung = 10;
        r->FKachelFuellung = std::make_unique<TPatternFill>(bfVert, 0xFFC04020u, 0xFFF0A060u);
    } else if (auto *s = dynamic_cast<TPatternTileSechseck *>(tile.get())) {
        s->FAufSpitze = true;
        s->FFuellung = std::make_unique<TPatternFill>(0xFF4080C0u);
    } else if (auto *a = dynamic_cast<TPatternTileAchteck *>(tile.get())) {
        a->FGedreht = true;
    } else if (auto *e = dynamic_cast<TPatternTileEllenbogen *>(tile.get())) {
        e->FGespiegelt = true;
    } else if (auto *p = dynamic_cast<TPatternTileParkett *>(tile.get())) {
        p->FAnordnung = tpaHHVV;
    } else if (auto *ra = dynamic_cast<TPatternTileRaute *>(tile.get())) {
        ra->FDrehung = 30;
    }
    // The local tile is destroyed on return, so the pattern handed out must not refer to it.
    return TPatternPtr(new TPatternTiles(*tile));
}

TPatternPtr Faeden()
{
    auto m = std::make_unique<TPatternThreads>();
    m->FBezier = true;
    m->FAnzahl = 200;
    m->AddFarbe(0xFFC02060u);
    m->AddFarbe(0xFF2060C0u);
    m->CreateTexture();
    return TPatternPtr(m.release());
}

TPatternPtr Konfetti()
{
    auto m = std::make_unique<TPatternKonfetti>();
    m->FFarben = pkfAuswahl;
    m->FVerteilMuster = bfHorz;
    // Tenths of a millimetre again: the pieces are between 2 mm and 5 mm.
    m->SetMinGroesse(20);
    m->SetMaxGroesse(50);
    m->SetBlaettchenMenge(2500);
    // The pieces are placed, sized and coloured only now, when their number, size range, colour
    // mode and distribution are set.
    m->Verteilen();
    m->NeueGroessen();
    m->Faerben();
    return TPatternPtr(m.release());
}

TPatternPtr Quadrate()
{
    auto m = std::make_unique<TPatternQuadrate>();
    // 24 columns by 6 rows give 144 squares, each 2.5 mm wide.
    m->SetSpalten(24);
    m->SetReihen(6);
    m->FGroesse = 25;
    m->FZwischenraum = 8;
    m->SetDrehung(30);
    m->SetDrehZufall(true);
    m->FarbeAdd(0xFFE04040u);
    m->FarbeAdd(0xFF40A040u);
    m->FarbeAdd(0xFF4060E0u);
    m->SetFarben(pqfAuswahl);
    return TPatternPtr(m.release());
}

// A small picture of rings on a blend, tiled larger, turned and recoloured.
TPatternPtr Bitmaps(const QString &Ordner)
{
    QImage bild(96, 64, QImage::Format_ARGB32);
    QPainter painter(&bild);
    QLinearGradient verlauf(0, 0, 96, 64);
    verlauf.setColorAt(0, QColor(250, 240, 200));
    verlauf.setColorAt(1, QColor(120, 90, 60));
    painter.fillRect(bild.rect(), verlauf);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 40, 20), 4));
    // The two rings differ in size and height, so the flip along X can be seen in the result.
    painter.drawEllipse(QRectF(12, 8, 40, 40));
    painter.drawEllipse(QRectF(50, 20, 36, 36));
    // Painting has to be finished before the image is written to disk.
    painter.end();
    const QString datei = QDir(Ordner).filePath(QStringLiteral("ringe.png"));
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a pattern.
    EXPECT_TRUE(bild.save(datei));
    auto m = std::make_unique<TPatternTexture>();
    m->SetTextureFile(datei);
    m->SetTileSize(1.5f);
    m->SetAngle(20);
    m->SetTileFlipX(true);
    m->SetTextFaerben(true);
    m->SetTextHue(210);
    m->SetTextSat(60);
    return TPatternPtr(m.release());
}

// The longest run of pure red along the preview's middle row.
int LaengsteRoteStrecke(const QImage &Bild)
{
    int laengste = 0;
    int lauf = 0;
    for (int x = 0; x < Bild.width(); ++x) {
        // Another colour sets the run back to 0, while the longest one is kept. For red, red,
        // white, red, red, red the run goes 1, 2, 0, 1, 2, 3 and the result is 3.
        lauf = Bild.pixel(x, Bild.height() / 2) == qRgb(255, 0, 0) ? lauf + 1 : 0;
        laengste = std::max(laengste, lauf);
    }
    return laengste;
}

void Speichern(const QImage &Bild, const char *Name)
{
    // Without an artifacts folder nothing is written, and the test still checks the pages.
    const QString ordner = ArtifactsFolder();
    if (ordner.isEmpty())
        return;
    const QString ziel = QDir(ordner).filePath(QStringLiteral("pattern-editor"));
    QDir().mkpath(ziel);
    // A failed ASSERT leaves only this function, so the caller still reaches Unload.
    ASSERT_TRUE(Bild.save(QDir(ziel).filePath(QLatin1String(Name) + QStringLiteral(".png"))));
}

TEST(FuellSeitenArtifact, EachPatternPageWithItsPreview)
{
    RegisterPatternKinds();
    EnsureShapeThumbnails();
    TPoolsScope pools;
    // A fixed seed repeats the same random sequence on each run. The patterns draw from it one
    // after another, so a change to the order of the list can change the pictures.
    TRandom::SetSeed(62);
    // Holds the picture written by Bitmaps and is deleted at the end of the test. The lambda below
    // refers to it and is called only inside the loop, while the folder exists.
    const QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const TBild bilder[] = {
        {"blumen", ptFlower, &Blumen},
        {"sterne", ptStar, &Sterne},
        {"kreise", ptCircles, &Kreise},
        {"strahlen", ptRays, &Strahlen},
        {"streifen", ptStripes, &Streifen},
        {"faeden", ptThreads, &Faeden},
        {"vichy", ptVichy, &Vichy},
        {"tartan", ptTartan, &Tartan},
        {"konfetti", ptKonfetti, &Konfetti},
        {"quadrate", ptQuadrate, &Quadrate},
        {"bitmaps", ptTexturen,
         [&ordner] {
             return Bitmaps(ordner.path());
         }},
        {"shapes", ptShapes, &Shapes},
        {"rauten", ptRauten, &Rauten},
        {"weihnachtssterne", ptXmasStar, &Weihnachtssterne},
    };
    std::vector<TBild> alle(std::begin(bilder), std::end(bilder));
    // TBild keeps only the pointer to its name, so the names are string literals, which last as
    // long as the program.
    static const std::array<const char *, 6> kachelNamen {"kacheln-0", "kacheln-1", "kacheln-2",
                                                          "kacheln-3", "kacheln-4", "kacheln-5"};
    // The number serves as tile kind, as expected sub-page and as index of the name: 3 gives
    // "kacheln-3", kind 3 and page 3. The lambda captures k by value because it runs after this
    // loop has ended.
    for (int32_t k = 0; k < 6; ++k)
        alle.push_back(
            {kachelNamen[size_t(k)], ptTiles, [k] { return Kacheln(TPatternTileType(k)); }, k});
    TDlgFuellung *d = DlgFuellung();
    for (const TBild &bild : alle) {
        SCOPED_TRACE(bild.Name);
        TFillInfo fill(0xFFFFFFF0u, true, frtNone);
        // Owns the pattern until the end of the turn, and so beyond Unload.
        const TPatternPtr muster = bild.Muster();
        fill.SetPattern(muster.get());
        d->Load(fill, nullptr);
        d->show();
        // Lets the pending show and paint events run before the pages are read and the window is
        // grabbed.
        QApplication::processEvents();
        // The value of the pattern kind is also the index of its page, so both orders have to stay
        // the same.
        EXPECT_EQ(d->PCMuster->currentIndex(), int(bild.Kind));
        if (bild.Kachel >= 0) {
            EXPECT_EQ(d->PCKacheln->currentIndex(), bild.Kachel);
        }
        const QImage b = d->grab().toImage();
        if (bild.Kind == ptStripes) {
            // 100 mm are 400 pixels of the preview, the 20 mm between two stripes 80.
            EXPECT_EQ(LaengsteRoteStrecke(d->Preview->grab().toImage()), 400);
        }
        d->hide();
        Speichern(b, bild.Name);
        // The dialog lets go of this fill before fill and muster are destroyed and the next one is
        // loaded.
        d->Unload();
    }
    FreeDlgFuellung();
}

} // namespace
