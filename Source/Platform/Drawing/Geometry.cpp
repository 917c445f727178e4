/*
 * Builds, combines and tests 2-D affine transforms as plain values, with no state kept between
 * calls.
 */
#include "Platform/Drawing/Geometry.h"

#include <cmath>

namespace Platform::Drawing {

SAffineTransform Concat(const SAffineTransform& first, const SAffineTransform& second)
{
    // Order matters: translating by (10, 0) and then scaling by 2 gives tx = 10 × 2 = 20, while
    // scaling first leaves tx at 10.
    return SAffineTransform{first.a * second.a + first.b * second.c,
                            first.a * second.b + first.b * second.d,
                            first.c * second.a + first.d * second.c,
                            first.c * second.b + first.d * second.d,
                            first.tx * second.a + first.ty * second.c + second.tx,
                            first.tx * second.b + first.ty * second.d + second.ty};
}

SAffineTransform MakeTranslation(double dx, double dy)
{
    return SAffineTransform{1.0, 0.0, 0.0, 1.0, dx, dy};
}

SAffineTransform MakeScale(double sx, double sy)
{
    return SAffineTransform{sx, 0.0, 0.0, sy, 0.0, 0.0};
}

SAffineTransform MakeRotation(double radians)
{
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return SAffineTransform{cosine, sine, -sine, cosine, 0.0, 0.0};
}

bool IsInvertible(const SAffineTransform& transform)
{
    const double determinant = transform.a * transform.d - transform.b * transform.c;
    // A NaN or infinity in a, b, c or d always reaches the determinant, but tx and ty take no part
    // in it and need their own tests.
    return std::isfinite(determinant) && determinant != 0.0 && std::isfinite(transform.tx) &&
           std::isfinite(transform.ty);
}

} // namespace Platform::Drawing
