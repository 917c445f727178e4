#pragma once

#include "Orvex/Graphics/Bitmap.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace Orvex::DataModel::GUIWidgets::Testing {

/// Compares an opaque 32-bit drawing with the golden picture `name` (a PNG in
/// the golden folder) channel by channel; the drawing is written to the
/// temporary folder under the same name for a person to look at or to copy
/// over the golden one when a change is meant. Anti-aliased edges and glyphs
/// may move a shade between library versions, within `tolerance`.

inline void ExpectLooksLikeGolden(Graphics::IBitmap& bitmap, const char* name, int tolerance = 8)
{
    struct SDestroyer
    {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    using CSurface = std::unique_ptr<cairo_surface_t, SDestroyer>;

    const Core::C2DSize size = bitmap.GetSize();
    const CSurface actual(cairo_image_surface_create_for_data(static_cast<unsigned char*>(bitmap.GetData()),
                                                              CAIRO_FORMAT_ARGB32, size.width, size.height,
                                                              4 * size.width));
    const std::string actualPath = (std::filesystem::temp_directory_path() / name).string();
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_write_to_png(actual.get(), actualPath.c_str()));

    const std::string goldenPath = std::string(ORVEX_GUIWIDGETS_GOLDEN_FOLDER) + "/" + name;
    const CSurface golden(cairo_image_surface_create_from_png(goldenPath.c_str()));
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(golden.get()))
        << "no golden picture " << goldenPath << "; the drawing is in " << actualPath;
    cairo_surface_flush(golden.get());
    ASSERT_EQ(size.width, cairo_image_surface_get_width(golden.get()));
    ASSERT_EQ(size.height, cairo_image_surface_get_height(golden.get()));

    int differing = 0;
    int largest = 0;
    const unsigned char* goldenData = cairo_image_surface_get_data(golden.get());
    const unsigned char* actualData = static_cast<const unsigned char*>(bitmap.GetData());
    const int goldenStride = cairo_image_surface_get_stride(golden.get());
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            for (int channel = 0; channel < 3; ++channel)
            {
                const int difference = std::abs(goldenData[y * goldenStride + 4 * x + channel] -
                                                actualData[(y * size.width + x) * 4 + channel]);
                largest = std::max(largest, difference);
                differing += difference > tolerance;
            }
    EXPECT_EQ(0, differing) << "largest difference " << largest << "; the drawing is in " << actualPath
                            << " (copy it over " << goldenPath << " only when the change is meant)";
}

} // namespace Orvex::DataModel::GUIWidgets::Testing
