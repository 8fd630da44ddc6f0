/*
 * Checks the snap point frame from both sides: the radio buttons against the field's FSnapHPos and
 * FSnapVPos, and the preview against the pixels it really paints. The preview is grabbed as an
 * image and scanned by colour for a silver rectangle and a red cross, so the tests need no access
 * to the drawing code. Each cross is then compared with the edge or middle of the rectangle found
 * in the same image. One further test joins all nine previews into a sheet and saves it when an
 * artifacts folder is set.
 */
#include "props/Frame_Einrastpunkt.h"

#include "controls/OrvControls.h"
#include "document/DocumentTestSupport.h"
#include "document/FelderBasis.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace opv {
namespace {

// Adds nothing to its base but a constructor without parameters, which lets the fixture hold it as
// a plain member. The tests use just its two snap positions.
class TEinrastFeld : public TFeldBasis
{
public:
    TEinrastFeld()
        : TFeldBasis(nullptr, 0, 0, nullptr)
    {
    }
};

// Accepts slightly blended reds but no half-covered edge pixels: red mixed evenly with white is
// about (255, 127, 127), and its green of 127 is over the limit of 60.
bool IstKreuzRot(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

// Compared exactly, since the rectangle is expected as one flat colour.
bool IstSilbern(QRgb p)
{
    return qRed(p) == 0xC0 && qGreen(p) == 0xC0 && qBlue(p) == 0xC0;
}

// What the preview shows, found by its colours: the silver rectangle (right and bottom as the
// first pixels beyond it) and the middle of the red pixels.
struct TEinrastVorschauBild
{
    QRect Silber;
    double RotX = -1;
    double RotY = -1;
    int RotePixel = 0;
};

// Finds the extent of each colour in one pass over the image. The cross covers part of the silver,
// but the remaining edge pixels still give the rectangle's full width and height.
TEinrastVorschauBild LiesVorschau(const QImage &bild)
{
    // Minimums start beyond the image and maximums before it, so the first matching pixel sets all
    // four bounds of its colour.
    int sl = bild.width(), st = bild.height(), sr = -1, sb = -1;
    int rl = bild.width(), rt = bild.height(), rr = -1, rb = -1;
    TEinrastVorschauBild v;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            if (IstSilbern(p)) {
                sl = std::min(sl, x), st = std::min(st, y);
                sr = std::max(sr, x), sb = std::max(sb, y);
            } else if (IstKreuzRot(p)) {
                ++v.RotePixel;
                rl = std::min(rl, x), rt = std::min(rt, y);
                rr = std::max(rr, x), rb = std::max(rb, y);
            }
        }
    // QRect built from two points returns the second one unchanged as right() and bottom(). Silver
    // columns 10 to 200 therefore give right() 201, the first column beyond the rectangle.
    v.Silber = QRect(QPoint(sl, st), QPoint(sr + 1, sb + 1));
    // Takes the middle of the extent, not the average of the pixels. Dividing by 2.0 keeps halves.
    v.RotX = (rl + rr) / 2.0;
    v.RotY = (rt + rb) / 2.0;
    return v;
}

// A fixed format without alpha lets pixels be compared directly with qRgb values.
QImage VorschauBild(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class EinrastpunktTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame.OnChanged = [this](QObject *) {
            ++geaendert;
        };
        frame.show();
    }
    TFraEinrastpunkt frame;
    TEinrastFeld feld;
    int geaendert = 0;
};

TEST_F(EinrastpunktTest, ShowingAFieldChoosesItsPointAndRaisesNothing)
{
    feld.FSnapHPos = shpCenter;
    feld.FSnapVPos = svpCenter;
    frame.SetFeld(&feld);
    EXPECT_TRUE(frame.RBHMitte->isChecked());
    EXPECT_TRUE(frame.RBVMitte->isChecked());
    feld.FSnapHPos = shpRight;
    feld.FSnapVPos = svpTop;
    // The second load moves both choices away from the middle, so buttons are switched by the
    // frame itself, which must not count as a user's change.
    frame.SetFeld(&feld);
    EXPECT_TRUE(frame.RBRechts->isChecked());
    EXPECT_TRUE(frame.RBOben->isChecked());
    EXPECT_EQ(geaendert, 0);
    EXPECT_EQ(feld.FSnapHPos, shpRight);
    EXPECT_EQ(feld.FSnapVPos, svpTop);
}

TEST_F(EinrastpunktTest, RightAndBottomPutTheCrossOnTheLowerRightCorner)
{
    frame.SetFeld(&feld);
    frame.RBRechts->click();
    frame.RBUnten->click();
    EXPECT_EQ(feld.FSnapHPos, shpRight);
    EXPECT_EQ(feld.FSnapVPos, svpBottom);
    EXPECT_EQ(geaendert, 2);

    const QImage bild = VorschauBild(frame.PaintBox1);
    ASSERT_EQ(bild.size(), QSize(211, 76));
    const TEinrastVorschauBild v = LiesVorschau(bild);
    // A margin of 10 on every side: 211 - 10 = 201 and 76 - 10 = 66.
    EXPECT_EQ(v.Silber, QRect(QPoint(10, 10), QPoint(201, 66)));
    EXPECT_NEAR(v.RotX, v.Silber.right(), 1.0);
    EXPECT_NEAR(v.RotY, v.Silber.bottom(), 1.0);
    // Arms of five pixels each way, three wide.
    EXPECT_GE(v.RotePixel, 2 * 10 * 3 - 9);
    EXPECT_EQ(bild.pixel(0, 0), qRgb(255, 255, 255));
    // Four pixels left of the corner is still within the five-pixel arm. Eight left and two up
    // lies past the arm and beside the bar, so the rectangle must show there.
    EXPECT_TRUE(IstKreuzRot(bild.pixel(v.Silber.right() - 4, v.Silber.bottom())));
    EXPECT_TRUE(IstSilbern(bild.pixel(v.Silber.right() - 8, v.Silber.bottom() - 2)));
}

// Each of the nine points, its cross found by colour where the point's rule puts it.
TEST_F(EinrastpunktTest, EveryPointPutsTheCrossAtItsEdgeOrMiddle)
{
    frame.SetFeld(&feld);
    const std::pair<TMyRadioButton *, int> spalten[]
        = {{frame.RBLinks, 0}, {frame.RBHMitte, 1}, {frame.RBRechts, 2}};
    const std::pair<TMyRadioButton *, int> zeilen[]
        = {{frame.RBOben, 0}, {frame.RBVMitte, 1}, {frame.RBUnten, 2}};
    for (const auto &[zeile, v] : zeilen)
        for (const auto &[spalte, h] : spalten) {
            zeile->click();
            spalte->click();
            const TEinrastVorschauBild bild = LiesVorschau(VorschauBild(frame.PaintBox1));
            const QRect s = bild.Silber;
            // Middles are taken in whole pixels, for example (10 + 201) / 2 = 105 across and (10 +
            // 66) / 2 = 38 down. The tolerance of one pixel absorbs that rounding.
            const double x[]
                = {double(s.left()), double((s.left() + s.right()) / 2), double(s.right())};
            const double y[]
                = {double(s.top()), double((s.top() + s.bottom()) / 2), double(s.bottom())};
            EXPECT_NEAR(bild.RotX, x[h], 1.0) << h << "/" << v;
            EXPECT_NEAR(bild.RotY, y[v], 1.0) << h << "/" << v;
        }
}

// The nine previews in a 3 x 3 sheet without gaps: rows top, middle, bottom; columns left,
// middle, right.
TEST_F(EinrastpunktTest, SnapPointPreviewsArtifact)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    frame.SetFeld(&feld);
    QImage blatt(3 * 211, 3 * 76, QImage::Format_RGB32);
    // Black serves as a marker: any spot the previews fail to cover keeps it and is caught by the
    // scan below.
    blatt.fill(Qt::black);
    QPainter painter(&blatt);
    TMyRadioButton *zeilen[] = {frame.RBOben, frame.RBVMitte, frame.RBUnten};
    TMyRadioButton *spalten[] = {frame.RBLinks, frame.RBHMitte, frame.RBRechts};
    for (int v = 0; v < 3; ++v)
        for (int h = 0; h < 3; ++h) {
            zeilen[v]->click();
            spalten[h]->click();
            const QImage bild = VorschauBild(frame.PaintBox1);
            ASSERT_EQ(bild.size(), QSize(211, 76));
            painter.drawImage(h * 211, v * 76, bild);
        }
    // Painting has to be finished before the sheet is scanned and saved.
    painter.end();
    // Nothing of the black ground shows: the previews touch.
    for (int y = 0; y < blatt.height(); ++y)
        for (int x = 0; x < blatt.width(); ++x)
            ASSERT_NE(blatt.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
    ASSERT_TRUE(blatt.save(QDir(folder).filePath(QStringLiteral("snap-point-previews.png"))));
}

} // namespace
} // namespace opv
