#include "controls/ImageLists.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

using namespace opv;

namespace {

// The share of pixels a picture covers.
double Deckung(const QImage &Bild)
{
    const QImage argb = Bild.convertToFormat(QImage::Format_ARGB32);
    int gedeckt = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            gedeckt += qAlpha(argb.pixel(x, y)) > 128;
    return double(gedeckt) / (argb.width() * argb.height());
}

const std::pair<TBildListe, const char *> AlleListen[] = {
    {blMenue22, "ILMenue22"},
    {blImages16, "ILImages16"},
    {blTabImages22, "ILTabImages22"},
    {blSchatten22, "ILSchatten22"},
    {blMenue, "ILMenue"},
    {blNavIconsN, "IMNavIconsN"},
    {blNavIconsD, "IMNavIconsD"},
    {blButtons, "ILButtons"},
    {blKButtons16, "IKButtons16"},
    {blMeTxtButtons, "ILMeTxtButtons"},
};

} // namespace

// Every number a list gives out holds a picture that covers a fair part of its square, in the
// list itself and drawn anew at double scale; numbers between stay empty.
TEST(ImageLists, EveryNumberHoldsItsPicture)
{
    TImageLists &lists = DMImageLists();
    for (const auto &[art, name] : AlleListen) {
        SCOPED_TRACE(name);
        TMyImageList &liste = lists.Liste(art);
        const auto belegung = TImageLists::Belegung(art);
        if (belegung.empty()) {
            EXPECT_EQ(liste.Count(), 0);
            continue;
        }
        EXPECT_EQ(liste.Count(), belegung.back().first + 1);
        std::map<int32_t, TListBild> belegt(belegung.begin(), belegung.end());
        for (int32_t i = 0; i < liste.Count(); ++i) {
            SCOPED_TRACE(i);
            const QImage bild = liste.Image(i);
            ASSERT_EQ(bild.size(), QSize(liste.Width(), liste.Height()));
            if (!belegt.count(i)) {
                EXPECT_EQ(Deckung(bild), 0.0);
                continue;
            }
            EXPECT_GT(Deckung(bild), 0.12) << ListBildName(belegt[i]);
            ASSERT_TRUE(liste.ScharfesBild);
            const QImage doppelt = liste.ScharfesBild(i, 2.0);
            EXPECT_EQ(doppelt.size(), bild.size() * 2);
            EXPECT_GT(Deckung(doppelt), 0.12);
        }
    }
}

// The data module's lists, each of its size.
TEST(ImageLists, TheDataModulesListsHaveTheirSizes)
{
    TImageLists &lists = DMImageLists();
    const std::tuple<TMyImageList *, int32_t, int32_t, const char *> groessen[] = {
        {&lists.ILMenue, 16, 15, "ILMenue"},
        {&lists.IMNavIconsN, 10, 10, "IMNavIconsN"},
        {&lists.IMNavIconsD, 10, 10, "IMNavIconsD"},
        {&lists.ILButtons, 20, 20, "ILButtons"},
        {&lists.IKButtons16, 16, 16, "IKButtons16"},
        {&lists.ILMeTxtButtons, 16, 16, "ILMeTxtButtons"},
        {&lists.ILMenue22, 22, 22, "ILMenue22"},
        {&lists.ILTabImages22, 22, 22, "ILTabImages22"},
        {&lists.ILImages16, 16, 16, "ILImages16"},
        {&lists.ILSchatten22, 22, 22, "ILSchatten22"},
    };
    for (const auto &[liste, breite, hoehe, name] : groessen) {
        SCOPED_TRACE(name);
        EXPECT_EQ(liste->Width(), breite);
        EXPECT_EQ(liste->Height(), hoehe);
    }
}

// No two things share one picture by mistake: the pictures of different meanings differ, save
// the few that show the same thing on purpose.
// A list painted by code paints each place once, when it is first used; a place its painter
// leaves empty holds an empty picture of the list's size, and an inserted picture moves the
// painted ones on with their numbers.
TEST(MyImageList, PlacesArePaintedWhenFirstUsedAndKeepTheirPicturesThroughAnInsert)
{
    TMyImageList liste(4, 4);
    std::vector<int32_t> gemalt;
    liste.SetMaler(3, [&gemalt](int32_t Index) {
        gemalt.push_back(Index);
        if (Index == 2)
            return QImage();
        QImage bild(4, 4, QImage::Format_ARGB32);
        bild.fill(QColor(100 * Index, 0, 0));
        return bild;
    });
    EXPECT_EQ(liste.Count(), 3);
    EXPECT_TRUE(gemalt.empty());
    EXPECT_EQ(liste.Image(1).pixelColor(0, 0), QColor(100, 0, 0));
    EXPECT_EQ(liste.Image(1).pixelColor(3, 3), QColor(100, 0, 0));
    EXPECT_EQ(gemalt, std::vector<int32_t>({1}));
    const QImage leer = liste.Image(2);
    EXPECT_EQ(leer.size(), QSize(4, 4));
    EXPECT_EQ(qAlpha(leer.pixel(1, 1)), 0);

    QImage blau(4, 4, QImage::Format_ARGB32);
    blau.fill(Qt::blue);
    TGPBitmap eingefuegt(blau);
    liste.InsertPngImage(0, &eingefuegt);
    ASSERT_EQ(liste.Count(), 4);
    EXPECT_EQ(liste.Image(0).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(liste.Image(1).pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(liste.Image(2).pixelColor(0, 0), QColor(100, 0, 0));
    EXPECT_EQ(qAlpha(liste.Image(3).pixel(0, 0)), 0);
    EXPECT_EQ(gemalt, std::vector<int32_t>({1, 2, 0}));
}

TEST(ImageLists, DifferentMeaningsLookDifferent)
{
    const std::set<std::pair<TListBild, TListBild>> gleich = {
        {TListBild::Bild, TListBild::TagBilder},
        {TListBild::Schatten, TListBild::SchattenUR},
        {TListBild::Druckbar, TListBild::DateiDrucken},
    };
    std::map<QByteArray, TListBild> gesehen;
    for (int32_t i = int32_t(TListBild::Keins) + 1; i < int32_t(TListBild::Anzahl); ++i) {
        const auto bild = TListBild(i);
        const QImage image = PaintListBild(bild, 22);
        const QByteArray bytes(reinterpret_cast<const char *>(image.constBits()),
                               image.sizeInBytes());
        const auto [ort, neu] = gesehen.emplace(bytes, bild);
        if (!neu) {
            EXPECT_TRUE(gleich.count({ort->second, bild}))
                << ListBildName(ort->second) << " = " << ListBildName(bild);
        }
    }
}

// On a screen of double scale the list draws its picture anew at that scale, not the small one
// blown up.
TEST(ImageLists, DrawsSharpOnDoubleScale)
{
    TMyImageList &liste = DMImageLists().ILMenue22;
    QImage ziel(44, 44, QImage::Format_ARGB32_Premultiplied);
    ziel.setDevicePixelRatio(2.0);
    ziel.fill(Qt::transparent);
    {
        QPainter painter(&ziel);
        liste.Draw(&painter, TRect(0, 0, 22, 22), 9, true);
    }
    const QImage erwartet = PaintListBild(TListBild::Kalender, 22, 2.0)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ziel.setDevicePixelRatio(1.0);
    QImage vergleich = erwartet;
    vergleich.setDevicePixelRatio(1.0);
    EXPECT_EQ(ziel, vergleich);
}

// The contact sheet: every picture of every list with its number, at 16 and 22 pixels and at
// double scale of both.
// A command's icon paints its pictures when first shown, and then gives what an icon of the
// pictures painted at once gives: the same sizes, and the same pixels at every size asked, in
// every mode (the disabled look included) and at double scale.
TEST(ImageLists, AnIconPaintedWhenShownEqualsOnePaintedAtOnce)
{
    const TListBild motiv = TImageLists::Motiv(blMenue22, MenueBild::DateiSpeichern);
    ASSERT_NE(motiv, TListBild::Keins);
    QIcon sofort;
    for (int groesse : {16, 22})
        for (double scale : {1.0, 2.0})
            sofort.addPixmap(QPixmap::fromImage(PaintListBild(motiv, groesse, scale)));
    const QIcon spaet = MenueIcon(MenueBild::DateiSpeichern);
    ASSERT_FALSE(spaet.isNull());
    EXPECT_EQ(spaet.availableSizes(), sofort.availableSizes());
    for (QIcon::Mode modus : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
        for (int groesse : {12, 16, 22, 32, 48})
            for (double scale : {1.0, 2.0}) {
                SCOPED_TRACE(testing::Message()
                             << "mode " << modus << ", size " << groesse << ", scale " << scale);
                const QPixmap a = spaet.pixmap(QSize(groesse, groesse), scale, modus);
                const QPixmap b = sofort.pixmap(QSize(groesse, groesse), scale, modus);
                EXPECT_EQ(a.size(), b.size());
                EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio());
                EXPECT_EQ(a.toImage().convertToFormat(QImage::Format_ARGB32),
                          b.toImage().convertToFormat(QImage::Format_ARGB32));
                EXPECT_EQ(spaet.actualSize(QSize(groesse, groesse), modus),
                          sofort.actualSize(QSize(groesse, groesse), modus));
            }
}

TEST(ImageListsArtifact, ContactSheet)
{
    if (test::ArtifactsFolder().isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    constexpr int Zelle = 172;
    constexpr int Hoehe = 78;
    constexpr int ProZeile = 8;
    int zeilen = 0;
    for (const auto &[art, name] : AlleListen)
        zeilen += 1 + (int(TImageLists::Belegung(art).size()) + ProZeile - 1) / ProZeile;
    QImage blatt(ProZeile * Zelle + 20, zeilen * Hoehe + 20, QImage::Format_RGB32);
    blatt.fill(0xFFF4F4F4u);
    QPainter painter(&blatt);
    QFont klein = painter.font();
    klein.setPixelSize(10);
    QFont titel = klein;
    titel.setPixelSize(16);
    titel.setBold(true);
    int y = 10;
    for (const auto &[art, name] : AlleListen) {
        painter.setFont(titel);
        painter.setPen(Qt::black);
        const int groesse = DMImageLists().Liste(art).Width();
        painter.drawText(10, y + 30,
                         QStringLiteral("%1 (%2 x %2)").arg(QLatin1String(name)).arg(groesse));
        y += Hoehe;
        int spalte = 0;
        painter.setFont(klein);
        for (const auto &[index, bild] : TImageLists::Belegung(art)) {
            const int x = 10 + spalte * Zelle;
            painter.fillRect(QRect(x, y, Zelle - 6, Hoehe - 6), Qt::white);
            int bx = x + 4;
            for (int px : {16, 22}) {
                const QImage einfach = PaintListBild(bild, px, 1.0);
                painter.drawImage(bx, y + 4 + (44 - px), einfach);
                bx += px + 4;
            }
            for (int px : {16, 22}) {
                QImage doppelt = PaintListBild(bild, px, 2.0);
                doppelt.setDevicePixelRatio(1.0);
                painter.drawImage(bx, y + 4 + (44 - 2 * px), doppelt);
                bx += 2 * px + 4;
            }
            painter.setPen(Qt::black);
            painter.drawText(
                QRect(x + 2, y + 50, Zelle - 10, 20), Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("%1: %2").arg(index).arg(QString::fromUtf8(ListBildName(bild))));
            if (++spalte == ProZeile) {
                spalte = 0;
                y += Hoehe;
            }
        }
        if (spalte)
            y += Hoehe;
    }
    painter.end();
    EXPECT_TRUE(
        blatt.save(QDir(test::ArtifactsFolder()).filePath(QStringLiteral("image-lists.png"))));
}
