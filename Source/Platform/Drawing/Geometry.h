#pragma once

namespace Platform::Drawing {

/// Positions and rectangles of the drawing context, in the space the operation
/// names (user space unless said otherwise).
struct SPoint
{
    double x;
    double y;
};

struct SRect
{
    double x;
    double y;
    double width;
    double height;
};

/// An affine transform: a point (x, y) goes to (a·x + c·y + tx, b·x + d·y + ty).
struct SAffineTransform
{
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double tx = 0.0;
    double ty = 0.0;

    SPoint Apply(const SPoint& point) const
    {
        return SPoint{a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
};

/// The transform that applies `first`, then `second`.
SAffineTransform Concat(const SAffineTransform& first, const SAffineTransform& second);
SAffineTransform MakeTranslation(double dx, double dy);
SAffineTransform MakeScale(double sx, double sy);
/// A turn by `radians`, counter-clockwise when y grows upwards.
SAffineTransform MakeRotation(double radians);
/// False for a transform that folds the plane onto a line or a point, or that
/// holds a number that is not finite: nothing drawn through it shows.
bool IsInvertible(const SAffineTransform& transform);

} // namespace Platform::Drawing
