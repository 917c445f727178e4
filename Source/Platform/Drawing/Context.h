#pragma once

#include "Platform/Drawing/Geometry.h"
#include "Platform/Drawing/PixelFormat.h"
#include "Platform/Drawing/RefCounted.h"

#include <cstdint>
#include <memory>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace Platform::Drawing {

class CImage;

/// A 2-D drawing context over pixel memory that its creator allocates and
/// keeps: the context never frees it.
///
/// Coordinates. Device space has its origin at the bottom-left corner of the
/// bitmap and y growing upwards, so the last row in memory is device row 0;
/// the current transform (CTM) maps user space to device space and starts as
/// the identity. Pixel (x, y) of device space is the unit square from (x, y)
/// to (x + 1, y + 1). Drawers that want the top row first set the flip
/// themselves (translate by the height, scale y by -1).
///
/// Graphics state, saved and restored together: the CTM, the clip, the fill
/// and stroke colours, the alpha and the anti-alias switch. The text matrix
/// (with the text position as its translation) is not part of it.
///
/// Memory. Every drawing operation has landed in the memory when it returns,
/// in the context's format, and what the creator writes into the memory
/// between operations is drawn over, not lost. BGRA32 memory is drawn in
/// place; Grey8 and X555 memory through a 32-bit copy of the part the clip
/// lets the operation reach.
///
/// Thread: one at a time (GUI). Real-time safe: no.
/// Ownership: reference counted (Retain/Release); the memory stays the creator's.
class CContext : public CRefCounted
{
public:
    /// The largest width and height of a context, in pixels.
    static constexpr int MaximumSide = 32767;

    /// A context over `data`: `height` rows of `bytesPerRow` bytes. Null when
    /// the data is null, a dimension is 0 or less or above MaximumSide, or the
    /// rows are too short for the width (BGRA32 rows also need a multiple of 4
    /// bytes).
    static CContext* CreateBitmapContext(void* data, int width, int height, int bytesPerRow, EPixelFormat format);

    void* GetData() const { return m_Data; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetBytesPerRow() const { return m_BytesPerRow; }
    int GetBitsPerPixel() const { return Drawing::GetBitsPerPixel(m_Format); }
    EPixelFormat GetPixelFormat() const { return m_Format; }

    // --- Graphics state --------------------------------------------------------

    void SaveState();
    /// Brings back the state of the matching SaveState; nothing when none is saved.
    void RestoreState();

    /// Each operation changes user space: the new CTM is the given transform
    /// followed by the current CTM. Angles in radians.
    void TranslateCTM(double dx, double dy);
    void ScaleCTM(double sx, double sy);
    void RotateCTM(double radians);
    SAffineTransform GetCTM() const { return m_State.ctm; }

    /// Glyph space to user space; its translation is the text position.
    void SetTextMatrix(const SAffineTransform& matrix) { m_TextMatrix = matrix; }
    SAffineTransform GetTextMatrix() const { return m_TextMatrix; }
    void SetTextPosition(double x, double y);
    SPoint GetTextPosition() const { return SPoint{m_TextMatrix.tx, m_TextMatrix.ty}; }

    /// Narrows the clip to the rectangle, given in user space.
    void ClipToRect(const SRect& rect);
    /// Narrows the clip to the union of `count` rectangles in user space; no
    /// rectangle leaves nothing to draw into.
    void ClipToRects(const SRect* rects, int count);
    /// The bounding box of the clip in user space (the whole bitmap while
    /// nothing is clipped); empty while the CTM is not invertible.
    SRect GetClipBoundingBox() const;

    /// Components from 0 to 1.
    void SetFillColor(double red, double green, double blue, double alpha);
    void SetStrokeColor(double red, double green, double blue, double alpha);
    /// Opacity applied to everything drawn afterwards, from 0 to 1.
    void SetAlpha(double alpha);
    void SetShouldAntialias(bool antialias);
    bool GetShouldAntialias() const { return m_State.antialias; }

    // --- Drawing ---------------------------------------------------------------

    /// Strokes the segments points[0]–points[1], points[2]–points[3], ... in
    /// the stroke colour, 1 user unit wide with butt ends: a segment of length 0
    /// leaves no mark. An odd last point is ignored.
    void StrokeLineSegments(const SPoint* points, int count);

    /// Fills the rectangle with the fill colour.
    void FillRect(const SRect& rect);

    /// Draws the image scaled into the rectangle, its first row along the
    /// rectangle's edge of greatest y, compositing its alpha over what is there,
    /// interpolating when scaled.
    void DrawImage(const SRect& rect, const CImage& image);

    /// Draws with Cairo on the context for the platform's own services (text):
    /// while it lives the Cairo context is set up with the clip and the CTM
    /// (user space), and when it goes the drawing is in the memory. `reach`,
    /// in user space, holds everything the drawing may touch: only that part
    /// of Grey8 and X555 memory goes through the 32-bit copy.
    class CNativeDrawing
    {
    public:
        CNativeDrawing(CContext& context, const SRect& reach);
        ~CNativeDrawing();
        CNativeDrawing(const CNativeDrawing&) = delete;
        CNativeDrawing& operator=(const CNativeDrawing&) = delete;

        /// Null while the CTM is not invertible: nothing can show then.
        cairo_t* Get() const { return m_Context.m_State.invertible ? m_Context.m_Cairo : nullptr; }

    private:
        CContext& m_Context;
        int m_X0 = 0, m_Y0 = 0, m_X1 = 0, m_Y1 = 0; // the device box the drawing may reach
    };

    /// The opacity of the current state, for the platform's own services.
    double GetAlpha() const { return m_State.alpha; }

protected:
    ~CContext() override;

private:
    CContext(void* data, int width, int height, int bytesPerRow, EPixelFormat format);
    bool IsValid() const;
    void ConcatCTM(const SAffineTransform& transform);
    void SetCairoSource(const double color[4]) const;

    struct SState
    {
        SAffineTransform ctm;
        double fill[4] = {0.0, 0.0, 0.0, 1.0};
        double stroke[4] = {0.0, 0.0, 0.0, 1.0};
        double alpha = 1.0;
        bool antialias = true;
        // Cairo refuses a singular CTM and keeps the last invertible one.
        bool invertible = true;
    };

    void* m_Data;
    int m_Width;
    int m_Height;
    int m_BytesPerRow;
    EPixelFormat m_Format;
    struct SFreeShadow
    {
        void operator()(std::uint32_t* shadow) const;
    };

    // The 32-bit copy of Grey8 and X555 memory, width × height words; null for
    // BGRA32. Only the parts drawn are ever copied in: most masks are never
    // drawn into, so it is zeroed memory the system gives untouched.
    std::unique_ptr<std::uint32_t[], SFreeShadow> m_Shadow;
    cairo_surface_t* m_Surface = nullptr;
    cairo_t* m_Cairo = nullptr;
    SState m_State;
    std::vector<SState> m_SavedStates;
    SAffineTransform m_TextMatrix;
};

} // namespace Platform::Drawing
