// Pattern frames written as pictures to look at (make artifacts): the previews of the eleven
// slope kinds and the four excursion kinds as the pattern lists draw them, and a new pattern
// frame of 100 by 60 mm over its picture at a pixel per tenth of a millimetre.
#include "fields/FeldRahmen.h"

#include "ShapeFieldsTestSupport.h"
#include "fields/OrvCanvas.h"
#include "pictures/OPV_Bilder.h"
#include "support/Colours.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace opv {
namespace frame_pattern_artifact {

// A preview band in tenths of a millimetre, drawn at a pixel per unit, after a label column.
constexpr int BandBreite = 1200;
constexpr int BandHoehe = 150;
constexpr int Beschriftung = 260;
constexpr int Rand = 10;

// A wave line whose slopes take a fifth of the repeat each, so their shapes show.
TRMusterInfo Welle(int32_t Steigung, int32_t Typ, TColor Farbe)
{
    TRMusterInfo info;
    info.rmiType = Typ;
    info.rmiFarbe = Farbe;
    info.rmiDicke = 4;
    info.rmiHoeheO = 40;
    info.rmiHoeheU = 40;
    info.rmiLaenge = 200;
    info.rmiAbschnittA = 5;
    info.rmiAbschnittB = 15;
    info.rmiAbschnittC = 10;
    info.rmiAbschnittD = 15;
    info.rmiAbschnittE = 5;
    info.rmiAbschnittF = 15;
    info.rmiAbschnittG = 10;
    info.rmiAbschnittH = 15;
    info.rmiSteigungB = Steigung;
    info.rmiSteigungD = Steigung;
    info.rmiSteigungF = Steigung;
    info.rmiSteigungH = Steigung;
    return info;
}

QImage Vorschau(const TRMusterInfo &Info)
{
    TOrvCanvas canvas(mmLoMetric);
    canvas.BeginDraw(BandBreite, BandHoehe, TColor(0xFFFFFF), 254);
    PaintMusterVorschau(canvas, QRect(0, 0, BandBreite, BandHoehe), Info);
    QImage bild(BandBreite, BandHoehe, QImage::Format_RGB32);
    {
        QPainter painter(&bild);
        canvas.EndDraw(painter, QRect(0, 0, BandBreite, BandHoehe));
    }
    return bild;
}

// Whether a row range of the picture holds anything but white.
bool HatTinte(const QImage &Bild, int Von, int Bis)
{
    for (int y = std::max(Von, 0); y < std::min(Bis, Bild.height()); ++y)
        for (int x = 0; x < Bild.width(); ++x)
            if (Bild.pixel(x, y) != test::White)
                return true;
    return false;
}

TEST(FramePatternArtifactTest, PreviewsOfEverySlopeAndExcursionKind)
{
    struct TZeile
    {
        QString Name;
        TRMusterInfo Info;
    };
    QList<TZeile> zeilen;
    const char *const buchstaben = "ABCDEFGHIJK";
    for (int32_t art = rstTypeA; art <= rstTypeK; ++art)
        zeilen.append({QStringLiteral("Steigung %1").arg(QChar(buchstaben[art])),
                       Welle(art, rmType1, 0x804000)});
    for (int32_t typ = rmType1; typ <= rmType4; ++typ)
        zeilen.append({QStringLiteral("Art %1").arg(typ + 1), Welle(rstTypeD, typ, 0x008000)});

    const int zeilenHoehe = BandHoehe + Rand;
    QImage blatt(Beschriftung + BandBreite + Rand, Rand + zeilen.size() * zeilenHoehe,
                 QImage::Format_RGB32);
    blatt.fill(Qt::white);
    QPainter painter(&blatt);
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(34);
    painter.setFont(schrift);
    // The baseline of a preview: the band shrunk by the width, then the side by it again.
    const int basis = 2 * 4 + 40;
    for (int i = 0; i < zeilen.size(); ++i) {
        const QImage band = Vorschau(zeilen[i].Info);
        const int oben = Rand + i * zeilenHoehe;
        painter.drawText(QRect(Rand, oben, Beschriftung - Rand, BandHoehe),
                         Qt::AlignVCenter | Qt::AlignLeft, zeilen[i].Name);
        painter.drawImage(Beschriftung, oben, band);
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        painter.drawRect(Beschriftung, oben, BandBreite - 1, BandHoehe - 1);
        painter.setPen(Qt::black);

        const bool aussen = HatTinte(band, 0, basis - 4);
        const bool innen = HatTinte(band, basis + 5, BandHoehe);
        const int32_t typ = zeilen[i].Info.rmiType;
        EXPECT_TRUE(HatTinte(band, basis - 1, basis + 2)) << zeilen[i].Name.toStdString();
        EXPECT_EQ(aussen, typ != rmType4) << zeilen[i].Name.toStdString();
        EXPECT_EQ(innen, typ != rmType3) << zeilen[i].Name.toStdString();
    }
    painter.end();

    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        return;
    ASSERT_TRUE(blatt.save(QDir(folder).filePath(QStringLiteral("frame-pattern-previews.png"))));
}

TEST(FramePatternArtifactTest, ANewPatternFrameOverItsPictureAt254Dpi)
{
    const test::TFlaechenLayoutScope layout;
    TFeldRahmen rahmen(test::Flaeche(), nullptr, 0, 0);
    rahmen.SetRahmenType(rtMuster);
    rahmen.SetZeigeBild(true);
    ASSERT_TRUE(rahmen.Bild().LoadBitmap(test::Landschaft()));
    // 100 by 60 mm: a pixel per tenth of a millimetre.
    test::Place(rahmen, 1000, 600);
    const QImage bild = test::Painted(rahmen, 1000, 600);

    // The picture fills the field under the frame.
    EXPECT_NE(bild.pixel(500, 300), test::White);
    EXPECT_NE(bild.pixel(5, 300), test::White);
    // The green wave within the field shrunk by its width (2): the top band from 27 to 973
    // holds nine repeats after a run of 23 (baseline 29, outer level 4, inner level 54); the
    // left side's band from 27 to 573 five after a run of 23 upwards (baseline 29).
    constexpr QRgb gruen = 0xFF008000u;
    for (const QPoint p :
         {QPoint(100, 29), QPoint(75, 4), QPoint(125, 54), QPoint(29, 500), QPoint(4, 525)})
        EXPECT_EQ(bild.pixel(p), gruen) << p.x() << "," << p.y();

    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        return;
    ASSERT_TRUE(bild.save(QDir(folder).filePath(QStringLiteral("frame-pattern-default.png"))));
}

} // namespace frame_pattern_artifact
} // namespace opv
