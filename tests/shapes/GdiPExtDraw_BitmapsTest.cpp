// The thumbnails of the shape pickers and their display order.
#include "shapes/GdiPExtDraw.h"

#include "ShapeTestSupport.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "support/TestEnvironment.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace opv {
namespace {

using test::EnsureCatalogue;

// qRgb sets alpha to 255 and QImage::pixel returns opaque values for an RGB888 image, so the two
// can be compared directly.
const QRgb SeaGreen = qRgb(32, 178, 170);
const QRgb White = qRgb(255, 255, 255);

TEST(PickerOrderTest, EveryKindOnceBeginningWithTheRectangles)
{
    // 439 distinct integers with minimum 0 and maximum 438 can only be 0 to 438 once each, so the
    // three checks on the set prove a permutation.
    const std::array<int32_t, 439> &order = ShapePickerOrder();
    const std::set<int32_t> kinds(order.begin(), order.end());
    EXPECT_EQ(kinds.size(), 439u);
    EXPECT_EQ(*kinds.begin(), 0);
    EXPECT_EQ(*kinds.rbegin(), 438);
    EXPECT_EQ(order[12], 92);
    EXPECT_EQ(order[438], 377);
}

// A cubic Bezier sampled finely, independent of the drawing layer's flattener.
void SampleBezier(std::vector<QPointF> &out, TGPPointF p0, TGPPointF p1, TGPPointF p2, TGPPointF p3)
{
    // Starts at 1 because p0 is already in the polygon as the end of the part before; the last
    // step, t = 1, adds exactly p3.
    for (int i = 1; i <= 64; ++i) {
        const double t = i / 64.0, s = 1 - t;
        out.emplace_back(
            s * s * s * p0.X + 3 * s * s * t * p1.X + 3 * s * t * t * p2.X + t * t * t * p3.X,
            s * s * s * p0.Y + 3 * s * s * t * p1.Y + 3 * s * t * t * p2.Y + t * t * t * p3.Y);
    }
}

// Flattens one outline into vertices scaled by size. Each part adds its end but not its start, so
// the result holds for outlines whose parts join and close.
std::vector<QPointF> OutlinePolygon(const TGPExtPolygon &outline, double size)
{
    std::vector<QPointF> polygon;
    for (int32_t i = 0; i < outline.PartCount(); ++i) {
        const TGPPolyBasisPart &part = *outline.Part(i);
        const std::vector<TGPPointF> p = part.AllPoints();
        // AllPoints gives start, end, then control points. A three-point curve is a cubic with its
        // one control point doubled, not a quadratic: its middle is 1/8 start + 3/4 control + 1/8
        // end.
        if (part.PartType() == pptBezier3)
            SampleBezier(polygon, p[0], p[2], p[2], p[1]);
        else if (part.PartType() == pptBezier4)
            SampleBezier(polygon, p[0], p[2], p[3], p[1]);
        else
            polygon.emplace_back(p[1].X, p[1].Y);
    }
    for (QPointF &q : polygon)
        q *= size;
    return polygon;
}

bool EvenOddInside(const std::vector<QPointF> &polygon, double x, double y)
{
    bool inside = false;
    // j starts at the last vertex, so the closing edge is tested too. With no vertices the loop
    // does not run and the result is false.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const QPointF &a = polygon[i], &b = polygon[j];
        // An edge counts when exactly one end lies below y, which skips horizontal edges and so
        // keeps the divisor from being zero. In a square from 0 to 64, the point (10.5, 20.5) has
        // only the right edge beyond it: one toggle, inside.
        if ((a.y() > y) != (b.y() > y)
            && x < (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()) + a.x())
            inside = !inside;
    }
    return inside;
}

double DistanceToEdges(const std::vector<QPointF> &polygon, double x, double y)
{
    double best = 1e9;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const QPointF a = polygon[j], b = polygon[i];
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double length2 = dx * dx + dy * dy;
        // Position of the nearest point along the edge, 0 at a and 1 at b. An edge of no length
        // takes 0, so the distance is to its single point.
        double t = length2 > 0 ? ((x - a.x()) * dx + (y - a.y()) * dy) / length2 : 0;
        // Keeps the nearest point on the edge: for (0, 0) - (10, 0) and the point (13, 4), t falls
        // from 1.3 to 1 and the distance is hypot(3, 4) = 5.
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(x - a.x() - t * dx, y - a.y() - t * dy));
    }
    return best;
}

// One set of bitmaps serves the whole suite, so a test that sets a user form has to clear it again
// before it ends.
class PolygonBitmapsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        EnsureCatalogue();
        Bitmaps = new TGPPolygonBitmaps();
    }
    static void TearDownTestSuite()
    {
        delete Bitmaps;
        Bitmaps = nullptr;
    }
    static TGPPolygonBitmaps *Bitmaps;
};

TGPPolygonBitmaps *PolygonBitmapsTest::Bitmaps = nullptr;

TEST_F(PolygonBitmapsTest, BuiltKindsAreFilledExactlyWhereTheOutlineIs)
{
    // 34 kinds in all. Only polygon 0 of each is compared below, so a kind added here must be
    // drawn by that one outline alone.
    std::vector<int32_t> kinds {1, 12, 13, 14, 15, 17, 18};
    for (int32_t kind = 113; kind <= 125; ++kind)
        kinds.push_back(kind);
    for (int32_t kind = 129; kind <= 142; ++kind)
        kinds.push_back(kind);
    for (int32_t kind : kinds) {
        SCOPED_TRACE(kind);
        const QImage *thumb = Bitmaps->Bitmap(kind);
        ASSERT_NE(thumb, nullptr);
        ASSERT_EQ(thumb->size(), QSize(64, 64));
        EXPECT_EQ(thumb->format(), QImage::Format_RGB888);
        TGPExtPolygons shape(kind);
        const std::vector<QPointF> polygon = OutlinePolygon(*shape.Polygon(0), 64);
        int checked = 0, wrong = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Samples at the pixel's centre, so pixel 0 is judged at 0.5.
                const double cx = x + 0.5, cy = y + 0.5;
                // Pixels within one unit of the outline may hold blended colours, and the sampled
                // curve is only close to the drawn one, so they are left out.
                if (DistanceToEdges(polygon, cx, cy) < 1.0)
                    continue;
                ++checked;
                const QRgb expected = EvenOddInside(polygon, cx, cy) ? SeaGreen : White;
                if (thumb->pixel(x, y) != expected)
                    ++wrong;
            }
        }
        // Guards against a pass with hardly anything compared: of 4096 pixels, more than 1000 must
        // lie clear of the edges.
        EXPECT_GT(checked, 1000);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(PolygonBitmapsTest, RectangleFillsTheWholeSquareAndRenderingRepeats)
{
    // Here the border pixels count as well, which the comparison with the outline skips.
    const QImage *rectangle = Bitmaps->Bitmap(esfRectangle);
    ASSERT_NE(rectangle, nullptr);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(rectangle->pixel(x, y), SeaGreen) << x << "," << y;
    // A second, separate set must match pixel for pixel; the images are dereferenced so that
    // contents are compared, not pointers.
    TGPPolygonBitmaps again;
    for (int32_t kind = 1; kind <= 438; ++kind)
        ASSERT_EQ(*again.Bitmap(kind), *Bitmaps->Bitmap(kind)) << kind;
}

TEST_F(PolygonBitmapsTest, OnlyPredefinedKindsAreDrawnAndOffered)
{
    QImage canvas(32, 32, QImage::Format_RGB32);
    canvas.fill(Qt::red);
    // The copy keeps the red pixels, since painting on canvas detaches it from the shared data.
    const QImage before = canvas;
    QPainter painter(&canvas);
    // Kind 0 is the user form, not set here; 439 and -1 lie just outside the range. None may touch
    // the canvas.
    Bitmaps->DrawClipForm(&painter, QRect(0, 0, 32, 32), 0);
    Bitmaps->DrawClipForm(&painter, QRect(0, 0, 32, 32), 439);
    Bitmaps->DrawClipForm(&painter, QRect(0, 0, 32, 32), -1);
    painter.end();
    EXPECT_EQ(canvas, before);

    TIntegerDynArray values;
    Bitmaps->FillClipForms([&](const TIntegerDynArray &v) { values = v; });
    ASSERT_EQ(values.size(), 438u);
    EXPECT_EQ((TIntegerDynArray(values.begin(), values.begin() + 12)),
              (TIntegerDynArray {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 92}));
    TGPExtPolygons user(esfRectangle);
    // With a user form set, 0 is offered in front of the 438 predefined kinds, making 439.
    Bitmaps->SetUserClipForm(user.Polygon(0));
    Bitmaps->FillClipForms([&](const TIntegerDynArray &v) { values = v; });
    Bitmaps->SetUserClipForm(nullptr);
    ASSERT_EQ(values.size(), 439u);
    EXPECT_EQ(values.front(), 0);
    EXPECT_TRUE(TGPPolygonBitmaps::ClipFormName(12).isEmpty());
}

TEST(ShapeUnitTest, StartUpMakesPensCursorsAndThumbnails)
{
    EnsureCatalogue();
    ShapeUnitStartUp();
    ASSERT_NE(PolygonBitmaps(), nullptr);
    EXPECT_NE(PolygonBitmaps()->Bitmap(438), nullptr);
    // Both ends of the cursor range are pinned: 2200 to 2210 are registered, 2211 is not.
    for (int32_t number = 2200; number <= 2210; ++number)
        EXPECT_TRUE(EditorCursorRegistered(number)) << number;
    EXPECT_FALSE(EditorCursorRegistered(2211));
    EXPECT_EQ(EditHitPen()->GetWidth(), 5.0f);
    ShapeUnitShutDown();
    EXPECT_EQ(PolygonBitmaps(), nullptr);
    EXPECT_FALSE(EditorCursorRegistered(2200));
}

// Each editor cursor shows its own picture with the hot spot in the middle; other numbers the arrow.
TEST(ShapeUnitTest, EditorCursorsShowTheirPictures)
{
    EnsureCatalogue();
    ShapeUnitStartUp();
    // Collects raw pixels so that equal pictures collapse into one entry; 11 entries at the end
    // mean that no two cursors look alike.
    std::set<QByteArray> pictures;
    for (int32_t number = 2200; number <= 2210; ++number) {
        const QCursor cursor = EditorCursor(number);
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << number;
        EXPECT_EQ(cursor.hotSpot(), QPoint(15, 15)) << number;
        // One fixed format of four bytes a pixel makes the byte strings comparable, whatever
        // format the pixmap yields.
        const QImage picture = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(picture.size(), QSize(32, 32)) << number;
        pictures.insert(QByteArray(reinterpret_cast<const char *>(picture.constBits()),
                                   picture.sizeInBytes()));
    }
    EXPECT_EQ(pictures.size(), 11u);
    EXPECT_EQ(EditorCursor(2211).shape(), Qt::ArrowCursor);
    ShapeUnitShutDown();
    EXPECT_EQ(EditorCursor(2200).shape(), Qt::ArrowCursor);
}

// Every thumbnail as rendered, a numbered contact sheet in picker order and the order itself.
TEST_F(PolygonBitmapsTest, ArtifactThumbnails)
{
    const QString folder = test::ArtifactsFolder();
    // Without a folder the test is skipped, not failed, and writes nothing.
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    QDir dir(folder);
    ASSERT_TRUE(dir.mkpath(QStringLiteral("shapes")));
    for (int32_t kind = 1; kind <= 438; ++kind)
        ASSERT_TRUE(Bitmaps->Bitmap(kind)->save(
            dir.filePath(QStringLiteral("shapes/thumb-%1.png").arg(kind))));

    constexpr int Columns = 20, CellWidth = 76, CellHeight = 88;
    const std::array<int32_t, 439> &order = ShapePickerOrder();
    // Rounds the rows up: (438 + 19) / 20 = 22, giving a sheet of 1520 by 1936 pixels.
    QImage sheet(Columns * CellWidth, (438 + Columns - 1) / Columns * CellHeight,
                 QImage::Format_RGB32);
    sheet.fill(qRgb(224, 224, 224));
    QPainter painter(&sheet);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    // Position 0 is left out, so cells run one behind positions: position 21 is cell 20, the first
    // of the second row, with its box at (6, 92).
    for (size_t i = 1; i < order.size(); ++i) {
        const int cell = int(i) - 1;
        const QRect box((cell % Columns) * CellWidth + 6, (cell / Columns) * CellHeight + 4, 64,
                        64);
        Bitmaps->DrawClipForm(&painter, box, order[i]);
        // The label shows the kind, not the position, and matches the number in the thumbnail's
        // file name.
        painter.drawText(QRect(box.x(), box.bottom() + 2, 64, 16), Qt::AlignCenter,
                         QString::number(order[i]));
    }
    // The painter must let go of the sheet before it is saved.
    painter.end();
    ASSERT_TRUE(sheet.save(dir.filePath(QStringLiteral("shape-thumbnails.png"))));

    // Set so that the written order also includes the user form, as 0 on the first line.
    TGPExtPolygons user(esfRectangle);
    Bitmaps->SetUserClipForm(user.Polygon(0));
    QFile file(dir.filePath(QStringLiteral("shape-picker-order.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Declared after the file, so it is destroyed first and flushes its text while the file is
    // still open.
    QTextStream out(&file);
    Bitmaps->FillClipForms([&](const TIntegerDynArray &values) {
        for (int32_t value : values)
            out << value << '\n';
    });
    Bitmaps->SetUserClipForm(nullptr);
}

} // namespace
} // namespace opv
