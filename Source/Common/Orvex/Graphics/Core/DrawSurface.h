#pragma once

#include "Orvex/Core/2DFloatPoint.h"
#include "Orvex/Core/2DRectangle.h"
#include "Orvex/Graphics/Core/Color.h"
#include "Orvex/Graphics/Core/TextFormat.h"

#include <vector>

namespace Platform::Drawing {
class CContext;
class CImage;
struct SPoint;
} // namespace Platform::Drawing

namespace Orvex::Graphics {

class CBitmapAdapter;
class IBitmap;
class IFont;
class IImage;

/// The one drawing target of the system: every drawer paints through it.
///
/// Coordinates are whole pixels in user space, x to the right and y
/// downwards from the top-left corner that the surface's creator set up; pixel
/// (x, y) is the unit square from (x, y) to (x + 1, y + 1) and a rectangle
/// covers x to x + width - 1 and y to y + height - 1. Translate and ClipToRect
/// belong to the saved state and are undone only by RestoreState.
///
/// State: the pen colour (black; also the text colour), the fill colour
/// (black; also the text background), the current font (none: text operations
/// then draw nothing and measure (0, 0)), the transparent-background flag
/// (true), and the context's transform, clip, alpha and anti-aliasing.
/// Colour bytes become components × 0.003921569 with alpha 1; opacities
/// (255 opaque) become the alpha opacity × 0.003921569.
///
/// Thread: GUI, within one paint pass or one bitmap update. Real-time safe: no.
/// Nothing is reported: operations that cannot draw draw nothing.
class IDrawSurface
{
public:
    /// The platform context drawn into (null after detaching).
    virtual Platform::Drawing::CContext* GetNativeContext() const = 0;

    /// Colour of lines and points, and of text drawn afterwards.
    virtual void SetPenColor(const CColor& color) = 0;
    /// 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot: accepted and
    /// ignored, lines are always solid and 1 pixel wide.
    virtual void SetPenStyle(int style) = 0;
    /// A 1-pixel line from the first point's pixel to the second's.
    virtual void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) = 0;
    /// DrawLine between consecutive points; nothing with fewer than 2.
    virtual void DrawPolyline(const Core::C2DPoint* points, int count) = 0;
    virtual void DrawPoint(const Core::C2DPoint& point) = 0;
    /// Each point; nothing for a count of 0 or less.
    virtual void DrawPoints(const Core::C2DPoint* points, int count) = 0;
    /// The outline of the rectangle's pixels through four DrawLine calls;
    /// nothing when the width or the height is 0.
    virtual void DrawRectangle(const Core::C2DRectangle& rectangle) = 0;
    /// Lines and points between exact positions.
    virtual void DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) = 0;
    virtual void DrawPolyline(const Core::C2DFloatPoint* points, int count) = 0;
    virtual void DrawPoint(const Core::C2DFloatPoint& point) = 0;
    virtual void DrawPoints(const Core::C2DFloatPoint* points, int count) = 0;

    /// Colour of fills and of the text background.
    virtual void SetFillColor(const CColor& color) = 0;
    virtual void FillRectangle(const Core::C2DRectangle& rectangle) = 0;

    /// The part of the image of `size` at `source`, upright and unscaled, its
    /// top-left at `destination`, its alpha composited over what is there.
    virtual void DrawImage(IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                           const Core::C2DSize& size) = 0;
    virtual void DrawImageWithOpacity(IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                                      const Core::C2DSize& size, unsigned char opacity) = 0;
    /// The source part scaled into the destination rectangle.
    virtual void DrawStretchedImage(IImage& image, const Core::C2DRectangle& source,
                                    const Core::C2DRectangle& destination) = 0;
    /// The same for the pixels of a bitmap.
    virtual void DrawBitmap(IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                            const Core::C2DSize& size) = 0;
    virtual void DrawBitmapWithOpacity(IBitmap& bitmap, const Core::C2DPoint& source,
                                       const Core::C2DPoint& destination, const Core::C2DSize& size,
                                       unsigned char opacity) = 0;
    virtual void DrawStretchedBitmap(IBitmap& bitmap, const Core::C2DRectangle& source,
                                     const Core::C2DRectangle& destination) = 0;
    /// Layers are images here: the whole image upright at `destination`; in a
    /// rectangle it is scaled without the upright flip.
    virtual void DrawLayer(IImage& image, const Core::C2DPoint& destination) = 0;
    virtual void DrawLayerWithOpacity(IImage& image, const Core::C2DPoint& destination, unsigned char opacity) = 0;
    virtual void DrawLayerInRect(IImage& image, const Core::C2DRectangle& rectangle) = 0;

    /// One line of UTF-8 text in the pen colour and the current font, the
    /// point being the top-left corner of the text box (the baseline lies at
    /// y + ascent); unless the background is transparent the box is filled
    /// with the fill colour first.
    virtual void DrawText(const char* text, const Core::C2DPoint& point) = 0;
    /// One line placed in the rectangle by the format's alignments and turned
    /// by the font's escapement; nothing unless the format is single line.
    /// Unless the background is transparent the rectangle is filled first.
    virtual void DrawTextInRect(const char* text, const Core::C2DRectangle& rectangle,
                                const CTextFormat& format) = 0;
    /// Keeps a clone of the font (none for null). Ownership: the caller keeps
    /// `font`.
    virtual void SetFont(IFont* font) = 0;
    virtual void SetTransparentBackground(bool transparent) = 0;
    /// The width and the ascent plus descent of the line, each rounded up;
    /// with an escapement, the bounding box of the turned box. The width
    /// holds the line's ink where it reaches past the line's advance or
    /// before its start, so that a box of this size holds what is drawn.
    virtual Core::C2DSize GetTextSize(const char* text) = 0;
    /// GetTextSize for a single-line format, else (0, 0). `width`, the room
    /// available (0 for none), is not used.
    virtual Core::C2DSize GetFormattedTextSize(const char* text, const CTextFormat& format, int width) = 0;

    /// Moves the user origin by the offset for all later operations.
    virtual void Translate(const Core::C2DPoint& offset) = 0;
    /// The integer translation of the current transform, in one of two
    /// conventions that differ in sign; callers of each family rely on its own.
    /// CDrawSurface answers the transform's translation rounded and negated: a
    /// Translate by (5, 7) from the identity reads (-5, -7). The software
    /// surfaces over top-down bitmaps answer the pixel position of the user
    /// origin in the bitmap, (tx, height - ty) rounded: the same Translate on a
    /// fresh bitmap reads (5, 7).
    virtual Core::C2DPoint GetTranslation() const = 0;
    /// The bounding box of the clip in user space: x and y truncated, width
    /// and height rounded.
    virtual Core::C2DRectangle GetClipRect() const = 0;
    virtual void ClipToRect(const Core::C2DRectangle& rectangle) = 0;
    /// Pushes the transform, clip, fill colour, alpha, anti-aliasing and pen
    /// colour; RestoreState pops them (with nothing pushed the pen stays).
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;

    /// A bitmap view of the surface's pixels, or null without pixel memory.
    /// Ownership: the surface's, valid until it is destroyed or detached.
    virtual IBitmap* GetBitmap() = 0;
    virtual const IBitmap* GetBitmap() const = 0;

    virtual ~IDrawSurface() = default;
};

/// A surface over a context it may not own.
class IAdaptedDrawSurface : public virtual IDrawSurface
{
public:
    /// Returns the context and forgets it, so that destroying the surface does
    /// not release it; the surface must not draw afterwards. Whoever lends a
    /// context to a surface detaches it before deleting the surface.
    virtual Platform::Drawing::CContext* DetachNativeContext() = 0;
};

/// The surface that draws everything through the platform's drawing context
/// and text lines, over the context of a view or a bitmap. It adds pixel-centred
/// strokes for whole-pixel coordinates, upright images in a top-down space,
/// text with escapement and alignment, and the pen colour saved with each state.
/// It never sets the text matrix: whoever sets a top-down transform flips the
/// text matrix too, so that glyphs stand upright.
/// Thread: GUI. Real-time safe: no.
/// Ownership: the surface owns one reference to its context (released when it
/// is destroyed, unless detached) and its own clone of the font.
class CDrawSurface : public virtual IAdaptedDrawSurface
{
public:
    /// Takes over one reference to `context`.
    explicit CDrawSurface(Platform::Drawing::CContext* context);
    CDrawSurface(const CDrawSurface&) = delete;
    CDrawSurface& operator=(const CDrawSurface&) = delete;
    ~CDrawSurface() override;

    Platform::Drawing::CContext* GetNativeContext() const override { return m_Context; }

    void SetPenColor(const CColor& color) override;
    void SetPenStyle(int style) override;
    void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override;
    void DrawPolyline(const Core::C2DPoint* points, int count) override;
    void DrawPoint(const Core::C2DPoint& point) override;
    void DrawPoints(const Core::C2DPoint* points, int count) override;
    void DrawRectangle(const Core::C2DRectangle& rectangle) override;
    void DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) override;
    void DrawPolyline(const Core::C2DFloatPoint* points, int count) override;
    void DrawPoint(const Core::C2DFloatPoint& point) override;
    void DrawPoints(const Core::C2DFloatPoint* points, int count) override;

    void SetFillColor(const CColor& color) override;
    void FillRectangle(const Core::C2DRectangle& rectangle) override;

    void DrawImage(IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                   const Core::C2DSize& size) override;
    void DrawImageWithOpacity(IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                              const Core::C2DSize& size, unsigned char opacity) override;
    void DrawStretchedImage(IImage& image, const Core::C2DRectangle& source,
                            const Core::C2DRectangle& destination) override;
    void DrawBitmap(IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                    const Core::C2DSize& size) override;
    void DrawBitmapWithOpacity(IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                               const Core::C2DSize& size, unsigned char opacity) override;
    void DrawStretchedBitmap(IBitmap& bitmap, const Core::C2DRectangle& source,
                             const Core::C2DRectangle& destination) override;
    void DrawLayer(IImage& image, const Core::C2DPoint& destination) override;
    void DrawLayerWithOpacity(IImage& image, const Core::C2DPoint& destination, unsigned char opacity) override;
    void DrawLayerInRect(IImage& image, const Core::C2DRectangle& rectangle) override;

    void DrawText(const char* text, const Core::C2DPoint& point) override;
    void DrawTextInRect(const char* text, const Core::C2DRectangle& rectangle, const CTextFormat& format) override;
    void SetFont(IFont* font) override;
    void SetTransparentBackground(bool transparent) override;
    Core::C2DSize GetTextSize(const char* text) override;
    Core::C2DSize GetFormattedTextSize(const char* text, const CTextFormat& format, int width) override;

    void Translate(const Core::C2DPoint& offset) override;
    /// The transform's translation rounded and negated (see IDrawSurface).
    Core::C2DPoint GetTranslation() const override;
    Core::C2DRectangle GetClipRect() const override;
    void ClipToRect(const Core::C2DRectangle& rectangle) override;
    void SaveState() override;
    void RestoreState() override;

    IBitmap* GetBitmap() override;
    const IBitmap* GetBitmap() const override;

    Platform::Drawing::CContext* DetachNativeContext() override;

    /// The unturned size of a line with the current font: the width (the
    /// advance, widened to the ink where it reaches further) and the ascent
    /// plus descent, each rounded up; (0, 0) for a null text, a text that is
    /// not UTF-8 or without a font.
    virtual Core::C2DSize MeasureText(const char* text);

protected:
    /// The pen colour set last (or brought back by RestoreState).
    const CColor& GetPenColor() const { return m_PenColor; }

private:
    // Draws the source part of an image upright into the destination.
    void DrawUpright(const Platform::Drawing::CImage* image, const Core::C2DRectangle& source,
                     const Core::C2DRectangle& destination);
    void DropBitmapView();
    void StrokeSegment(const Platform::Drawing::SPoint& from, const Platform::Drawing::SPoint& to);
    // Draws with the opacity inside a saved state.
    template <class Draw>
    void DrawWithOpacity(unsigned char opacity, const Draw& draw);

    Platform::Drawing::CContext* m_Context;
    CBitmapAdapter* m_BitmapView = nullptr;
    std::vector<CColor> m_SavedPenColors;
    CColor m_PenColor;
    IFont* m_Font = nullptr;
    bool m_TransparentBackground = true;
};

} // namespace Orvex::Graphics
