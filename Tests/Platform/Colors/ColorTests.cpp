/*
 * Follows colors from the named space into the RGB spaces and compares components exactly. A
 * conversion that cannot be made answers null, so each converted color is checked before it is
 * read.
 */
#include "Platform/Colors/Color.h"
#include "Platform/Objects/AutoreleasePool.h"

#include <gtest/gtest.h>

namespace Platform::Colors {
namespace {

TEST(Color, NamedColorsConvertToRGBSpaces)
{
    // The test releases no color itself, so the pool stays open until the last one has been read.
    const std::size_t pool = Objects::PushAutoreleasePool();
    CColor* text = CColor::GetTextColor();
    EXPECT_STREQ(NamedColorSpace, text->GetColorSpaceName());
    EXPECT_EQ(0.0f, text->GetRedComponent());
    CColor* background = CColor::GetTextBackgroundColor()->UsingColorSpaceName(CalibratedRGBColorSpace);
    ASSERT_NE(nullptr, background);
    EXPECT_STREQ(CalibratedRGBColorSpace, background->GetColorSpaceName());
    EXPECT_EQ(1.0f, background->GetRedComponent());
    EXPECT_EQ(1.0f, background->GetBlueComponent());
    EXPECT_EQ(nullptr, background->UsingColorSpaceName(NamedColorSpace));
    EXPECT_EQ(nullptr, background->UsingColorSpaceName(nullptr));

    CColor* made = CColor::ColorWithCalibratedRGBA(0.25f, 0.5f, 0.75f, 0.5f);
    // Asking for the space a color is already in gives back the same object, not an equal copy.
    EXPECT_EQ(made, made->UsingColorSpaceName(CalibratedRGBColorSpace));
    CColor* device = made->UsingColorSpaceName(DeviceRGBColorSpace);
    ASSERT_NE(nullptr, device);
    EXPECT_EQ(0.5f, device->GetGreenComponent());
    EXPECT_EQ(0.5f, device->GetAlphaComponent());
    Objects::PopAutoreleasePool(pool);
}

} // namespace
} // namespace Platform::Colors
