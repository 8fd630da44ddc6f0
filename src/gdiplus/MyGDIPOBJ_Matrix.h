#pragma once
#include "gdiplus/MyGDIPAPI.h"

#include <QTransform>

#include <memory>

namespace opv {

// A 3 x 2 affine matrix of the drawing layer. Its elements are kept as floats (m11, m12, m21,
// m22, dx, dy), so every result matches what single-precision arithmetic gives; the QTransform
// handed to Qt holds exactly those float values.
class TGPMatrix : public TGdiplusBase
{
public:
    TGPMatrix();
    TGPMatrix(float m11, float m12, float m21, float m22, float dx, float dy);
    // Maps rect onto the parallelogram dstplg[0] (top left), dstplg[1] (top right),
    // dstplg[2] (bottom left); dstplg points to three points.
    TGPMatrix(const TGPRectF &rect, const TGPPointF *dstplg);
    TGPMatrix(const TGPRect &rect, const TGPPoint *dstplg);
    TGPMatrix(const IRectF &rect, const TGPPointF *dstplg); // normalised
    explicit TGPMatrix(const QTransform &transform);
    ~TGPMatrix() override;

    // A new matrix, or none when this object's stored status is not Ok afterwards.
    std::unique_ptr<TGPMatrix> Clone();

    Status GetElements(TMatrixArray &m);
    Status SetElements(float m11, float m12, float m21, float m22, float dx, float dy);
    float OffsetX();
    float OffsetY();
    Status Reset();

    Status Multiply(const TGPMatrix *matrix, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(float offsetX, float offsetY, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(float scaleX, float scaleY, MatrixOrder order = MatrixOrderPrepend);
    // Degrees, clockwise on the screen.
    Status Rotate(float angle, MatrixOrder order = MatrixOrderPrepend);
    Status RotateAt(float angle, const TGPPointF &center, MatrixOrder order = MatrixOrderPrepend);
    Status Shear(float shearX, float shearY, MatrixOrder order = MatrixOrderPrepend);
    Status Invert();

    Status TransformPoints(TGPPointF *pts, int32_t count = 1);
    Status TransformPoints(TGPPoint *pts, int32_t count = 1);
    Status TransformVectors(TGPPointF *pts, int32_t count = 1);
    Status TransformVectors(TGPPoint *pts, int32_t count = 1);

    bool IsInvertible();
    bool IsIdentity();
    bool Equals(const TGPMatrix *matrix);

    // The matrix for Qt: QTransform(m11, m12, m21, m22, dx, dy); the identity when the object
    // has no native matrix (failed create).
    const QTransform &NativeTransform() const;
    bool HasNativeMatrix() const { return nativeMatrix != nullptr; }

private:
    TGPMatrix(std::unique_ptr<QTransform> native, Status status);

    std::unique_ptr<QTransform> nativeMatrix;
};

// A point through a transform in single precision, as the layer computes it everywhere.
inline TGPPointF MapPointF(const QTransform &t, const TGPPointF &p)
{
    const float m11 = float(t.m11()), m12 = float(t.m12()), m21 = float(t.m21()),
                m22 = float(t.m22()), dx = float(t.dx()), dy = float(t.dy());
    return TGPPointF {p.X * m11 + p.Y * m21 + dx, p.X * m12 + p.Y * m22 + dy};
}

} // namespace opv
