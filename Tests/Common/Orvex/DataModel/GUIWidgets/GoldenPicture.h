#pragma once

#include "Common/Orvex/Graphics/GoldenPicture.h"
#include "Orvex/Graphics/Bitmap.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Orvex::DataModel::GUIWidgets::Testing {

/// Compares an opaque 32-bit drawing with the golden picture `name` (a PNG in
/// the golden folder): the drawing is written to the temporary folder under
/// the same name for a person to look at, or to copy over the golden one when
/// a change is meant. Anti-aliased edges and glyphs may move a shade between
/// library versions, within `tolerance`.
inline void ExpectLooksLikeGolden(Graphics::IBitmap& bitmap, const char* name, int tolerance = 8)
{
    const Core::C2DSize size = bitmap.GetSize();
    cairo_surface_t* actual = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(bitmap.GetData()), CAIRO_FORMAT_ARGB32, size.width, size.height, 4 * size.width);
    const std::string actualPath = (std::filesystem::temp_directory_path() / name).string();
    const cairo_status_t written = cairo_surface_write_to_png(actual, actualPath.c_str());
    cairo_surface_destroy(actual);
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, written) << actualPath;
    Graphics::Testing::ExpectPicturesAlike(actualPath, std::string(ORVEX_GUIWIDGETS_GOLDEN_FOLDER) + "/" + name,
                                           tolerance);
}

} // namespace Orvex::DataModel::GUIWidgets::Testing
