#include "Platform/Images/PixbufDecoder.h"

#include "Platform/Images/PixbufFunctions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>

namespace Platform::Images {

namespace {

// gdk-pixbuf tells the format from the first 1 KiB, and every format read
// states the picture's size near its start: pieces this small until the size
// is known keep a refused picture from being decoded past its first rows.
constexpr std::size_t HeaderPiece = 1024;
constexpr std::size_t BodyPiece = 32 * 1024;

struct SFormat
{
    const char* name;
    /// Whether an alpha channel in gdk-pixbuf's result comes from the file:
    /// a CMYK JPEG arrives with an opaque alpha channel gdk-pixbuf adds.
    bool alphaFromFile;
    /// Whether gdk-pixbuf's colour comes premultiplied already: its TIFF
    /// loader hands on libtiff's RGBA rows, which are.
    bool premultiplied;
    /// Whether a picture counts as whole only once every row was decoded:
    /// these loaders end a file that stops early without an error and leave
    /// the rows they never reached as the memory held. The GIF and TIFF
    /// loaders report a file that ends early themselves (a GIF's frame may
    /// cover fewer rows than the picture), a JPEG that ends early keeps
    /// what was decoded as libjpeg leaves it, and the WebP loader reports
    /// every row at its end, decoded or not.
    bool everyRowDecoded;
};

// The raster formats pictures are shipped in. gdk-pixbuf has loaders for
// more (vector drawings, icons and cursors of other systems, text formats),
// which a skin has no use for and which would widen what a damaged or
// hostile file reaches.
constexpr SFormat ReadFormats[] = {
    {"png", true, false, true},   {"jpeg", false, false, false}, {"gif", true, false, false},
    {"tiff", true, true, false},  {"bmp", true, false, true},    {"ico", true, false, true},
    {"webp", true, false, false},
};

// The format gdk-pixbuf chose for the loader, when it is one read; null
// before it chose one and for the others.
const SFormat* FindReadFormat(GdkPixbufLoader* loader)
{
    GdkPixbufFormat* format = gdk_pixbuf_loader_get_format(loader);
    gchar* name = format != nullptr ? gdk_pixbuf_format_get_name(format) : nullptr;
    const SFormat* found = nullptr;
    for (const SFormat& read : ReadFormats)
        if (name != nullptr && std::strcmp(name, read.name) == 0)
            found = &read;
    g_free(name);
    return found;
}

// What the loader's signals told of the picture.
struct SLoaderReport
{
    explicit SLoaderReport(const SImageLimits& imageLimits) : limits(imageLimits) {}

    const SImageLimits& limits;
    bool sized = false;
    EImageReadResult result = EImageReadResult::Decoded;
    /// One flag per row of the picture, set once a row was decoded; null
    /// until the size is known and accepted.
    std::unique_ptr<bool[]> rowsDecoded;
    int height = 0;
};

// gdk-pixbuf's "size-prepared": the size is known and nothing is decoded
// yet. Asking for a size of 0 × 0 tells its format loader to stop there.
void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data)
{
    SLoaderReport& report = *static_cast<SLoaderReport*>(data);
    report.sized = true;
    if (FindReadFormat(loader) == nullptr || width < 1 || height < 1)
        report.result = EImageReadResult::Unreadable;
    else
        report.result =
            CheckClaimedSize(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), report.limits);
    if (report.result == EImageReadResult::Decoded)
    {
        report.rowsDecoded.reset(new (std::nothrow) bool[static_cast<std::size_t>(height)]());
        report.height = height;
        if (!report.rowsDecoded)
            report.result = EImageReadResult::Unreadable;
    }
    if (report.result != EImageReadResult::Decoded)
        gdk_pixbuf_loader_set_size(loader, 0, 0);
}

// gdk-pixbuf's "area-updated": rows `y` to `y + height - 1` hold decoded
// pixels.
void OnAreaUpdated(GdkPixbufLoader*, gint, gint y, gint, gint height, gpointer data)
{
    SLoaderReport& report = *static_cast<SLoaderReport*>(data);
    if (!report.rowsDecoded)
        return;
    for (gint row = std::max(y, 0); row < std::min(y + height, report.height); ++row)
        report.rowsDecoded[static_cast<std::size_t>(row)] = true;
}

bool EveryRowDecoded(const SLoaderReport& report)
{
    if (!report.rowsDecoded)
        return false;
    for (int row = 0; row < report.height; ++row)
        if (!report.rowsDecoded[static_cast<std::size_t>(row)])
            return false;
    return true;
}

// Hands the file to the loader piece by piece, stopping at a refusal, and
// closes the loader, which finishes the decode. True when every byte was
// read and taken and the picture came out whole.
bool FeedAndClose(std::FILE* file, GdkPixbufLoader* loader, const SLoaderReport& report)
{
    std::array<guchar, BodyPiece> buffer;
    bool taken = true;
    while (taken && report.result == EImageReadResult::Decoded)
    {
        const std::size_t count = std::fread(buffer.data(), 1, report.sized ? BodyPiece : HeaderPiece, file);
        if (count == 0)
            break;
        taken = gdk_pixbuf_loader_write(loader, buffer.data(), count, nullptr) != FALSE;
    }
    const bool read = taken && std::ferror(file) == 0;
    // A loader whose write failed is closed already, and closing it again
    // reports success: only a loader that took everything can tell.
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr) != FALSE;
    return read && closed;
}

// gdk-pixbuf's 8-bit RGB or RGBA rows (colour not premultiplied) in the
// layout of a 32-bit image.
SDecodedPicture Convert(const GdkPixbuf* pixbuf, const SFormat& format, const SImageLimits& limits,
                        EImageReadResult& result)
{
    SDecodedPicture picture;
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf) != FALSE;
    if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 ||
        channels != (alpha ? 4 : 3))
        return picture;
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    // A format loader that never announced its size is judged by its result.
    result = width < 1 || height < 1
                 ? EImageReadResult::Unreadable
                 : CheckClaimedSize(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), limits);
    if (result != EImageReadResult::Decoded)
        return picture;
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(width);
    unsigned char* pixels = new (std::nothrow) unsigned char[rowBytes * static_cast<std::size_t>(height)];
    if (pixels == nullptr)
    {
        result = EImageReadResult::Unreadable;
        return picture;
    }
    const guchar* source = gdk_pixbuf_read_pixels(pixbuf);
    const std::size_t stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    for (int y = 0; y < height; ++y)
    {
        const guchar* in = source + static_cast<std::size_t>(y) * stride;
        unsigned char* out = pixels + static_cast<std::size_t>(y) * rowBytes;
        if (alpha && format.premultiplied)
            for (int x = 0; x < width; ++x, in += 4, out += 4)
            {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                out[3] = in[3];
            }
        else if (alpha)
            for (int x = 0; x < width; ++x, in += 4, out += 4)
            {
                const unsigned a = in[3];
                out[0] = static_cast<unsigned char>(in[2] * a / 255);
                out[1] = static_cast<unsigned char>(in[1] * a / 255);
                out[2] = static_cast<unsigned char>(in[0] * a / 255);
                out[3] = static_cast<unsigned char>(a);
            }
        else
            for (int x = 0; x < width; ++x, in += 3, out += 4)
            {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                out[3] = 255;
            }
    }
    picture.pixels = pixels;
    picture.width = width;
    picture.height = height;
    picture.hasAlpha = alpha && format.alphaFromFile;
    return picture;
}

} // namespace

SDecodedPicture DecodeWithPixbuf(std::FILE* file, const SImageLimits& limits, EImageReadResult& result)
{
    result = EImageReadResult::Unreadable;
    // Null when gdk-pixbuf is not installed: no other format is read then.
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    if (loader == nullptr)
        return {};
    SLoaderReport report(limits);
    g_signal_connect_data(loader, "size-prepared", reinterpret_cast<GCallback>(&OnSizePrepared), &report, nullptr,
                          GConnectFlags{});
    g_signal_connect_data(loader, "area-updated", reinterpret_cast<GCallback>(&OnAreaUpdated), &report, nullptr,
                          GConnectFlags{});
    const bool whole = FeedAndClose(file, loader, report);
    SDecodedPicture picture;
    const SFormat* format = FindReadFormat(loader);
    const GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (report.result != EImageReadResult::Decoded)
        result = report.result;
    else if (whole && format != nullptr && pixbuf != nullptr &&
             (!format->everyRowDecoded || EveryRowDecoded(report)))
        picture = Convert(pixbuf, *format, limits, result);
    g_object_unref(loader);
    return picture;
}

} // namespace Platform::Images
