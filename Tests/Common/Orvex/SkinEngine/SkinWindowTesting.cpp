#include "Common/Orvex/SkinEngine/SkinWindowTesting.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace Orvex::SkinEngine::Testing {

namespace {

struct SSurfaceDestroyer
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CPicture = std::unique_ptr<cairo_surface_t, SSurfaceDestroyer>;

// Text edges may shift a shade between library versions; anything larger is
// a change of what is drawn.
constexpr int ChannelTolerance = 8;

} // namespace

void ExpectLooksAsBefore(GUI::Testing::CTestWindow& host, const std::string& name)
{
    host.Window().Display();
    const std::string actualPath = (std::filesystem::temp_directory_path() / ("orvex_skin_" + name + ".png")).string();
    ASSERT_TRUE(host.Window().GetBackingStore().WriteToPNG(actualPath.c_str()));
    const std::string goldenPath = Tests::TestFilePath("Common/Orvex/SkinEngine/Golden/" + name + ".png");
    const CPicture actual(cairo_image_surface_create_from_png(actualPath.c_str()));
    const CPicture golden(cairo_image_surface_create_from_png(goldenPath.c_str()));
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(golden.get())) << "no golden picture " << goldenPath
                                                                         << "; the drawing is in " << actualPath;
    ASSERT_EQ(cairo_image_surface_get_width(actual.get()), cairo_image_surface_get_width(golden.get()));
    ASSERT_EQ(cairo_image_surface_get_height(actual.get()), cairo_image_surface_get_height(golden.get()));
    const int stride = cairo_image_surface_get_stride(actual.get());
    const unsigned char* actualData = cairo_image_surface_get_data(actual.get());
    const unsigned char* goldenData = cairo_image_surface_get_data(golden.get());
    int differing = 0;
    int largest = 0;
    for (int y = 0; y < cairo_image_surface_get_height(actual.get()); ++y)
        for (int x = 0; x < 4 * cairo_image_surface_get_width(actual.get()); ++x)
        {
            const int difference = std::abs(actualData[y * stride + x] - goldenData[y * stride + x]);
            largest = std::max(largest, difference);
            differing += difference > ChannelTolerance;
        }
    EXPECT_EQ(0, differing) << "largest difference " << largest << "; the drawing is in " << actualPath
                            << " (copy it over " << goldenPath << " only when the change is meant)";
}

} // namespace Orvex::SkinEngine::Testing
