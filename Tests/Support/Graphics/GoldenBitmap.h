#pragma once

#include "Orvex/Graphics/Core/Bitmap.h"
#include "Support/GoldenPictures.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

namespace Orvex::Tests {

/// Writes an opaque 32-bit drawing to ActualPicturePath(goldenName) and
/// compares it with the golden picture `goldenName`, as ExpectLooksLikeGolden
/// of a file does. Thread: the test's.
inline void ExpectLooksLikeGolden(Graphics::IBitmap& bitmap, const std::string& goldenName, int channelTolerance)
{
    const Core::C2DSize size = bitmap.GetSize();
    cairo_surface_t* drawing = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(bitmap.GetData()), CAIRO_FORMAT_ARGB32, size.width, size.height, 4 * size.width);
    const std::string actualPath = ActualPicturePath(goldenName);
    const cairo_status_t written = cairo_surface_write_to_png(drawing, actualPath.c_str());
    cairo_surface_destroy(drawing);
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, written) << actualPath;
    ExpectLooksLikeGolden(actualPath, goldenName, channelTolerance);
}

} // namespace Orvex::Tests
