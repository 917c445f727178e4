// zqhost editor on a skin of a preset's own whose widgets are half faded over
// a coloured background: what the editor shows has each widget blended over
// the background once, however the widget is drawn.

#include "Support/Tools/ZQHostRun.h"

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace {

using namespace ZQHostTests;

constexpr std::uint32_t Blue = 0x0000FFu;
/// Red at half opacity over the blue.
constexpr std::uint32_t HalfRedOverBlue = 0x80007Fu;

/// The two colours lie at most one step apart in each channel.
bool Near(std::uint32_t a, std::uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu)) > 1)
            return false;
    return true;
}

class ZQHostFadedSkinTest : public ZQHostTest
{
};

// Four grids of five red columns each, 40 × 40 pixels side by side over a
// blue window of 160 × 40, at opacity 0.5, one for each way of drawing: in
// their own views straight into the window ("none", "card",
// buffered="false") or through a cached picture (buffered="true"), and, in
// the light mode, as windowless widgets with and without a buffer. Every
// pixel is the background or a column blended once.
TEST_F(ZQHostFadedSkinTest, HalfFadedGridsBlendTheirLinesOnceInEveryDrawingMode)
{
    const std::string grid = R"(<CURVE_GRID width="40" height="40" opacity="0.5" color="#FF0000" )"
                             R"(origin_color="#FF0000" x_positions_count="5" y_positions_count="1" )";
    for (const char* lightMode : {"false", "true"})
    {
        SCOPED_TRACE(std::string("light_mode ") + lightMode);
        WriteSkinAndPreset(std::string("<SKIN light_mode=\"") + lightMode +
                           R"(" background_color="#0000FF" width="160" height="40"><ROW>)" + grid +
                           R"(offscreen_type="none"/>)" + grid + R"(offscreen_type="card"/>)" + grid +
                           R"(buffered="false"/>)" + grid + R"(buffered="true"/></ROW></SKIN>)");
        const SRun shown = Run({"editor", "--preset", "skin.preset", "--snapshot", "shown.png"});
        ASSERT_EQ(shown.status, 0) << shown.err;

        cairo_surface_t* picture = cairo_image_surface_create_from_png(File("shown.png").c_str());
        ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
        ASSERT_EQ(cairo_image_surface_get_width(picture), 160);
        ASSERT_EQ(cairo_image_surface_get_height(picture), 40);
        const unsigned char* data = cairo_image_surface_get_data(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        int linePixels[4] = {};
        int strays = 0;
        std::ostringstream firstStrays;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 160; ++x)
            {
                const std::uint32_t pixel =
                    *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFFu;
                if (Near(pixel, HalfRedOverBlue))
                    ++linePixels[x / 40];
                else if (!Near(pixel, Blue) && ++strays <= 8)
                    firstStrays << " (" << x << ", " << y << ") " << std::hex << pixel << std::dec;
            }
        cairo_surface_destroy(picture);
        EXPECT_EQ(strays, 0) << "pixels neither background nor a column blended once, first:" << firstStrays.str();
        for (int widget = 0; widget < 4; ++widget)
            EXPECT_EQ(linePixels[widget], 5 * 40) << "grid " << widget;
    }
}

} // namespace
