#pragma once

#include "Platform/Objects/Geometry.h"

#include <gtest/gtest.h>

namespace Platform::Objects {

/// The desktop rectangle at (x, y) of width × height.
inline SRect Rect(float x, float y, float width, float height)
{
    return SRect{{x, y}, {width, height}};
}

/// Each of the four values of `actual` is that of `expected`, in float
/// precision.
inline void ExpectRect(const SRect& expected, const SRect& actual)
{
    EXPECT_FLOAT_EQ(expected.origin.x, actual.origin.x);
    EXPECT_FLOAT_EQ(expected.origin.y, actual.origin.y);
    EXPECT_FLOAT_EQ(expected.size.width, actual.size.width);
    EXPECT_FLOAT_EQ(expected.size.height, actual.size.height);
}

} // namespace Platform::Objects
