/*
 * Compares a drawn PNG with its golden one and reports the result to GoogleTest.
 * ExpectLooksLikeGolden loads both files, and Difference puts the outcome into words, where an
 * empty text means a match. On a mismatch the drawing either replaces the golden file or is kept
 * in the program's own picture folder and named in the failure.
 */
#include "Support/GoldenPictures.h"

#include "Support/TestFiles.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace Orvex::Tests {

namespace {

namespace fs = std::filesystem;

struct SSurfaceDestroyer
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CPicture = std::unique_ptr<cairo_surface_t, SSurfaceDestroyer>;

// Cairo returns a surface in an error state rather than null when the file is absent or
// unreadable, so callers have to check its status before using the pixels.
CPicture ReadPicture(const std::string& path)
{
    return CPicture(cairo_image_surface_create_from_png(path.c_str()));
}

bool RewritingGolden()
{
    const char* value = std::getenv("ORVEX_REWRITE_GOLDEN");
    // Only the exact value "1" turns rewriting on; "0", "true" or an empty value leave it off.
    return value != nullptr && std::string(value) == "1";
}

/// How `actual` differs from `golden` beyond `channelTolerance`; "" when the
/// two look alike.
std::string Difference(cairo_surface_t* actual, cairo_surface_t* golden, int channelTolerance)
{
    // A golden file that cannot be read counts as a difference, not an error, which lets a
    // rewriting run create it.
    if (cairo_surface_status(golden) != CAIRO_STATUS_SUCCESS)
        return "no golden picture";
    const int width = cairo_image_surface_get_width(actual);
    const int height = cairo_image_surface_get_height(actual);
    // Has to come before the pixel loop, which uses the drawing's size to index both pictures.
    if (width != cairo_image_surface_get_width(golden) || height != cairo_image_surface_get_height(golden))
        return "the drawing is " + std::to_string(width) + " x " + std::to_string(height) + ", the golden picture " +
               std::to_string(cairo_image_surface_get_width(golden)) + " x " +
               std::to_string(cairo_image_surface_get_height(golden));
    const unsigned char* actualData = cairo_image_surface_get_data(actual);
    const unsigned char* goldenData = cairo_image_surface_get_data(golden);
    // Each picture is stepped by its own stride, as cairo may pad rows.
    const int actualStride = cairo_image_surface_get_stride(actual);
    const int goldenStride = cairo_image_surface_get_stride(golden);
    int differing = 0;
    int largest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int channel = 0; channel < 3; ++channel)
            {
                const int difference = std::abs(actualData[y * actualStride + 4 * x + channel] -
                                                goldenData[y * goldenStride + 4 * x + channel]);
                largest = std::max(largest, difference);
                // Counts colour values, not pixels: one pixel can add three. With a tolerance of
                // 2, differences of 2 and 5 give a count of 1 and a largest of 5.
                differing += difference > channelTolerance;
            }
    if (differing == 0)
        return "";
    return std::to_string(differing) + " colour values differ, the largest by " + std::to_string(largest);
}

/// The drawing at ActualPicturePath(goldenName), copied there when the test
/// wrote it elsewhere (a temporary folder that goes with the test).
std::string KeepDrawing(const std::string& actualPath, const std::string& goldenName)
{
    const std::string kept = ActualPicturePath(goldenName);
    std::error_code error;
    // Skips copying a file onto itself. When the copy does run, it sets the error anew, so the
    // return below judges the copy.
    if (!fs::equivalent(actualPath, kept, error))
        fs::copy_file(actualPath, kept, fs::copy_options::overwrite_existing, error);
    // If the copy failed, the message still names the place where the drawing was written.
    return error ? actualPath : kept;
}

} // namespace

std::string ActualPicturePath(const std::string& goldenName)
{
    // Links to the running program, so the folder does not depend on the working directory. For
    // /build/GuiTests and "Common/a.png" the result is /build/Pictures/GuiTests/Common/a.png.
    const fs::path program = fs::read_symlink("/proc/self/exe");
    const fs::path path = program.parent_path() / "Pictures" / program.filename() / goldenName;
    fs::create_directories(path.parent_path());
    return path.string();
}

void ExpectLooksLikeGolden(const std::string& actualPath, const std::string& goldenName, int channelTolerance)
{
    const std::string goldenPath = TestFilePath(goldenName);
    const CPicture actual = ReadPicture(actualPath);
    // A missing drawing is a failure even when rewriting, so it never replaces a golden picture.
    // ASSERT leaves this function, not the calling test.
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(actual.get())) << "no picture " << actualPath;
    const CPicture golden = ReadPicture(goldenPath);
    const std::string difference = Difference(actual.get(), golden.get(), channelTolerance);
    if (difference.empty())
        return;
    if (RewritingGolden())
    {
        std::error_code error;
        // Copying creates no folders: the golden picture's folder must exist already.
        fs::copy_file(actualPath, goldenPath, fs::copy_options::overwrite_existing, error);
        ASSERT_FALSE(error) << "cannot rewrite " << goldenPath << ": " << error.message();
        std::cout << "rewrote " << goldenPath << " (" << difference << ")\n";
        return;
    }
    ADD_FAILURE() << difference << "; the drawing is in " << KeepDrawing(actualPath, goldenName) << " (copy it over "
                  << goldenPath << " only when the change is meant, or run with ORVEX_REWRITE_GOLDEN=1)";
}

} // namespace Orvex::Tests
