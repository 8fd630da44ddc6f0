#pragma once
// The catalogue text of a shape, as the catalogue artifact writes it and the fixtures hold it:
// per shape "K kind outlines textallowed", per outline "O kind outline deformkind X Y W H T R B L"
// (side lists comma-joined, "-" when empty), per part "P kind outline part type" and its points
// from start to end; tab-separated, six decimals.
#include "CatalogueKindSupport.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "shapes/GdiPExtDraw.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace opv::test {

inline QString CatalogueNumber(double value)
{
    const QString text = QString::number(value, 'f', 6);
    return text == QLatin1String("-0.000000") ? QStringLiteral("0.000000") : text;
}

inline QString CatalogueSideList(const TIntegerDynArray &list)
{
    if (list.empty())
        return QStringLiteral("-");
    QStringList entries;
    for (int32_t index : list)
        entries << QString::number(index);
    return entries.join(QLatin1Char(','));
}

inline QString CatalogueType(TGPPolyPartType type)
{
    switch (type) {
    case pptLine:
        return QStringLiteral("L");
    case pptBezier3:
        return QStringLiteral("S");
    case pptBezier4:
        return QStringLiteral("C");
    default:
        return QStringLiteral("V");
    }
}

// The part letters of the outline in order.
inline QString CatalogueTypes(const TGPExtPolygon &outline)
{
    QString types;
    for (int32_t i = 0; i < outline.PartCount(); ++i)
        types += CatalogueType(outline.Part(i)->PartType());
    return types;
}

// The outline's deform kind and its top, right, bottom and left side lists.
inline void ExpectDeformAndSides(const TGPExtPolygon &outline,
                                 TGPExtDeformKind deform,
                                 const TIntegerDynArray &top,
                                 const TIntegerDynArray &right,
                                 const TIntegerDynArray &bottom,
                                 const TIntegerDynArray &left)
{
    EXPECT_EQ(outline.DeformKind(), deform);
    EXPECT_EQ(outline.TLParts(), top);
    EXPECT_EQ(outline.RLParts(), right);
    EXPECT_EQ(outline.BLParts(), bottom);
    EXPECT_EQ(outline.LLParts(), left);
}

// The start point, the support or curve points, then the end point.
inline std::vector<TGPPointF> CataloguePoints(const TGPPolyBasisPart &part)
{
    switch (part.PartType()) {
    case pptBezier3:
        return {part.Ps(), static_cast<const TGPPolyBezier3Part &>(part).SP(), part.Pe()};
    case pptBezier4: {
        const auto &cubic = static_cast<const TGPPolyBezier4Part &>(part);
        return {part.Ps(), cubic.SP1(), cubic.SP2(), part.Pe()};
    }
    case pptCurve:
        return static_cast<const TGPPolyCurvePart &>(part).CtrlPoints();
    default:
        return {part.Ps(), part.Pe()};
    }
}

inline QStringList CatalogueLines(const TGPExtPolygons &shape, int32_t label)
{
    const QString kind = QString::number(label);
    const QChar tab(QLatin1Char('\t'));
    QStringList lines;
    lines << QStringList {QStringLiteral("K"), kind, QString::number(shape.Count()),
                          QString::number(shape.TextAllowed() ? 1 : 0)}
                 .join(tab);
    for (int32_t o = 0; o < shape.Count(); ++o) {
        const TGPExtPolygon &outline = *shape.Polygon(o);
        const TGPRectF inner = outline.InnerRect();
        QStringList line {QStringLiteral("O"), kind, QString::number(o),
                          QString::number(int(outline.DeformKind()))};
        for (float value : {inner.X, inner.Y, inner.Width, inner.Height})
            line << CatalogueNumber(double(value));
        for (const TIntegerDynArray *list :
             {&outline.TLParts(), &outline.RLParts(), &outline.BLParts(), &outline.LLParts()})
            line << CatalogueSideList(*list);
        lines << line.join(tab);
        for (int32_t p = 0; p < outline.PartCount(); ++p) {
            const TGPPolyBasisPart &part = *outline.Part(p);
            QStringList partLine {QStringLiteral("P"), kind, QString::number(o), QString::number(p),
                                  CatalogueType(part.PartType())};
            for (const TGPPointF &point : CataloguePoints(part))
                partLine << CatalogueNumber(double(point.X)) << CatalogueNumber(double(point.Y));
            lines << partLine.join(tab);
        }
    }
    return lines;
}

// The values the catalogue text lists as kind + 1000: separate values 11, 23, 37 and 41 %,
// each set on its own as the property editor sets them.
constexpr float ChangedValues[4] = {11, 23, 37, 41};

inline std::unique_ptr<TGPExtPolygons> ChangedShape(int32_t kind)
{
    auto shape = std::make_unique<TGPExtPolygons>(kind);
    shape->SetSymetrisch(false);
    shape->SetAltValue1(ChangedValues[0]);
    shape->SetAltValue2(ChangedValues[1]);
    shape->SetAltValue3(ChangedValues[2]);
    shape->SetAltValue4(ChangedValues[3]);
    return shape;
}

// Every start, end, support and curve point lies in the unit square.
inline bool PointsInUnitSquare(const TGPExtPolygon &outline)
{
    for (int32_t i = 0; i < outline.PartCount(); ++i)
        for (const TGPPointF &p : CataloguePoints(*outline.Part(i)))
            if (!(p.X >= -1e-6f && p.X <= 1 + 1e-6f && p.Y >= -1e-6f && p.Y <= 1 + 1e-6f))
                return false;
    return true;
}

// Two catalogue lines agree when their words agree and their numbers differ by at most the
// tolerance.
inline bool SameCatalogueLine(const QString &actual, const QString &expected, double tolerance)
{
    const QStringList a = actual.split(QLatin1Char('\t'));
    const QStringList e = expected.split(QLatin1Char('\t'));
    if (a.size() != e.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == e[i])
            continue;
        bool okA = false, okE = false;
        const double x = a[i].toDouble(&okA);
        const double y = e[i].toDouble(&okE);
        if (!okA || !okE || !e[i].contains(QLatin1Char('.')) || std::fabs(x - y) > tolerance)
            return false;
    }
    return true;
}

} // namespace opv::test
