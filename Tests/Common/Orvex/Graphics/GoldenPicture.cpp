/*
 * Loads two PNG files through cairo and compares their colour bytes within a tolerance. Fatal
 * assertions on load status and size come first, so that the loop can index both pixel buffers
 * with one width and height. Differences are gathered over the whole picture and reported once at
 * the end.
 */
#include "Common/Orvex/Graphics/GoldenPicture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace Orvex::Graphics::Testing {

namespace {

struct SSurfaceDestroyer
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CPicture = std::unique_ptr<cairo_surface_t, SSurfaceDestroyer>;

} // namespace

// A failed ASSERT returns from this function only; the calling test runs on after it.
void ExpectPicturesAlike(const std::string& actualPath, const std::string& goldenPath, int channelTolerance)
{
    // cairo reports a failed load through the status of a non-null error surface, not through a
    // null pointer.
    const CPicture actual(cairo_image_surface_create_from_png(actualPath.c_str()));
    const CPicture golden(cairo_image_surface_create_from_png(goldenPath.c_str()));
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(actual.get())) << "no picture " << actualPath;
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(golden.get()))
        << "no golden picture " << goldenPath << "; the drawing is in " << actualPath;
    const int width = cairo_image_surface_get_width(actual.get());
    const int height = cairo_image_surface_get_height(actual.get());
    ASSERT_EQ(width, cairo_image_surface_get_width(golden.get()));
    ASSERT_EQ(height, cairo_image_surface_get_height(golden.get()));
    const unsigned char* actualData = cairo_image_surface_get_data(actual.get());
    const unsigned char* goldenData = cairo_image_surface_get_data(golden.get());
    // Each buffer is walked with its own stride, since cairo may pad rows.
    const int actualStride = cairo_image_surface_get_stride(actual.get());
    const int goldenStride = cairo_image_surface_get_stride(golden.get());
    int differing = 0;
    int largest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int channel = 0; channel < 3; ++channel)
            {
                const int difference = std::abs(actualData[y * actualStride + 4 * x + channel] -
                                                goldenData[y * goldenStride + 4 * x + channel]);
                largest = std::max(largest, difference);
                // Counts channels, not pixels: with a tolerance of 8, a difference of 8 passes and
                // 9 adds one.
                differing += difference > channelTolerance;
            }
    EXPECT_EQ(0, differing) << "largest difference " << largest << "; the drawing is in " << actualPath
                            << " (copy it over " << goldenPath << " only when the change is meant)";
}

} // namespace Orvex::Graphics::Testing
