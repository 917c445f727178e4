// 3-D objects of a skin whose axes a careless or hostile author set: every
// frame ends, and draws what can be drawn.
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

// The view sits at the top-left corner of the host window.
constexpr int ViewWidth = 80;
constexpr int ViewHeight = 60;

// The parameters stand before the view so that objects can name them as "unit.info" and
// "logAxis.info". The default of 0 for "logAxis" lies below its minimum of 0.1, which is what
// leads a logarithmic axis to log(0).
std::string ViewSkin(const std::string& objects)
{
    return R"(<SKIN><PARAM id="unit" max="1"/><PARAM id="logAxis" min="0.1" max="10" default="0"/>
<VIEW_3D width=")" +
           std::to_string(ViewWidth) + R"(" height=")" + std::to_string(ViewHeight) +
           R"(" transform.tx="-0.5" transform.ty="-0.5" transform.tz="-2.2">)" + objects + "</VIEW_3D></SKIN>";
}

// The view's pixels after one frame.
std::vector<std::uint32_t> DrawFrame(Testing::CSkinWindowBench& bench)
{
    // The window must draw before its pixels are read. They are stored row by row, so two frames
    // can be compared element by element.
    bench.host.Window().Display();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < ViewHeight; ++y)
        for (int x = 0; x < ViewWidth; ++x)
            pixels.push_back(bench.host.Pixel(x, y));
    return pixels;
}

int LitPixels(const std::vector<std::uint32_t>& pixels)
{
    int lit = 0;
    // The mask drops the top byte: 0xFF000000 counts as black, 0xFF000001 as lit.
    for (const std::uint32_t pixel : pixels)
        lit += (pixel & 0xFFFFFFu) != 0 ? 1 : 0;
    return lit;
}

TEST(Skin3DBounds, AGridDrawsWhatItCanOfAxesWithoutEnd)
{
    const struct
    {
        const char* name;
        const char* xAxis;
    } cases[] = {
        {"a log axis whose default gives log(0)", R"(x_param_info_id="logAxis.info" x_scale="log")"},
        {"more steps than a frame can walk", R"(x_param_info_id="unit.info" x_positions_count="200000000")"},
        {"the largest count, zoomed",
         R"(x_param_info_id="unit.info" x_positions_count="2147483647" x_zoom="8" x_zoom_positions="false")"},
    };
    for (const auto& axes : cases)
    {
        SCOPED_TRACE(axes.name);
        Testing::CSkinWindowBench bench;
        // Just the x axis is extreme; y and z use the plain "unit" range, so their lines must
        // still light some pixels.
        ASSERT_TRUE(
            bench.Open(ViewSkin(std::string(R"(<GRID_3D y_param_info_id="unit.info" z_param_info_id="unit.info" )") +
                                axes.xAxis + "/>")));
        EXPECT_GT(LitPixels(DrawFrame(bench)), 0) << "the lines of the other axes";
    }
}

TEST(Skin3DBounds, ASurfaceWithMoreCellsThanTheViewShowsLooksAsWithAsManyAsItShows)
{
    // Four cells a pixel of the view's larger side.
    const std::string shown = std::to_string(4 * ViewWidth);
    // With 4 * 80 = 320 positions a side, this frame is the reference that both larger counts must
    // match pixel for pixel.
    Testing::CSkinWindowBench bounded;
    ASSERT_TRUE(bounded.Open(ViewSkin(R"(<COLOR_SURFACE_3D low_color="#FF0000" x_positions_count=")" + shown +
                                      R"(" y_positions_count=")" + shown + R"("/>)")));
    const std::vector<std::uint32_t> expected = DrawFrame(bounded);
    // Without this check, blank frames would compare equal and the test would pass with nothing
    // drawn.
    ASSERT_GT(LitPixels(expected), 0);
    for (const char* count : {"2048", "2147483647"})
    {
        SCOPED_TRACE(count);
        Testing::CSkinWindowBench bench;
        ASSERT_TRUE(bench.Open(ViewSkin(std::string(R"(<COLOR_SURFACE_3D low_color="#FF0000" x_positions_count=")") +
                                        count + R"(" y_positions_count=")" + count + R"("/>)")));
        EXPECT_EQ(DrawFrame(bench), expected);
    }
}

} // namespace
} // namespace Orvex::SkinEngine
