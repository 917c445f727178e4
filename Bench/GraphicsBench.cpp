#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/DIBRasterizer.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Graphics/Core/Font.h"
#include "Orvex/Graphics/Core/FontManager.h"
#include "Orvex/Graphics/Core/ImageGraphics.h"
#include "Orvex/Graphics/Core/RGBPixelAccess.h"
#include "Orvex/Graphics/Core/SharedImage.h"
#include "Support/FontNames.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;
using Orvex::Graphics::CColor;

constexpr int Side = 512;
constexpr int Tile = 64;
// The tiles of one pass: every 64 × 64 square of the 512 × 512 bitmap.
constexpr int Tiles = (Side / Tile) * (Side / Tile);

void ReportMegapixels(benchmark::State& state, double pixelsPerIteration)
{
    state.counters["Mpixel/s"] = benchmark::Counter(
        pixelsPerIteration * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

/// A bitmap of the depth code in the argument and a surface over it.
struct SSurfaceBench
{
    explicit SSurfaceBench(int depthCode) : bitmap(C2DSize(Side, Side), depthCode), surface(bitmap.CreateSurface(0))
    {
    }
    Orvex::Graphics::CDIBBitmap bitmap;
    std::unique_ptr<Orvex::Graphics::IDrawSurface> surface;
};

/// Filling every tile of the bitmap through the draw surface.
/// Argument: the depth code (8, 16 or 32).
void SurfaceFill(benchmark::State& state)
{
    SSurfaceBench bench(static_cast<int>(state.range(0)));
    int shade = 0;
    for (auto _ : state)
    {
        for (int y = 0; y < Side; y += Tile)
            for (int x = 0; x < Side; x += Tile)
            {
                shade = (shade + 37) & 0xFF;
                bench.surface->SetFillColor(CColor{static_cast<unsigned char>(shade), 100, 200});
                bench.surface->FillRectangle(C2DRectangle(x, y, Tile, Tile));
            }
        benchmark::ClobberMemory();
    }
    ReportMegapixels(state, double(Tiles) * Tile * Tile);
}
BENCHMARK(SurfaceFill)->ArgName("depth")->Arg(8)->Arg(16)->Arg(32);

/// The same tiles filled by Cairo itself on a 32-bit image surface: the
/// reference for the surface's own cost.
void CairoFill(benchmark::State& state)
{
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Side, Side);
    cairo_t* cairo = cairo_create(target);
    int shade = 0;
    for (auto _ : state)
    {
        for (int y = 0; y < Side; y += Tile)
            for (int x = 0; x < Side; x += Tile)
            {
                shade = (shade + 37) & 0xFF;
                cairo_set_source_rgb(cairo, shade / 255.0, 100 / 255.0, 200 / 255.0);
                cairo_rectangle(cairo, x, y, Tile, Tile);
                cairo_fill(cairo);
            }
        cairo_surface_flush(target);
        benchmark::ClobberMemory();
    }
    ReportMegapixels(state, double(Tiles) * Tile * Tile);
    cairo_destroy(cairo);
    cairo_surface_destroy(target);
}
BENCHMARK(CairoFill);

/// Lines across the bitmap through the surface, 512 pixels long each, as
/// grids draw them: horizontal, vertical and diagonal in turn, rasterised
/// into the bitmap's memory. Argument: the depth code.
void SurfaceLines(benchmark::State& state)
{
    SSurfaceBench bench(static_cast<int>(state.range(0)));
    bench.surface->SetPenColor(CColor{255, 255, 255});
    constexpr int Lines = 64;
    for (auto _ : state)
    {
        for (int i = 0; i < Lines; ++i)
        {
            const int offset = (i * 8) % Side;
            switch (i % 3)
            {
            case 0:
                bench.surface->DrawLine(C2DPoint(0, offset), C2DPoint(Side - 1, offset));
                break;
            case 1:
                bench.surface->DrawLine(C2DPoint(offset, 0), C2DPoint(offset, Side - 1));
                break;
            default:
                bench.surface->DrawLine(C2DPoint(0, 0), C2DPoint(Side - 1, Side - 1));
                break;
            }
        }
        benchmark::ClobberMemory();
    }
    ReportMegapixels(state, double(Lines) * Side);
}
BENCHMARK(SurfaceLines)->ArgName("depth")->Arg(8)->Arg(16)->Arg(32);

/// Anti-aliased lines across the bitmap through the surface, between exact
/// positions, as curves draw them: shallow, steep and on a whole row in turn,
/// about 512 pixels along each. Argument: the depth code.
void SurfaceAntialiasedLines(benchmark::State& state)
{
    SSurfaceBench bench(static_cast<int>(state.range(0)));
    bench.surface->SetPenColor(CColor{255, 255, 255});
    constexpr int Lines = 64;
    for (auto _ : state)
    {
        for (int i = 0; i < Lines; ++i)
        {
            const float offset = static_cast<float>((i * 8) % Side) + 0.37f;
            using Orvex::Core::C2DFloatPoint;
            switch (i % 3)
            {
            case 0:
                bench.surface->DrawLine(C2DFloatPoint(0.2f, offset), C2DFloatPoint(511.6f, 511.0f - offset));
                break;
            case 1:
                bench.surface->DrawLine(C2DFloatPoint(offset, 0.4f), C2DFloatPoint(511.0f - offset, 511.3f));
                break;
            default:
                bench.surface->DrawLine(C2DFloatPoint(0.0f, offset), C2DFloatPoint(511.0f, offset));
                break;
            }
        }
        benchmark::ClobberMemory();
    }
    ReportMegapixels(state, double(Lines) * Side);
}
BENCHMARK(SurfaceAntialiasedLines)->ArgName("depth")->Arg(8)->Arg(16)->Arg(32);

/// The rasteriser alone on bare memory of each pixel codec (the 24-bit one has
/// no bitmap context): the same anti-aliased lines without the surface's
/// per-call reading of the clip and the translation.
template <class I>
void RasterizerAntialiasedLines(benchmark::State& state)
{
    // Four bytes a pixel hold the rows of every codec.
    std::vector<std::uint32_t> memory(static_cast<std::size_t>(Side) * Side);
    Orvex::Graphics::TDIBRasterizer<I> rasterizer(memory.data(), Side, Side);
    rasterizer.SetClip(C2DRectangle(0, 0, Side, Side));
    rasterizer.SetPen(CColor{255, 255, 255});
    constexpr int Lines = 64;
    for (auto _ : state)
    {
        for (int i = 0; i < Lines; ++i)
        {
            const float offset = static_cast<float>((i * 8) % Side) + 0.37f;
            if (i % 2 == 0)
                rasterizer.DrawAntialiasedLine(0.2f, offset, 511.6f, 511.0f - offset);
            else
                rasterizer.DrawAntialiasedLine(offset, 0.4f, 511.0f - offset, 511.3f);
        }
        benchmark::ClobberMemory();
    }
    ReportMegapixels(state, double(Lines) * Side);
}
BENCHMARK_TEMPLATE(RasterizerAntialiasedLines, Orvex::Graphics::CDIB8MonoIterator);
BENCHMARK_TEMPLATE(RasterizerAntialiasedLines, Orvex::Graphics::CDIB16BGRIterator);
BENCHMARK_TEMPLATE(RasterizerAntialiasedLines, Orvex::Graphics::CDIB24BGRIterator);
BENCHMARK_TEMPLATE(RasterizerAntialiasedLines, Orvex::Graphics::CDIB32BGRIterator);

/// A picture of `side` × `side` opaque pixels in a pattern of colours.
std::unique_ptr<Orvex::Graphics::ISharedImage> MakePicture(int side)
{
    Orvex::Graphics::CDIBBitmap bitmap(C2DSize(side, side), 32);
    std::uint32_t* words = static_cast<std::uint32_t*>(bitmap.GetData());
    for (int i = 0; i < side * side; ++i)
        words[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    return std::unique_ptr<Orvex::Graphics::ISharedImage>(bitmap.CreateImage());
}

/// The image drawer painting a 512 × 512 area. Argument: the case: 0 a
/// 32 × 32 picture tiled, 1 a 100 × 100 picture stretched (the paint copies
/// the cache), 2 the same with the picture scaled again before each paint (as
/// after a change of picture or size).
void ImageDrawerArea(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const std::unique_ptr<Orvex::Graphics::ISharedImage> picture = MakePicture(mode == 0 ? 32 : 100);
    using Orvex::Graphics::CImageGraphics;
    CImageGraphics drawer;
    drawer.SetImage(*picture, nullptr);
    drawer.SetDrawMode(mode == 0 ? CImageGraphics::RepeatDrawMode : CImageGraphics::StretchDrawMode);
    drawer.SetSize(C2DSize(Side, Side));
    Orvex::Graphics::CDIBBitmap target(C2DSize(Side, Side), 32);
    const std::unique_ptr<Orvex::Graphics::IDrawSurface> surface(target.CreateSurface(0));
    drawer.Draw(*surface, nullptr);
    for (auto _ : state)
    {
        if (mode == 2)
            drawer.SetImage(*picture, nullptr);
        drawer.Draw(*surface, nullptr);
        benchmark::ClobberMemory();
    }
    ReportMegapixels(state, double(Side) * Side);
}
BENCHMARK(ImageDrawerArea)->ArgName("case")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

/// Measuring a line of 20 characters in the user-interface face at 16
/// pixels, as text drawers fit themselves to their text. Reports microseconds.
void TextMeasure(benchmark::State& state)
{
    SSurfaceBench bench(32);
    Orvex::Graphics::CFont font;
    font.SetFaceName("DejaVu Sans");
    font.SetHeight(16);
    bench.surface->SetFont(&font);
    const char* const text = "Frequency 1000.0 Hz.";
    static_assert(sizeof "Frequency 1000.0 Hz." == 21, "20 characters");
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.surface->GetTextSize(text));
}
BENCHMARK(TextMeasure)->Unit(benchmark::kMicrosecond);

/// A skin opening and closing with N font files of its own (copies of an
/// installed face, each under its own path): it lets go of them all at once,
/// the files still registered read again once, so the time grows linearly
/// with N (it grew with its square while each file was let go of alone).
/// Reports milliseconds per skin.
void OpenAndCloseWithFontFiles(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "orvex-bench-fonts";
    fs::create_directories(folder);
    std::vector<std::string> paths;
    for (int i = 0; i < state.range(0); ++i)
    {
        paths.push_back((folder / ("face" + std::to_string(i) + ".ttf")).string());
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", paths.back(),
                      fs::copy_options::overwrite_existing);
    }
    for (auto _ : state)
    {
        for (const std::string& path : paths)
            Orvex::Graphics::CFontManager::LoadFontFile(path.c_str());
        Orvex::Graphics::CFontManager::UnloadFontFiles(paths);
    }
    state.SetComplexityN(state.range(0));
    fs::remove_all(folder);
}
BENCHMARK(OpenAndCloseWithFontFiles)
    ->ArgName("files")
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

/// `count` copies of the UTF-8 character `piece` after `lead`.
std::string Repeated(const char* lead, const char* piece, int count)
{
    std::string text = lead;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

/// Code points from U+40000 on, a plane with no assigned character: no face
/// has any of them, so each asks for a fallback face.
std::string Unassigned(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
    {
        const unsigned character = 0x40000u + static_cast<unsigned>(i);
        text += static_cast<char>(0xF0 | (character >> 18));
        text += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
    return text;
}

/// Measuring a hostile label as a text drawer fits itself to it: case 0 "a"
/// under 32,000 combining accents, 1 under 100,000, 2 16,000 unassigned code
/// points, 3 20,000 letters. Each costs about what a label of a few thousand
/// letters does, whatever its length. Reports milliseconds.
void HostileLabelMeasure(benchmark::State& state)
{
    const std::string labels[] = {Repeated("a", "\xCC\x81", 32000), Repeated("a", "\xCC\x81", 100000),
                                  Unassigned(16000), Repeated("", "x", 20000)};
    SSurfaceBench bench(32);
    Orvex::Graphics::CFont font;
    font.SetFaceName("DejaVu Sans");
    font.SetHeight(9);
    bench.surface->SetFont(&font);
    const std::string& text = labels[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.surface->GetTextSize(text.c_str()));
}
BENCHMARK(HostileLabelMeasure)->ArgName("case")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

/// Measuring the labels of a skin as its text drawers fit themselves to
/// them, each in a font of its own, the faces looked up afresh for every
/// skin (its font file let go of at its end): case 0, 500 labels in "Nimbus
/// Sans Narrow", which fontconfig answers with a Type 1 face (fonts-urw-base35),
/// each at a size of its own after a font file the skin loads; case 1, 2,000
/// labels in "Helvetica", a name of the font configuration's, spelled in
/// case and blank variants. Once the first took seconds a thousand labels
/// (every character looked for a face elsewhere), the second a match per
/// spelling. Reports milliseconds per skin.
void LabelsInFamilies(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "orvex-bench-label-fonts";
    fs::create_directories(folder);
    const bool typeOne = state.range(0) == 0;
    const int labels = typeOne ? 500 : 2000;
    std::vector<std::string> paths;
    for (int i = 0; i < (typeOne ? labels : 1); ++i)
    {
        paths.push_back((folder / ("face" + std::to_string(i) + ".ttf")).string());
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", paths.back(),
                      fs::copy_options::overwrite_existing);
    }
    SSurfaceBench bench(32);
    for (auto _ : state)
    {
        for (int i = 0; i < labels; ++i)
        {
            if (typeOne || i == 0)
                Orvex::Graphics::CFontManager::LoadFontFile(paths[static_cast<std::size_t>(i)].c_str());
            Orvex::Graphics::CFont font;
            font.SetFaceName(typeOne ? "Nimbus Sans Narrow" : Orvex::Tests::FamilySpelling("Helvetica", i).c_str());
            font.SetHeight(typeOne ? 8 + i % 64 : 12);
            bench.surface->SetFont(&font);
            benchmark::DoNotOptimize(bench.surface->GetTextSize(("Narrow Gain " + std::to_string(i)).c_str()));
        }
        Orvex::Graphics::CFontManager::UnloadFontFiles(paths);
    }
    fs::remove_all(folder);
}
BENCHMARK(LabelsInFamilies)->ArgName("case")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace
