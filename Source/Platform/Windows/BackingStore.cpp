#include "Platform/Windows/BackingStore.h"

#include "Platform/Drawing/Context.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

namespace Platform::Windows {

namespace {

// One byte of a premultiplied channel back to its straight value.
std::uint8_t Unpremultiply(std::uint32_t channel, std::uint32_t alpha)
{
    if (alpha == 0)
        return 0;
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(255u, (channel * 255u + alpha / 2u) / alpha));
}

std::vector<std::uint8_t> ToRGBARow(const std::uint32_t* pixels, int width)
{
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4u);
    for (int x = 0; x < width; ++x)
    {
        const std::uint32_t pixel = pixels[x];
        const std::uint32_t alpha = pixel >> 24;
        row[4u * x + 0u] = Unpremultiply((pixel >> 16) & 0xFFu, alpha);
        row[4u * x + 1u] = Unpremultiply((pixel >> 8) & 0xFFu, alpha);
        row[4u * x + 2u] = Unpremultiply(pixel & 0xFFu, alpha);
        row[4u * x + 3u] = static_cast<std::uint8_t>(alpha);
    }
    return row;
}

// libpng's errors jump back here: no object with a destructor lives in it.
bool EncodeRows(std::FILE* file, png_bytep* rows, int width, int height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

CBackingStore::~CBackingStore()
{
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
    m_Width = width;
    m_Height = height;
    m_Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), BackgroundColor);
    if (!m_Pixels.empty())
        m_Context = Drawing::CContext::CreateBitmapContext(m_Pixels.data(), width, height, width * 4,
                                                           Drawing::EPixelFormat::BGRA32);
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
    for (int row = m_Height - top; row < m_Height - bottom; ++row)
        std::fill_n(m_Pixels.begin() + static_cast<std::ptrdiff_t>(row) * m_Width + left, right - left,
                    BackgroundColor);
}

std::uint32_t CBackingStore::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return 0;
    return m_Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x)];
}

bool CBackingStore::WriteToPNG(const char* path) const
{
    if (path == nullptr || m_Pixels.empty())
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
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    const bool encoded = EncodeRows(file, rowPointers.data(), m_Width, m_Height);
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed)
    {
        std::remove(path);
        return false;
    }
    return true;
}

} // namespace Platform::Windows
