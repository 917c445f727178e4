#pragma once

#include "Platform/Objects/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform::Drawing {
class CContext;
}

namespace Platform::Windows {

/// The pixels a window shows: 32-bit premultiplied memory (0xAARRGGBB words)
/// of the window's content size, with a 2-D drawing context over it whose
/// device space is the window's base coordinates (origin at the bottom-left
/// corner, y upwards).
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the store owns its memory and its context.
class CBackingStore
{
public:
    /// The colour of a part of the window that no view paints: opaque white.
    static constexpr std::uint32_t BackgroundColor = 0xFFFFFFFFu;

    CBackingStore() = default;
    CBackingStore(const CBackingStore&) = delete;
    CBackingStore& operator=(const CBackingStore&) = delete;
    ~CBackingStore();

    /// Gives the store `width` × `height` pixels (each at least 0), all of
    /// the background colour, when its size was another; true when it was.
    /// Throws std::bad_alloc, the store left empty, when the memory cannot be
    /// had.
    bool Resize(int width, int height);
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    /// Null while the store has no pixels. Ownership: the store's.
    Drawing::CContext* GetContext() const { return m_Context; }

    /// Paints the part of `rect` (base coordinates) inside the store with the
    /// background colour.
    void Clear(const Objects::SRect& rect);
    /// The pixels, top row first, `GetWidth` words a row; null while empty.
    /// Ownership: the store's, valid until the next Resize.
    const std::uint32_t* GetPixels() const { return m_Pixels.get(); }
    /// The pixel (x, y) counted from the top-left corner; 0 outside.
    std::uint32_t GetPixel(int x, int y) const;
    /// The pixels, top row first, encoded as an 8-bit RGBA PNG file (alpha
    /// not premultiplied), into `bytes` (replaced). False, `bytes` unchanged,
    /// when the store is empty or the encoder fails.
    bool EncodePNG(std::vector<std::uint8_t>& bytes) const;
    /// Writes `EncodePNG`'s file at `path`, in place (a link is followed, a
    /// device is written to). False when the store is empty or the file
    /// cannot be written; a file the call made is removed then, and whatever
    /// stood at `path` before stays there.
    bool WriteToPNG(const char* path) const;

private:
    struct SFreePixels
    {
        void operator()(std::uint32_t* pixels) const;
    };

    // Top row first; the memory of a window's size is had in large pages
    // (Drawing/PixelMemory.h), as the first drawing touches all of it.
    std::unique_ptr<std::uint32_t[], SFreePixels> m_Pixels;
    int m_Width = 0;
    int m_Height = 0;
    Drawing::CContext* m_Context = nullptr;
};

} // namespace Platform::Windows
