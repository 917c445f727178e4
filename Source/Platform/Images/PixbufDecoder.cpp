#include "Platform/Images/PixbufDecoder.h"

#include "Platform/Images/PixbufFunctions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>

#include <sys/types.h>

namespace Platform::Images {

namespace {

// gdk-pixbuf tells the format from the first 1 KiB, and every format read
// states the picture's size near its start: pieces this small until the size
// is known keep a refused picture from being decoded past its first rows.
constexpr std::size_t HeaderPiece = 1024;
constexpr std::size_t BodyPiece = 32 * 1024;

struct SFormat
{
    EPictureFormat format;
    /// The name gdk-pixbuf gives its loader for the format.
    const char* name;
    /// Whether gdk-pixbuf's colour comes premultiplied already: its TIFF
    /// loader hands on libtiff's RGBA rows, which are.
    bool premultiplied;
    /// Whether a picture counts as whole only once every row was decoded:
    /// these loaders end a file that stops early without an error and leave
    /// the rows they never reached as the memory held. The GIF and TIFF
    /// loaders report a file that ends early themselves (a GIF's frame may
    /// cover fewer rows than the picture), and the WebP loader reports every
    /// row at its end, decoded or not.
    bool everyRowDecoded;
};

// The raster formats pictures are shipped in. gdk-pixbuf has loaders for
// more (vector drawings, icons and cursors of other systems, text formats),
// which a skin has no use for and which would widen what a damaged or
// hostile file reaches: a file of those never reaches it.
constexpr SFormat ReadFormats[] = {
    {EPictureFormat::Png, "png", false, true},   {EPictureFormat::Gif, "gif", false, false},
    {EPictureFormat::Tiff, "tiff", true, false}, {EPictureFormat::Bmp, "bmp", false, true},
    {EPictureFormat::Ico, "ico", false, true},   {EPictureFormat::WebP, "webp", false, false},
};

const SFormat* FindFormat(EPictureFormat format)
{
    for (const SFormat& read : ReadFormats)
        if (read.format == format)
            return &read;
    return nullptr;
}

// Whether gdk-pixbuf chose the loader of `format`; false before it chose one.
bool ChoseLoader(GdkPixbufLoader* loader, const SFormat& format)
{
    GdkPixbufFormat* chosen = gdk_pixbuf_loader_get_format(loader);
    gchar* name = chosen != nullptr ? gdk_pixbuf_format_get_name(chosen) : nullptr;
    const bool same = name != nullptr && std::strcmp(name, format.name) == 0;
    g_free(name);
    return same;
}

// What the loader's signals told of the picture.
struct SLoaderReport
{
    SLoaderReport(const SPictureHeader& pictureHeader, const SFormat& pictureFormat)
        : header(pictureHeader), format(pictureFormat)
    {
    }

    const SPictureHeader& header;
    const SFormat& format;
    bool sized = false;
    EImageReadResult result = EImageReadResult::Decoded;
    /// One flag per row of the picture, set once a row was decoded; null
    /// until the size is known and accepted.
    std::unique_ptr<bool[]> rowsDecoded;
    int height = 0;
};

// gdk-pixbuf's "size-prepared": the size is known and nothing is decoded
// yet. The header's claim was judged: a loader that sizes the picture
// beyond it (an icon whose picture claims more than its entry) reads a file
// that contradicts itself. Asking for a size of 0 × 0 tells its format
// loader to stop there.
void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data)
{
    SLoaderReport& report = *static_cast<SLoaderReport*>(data);
    report.sized = true;
    if (!ChoseLoader(loader, report.format) || width < 1 || height < 1 ||
        static_cast<std::uint64_t>(width) > report.header.frameWidth ||
        static_cast<std::uint64_t>(height) > report.header.frameHeight)
        report.result = EImageReadResult::Unreadable;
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

// The bytes a header's pieces give, in order, read from the file or given.
class CPieceReader
{
public:
    CPieceReader(std::FILE* file, const std::vector<SPicturePiece>& pieces) : m_File(file), m_Pieces(pieces) {}

    /// Up to `size` bytes; 0 at the end or when the file cannot be read
    /// (HasFailed).
    std::size_t Read(guchar* buffer, std::size_t size)
    {
        while (m_Index < m_Pieces.size())
        {
            const SPicturePiece& piece = m_Pieces[m_Index];
            const std::uint64_t length = piece.bytes.empty() ? piece.length : piece.bytes.size();
            if (m_Done == length)
            {
                ++m_Index;
                m_Done = 0;
                continue;
            }
            const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(size, length - m_Done));
            if (!piece.bytes.empty())
                std::memcpy(buffer, piece.bytes.data() + m_Done, count);
            else if (fseeko(m_File, static_cast<off_t>(piece.offset + m_Done), SEEK_SET) != 0 ||
                     std::fread(buffer, 1, count, m_File) != count)
            {
                m_Failed = true;
                return 0;
            }
            m_Done += count;
            return count;
        }
        return 0;
    }

    bool HasFailed() const { return m_Failed; }

private:
    std::FILE* m_File;
    const std::vector<SPicturePiece>& m_Pieces;
    std::size_t m_Index = 0;
    std::uint64_t m_Done = 0;
    bool m_Failed = false;
};

// Hands the pieces to the loader bit by bit, stopping at a refusal, and
// closes the loader, which finishes the decode. True when every byte was
// read and taken and the picture came out whole.
bool FeedAndClose(CPieceReader& reader, GdkPixbufLoader* loader, const SLoaderReport& report)
{
    std::array<guchar, BodyPiece> buffer;
    bool taken = true;
    while (taken && report.result == EImageReadResult::Decoded)
    {
        const std::size_t count = reader.Read(buffer.data(), report.sized ? BodyPiece : HeaderPiece);
        if (count == 0)
            break;
        taken = gdk_pixbuf_loader_write(loader, buffer.data(), count, nullptr) != FALSE;
    }
    const bool read = taken && !reader.HasFailed();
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
    picture.hasAlpha = alpha;
    return picture;
}

// Whether the loader's picture is no larger than the header claimed, which
// a loader that never announced its size may not be.
bool FitsTheHeader(const GdkPixbuf* pixbuf, const SPictureHeader& header)
{
    return static_cast<std::uint64_t>(gdk_pixbuf_get_width(pixbuf)) <= header.frameWidth &&
           static_cast<std::uint64_t>(gdk_pixbuf_get_height(pixbuf)) <= header.frameHeight;
}

// `frame` placed on a transparent canvas of `header`'s size where the header
// puts it; `frame` itself when it covers the canvas. No pixels when there is
// no memory for the canvas.
SDecodedPicture PlaceOnCanvas(const SDecodedPicture& frame, const SPictureHeader& header, EImageReadResult& result)
{
    if (frame.pixels == nullptr ||
        (header.frameX == 0 && header.frameY == 0 && static_cast<std::uint64_t>(frame.width) == header.width &&
         static_cast<std::uint64_t>(frame.height) == header.height))
        return frame;
    SDecodedPicture canvas;
    const std::size_t canvasRow = 4 * static_cast<std::size_t>(header.width);
    canvas.pixels = new (std::nothrow) unsigned char[canvasRow * static_cast<std::size_t>(header.height)]();
    if (canvas.pixels != nullptr)
    {
        // The header put the frame's claimed size within the canvas, and the
        // loader decoded no more than that.
        const std::size_t frameRow = 4 * static_cast<std::size_t>(frame.width);
        for (std::size_t y = 0; y < static_cast<std::size_t>(frame.height); ++y)
            std::memcpy(canvas.pixels + (header.frameY + y) * canvasRow + 4 * header.frameX,
                        frame.pixels + y * frameRow, frameRow);
        canvas.width = static_cast<int>(header.width);
        canvas.height = static_cast<int>(header.height);
        canvas.hasAlpha = true;
    }
    else
    {
        result = EImageReadResult::Unreadable;
    }
    delete[] frame.pixels;
    return canvas;
}

} // namespace

SDecodedPicture DecodeWithPixbuf(std::FILE* file, const SPictureHeader& header, const SImageLimits& limits,
                                 EImageReadResult& result)
{
    result = EImageReadResult::Unreadable;
    const SFormat* format = FindFormat(header.format);
    // Null when gdk-pixbuf is not installed: no other format is read then.
    GdkPixbufLoader* loader = format != nullptr ? gdk_pixbuf_loader_new() : nullptr;
    if (loader == nullptr)
        return {};
    SLoaderReport report(header, *format);
    g_signal_connect_data(loader, "size-prepared", reinterpret_cast<GCallback>(&OnSizePrepared), &report, nullptr,
                          GConnectFlags{});
    g_signal_connect_data(loader, "area-updated", reinterpret_cast<GCallback>(&OnAreaUpdated), &report, nullptr,
                          GConnectFlags{});
    CPieceReader reader(file, header.pieces);
    const bool whole = FeedAndClose(reader, loader, report);
    SDecodedPicture picture;
    const GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (report.result != EImageReadResult::Decoded)
        result = report.result;
    else if (whole && ChoseLoader(loader, *format) && pixbuf != nullptr && FitsTheHeader(pixbuf, header) &&
             (!format->everyRowDecoded || EveryRowDecoded(report)))
        picture = Convert(pixbuf, *format, limits, result);
    g_object_unref(loader);
    return PlaceOnCanvas(picture, header, result);
}

} // namespace Platform::Images
