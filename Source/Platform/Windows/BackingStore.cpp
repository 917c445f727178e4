/*
 * Holds a window's pixels as 32-bit premultiplied words, top row first, together with a bitmap
 * context that draws straight into them. A change of size makes both anew, filled with the
 * background colour, and the context goes before the memory it points to. For a PNG, rows are
 * converted to straight RGBA, encoded into memory through libpng and only then written out, so a
 * failed encoding touches no file.
 */
#include "Platform/Windows/BackingStore.h"

#include "Platform/Drawing/Context.h"
#include "Platform/Drawing/PixelMemory.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace Platform::Windows {

namespace {

// One byte of a premultiplied channel back to its straight value.
std::uint8_t Unpremultiply(std::uint32_t channel, std::uint32_t alpha)
{
    if (alpha == 0)
        return 0;
    // Adding half of alpha rounds to the nearest value: channel 64 at alpha 128 gives (16320 + 64)
    // / 128 = 128. The cap catches a channel larger than its alpha.
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(255u, (channel * 255u + alpha / 2u) / alpha));
}

std::vector<std::uint8_t> ToRGBARow(const std::uint32_t* pixels, int width)
{
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4u);
    for (int x = 0; x < width; ++x)
    {
        // Alpha sits in the top byte, then red, green and blue: 0x80402010 becomes the bytes 128,
        // 64, 32, 128.
        const std::uint32_t pixel = pixels[x];
        const std::uint32_t alpha = pixel >> 24;
        row[4u * x + 0u] = Unpremultiply((pixel >> 16) & 0xFFu, alpha);
        row[4u * x + 1u] = Unpremultiply((pixel >> 8) & 0xFFu, alpha);
        row[4u * x + 2u] = Unpremultiply(pixel & 0xFFu, alpha);
        row[4u * x + 3u] = static_cast<std::uint8_t>(alpha);
    }
    return row;
}

extern "C" void AppendToBytes(png_structp png, png_bytep data, std::size_t length)
{
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool appended = true;
    // An exception must not cross libpng's C frames: its own error path
    // takes the failure back to the encoder.
    try
    {
        bytes->insert(bytes->end(), data, data + length);
    }
    catch (const std::bad_alloc&)
    {
        appended = false;
    }
    // Raised outside the catch block, because png_error leaves by longjmp and must not jump out of
    // a handler that is still active.
    if (!appended)
        png_error(png, "out of memory");
}

// Passed to libpng because a null flush function selects its stdio one, which would take the byte
// vector for a FILE.
extern "C" void FlushNothing(png_structp)
{
}

// libpng's errors jump back here: no object with a destructor lives in it.
bool EncodeRows(std::vector<std::uint8_t>& bytes, png_bytep* rows, int width, int height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // info is null if either creation failed, so one test covers both.
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // png and info are set before this point and keep their values until a destroy call, so they
    // are still usable after a jump back.
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, AppendToBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WriteAll(int descriptor, const std::vector<std::uint8_t>& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size())
    {
        // A write may take only part: after 4096 of 10000 bytes, the next call starts at offset
        // 4096 with 5904 left. Zero counts as failure, or the loop might never end.
        const ssize_t step = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += static_cast<std::size_t>(step);
    }
    return true;
}

} // namespace

void CBackingStore::SFreePixels::operator()(std::uint32_t* pixels) const
{
    Drawing::CPixelMemory::Free(pixels);
}

CBackingStore::~CBackingStore()
{
    // Runs before the members are destroyed, so the context is released while its pixels still
    // exist.
    Drawing::ReleaseIfAny(m_Context);
}

bool CBackingStore::Resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_Width && height == m_Height)
        return false;
    Drawing::ReleaseIfAny(m_Context);
    m_Context = nullptr;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    m_Pixels.reset(static_cast<std::uint32_t*>(Drawing::CPixelMemory::Allocate(count * sizeof(std::uint32_t))));
    // The store of a window that cannot be had is a full memory: the run's
    // handler for it reports it.
    if (m_Pixels == nullptr && count != 0)
    {
        // A size of zero keeps GetPixel and Clear away from the null pixels after the throw.
        m_Width = 0;
        m_Height = 0;
        throw std::bad_alloc();
    }
    m_Width = width;
    m_Height = height;
    if (m_Pixels != nullptr)
    {
        std::fill_n(m_Pixels.get(), count, BackgroundColor);
        m_Context = Drawing::CContext::CreateBitmapContext(m_Pixels.get(), width, height, width * 4,
                                                           Drawing::EPixelFormat::BGRA32);
    }
    return true;
}

void CBackingStore::Clear(const Objects::SRect& rect)
{
    const Objects::SRect inside = Objects::IntersectRects(
        rect, Objects::SRect{{0.0f, 0.0f}, {static_cast<float>(m_Width), static_cast<float>(m_Height)}});
    if (Objects::IsEmptyRect(inside))
        return;
    // Whole pixels that the rectangle touches, rows counted from the top.
    const int left = static_cast<int>(inside.origin.x);
    const int right = std::min(m_Width, static_cast<int>(inside.origin.x + inside.size.width + 0.999f));
    const int bottom = static_cast<int>(inside.origin.y);
    const int top = std::min(m_Height, static_cast<int>(inside.origin.y + inside.size.height + 0.999f));
    // Rows count down from the top while y grows upwards: in a store 100 high, y 10 to 20.5 gives
    // bottom 10 and top 21, so rows 79 to 89 are filled.
    for (int row = m_Height - top; row < m_Height - bottom; ++row)
        std::fill_n(m_Pixels.get() + static_cast<std::ptrdiff_t>(row) * m_Width + left, right - left,
                    BackgroundColor);
}

std::uint32_t CBackingStore::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return 0;
    return m_Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x)];
}

bool CBackingStore::EncodePNG(std::vector<std::uint8_t>& bytes) const
{
    if (m_Pixels == nullptr)
        return false;
    std::vector<std::vector<std::uint8_t>> rows;
    std::vector<png_bytep> rowPointers;
    rows.reserve(static_cast<std::size_t>(m_Height));
    for (int y = 0; y < m_Height; ++y)
    {
        rows.push_back(
            ToRGBARow(&m_Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width)], m_Width));
        rowPointers.push_back(rows.back().data());
    }
    std::vector<std::uint8_t> encoded;
    // The row pointers refer into rows, which must stay alive until this returns. On failure the
    // caller's bytes keep their old contents.
    if (!EncodeRows(encoded, rowPointers.data(), m_Width, m_Height))
        return false;
    bytes.swap(encoded);
    return true;
}

bool CBackingStore::WriteToPNG(const char* path) const
{
    std::vector<std::uint8_t> bytes;
    if (path == nullptr || !EncodePNG(bytes))
        return false;
    // Made anew where nothing was, so that a failure removes only a file of
    // its own, never a device or a link that stood there.
    bool made = true;
    int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno == EEXIST)
    {
        made = false;
        // Something already stands at the path, so it is opened and emptied instead; O_NOCTTY
        // keeps a terminal there from becoming the controlling one.
        descriptor = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
    }
    if (descriptor < 0)
        return false;
    const bool written = WriteAll(descriptor, bytes);
    // Closed even after a failed write, and the result counts, since some file systems report a
    // write error only here.
    const bool closed = close(descriptor) == 0;
    if (written && closed)
        return true;
    if (made)
        unlink(path);
    return false;
}

} // namespace Platform::Windows
