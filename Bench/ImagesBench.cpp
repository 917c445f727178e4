#include "Orvex/Graphics/Core/ImageFile.h"
#include "Platform/Drawing/Image.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int FrameSide = 64;
constexpr int Frames = 256;
constexpr double Pi = 3.141592653589793;

/// A knob's film strip as skins ship it: 256 frames of 64 × 64 pixels, a
/// shaded disc on transparency with its pointer turned a step further in each
/// frame, written by Cairo to a PNG file that lives as long as the program.
class CKnobStrip
{
public:
    CKnobStrip()
    {
        char name[] = "/tmp/orvex-knob-strip-XXXXXX.png";
        const int file = mkstemps(name, 4);
        if (file < 0)
            return;
        close(file);
        m_Path = name;
        cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, FrameSide, FrameSide * Frames);
        cairo_t* cairo = cairo_create(strip);
        for (int frame = 0; frame < Frames; ++frame)
        {
            const double x = FrameSide / 2.0;
            const double y = FrameSide / 2.0 + FrameSide * frame;
            cairo_pattern_t* shade = cairo_pattern_create_radial(x - 8.0, y - 8.0, 2.0, x, y, 28.0);
            cairo_pattern_add_color_stop_rgba(shade, 0.0, 0.85, 0.85, 0.9, 1.0);
            cairo_pattern_add_color_stop_rgba(shade, 1.0, 0.2, 0.2, 0.25, 1.0);
            cairo_arc(cairo, x, y, 28.0, 0.0, 2.0 * Pi);
            cairo_set_source(cairo, shade);
            cairo_fill(cairo);
            cairo_pattern_destroy(shade);
            const double angle = (-225.0 + 270.0 * frame / (Frames - 1)) * Pi / 180.0;
            cairo_move_to(cairo, x + 8.0 * std::cos(angle), y + 8.0 * std::sin(angle));
            cairo_line_to(cairo, x + 25.0 * std::cos(angle), y + 25.0 * std::sin(angle));
            cairo_set_source_rgba(cairo, 1.0, 0.6, 0.1, 0.9);
            cairo_set_line_width(cairo, 3.0);
            cairo_stroke(cairo);
        }
        cairo_destroy(cairo);
        if (cairo_surface_write_to_png(strip, name) != CAIRO_STATUS_SUCCESS)
            m_Path.clear();
        cairo_surface_destroy(strip);
    }
    CKnobStrip(const CKnobStrip&) = delete;
    CKnobStrip& operator=(const CKnobStrip&) = delete;
    ~CKnobStrip()
    {
        if (!m_Path.empty())
            std::remove(m_Path.c_str());
    }

    const std::string& GetPath() const { return m_Path; }

private:
    std::string m_Path;
};

const std::string& KnobStripPath()
{
    static const CKnobStrip strip;
    return strip.GetPath();
}

/// The strip's bytes under a name that is not ".png", removed at exit: the
/// loader reads it by its content, through the desktop's image reader.
class CStripUnderAnotherName
{
public:
    CStripUnderAnotherName()
    {
        char name[] = "/tmp/orvex-knob-strip-XXXXXX.img";
        const int file = mkstemps(name, 4);
        if (file < 0)
            return;
        close(file);
        m_Path = name;
        std::ifstream source(KnobStripPath(), std::ios::binary);
        std::ofstream(name, std::ios::binary) << source.rdbuf();
    }
    CStripUnderAnotherName(const CStripUnderAnotherName&) = delete;
    CStripUnderAnotherName& operator=(const CStripUnderAnotherName&) = delete;
    ~CStripUnderAnotherName()
    {
        if (!m_Path.empty())
            std::remove(m_Path.c_str());
    }

    const std::string& GetPath() const { return m_Path; }

private:
    std::string m_Path;
};

/// LoadImageFile of `path` into a 32-bit premultiplied image, each iteration.
void LoadPicture(benchmark::State& state, const std::string& path)
{
    if (path.empty())
    {
        state.SkipWithError("no knob strip");
        return;
    }
    for (auto _ : state)
    {
        bool hasAlpha = false;
        Platform::Drawing::CImage* image = Orvex::Graphics::LoadImageFile(path.c_str(), &hasAlpha);
        if (image == nullptr)
        {
            state.SkipWithError("the strip did not load");
            return;
        }
        image->Release();
    }
}

/// The loader's own PNG path (libpng) on the strip. Reports milliseconds.
void LoadKnobStrip(benchmark::State& state)
{
    LoadPicture(state, KnobStripPath());
}
BENCHMARK(LoadKnobStrip)->Unit(benchmark::kMillisecond);

/// The same strip named ".img", read by its content through gdk-pixbuf.
/// Reports milliseconds.
void LoadKnobStripByContent(benchmark::State& state)
{
    static const CStripUnderAnotherName copy;
    LoadPicture(state, copy.GetPath());
}
BENCHMARK(LoadKnobStripByContent)->Unit(benchmark::kMillisecond);

// libpng's own read of a PNG into rows of fresh memory, samples as the file
// holds them: the reference for the loader. A libpng error jumps back into
// this function, so it holds no object with a destructor, and what changes
// after setjmp and is used after the jump is volatile.
bool ReadWithLibpng(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    png_bytep volatile pixels = nullptr;
    png_bytep* volatile rows = nullptr;
    if (info == nullptr)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::fclose(file);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(rows);
        std::free(pixels);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const png_size_t rowBytes = png_get_rowbytes(png, info);
    png_bytep memory = static_cast<png_bytep>(std::malloc(rowBytes * height));
    png_bytep* table = static_cast<png_bytep*>(std::malloc(height * sizeof(png_bytep)));
    pixels = memory;
    rows = table;
    for (png_uint_32 row = 0; row < height; ++row)
        table[row] = memory + row * rowBytes;
    png_read_image(png, table);
    png_destroy_read_struct(&png, &info, nullptr);
    benchmark::DoNotOptimize(memory[0]);
    std::free(table);
    std::free(memory);
    std::fclose(file);
    return true;
}

/// The reference: libpng reading the same file. Reports milliseconds.
void LibpngReadKnobStrip(benchmark::State& state)
{
    const std::string& path = KnobStripPath();
    if (path.empty())
    {
        state.SkipWithError("no knob strip");
        return;
    }
    for (auto _ : state)
        if (!ReadWithLibpng(path.c_str()))
        {
            state.SkipWithError("libpng could not read the strip");
            return;
        }
}
BENCHMARK(LibpngReadKnobStrip)->Unit(benchmark::kMillisecond);

} // namespace
