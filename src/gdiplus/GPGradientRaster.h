#pragma once
#include "gdiplus/GPEnums.h"

#include <QGradientStops>
#include <QImage>
#include <QPointF>
#include <QTransform>

#include <vector>

// Colour blends of the gradient brushes and the rasteriser of the path gradient.
namespace opv {

// How a gradient runs between its two end colours: blend factors (share of the second colour)
// at positions from 0 to 1, or preset colours at positions, which then replace the end colours.
struct TGPBlend
{
    // A single entry means an even run from the first colour to the second.
    std::vector<float> Factors {1.0f};
    std::vector<float> Positions {1.0f};
    std::vector<ARGB> PresetColors;
    std::vector<float> PresetPositions;

    bool HasPresets() const { return PresetColors.size() >= 2; }
    // Sets Factors and Positions to a triangle rising from 0 to scale at focus and back to 0.
    void MakeTriangular(float focus, float scale);
    // Sets them to a bell: a smooth rise from 0 to scale at focus and a smooth fall to 0 at 1,
    // each flank the cumulative normal distribution.
    void MakeBell(float focus, float scale);
};

// The factor of the blend at position (piecewise linear between the given positions).
float BlendFactor(const TGPBlend &blend, float position);

// Colour between a and b at t in straight (not premultiplied) ARGB; with gamma the colour
// channels are mixed in linear light (gamma 2.2).
ARGB MixColors(ARGB a, ARGB b, float t, bool gammaCorrected);

// The colour at position (0 = from, 1 = to) of a blend.
ARGB GradientColorAt(ARGB from, ARGB to, const TGPBlend &blend, float position, bool gamma);

// Stops for a QGradient (to be used with QGradient::ComponentInterpolation) that give the
// blend's colours between position 0 (from) and 1 (to).
QGradientStops GradientStops(ARGB from, ARGB to, const TGPBlend &blend, bool gamma);

// The model of a path gradient in brush space.
struct TPathGradientModel
{
    // Closed boundary polygons (flattened figures) and the colour at each of their points.
    std::vector<std::vector<QPointF>> Figures;
    std::vector<std::vector<ARGB>> PointColors;
    Qt::FillRule FillRule = Qt::OddEvenFill;
    QPointF Center;
    ARGB CenterColor = 0xFFFFFFFFu;
    float FocusX = 0;
    float FocusY = 0;
    TGPBlend Blend;
    bool Gamma = false;
};

// Renders the path gradient into an image of the given size (Format_ARGB32_Premultiplied);
// brushToImage maps brush space to image pixels, whose centres lie at half-integer
// coordinates. With coverageMask the picture is transparent outside the boundary and its edge
// anti-aliased; without, the boundary colours reach 1.5 pixels beyond the boundary (for a
// caller that clips to the boundary itself) and the rest is transparent.
QImage RasterisePathGradient(const TPathGradientModel &model,
                             const QTransform &brushToImage,
                             const QSize &size,
                             bool coverageMask);

} // namespace opv
