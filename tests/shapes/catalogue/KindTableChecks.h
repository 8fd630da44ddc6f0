#pragma once
// Checks of the drawn kinds against their family tables: one row per kind (parts, start, deform
// kind, side lists, inner rectangle, sense, bounds of every point), outlines as the tables write
// them, point for point, and the test's own turns and mirrors for the rules a family follows
// within a tolerance.
#include "OutlineKindChecks.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

namespace opv::test::tables {

using outlines::PlainPart;
using outlines::PlainParts;

// One kind as its family table gives it. Built with Row() and the setters below; what a row does
// not set is the table's common case: no warp, no side lists, the whole square for text, clockwise,
// every point (support points included) spanning exactly the unit square.
struct KindTableRow
{
    int32_t Kind = 0;
    int32_t Lines = 0;
    int32_t Curves = 0;
    double StartX = 0, StartY = 0;
    TGPExtDeformKind Deform = edkNone;
    TIntegerDynArray T, R, B, L;
    float X = 0, Y = 0, W = 1, H = 1;
    bool Clockwise = true;
    double Left = 0, Top = 0, Right = 1, Bottom = 1;

    KindTableRow &Inner(float AX, float AY, float AW, float AH)
    {
        X = AX;
        Y = AY;
        W = AW;
        H = AH;
        return *this;
    }
    KindTableRow &Warp(TGPExtDeformKind Kind,
                       TIntegerDynArray Top,
                       TIntegerDynArray Right,
                       TIntegerDynArray Bottom,
                       TIntegerDynArray Left)
    {
        Deform = Kind;
        T = std::move(Top);
        R = std::move(Right);
        B = std::move(Bottom);
        L = std::move(Left);
        return *this;
    }
    KindTableRow &CounterClockwise()
    {
        Clockwise = false;
        return *this;
    }
    KindTableRow &Bounds(double ALeft, double ATop, double ARight, double ABottom)
    {
        Left = ALeft;
        Top = ATop;
        Right = ARight;
        Bottom = ABottom;
        return *this;
    }
};

inline KindTableRow Row(int32_t Kind, int32_t Lines, int32_t Curves, double StartX, double StartY)
{
    KindTableRow row;
    row.Kind = Kind;
    row.Lines = Lines;
    row.Curves = Curves;
    row.StartX = StartX;
    row.StartY = StartY;
    return row;
}

inline std::ostream &operator<<(std::ostream &out, const KindTableRow &row)
{
    return out << "kind " << row.Kind;
}

// The smallest box around every point of every part, support points included.
inline TGPRectF AllPointBounds(const TGPExtPolygon &Outline)
{
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const PlainPart &part : PlainParts(Outline))
        for (const TGPPointF &p : part.Points) {
            left = std::min(left, p.X);
            top = std::min(top, p.Y);
            right = std::max(right, p.X);
            bottom = std::max(bottom, p.Y);
        }
    return TGPRectF {left, top, right - left, bottom - top};
}

// The bounds of the drawn outline: its parts finely flattened.
inline TGPRectF DrawnBounds(const TGPExtPolygon &Outline)
{
    TGPGraphicsPath path;
    for (int32_t i = 0; i < Outline.PartCount(); ++i)
        path.AddPath(Outline.Part(i)->Path(), true);
    path.Flatten(nullptr, 0.0005f);
    TGPRectF bounds;
    path.GetBounds(bounds);
    return bounds;
}

inline void ExpectKindTableRow(const KindTableRow &Row)
{
    TGPExtPolygons shape(Row.Kind);
    ASSERT_EQ(shape.Count(), 1);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    int32_t lines = 0, curves = 0;
    for (int32_t i = 0; i < outline.PartCount(); ++i) {
        const TGPPolyPartType type = outline.Part(i)->PartType();
        EXPECT_TRUE(type == pptLine || type == pptBezier4) << "part " << i;
        (type == pptLine ? lines : curves) += 1;
    }
    EXPECT_EQ(lines, Row.Lines);
    EXPECT_EQ(curves, Row.Curves);
    ExpectPoint(outline.Part(0)->Ps(), Row.StartX, Row.StartY, 1e-7);
    EXPECT_TRUE(ChainIsClosed(outline)) << "a break or an open end";

    EXPECT_EQ(outline.DeformKind(), Row.Deform);
    EXPECT_EQ(outline.TLParts(), Row.T);
    EXPECT_EQ(outline.RLParts(), Row.R);
    EXPECT_EQ(outline.BLParts(), Row.B);
    EXPECT_EQ(outline.LLParts(), Row.L);

    const TGPRectF inner = outline.InnerRect();
    EXPECT_EQ(inner.X, Row.X);
    EXPECT_EQ(inner.Y, Row.Y);
    EXPECT_EQ(inner.Width, Row.W);
    EXPECT_EQ(inner.Height, Row.H);
    EXPECT_EQ(shape.TextAllowed(), Row.W > 0);
    ExpectRect(shape.TextRect(), Row.X, Row.Y, Row.X + Row.W, Row.Y + Row.H, 0);

    const double area = outlines::SignedArea(outline);
    EXPECT_EQ(area > 0, Row.Clockwise) << "signed area " << area;

    ExpectRect(AllPointBounds(outline), Row.Left, Row.Top, Row.Right, Row.Bottom, 1e-7);
    // The drawn outline never leaves the square, wherever its support points lie.
    const TGPRectF drawn = DrawnBounds(outline);
    EXPECT_GE(drawn.X, -1e-6f);
    EXPECT_GE(drawn.Y, -1e-6f);
    EXPECT_LE(drawn.X + drawn.Width, 1 + 1e-6f);
    EXPECT_LE(drawn.Y + drawn.Height, 1 + 1e-6f);
}

// ---- Outlines as the tables write them ----

// "start (x, y); L (x, y); C (x1, y1) (x2, y2) (x, y); ..." or a run "from (x, y): C ...", with
// any "= (...)" explanation left out, read into plain parts.
inline std::vector<PlainPart> ReadWritten(const QString &Text)
{
    static const QRegularExpression explanation(QStringLiteral("=\\s*\\([^)]*\\)"));
    static const QRegularExpression point(
        QStringLiteral("\\(\\s*(-?[0-9.]+)\\s*,\\s*(-?[0-9.]+)\\s*\\)"));
    QString text = Text;
    text.remove(explanation);
    text.replace(QLatin1Char(':'), QLatin1Char(';'));
    std::vector<PlainPart> parts;
    TGPPointF current {};
    for (const QString &rawItem : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString item = rawItem.trimmed();
        if (item.isEmpty())
            continue;
        std::vector<TGPPointF> points;
        for (const QRegularExpressionMatch &m : point.globalMatch(item))
            points.push_back(MakeGPPointF(m.captured(1).toFloat(), m.captured(2).toFloat()));
        if (item.startsWith(QLatin1String("start")) || item.startsWith(QLatin1String("from"))) {
            current = points.at(0);
        } else if (item.startsWith(QLatin1Char('L'))) {
            parts.push_back(PlainPart {pptLine, {current, points.at(0)}});
            current = points.at(0);
        } else if (item.startsWith(QLatin1Char('C'))) {
            parts.push_back(
                PlainPart {pptBezier4, {current, points.at(0), points.at(1), points.at(2)}});
            current = points.at(2);
        } else {
            ADD_FAILURE() << "unread item: " << item.toStdString();
        }
    }
    return parts;
}

// Parts FirstPart on of the kind's outline are the written run, point for point: each value the
// float nearest to the written decimal, or within Tolerance where the value is computed.
inline void
ExpectWrittenRun(int32_t Kind, const char *Text, int32_t FirstPart, double Tolerance = 0)
{
    const std::vector<PlainPart> written = ReadWritten(QString::fromLatin1(Text));
    const std::vector<PlainPart> built = PlainParts(*TGPExtPolygons(Kind).Polygon(0));
    ASSERT_LE(size_t(FirstPart) + written.size(), built.size());
    for (size_t i = 0; i < written.size(); ++i) {
        const PlainPart &want = written[i];
        const PlainPart &got = built[size_t(FirstPart) + i];
        SCOPED_TRACE(testing::Message() << "part " << FirstPart + int32_t(i));
        ASSERT_EQ(got.Type, want.Type);
        for (size_t k = 0; k < want.Points.size(); ++k) {
            if (Tolerance == 0) {
                EXPECT_EQ(got.Points[k].X, want.Points[k].X) << "point " << k;
                EXPECT_EQ(got.Points[k].Y, want.Points[k].Y) << "point " << k;
            } else {
                ExpectPoint(got.Points[k], want.Points[k].X, want.Points[k].Y, Tolerance);
            }
        }
    }
}

// The whole outline of the kind is the written one.
inline constexpr int32_t WholeOutline = -1;

struct WrittenCase
{
    int32_t Kind;
    const char *Text;
    int32_t FirstPart = WholeOutline;
    double Tolerance = 0;
};

inline std::ostream &operator<<(std::ostream &out, const WrittenCase &c)
{
    return out << "kind " << c.Kind << " from part " << c.FirstPart;
}

inline void ExpectWrittenCase(const WrittenCase &Case)
{
    if (Case.FirstPart == WholeOutline) {
        EXPECT_EQ(ReadWritten(QString::fromLatin1(Case.Text)).size(),
                  size_t(TGPExtPolygons(Case.Kind).Polygon(0)->PartCount()));
        ExpectWrittenRun(Case.Kind, Case.Text, 0, Case.Tolerance);
    } else {
        ExpectWrittenRun(Case.Kind, Case.Text, Case.FirstPart, Case.Tolerance);
    }
}

// ---- The test's own maps ----

// Turned clockwise (on the page) about the centre by Degrees.
inline TGPPointF TurnedBy(const TGPPointF &P, double Degrees)
{
    const double a = Degrees * std::numbers::pi / 180;
    const double dx = P.X - 0.5, dy = P.Y - 0.5;
    return MakeGPPointF(float(0.5 + dx * std::cos(a) - dy * std::sin(a)),
                        float(0.5 + dx * std::sin(a) + dy * std::cos(a)));
}

using outlines::MirroredFalling;
using outlines::MirroredTopBottom;

// The parts From .. From + Count - 1 (counted round the end of the list) of the outline.
inline std::vector<PlainPart> PartRun(const TGPExtPolygon &Outline, int32_t From, int32_t Count)
{
    const std::vector<PlainPart> all = PlainParts(Outline);
    std::vector<PlainPart> run;
    for (int32_t i = 0; i < Count; ++i)
        run.push_back(all[size_t((From + i) % int32_t(all.size()))]);
    return run;
}

// Every point of Run is within Tolerance of the same point of Model mapped; Backward takes Model
// backward with each part's points backward (a mirror kept clockwise).
inline void ExpectRunFollows(const std::vector<PlainPart> &Run,
                             const std::vector<PlainPart> &Model,
                             const std::function<TGPPointF(const TGPPointF &)> &Map,
                             double Tolerance,
                             bool Backward = false)
{
    ASSERT_EQ(Run.size(), Model.size());
    for (size_t i = 0; i < Run.size(); ++i) {
        PlainPart model = Model[Backward ? Model.size() - 1 - i : i];
        if (Backward)
            std::reverse(model.Points.begin(), model.Points.end());
        SCOPED_TRACE(testing::Message() << "part " << i << " of the run");
        ASSERT_EQ(Run[i].Type, model.Type);
        for (size_t k = 0; k < model.Points.size(); ++k) {
            const TGPPointF image = Map(model.Points[k]);
            ExpectPoint(Run[i].Points[k], image.X, image.Y, Tolerance);
        }
    }
}

// Count runs of Size parts, the k-th beginning at part From + k Size, each the run of Size parts
// from part ModelFrom turned by FirstTurn + k Step degrees, to within Tolerance.
inline void ExpectRunsTurned(const TGPExtPolygon &Outline,
                             int32_t Size,
                             int32_t ModelFrom,
                             int32_t From,
                             int32_t Count,
                             double FirstTurn,
                             double Step,
                             double Tolerance)
{
    const std::vector<PlainPart> model = PartRun(Outline, ModelFrom, Size);
    for (int32_t k = 0; k < Count; ++k) {
        const double degrees = FirstTurn + k * Step;
        SCOPED_TRACE(testing::Message()
                     << "run from part " << From + k * Size << " turned by " << degrees);
        ExpectRunFollows(
            PartRun(Outline, From + k * Size, Size), model,
            [degrees](const TGPPointF &p) { return TurnedBy(p, degrees); }, Tolerance);
    }
}

// The indexes of the parts that end at (X, Y), within 1e-6.
inline std::vector<int32_t> PartsEndingAt(const TGPExtPolygon &Outline, double X, double Y)
{
    std::vector<int32_t> found;
    for (int32_t i = 0; i < Outline.PartCount(); ++i) {
        const TGPPointF p = Outline.Part(i)->Pe();
        if (std::fabs(p.X - X) <= 1e-6 && std::fabs(p.Y - Y) <= 1e-6)
            found.push_back(i);
    }
    return found;
}

// Part Index of the outline ends at (X, Y).
inline void ExpectPartEnd(const TGPExtPolygon &Outline, int32_t Index, double X, double Y)
{
    SCOPED_TRACE(testing::Message() << "end of part " << Index);
    ExpectPoint(Outline.Part(Index)->Pe(), X, Y, 1e-7);
}

// The listed points are part ends, in outline order, from part From on.
inline void ExpectEndsInOrder(const TGPExtPolygon &Outline,
                              const std::vector<TGPPointF> &Points,
                              int32_t From = 0)
{
    int32_t at = From;
    for (const TGPPointF &p : Points) {
        while (at < Outline.PartCount()
               && !(std::fabs(Outline.Part(at)->Pe().X - p.X) <= 1e-6
                    && std::fabs(Outline.Part(at)->Pe().Y - p.Y) <= 1e-6))
            ++at;
        EXPECT_LT(at, Outline.PartCount()) << "(" << p.X << ", " << p.Y << ") is no later part end";
    }
}

// The indexes of the straight parts.
inline std::vector<int32_t> LineIndexes(const TGPExtPolygon &Outline)
{
    std::vector<int32_t> lines;
    for (int32_t i = 0; i < Outline.PartCount(); ++i)
        if (Outline.Part(i)->PartType() == pptLine)
            lines.push_back(i);
    return lines;
}

// The cubic part is the quarter arc about (MX, MY) from its start A to its end B: its support
// points are A + f (B - M) and B + f (A - M) with the quarter-arc factor f.
inline void ExpectQuarterArcAbout(const TGPExtPolygon &Outline, int32_t Index, double MX, double MY)
{
    SCOPED_TRACE(testing::Message() << "part " << Index);
    const PlainPart part = PlainParts(Outline)[size_t(Index)];
    ASSERT_EQ(part.Type, pptBezier4);
    const TGPPointF a = part.Points[0], b = part.Points[3];
    constexpr double f = 0.552284;
    ExpectPoint(part.Points[1], a.X + f * (b.X - MX), a.Y + f * (b.Y - MY), 2e-7);
    ExpectPoint(part.Points[2], b.X + f * (a.X - MX), b.Y + f * (a.Y - MY), 2e-7);
}

// The set of part ends maps onto itself under Map.
inline void ExpectEndsMapOntoThemselves(const TGPExtPolygon &Outline,
                                        const std::function<TGPPointF(const TGPPointF &)> &Map)
{
    for (int32_t i = 0; i < Outline.PartCount(); ++i) {
        const TGPPointF image = Map(Outline.Part(i)->Pe());
        EXPECT_FALSE(PartsEndingAt(Outline, image.X, image.Y).empty())
            << "the image of the end of part " << i << " is no part end";
    }
}

// Each side list strung in list order is one chain, and runs as the warp reads it on a clockwise
// outline: the top from left to right, the right downward, the bottom from right to left, the
// left upward.
inline void ExpectSidesRunAsWarped(const TGPExtPolygon &Outline)
{
    struct TSide
    {
        const TIntegerDynArray &Parts;
        double DX, DY; // the direction the side runs in
    };
    const TSide sides[4] = {{Outline.TLParts(), 1, 0},
                            {Outline.RLParts(), 0, 1},
                            {Outline.BLParts(), -1, 0},
                            {Outline.LLParts(), 0, -1}};
    for (const TSide &side : sides) {
        if (side.Parts.empty())
            continue;
        for (size_t i = 1; i < side.Parts.size(); ++i) {
            const TGPPointF end = Outline.Part(side.Parts[i - 1])->Pe();
            ExpectPoint(Outline.Part(side.Parts[i])->Ps(), end.X, end.Y, 1e-7);
        }
        const TGPPointF from = Outline.Part(side.Parts.front())->Ps();
        const TGPPointF to = Outline.Part(side.Parts.back())->Pe();
        EXPECT_GT((to.X - from.X) * side.DX + (to.Y - from.Y) * side.DY, 0.2)
            << "a side runs the wrong way";
    }
}

} // namespace opv::test::tables
