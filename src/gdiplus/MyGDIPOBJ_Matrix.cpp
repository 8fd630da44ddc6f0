/*
 * Implements a 2D affine matrix that is stored as a QTransform but computed in single precision.
 * An operation copies the six elements into a float struct, works there and writes the result
 * back, so the stored doubles hold plain float values. Translation, scaling, rotation, shearing
 * and multiplication share one helper that decides on which side the new operation goes. An object
 * whose creation failed has a null native matrix; the methods that need the matrix test for that
 * first and answer with InvalidParameter.
 */
#include "gdiplus/MyGDIPOBJ_Matrix.h"

#include "base/Rounding.h"

#include <cmath>

namespace opv {

namespace {

// The six elements in single precision; every operation computes in floats as the layer's
// results are defined in floats (a rotation by 90 degrees leaves cos = -4.371139e-08).
struct TElements
{
    // The defaults form the identity. Code that fills a default-built struct here overwrites all
    // six values.
    float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

// Narrowing to float loses nothing for a matrix that came through ToTransform, because its doubles
// are widened floats.
TElements FromTransform(const QTransform &t)
{
    return TElements {float(t.m11()), float(t.m12()), float(t.m21()),
                      float(t.m22()), float(t.dx()),  float(t.dy())};
}

QTransform ToTransform(const TElements &e)
{
    return QTransform(e.m11, e.m12, e.m21, e.m22, e.dx, e.dy);
}

// a applied first, then b (row vectors: p' = p * a * b).
TElements Multiplied(const TElements &a, const TElements &b)
{
    TElements r;
    r.m11 = a.m11 * b.m11 + a.m12 * b.m21;
    r.m12 = a.m11 * b.m12 + a.m12 * b.m22;
    r.m21 = a.m21 * b.m11 + a.m22 * b.m21;
    r.m22 = a.m21 * b.m12 + a.m22 * b.m22;
    // The first operation's offset passes through the second one's linear part. A shift by 10
    // followed by a scale of 2 gives dx = 10 * 2 + 0 = 20; the scale followed by the shift gives
    // dx = 0 + 10 = 10.
    r.dx = a.dx * b.m11 + a.dy * b.m21 + b.dx;
    r.dy = a.dx * b.m12 + a.dy * b.m22 + b.dy;
    return r;
}

// Large elements can overflow the float products to infinity, which is why callers test the result
// with isfinite as well as against zero.
float Determinant(const TElements &e)
{
    return e.m11 * e.m22 - e.m12 * e.m21;
}

const QTransform &IdentityTransform()
{
    // A function-local static outlives the call, so NativeTransform can hand out a reference to
    // it.
    static const QTransform identity;
    return identity;
}

} // namespace

TGPMatrix::TGPMatrix()
    : nativeMatrix(std::make_unique<QTransform>())
{
    lastResult = Ok;
}

TGPMatrix::TGPMatrix(float m11, float m12, float m21, float m22, float dx, float dy)
    : nativeMatrix(std::make_unique<QTransform>(ToTransform({m11, m12, m21, m22, dx, dy})))
{
    lastResult = Ok;
}

TGPMatrix::TGPMatrix(const TGPRectF &rect, const TGPPointF *dstplg)
{
    if (!dstplg || rect.Width == 0 || rect.Height == 0) {
        // nativeMatrix stays null on this path, so HasNativeMatrix reports false. A zero width or
        // height would divide by zero below.
        lastResult = InvalidParameter;
        return;
    }
    TElements e;
    // With a rect at X = 10, Y = 0, sized 10 x 10, and targets (0,0), (20,0), (0,30), m11 = 20 /
    // 10 = 2 and m22 = 30 / 10 = 3. The offset needs these first: dx = 0 - 2 * 10 = -20, so x = 10
    // lands on 0.
    e.m11 = (dstplg[1].X - dstplg[0].X) / rect.Width;
    e.m12 = (dstplg[1].Y - dstplg[0].Y) / rect.Width;
    e.m21 = (dstplg[2].X - dstplg[0].X) / rect.Height;
    e.m22 = (dstplg[2].Y - dstplg[0].Y) / rect.Height;
    e.dx = dstplg[0].X - e.m11 * rect.X - e.m21 * rect.Y;
    e.dy = dstplg[0].Y - e.m12 * rect.X - e.m22 * rect.Y;
    nativeMatrix = std::make_unique<QTransform>(ToTransform(e));
    lastResult = Ok;
}

// The temporary vector lives until the delegated constructor returns, so its data() pointer is
// valid there. A null dstplg is passed on as null and refused by that constructor.
TGPMatrix::TGPMatrix(const TGPRect &rect, const TGPPoint *dstplg)
    : TGPMatrix(TGPRectF {float(rect.X), float(rect.Y), float(rect.Width), float(rect.Height)},
                dstplg ? std::vector<TGPPointF> {{float(dstplg[0].X), float(dstplg[0].Y)},
                                                 {float(dstplg[1].X), float(dstplg[1].Y)},
                                                 {float(dstplg[2].X), float(dstplg[2].Y)}}
                             .data()
                       : nullptr)
{
}

TGPMatrix::TGPMatrix(const IRectF &rect, const TGPPointF *dstplg)
    : TGPMatrix(rect ? rect->GetGPRectF() : TGPRectF {}, dstplg)
{
}

// The round trip through TElements rounds the doubles to floats and drops any perspective part of
// the transform.
TGPMatrix::TGPMatrix(const QTransform &transform)
    : nativeMatrix(std::make_unique<QTransform>(ToTransform(FromTransform(transform))))
{
    lastResult = Ok;
}

TGPMatrix::TGPMatrix(std::unique_ptr<QTransform> native, Status status)
    : nativeMatrix(std::move(native))
{
    lastResult = status;
}

TGPMatrix::~TGPMatrix() = default;

std::unique_ptr<TGPMatrix> TGPMatrix::Clone()
{
    std::unique_ptr<QTransform> copy;
    if (nativeMatrix)
        copy = std::make_unique<QTransform>(*nativeMatrix);
    else
        SetStatus(InvalidParameter);
    // An error left in lastResult by an earlier call also refuses the clone, even when the matrix
    // itself exists.
    if (lastResult != Ok)
        return nullptr;
    return std::unique_ptr<TGPMatrix>(new TGPMatrix(std::move(copy), Ok));
}

Status TGPMatrix::GetElements(TMatrixArray &m)
{
    if (!nativeMatrix)
        return SetStatus(InvalidParameter);
    const TElements e = FromTransform(*nativeMatrix);
    m[0] = e.m11;
    m[1] = e.m12;
    m[2] = e.m21;
    m[3] = e.m22;
    m[4] = e.dx;
    m[5] = e.dy;
    return Ok;
}

Status TGPMatrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy)
{
    if (!nativeMatrix)
        return SetStatus(InvalidParameter);
    *nativeMatrix = ToTransform({m11, m12, m21, m22, dx, dy});
    return Ok;
}

float TGPMatrix::OffsetX()
{
    TMatrixArray m;
    return GetElements(m) == Ok ? m[4] : 0.0f;
}

float TGPMatrix::OffsetY()
{
    TMatrixArray m;
    return GetElements(m) == Ok ? m[5] : 0.0f;
}

Status TGPMatrix::Reset()
{
    // Going through SetElements means a failed object reports InvalidParameter here; Reset does
    // not bring it back.
    return SetElements(1, 0, 0, 1, 0, 0);
}

namespace {

Status Combine(QTransform *target, const TElements &op, MatrixOrder order)
{
    if (!target)
        return InvalidParameter;
    if (order != MatrixOrderPrepend && order != MatrixOrderAppend)
        return InvalidParameter;
    // The current elements are copied before the target is overwritten. Prepending means op acts
    // on points before the existing matrix, appending means it acts after it.
    const TElements current = FromTransform(*target);
    *target = ToTransform(order == MatrixOrderPrepend ? Multiplied(op, current)
                                                      : Multiplied(current, op));
    return Ok;
}

} // namespace

Status TGPMatrix::Multiply(const TGPMatrix *matrix, MatrixOrder order)
{
    if (!matrix || !matrix->nativeMatrix)
        return SetStatus(InvalidParameter);
    // The argument's elements are copied out before Combine writes, so a matrix may be multiplied
    // by itself.
    return SetStatus(Combine(nativeMatrix.get(), FromTransform(*matrix->nativeMatrix), order));
}

Status TGPMatrix::Translate(float offsetX, float offsetY, MatrixOrder order)
{
    return SetStatus(Combine(nativeMatrix.get(), {1, 0, 0, 1, offsetX, offsetY}, order));
}

Status TGPMatrix::Scale(float scaleX, float scaleY, MatrixOrder order)
{
    return SetStatus(Combine(nativeMatrix.get(), {scaleX, 0, 0, scaleY, 0, 0}, order));
}

Status TGPMatrix::Rotate(float angle, MatrixOrder order)
{
    const float radians = angle * float(M_PI / 180.0);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The point (1,0) maps to (c, s). At 90 degrees that is (0,1), which lies downwards on a
    // screen whose y axis points down.
    return SetStatus(Combine(nativeMatrix.get(), {c, s, -s, c, 0, 0}, order));
}

Status TGPMatrix::RotateAt(float angle, const TGPPointF &center, MatrixOrder order)
{
    // The operation prepended last acts first on a point, so the steps are issued in reverse:
    // points move to the origin, turn, then move back.
    if (order == MatrixOrderPrepend) {
        Translate(center.X, center.Y, order);
        Rotate(angle, order);
        return Translate(-center.X, -center.Y, order);
    }
    Translate(-center.X, -center.Y, order);
    Rotate(angle, order);
    return Translate(center.X, center.Y, order);
}

Status TGPMatrix::Shear(float shearX, float shearY, MatrixOrder order)
{
    // shearX sits in m21, so x' = x + shearX * y, and y' = y + shearY * x.
    return SetStatus(Combine(nativeMatrix.get(), {1, shearY, shearX, 1, 0, 0}, order));
}

Status TGPMatrix::Invert()
{
    if (!nativeMatrix)
        return SetStatus(InvalidParameter);
    const TElements e = FromTransform(*nativeMatrix);
    const float det = Determinant(e);
    // Just an exact zero or a non-finite determinant is refused; a tiny one goes through and gives
    // very large elements.
    if (det == 0 || !std::isfinite(det))
        return SetStatus(InvalidParameter);
    TElements r;
    r.m11 = e.m22 / det;
    r.m12 = -e.m12 / det;
    r.m21 = -e.m21 / det;
    r.m22 = e.m11 / det;
    // The offset is the old one negated and sent through the inverse linear part. For scale 2 and
    // dx = 10, det is 4 and r.dx = -20 / 4 = -5, so 12 maps back to 12 * 0.5 - 5 = 1.
    r.dx = (e.m21 * e.dy - e.m22 * e.dx) / det;
    r.dy = (e.m12 * e.dx - e.m11 * e.dy) / det;
    *nativeMatrix = ToTransform(r);
    return Ok;
}

Status TGPMatrix::TransformPoints(TGPPointF *pts, int32_t count)
{
    if (!nativeMatrix || !pts || count <= 0)
        return SetStatus(InvalidParameter);
    const TElements e = FromTransform(*nativeMatrix);
    for (int32_t i = 0; i < count; ++i) {
        // Both coordinates are saved first because the new Y still needs the old X.
        const float x = pts[i].X;
        const float y = pts[i].Y;
        pts[i].X = x * e.m11 + y * e.m21 + e.dx;
        pts[i].Y = x * e.m12 + y * e.m22 + e.dy;
    }
    return Ok;
}

Status TGPMatrix::TransformPoints(TGPPoint *pts, int32_t count)
{
    if (!nativeMatrix || !pts || count <= 0)
        return SetStatus(InvalidParameter);
    const TElements e = FromTransform(*nativeMatrix);
    for (int32_t i = 0; i < count; ++i) {
        const float x = float(pts[i].X);
        const float y = float(pts[i].Y);
        // Rounding happens once, after the whole sum, so the fractions of the offset and the
        // products count together.
        pts[i].X = RoundInt(x * e.m11 + y * e.m21 + e.dx);
        pts[i].Y = RoundInt(x * e.m12 + y * e.m22 + e.dy);
    }
    return Ok;
}

Status TGPMatrix::TransformVectors(TGPPointF *pts, int32_t count)
{
    if (!nativeMatrix || !pts || count <= 0)
        return SetStatus(InvalidParameter);
    const TElements e = FromTransform(*nativeMatrix);
    for (int32_t i = 0; i < count; ++i) {
        const float x = pts[i].X;
        const float y = pts[i].Y;
        // Vectors are directions, so the offset is left out: a translation does not change them.
        pts[i].X = x * e.m11 + y * e.m21;
        pts[i].Y = x * e.m12 + y * e.m22;
    }
    return Ok;
}

Status TGPMatrix::TransformVectors(TGPPoint *pts, int32_t count)
{
    if (!nativeMatrix || !pts || count <= 0)
        return SetStatus(InvalidParameter);
    const TElements e = FromTransform(*nativeMatrix);
    for (int32_t i = 0; i < count; ++i) {
        const float x = float(pts[i].X);
        const float y = float(pts[i].Y);
        pts[i].X = RoundInt(x * e.m11 + y * e.m21);
        pts[i].Y = RoundInt(x * e.m12 + y * e.m22);
    }
    return Ok;
}

bool TGPMatrix::IsInvertible()
{
    if (!nativeMatrix) {
        SetStatus(InvalidParameter);
        return false;
    }
    // This is the same test that Invert makes, so a true answer means Invert will not refuse the
    // matrix.
    const float det = Determinant(FromTransform(*nativeMatrix));
    return det != 0 && std::isfinite(det);
}

bool TGPMatrix::IsIdentity()
{
    if (!nativeMatrix) {
        SetStatus(InvalidParameter);
        return false;
    }
    const TElements e = FromTransform(*nativeMatrix);
    // There is no tolerance. A rotation by 360 degrees can fail this test, as the float sine of
    // that angle is not exactly 0.
    return e.m11 == 1 && e.m12 == 0 && e.m21 == 0 && e.m22 == 1 && e.dx == 0 && e.dy == 0;
}

bool TGPMatrix::Equals(const TGPMatrix *matrix)
{
    if (!nativeMatrix || !matrix || !matrix->nativeMatrix) {
        SetStatus(InvalidParameter);
        return false;
    }
    const TElements a = FromTransform(*nativeMatrix);
    const TElements b = FromTransform(*matrix->nativeMatrix);
    // The comparison is exact, so a matrix holding a NaN is not even equal to itself.
    return a.m11 == b.m11 && a.m12 == b.m12 && a.m21 == b.m21 && a.m22 == b.m22 && a.dx == b.dx
        && a.dy == b.dy;
}

const QTransform &TGPMatrix::NativeTransform() const
{
    return nativeMatrix ? *nativeMatrix : IdentityTransform();
}

} // namespace opv
