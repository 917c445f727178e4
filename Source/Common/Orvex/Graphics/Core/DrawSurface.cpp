/*
 * Draws lines, fills, pictures and text through a platform context, in a space whose y axis points
 * down. Strokes end in StrokeSegment, while images and bitmaps go through DrawUpright, which turns
 * them the right way up. Text drawing and text measuring share MakeLine and BoxOf, so a measured
 * size matches the box that is drawn. The pen colour is kept here as well as in the context,
 * because text is set in it, and it has its own save stack. The surface owns its context
 * reference, its font and its bitmap view, and the view must go before the context does.
 */
#include "Orvex/Graphics/Core/DrawSurface.h"

#include "Orvex/Graphics/Core/BitmapAdapter.h"
#include "Orvex/Graphics/Core/BitmapContext.h"
#include "Orvex/Graphics/Core/Font.h"
#include "Orvex/Graphics/Core/Image.h"
#include "Orvex/Graphics/Core/NativeImage.h"
#include "Platform/Drawing/Context.h"
#include "Platform/Drawing/Image.h"
#include "Platform/Text/TextLine.h"

#include <cmath>
#include <memory>

namespace Orvex::Graphics {

using Platform::Drawing::CContext;
using Platform::Drawing::SPoint;
using Platform::Drawing::SRect;
using Platform::Text::CTextLine;

namespace {

constexpr float ByteToComponent = 0.003921569f;
constexpr double Pi = 3.141592653589793;
// Degrees to radians: × 1/180 (as a float) × π.
constexpr double DegreesToRadians = static_cast<double>(0.0055555557f) * Pi;

// Maps 0..255 to 0..1 in float and then widens: 255 gives 1.0 and 128 about 0.502.
double Component(unsigned char byte)
{
    return static_cast<double>(static_cast<float>(byte) * ByteToComponent);
}

SRect ToRect(const Core::C2DRectangle& rectangle)
{
    return SRect{static_cast<double>(rectangle.x), static_cast<double>(rectangle.y),
                 static_cast<double>(rectangle.width), static_cast<double>(rectangle.height)};
}

// The pixel centre of a whole-pixel or exact position.
SPoint PixelCentre(double x, double y)
{
    // A stroke one unit wide along y = 3.5 covers exactly row 3; along y = 3 it would straddle
    // rows 2 and 3.
    return SPoint{x + 0.5, y + 0.5};
}

Core::C2DSize RoundedUp(double width, double height)
{
    // Rounding up keeps a fractional part inside the box: 12.2 by 14.0 becomes 13 by 14.
    return Core::C2DSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

// An image of the bitmap's pixels as they are now; the caller releases it.
Platform::Drawing::CImage* ImageOfBitmap(IBitmap& bitmap)
{
    return CreateImageFromBitmapContext(bitmap.GetNativeContext(), false, nullptr, nullptr);
}

} // namespace

CDrawSurface::CDrawSurface(CContext* context) : m_Context(context)
{
}

CDrawSurface::~CDrawSurface()
{
    // The view works on the same context, so it has to go before the reference to that context is
    // released.
    DropBitmapView();
    Platform::Drawing::ReleaseIfAny(m_Context);
    delete m_Font;
}

void CDrawSurface::DropBitmapView()
{
    if (m_BitmapView == nullptr)
        return;
    // The view was given the context pointer without a Retain of its own. It lets go of the
    // context before it is deleted, so the surface's single reference stays for the destructor or
    // for the caller of DetachNativeContext.
    m_BitmapView->DetachNativeContext();
    delete m_BitmapView;
    m_BitmapView = nullptr;
}

// Hands the surface's reference to the caller. The member is cleared, so the destructor has
// nothing left to release and later drawing calls return without effect. A pointer obtained
// earlier from GetBitmap is no longer valid afterwards.
CContext* CDrawSurface::DetachNativeContext()
{
    DropBitmapView();
    CContext* context = m_Context;
    m_Context = nullptr;
    return context;
}

// --- Lines and points ---------------------------------------------------------

void CDrawSurface::SetPenColor(const CColor& color)
{
    // Stored even without a context, since MakeLine takes the text colour from this member and not
    // from the context's stroke colour.
    m_PenColor = color;
    if (m_Context != nullptr)
        m_Context->SetStrokeColor(Component(color.red), Component(color.green), Component(color.blue), 1.0);
}

void CDrawSurface::SetPenStyle(int)
{
}

void CDrawSurface::StrokeSegment(const SPoint& from, const SPoint& to)
{
    // Each segment is stroked on its own, so the lines of a polyline or a rectangle are not joined
    // into one path.
    const SPoint segment[2] = {from, to};
    if (m_Context != nullptr)
        m_Context->StrokeLineSegments(segment, 2);
}

void CDrawSurface::DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to)
{
    StrokeSegment(PixelCentre(from.x, from.y), PixelCentre(to.x, to.y));
}

void CDrawSurface::DrawPolyline(const Core::C2DPoint* points, int count)
{
    // Comparing i + 1 with the count makes an empty list or a single point draw nothing, and keeps
    // points[i + 1] in range.
    for (int i = 0; i + 1 < count; ++i)
        DrawLine(points[i], points[i + 1]);
}

void CDrawSurface::DrawPoint(const Core::C2DPoint& point)
{
    // Half a pixel stroked through the pixel's centre.
    StrokeSegment(SPoint{point.x + 1.0, point.y + 0.5}, PixelCentre(point.x, point.y));
}

void CDrawSurface::DrawPoints(const Core::C2DPoint* points, int count)
{
    for (int i = 0; i < count; ++i)
        DrawLine(points[i], points[i]);
}

void CDrawSurface::DrawRectangle(const Core::C2DRectangle& rectangle)
{
    if (rectangle.width == 0 || rectangle.height == 0)
        return;
    // The last column and row are at position plus size minus 1, so the outline stays on the
    // pixels that FillRectangle covers for the same rectangle. With x = 10 and width = 5 the right
    // edge is column 14.
    const Core::C2DPoint topLeft(rectangle.x, rectangle.y);
    const Core::C2DPoint topRight(rectangle.x + rectangle.width - 1, rectangle.y);
    const Core::C2DPoint bottomRight(rectangle.x + rectangle.width - 1, rectangle.y + rectangle.height - 1);
    const Core::C2DPoint bottomLeft(rectangle.x, rectangle.y + rectangle.height - 1);
    DrawLine(topLeft, topRight);
    DrawLine(topRight, bottomRight);
    DrawLine(bottomRight, bottomLeft);
    DrawLine(bottomLeft, topLeft);
}

void CDrawSurface::DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to)
{
    StrokeSegment(PixelCentre(static_cast<double>(from.x), static_cast<double>(from.y)),
                  PixelCentre(static_cast<double>(to.x), static_cast<double>(to.y)));
}

void CDrawSurface::DrawPolyline(const Core::C2DFloatPoint* points, int count)
{
    for (int i = 0; i + 1 < count; ++i)
        DrawLine(points[i], points[i + 1]);
}

void CDrawSurface::DrawPoint(const Core::C2DFloatPoint& point)
{
    const double x = static_cast<double>(point.x);
    const double y = static_cast<double>(point.y);
    // The stroke runs from the right edge of the pixel to its centre: the point (3, 7) gives a
    // segment from (4, 7.5) to (3.5, 7.5).
    StrokeSegment(SPoint{x + 1.0, y + 0.5}, PixelCentre(x, y));
}

void CDrawSurface::DrawPoints(const Core::C2DFloatPoint* points, int count)
{
    for (int i = 0; i < count; ++i)
        DrawPoint(points[i]);
}

// --- Fills and images -----------------------------------------------------------

void CDrawSurface::SetFillColor(const CColor& color)
{
    // Unlike the pen colour, the fill colour is kept only by the context, so a colour set while
    // there is none is lost. It is set opaque; any fading comes from the context's alpha.
    if (m_Context != nullptr)
        m_Context->SetFillColor(Component(color.red), Component(color.green), Component(color.blue), 1.0);
}

void CDrawSurface::FillRectangle(const Core::C2DRectangle& rectangle)
{
    if (m_Context != nullptr)
        m_Context->FillRect(ToRect(rectangle));
}

// Scales the source part of the image to the destination. The image may be null, which draws
// nothing, so callers can pass on a failed creation unchecked.
void CDrawSurface::DrawUpright(const Platform::Drawing::CImage* image, const Core::C2DRectangle& source,
                               const Core::C2DRectangle& destination)
{
    if (m_Context == nullptr || image == nullptr)
        return;
    const Platform::Drawing::CImage* part = nullptr;
    // When the whole image is wanted it is used as it is, with an extra reference, so that both
    // branches leave one reference for the Release at the end. Otherwise a cropped image is made,
    // and a failed crop draws nothing.
    if (source.x == 0 && source.y == 0 && source.GetSize() == GetImageSize(image))
    {
        image->Retain();
        part = image;
    }
    else
    {
        part = Platform::Drawing::CImage::CreateWithImageInRect(*image, ToRect(source));
        if (part == nullptr)
            return;
    }
    // The surface's space is top-down: flip locally so that row 0 of the
    // image lands at the destination's top.
    m_Context->SaveState();
    // The origin moves to the destination's bottom edge and y then points up. For y = 10 and
    // height = 20 the origin is at 30, so the image's top, at 20 in the flipped space, lands at 30
    // - 20 = 10. The translation has to come before the scaling, or it would be flipped too.
    m_Context->TranslateCTM(0.0, destination.y + destination.height);
    m_Context->ScaleCTM(1.0, -1.0);
    m_Context->DrawImage(SRect{static_cast<double>(destination.x), 0.0, static_cast<double>(destination.width),
                               static_cast<double>(destination.height)},
                         *part);
    m_Context->RestoreState();
    part->Release();
}

// Runs `draw` with the context's alpha multiplied by the opacity, then puts the old alpha back. A
// view alpha of 0.5 and an opacity of 128 give about 0.251. Setting the alpha without multiplying
// would lose the view's own fading.
template <class Draw>
void CDrawSurface::DrawWithOpacity(unsigned char opacity, const Draw& draw)
{
    if (m_Context == nullptr)
        return;
    SaveState();
    // The context may already fade everything drawn (the opacity of the view
    // being drawn): the picture's opacity comes on top of it.
    m_Context->SetAlpha(m_Context->GetAlpha() * Component(opacity));
    draw();
    RestoreState();
}

void CDrawSurface::DrawImage(IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                             const Core::C2DSize& size)
{
    // One size serves both rectangles, so the part is copied without scaling; DrawStretchedImage
    // is the one that scales.
    DrawUpright(image.GetNativeImage(), Core::C2DRectangle(source, size), Core::C2DRectangle(destination, size));
}

void CDrawSurface::DrawImageWithOpacity(IImage& image, const Core::C2DPoint& source,
                                        const Core::C2DPoint& destination, const Core::C2DSize& size,
                                        unsigned char opacity)
{
    DrawWithOpacity(opacity, [&] { DrawImage(image, source, destination, size); });
}

void CDrawSurface::DrawStretchedImage(IImage& image, const Core::C2DRectangle& source,
                                      const Core::C2DRectangle& destination)
{
    DrawUpright(image.GetNativeImage(), source, destination);
}

void CDrawSurface::DrawBitmap(IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                              const Core::C2DSize& size)
{
    // The image is made anew for each call, so changes to the bitmap since the last drawing show.
    // DrawUpright handles its own references, and the one created here is released below.
    Platform::Drawing::CImage* image = ImageOfBitmap(bitmap);
    DrawUpright(image, Core::C2DRectangle(source, size), Core::C2DRectangle(destination, size));
    Platform::Drawing::ReleaseIfAny(image);
}

void CDrawSurface::DrawBitmapWithOpacity(IBitmap& bitmap, const Core::C2DPoint& source,
                                         const Core::C2DPoint& destination, const Core::C2DSize& size,
                                         unsigned char opacity)
{
    DrawWithOpacity(opacity, [&] { DrawBitmap(bitmap, source, destination, size); });
}

void CDrawSurface::DrawStretchedBitmap(IBitmap& bitmap, const Core::C2DRectangle& source,
                                       const Core::C2DRectangle& destination)
{
    Platform::Drawing::CImage* image = ImageOfBitmap(bitmap);
    DrawUpright(image, source, destination);
    Platform::Drawing::ReleaseIfAny(image);
}

void CDrawSurface::DrawLayer(IImage& image, const Core::C2DPoint& destination)
{
    const Core::C2DSize size = image.GetSize();
    DrawUpright(image.GetNativeImage(), Core::C2DRectangle(Core::C2DPoint(0, 0), size),
                Core::C2DRectangle(destination, size));
}

void CDrawSurface::DrawLayerWithOpacity(IImage& image, const Core::C2DPoint& destination, unsigned char opacity)
{
    DrawWithOpacity(opacity, [&] { DrawLayer(image, destination); });
}

void CDrawSurface::DrawLayerInRect(IImage& image, const Core::C2DRectangle& rectangle)
{
    const Platform::Drawing::CImage* native = image.GetNativeImage();
    if (m_Context != nullptr && native != nullptr)
        m_Context->DrawImage(ToRect(rectangle), *native);
}

// --- Text -------------------------------------------------------------------------

namespace {

// A line of the text in the font's native font and its underline, in
// `color`; null without font or native font, or for a text that is not UTF-8.
std::unique_ptr<CTextLine> MakeLine(const char* text, IFont* font, const CColor& color)
{
    // The native font is asked for on each call, so the line is built from what the font holds at
    // that moment. Callers treat a null result as nothing to draw or measure.
    Platform::Text::CFont* native = font != nullptr ? font->GetNativeFont() : nullptr;
    if (native == nullptr)
        return nullptr;
    const double components[4] = {Component(color.red), Component(color.green), Component(color.blue), 1.0};
    return CTextLine::Create(text, *native, components, font->IsUnderline());
}

// The box that holds a line as drawn, in whole points: `lead` before the
// start of its baseline where its ink begins before it (a "T" overhangs),
// and `width` in all, to its advance or to the end of its ink where that
// lies further. The line advances its glyphs by whole points, rounded, so
// the last one may draw past where the advances end.
struct SLineBox
{
    double lead;
    double width;
};

SLineBox BoxOf(const CTextLine& line, double* ascent, double* descent)
{
    // The ascent and descent are filled in for the caller along with the advance, before any
    // return.
    const double advance = line.GetTypographicBounds(ascent, descent, nullptr);
    const SRect ink = line.GetImageBounds();
    // A line without ink, such as one of spaces only, still takes up its advance.
    if (ink.width <= 0.0)
        return SLineBox{0.0, advance};
    // Ink from -0.4 to 20.2 with an advance of 20 gives a lead of 1 and a width of 1 + max(20, 21)
    // = 22, so both overhangs fit in the box.
    const double lead = std::ceil(std::fmax(-ink.x, 0.0));
    return SLineBox{lead, lead + std::fmax(advance, std::ceil(ink.x + ink.width))};
}

} // namespace

void CDrawSurface::DrawText(const char* text, const Core::C2DPoint& point)
{
    if (m_Context == nullptr)
        return;
    // A line exists only if there is a font, so m_Font can be used below without another check.
    const std::unique_ptr<CTextLine> line = MakeLine(text, m_Font, m_PenColor);
    if (!line)
        return;
    double ascent = 0.0;
    double descent = 0.0;
    const SLineBox box = BoxOf(*line, &ascent, &descent);
    // The background is filled in the current fill colour and before the text, which would
    // otherwise be covered. The box is the size MeasureText returns for the same text.
    if (!m_TransparentBackground)
        FillRectangle(Core::C2DRectangle(point, RoundedUp(box.width, ascent + descent)));
    // Left so for what is drawn next, as the platform's own text drawing does.
    m_Context->SetShouldAntialias(m_Font->GetQuality() != NotAntialiasedFontQuality);
    // The point is the top left corner of the box, while the platform wants the start of the
    // baseline. The point (10, 20) with a lead of 1 and an ascent of 11.5 puts it at (11, 31.5).
    m_Context->SetTextPosition(point.x + box.lead, point.y + ascent);
    line->Draw(*m_Context);
}

void CDrawSurface::DrawTextInRect(const char* text, const Core::C2DRectangle& rectangle, const CTextFormat& format)
{
    // Text without the single-line flag is not drawn, and GetFormattedTextSize accordingly reports
    // a size of zero for it.
    if ((format.flags & CTextFormat::SingleLine) == 0)
        return;
    if (m_Context == nullptr)
        return;
    const std::unique_ptr<CTextLine> line = MakeLine(text, m_Font, m_PenColor);
    if (!line)
        return;
    if (!m_TransparentBackground)
        FillRectangle(rectangle);

    // The context's own state is saved here, not the surface's, as the pen colour does not change.
    // All early returns lie above this line, so the save always meets its restore at the end.
    m_Context->SaveState();
    m_Context->TranslateCTM(rectangle.x, rectangle.y);
    const double boxWidth = rectangle.width;
    const double boxHeight = rectangle.height;
    // The box to align in, before the turn.
    double width = boxWidth;
    double height = boxHeight;
    const float escapement = m_Font->GetEscapement();
    if (escapement != 0.0f)
    {
        // Absolute values are enough for the box's size, since the extent of a turned box is the
        // same in each quadrant; the direction of the turn is dealt with separately below.
        const double angle = static_cast<double>(escapement) * DegreesToRadians;
        const double c = std::fabs(std::cos(angle));
        const double s = std::fabs(std::sin(angle));
        if (std::fabs(c - s) >= 1e-6)
        {
            // The box that, turned by the escapement, fits the rectangle.
            const double k = c * c - s * s;
            // Solves width * c + height * s = boxWidth and width * s + height * c = boxHeight. At
            // 90 degrees c is 0 and s is 1, so a rectangle of 100 by 40 gives a box of 40 by 100.
            width = (c * boxWidth - boxHeight * s) / k;
            height = (c * boxHeight - boxWidth * s) / k;
        }
        else
        {
            // At 45 degrees and its odd multiples c equals s, and the division above would be by
            // zero. The height is then taken from the ink, and the width follows from (width +
            // height) * c = boxHeight: 100 for boxHeight / c and an ink height of 12 leave 88.
            height = line->GetImageBounds().height;
            width = boxHeight / c - height;
        }
        // Brings negative angles into 0..360, so -90 becomes 270. Each quadrant then moves the
        // origin to where the box's top left corner must lie for the turned box to fill the
        // rectangle: at 90 degrees that is the bottom left corner, with the text running upwards.
        const double turn = std::fmod(static_cast<double>(escapement) + 360.0, 360.0);
        if (turn <= 90.0)
            m_Context->TranslateCTM(0.0, s * width);
        else if (turn <= 180.0)
            m_Context->TranslateCTM(c * width, boxHeight);
        else if (turn <= 270.0)
            m_Context->TranslateCTM(boxWidth, boxHeight - s * width);
        else if (turn <= 360.0)
            m_Context->TranslateCTM(boxWidth - c * width, 0.0);
        // The angle is negated because y points down: a positive escapement lifts the end of the
        // line. The offsets above hold only for this direction.
        m_Context->RotateCTM(-angle);
    }

    double ascent = 0.0;
    double descent = 0.0;
    const SLineBox box = BoxOf(*line, &ascent, &descent);
    // 0 aligns to the top, 2 to the bottom and other values to the middle. With a height of 40, an
    // ascent of 12 and a descent of 4 the baseline lies at 12, 36 or 24.
    double baseline = 0.0;
    if (format.verticalAlignment == 0)
        baseline = ascent;
    else if (format.verticalAlignment == 2)
        baseline = height - descent;
    else
        baseline = (height - ascent - descent) * 0.5 + ascent;
    // 0 aligns left, 2 right and other values to the centre: a box of 60 in a width of 100 starts
    // at 0, 40 or 20. A line wider than the box gets a negative start unless it is aligned left,
    // and spills over the left edge.
    double start = 0.0;
    if (format.horizontalAlignment == 2)
        start = width - box.width;
    else if (format.horizontalAlignment != 0)
        start = (width - box.width) * 0.5;

    // The origin itself moves to the start of the baseline, so the text position below is zero.
    // Adding the lead keeps ink that begins before the baseline inside the aligned box.
    m_Context->TranslateCTM(start + box.lead, baseline);
    m_Context->SetShouldAntialias(m_Font->GetQuality() != NotAntialiasedFontQuality);
    m_Context->SetTextPosition(0.0, 0.0);
    line->Draw(*m_Context);
    m_Context->RestoreState();
}

void CDrawSurface::SetFont(IFont* font)
{
    if (font != nullptr)
        font->GetNativeFont();
    delete m_Font;
    // The surface keeps a clone of its own, so the caller keeps ownership of the font passed in.
    // Null leaves the surface without a font: text then draws nothing and measures as zero.
    m_Font = font != nullptr ? font->Clone() : nullptr;
}

void CDrawSurface::SetTransparentBackground(bool transparent)
{
    m_TransparentBackground = transparent;
}

// The size of the line before any turn; GetTextSize applies the escapement.
Core::C2DSize CDrawSurface::MeasureText(const char* text)
{
    const std::unique_ptr<CTextLine> line = MakeLine(text, m_Font, m_PenColor);
    if (!line)
        return Core::C2DSize(0, 0);
    double ascent = 0.0;
    double descent = 0.0;
    const SLineBox box = BoxOf(*line, &ascent, &descent);
    return RoundedUp(box.width, ascent + descent);
}

Core::C2DSize CDrawSurface::GetTextSize(const char* text)
{
    const Core::C2DSize size = MeasureText(text);
    if (m_Font == nullptr || m_Font->GetEscapement() == 0.0f)
        return size;
    // The upright box that encloses the turned line, rounded to the nearest pixel. A line of 100
    // by 20 becomes 20 by 100 at 90 degrees and 97 by 67 at 30 degrees.
    const double angle = static_cast<double>(m_Font->GetEscapement()) * DegreesToRadians;
    const double c = std::fabs(std::cos(angle));
    const double s = std::fabs(std::sin(angle));
    return Core::C2DSize(static_cast<int>(size.width * c + size.height * s + 0.5),
                         static_cast<int>(size.width * s + size.height * c + 0.5));
}

Core::C2DSize CDrawSurface::GetFormattedTextSize(const char* text, const CTextFormat& format, int)
{
    if ((format.flags & CTextFormat::SingleLine) == 0)
        return Core::C2DSize(0, 0);
    return GetTextSize(text);
}

// --- Transform, clip and state ----------------------------------------------------------

void CDrawSurface::Translate(const Core::C2DPoint& offset)
{
    if (m_Context != nullptr)
        m_Context->TranslateCTM(offset.x, offset.y);
}

Core::C2DPoint CDrawSurface::GetTranslation() const
{
    if (m_Context == nullptr)
        return Core::C2DPoint(0, 0);
    const Platform::Drawing::SAffineTransform ctm = m_Context->GetCTM();
    return Core::C2DPoint(static_cast<int>(ctm.tx + 0.5), static_cast<int>(ctm.ty + 0.5)).Negate();
}

Core::C2DRectangle CDrawSurface::GetClipRect() const
{
    if (m_Context == nullptr)
        return Core::C2DRectangle(0, 0, 0, 0);
    const SRect box = m_Context->GetClipBoundingBox();
    return Core::C2DRectangle(static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width + 0.5),
                              static_cast<int>(box.height + 0.5));
}

void CDrawSurface::ClipToRect(const Core::C2DRectangle& rectangle)
{
    if (m_Context != nullptr)
        m_Context->ClipToRect(ToRect(rectangle));
}

void CDrawSurface::SaveState()
{
    if (m_Context != nullptr)
        m_Context->SaveState();
    // Pushed even without a context, so that saves and restores of the pen colour stay paired.
    m_SavedPenColors.push_back(m_PenColor);
}

void CDrawSurface::RestoreState()
{
    if (m_Context != nullptr)
        m_Context->RestoreState();
    // A restore without a matching save leaves the pen colour as it is.
    if (m_SavedPenColors.empty())
        return;
    m_PenColor = m_SavedPenColors.back();
    m_SavedPenColors.pop_back();
}

IBitmap* CDrawSurface::GetBitmap()
{
    // Only a bitmap context has a view to offer, so callers must expect null. The surface keeps
    // ownership of the view it returns.
    if (AsBitmapContext(m_Context) == nullptr)
        return nullptr;
    // Made on first use; detaching the context drops it.
    if (m_BitmapView == nullptr)
        m_BitmapView = new CBitmapAdapter(m_Context);
    return m_BitmapView;
}

const IBitmap* CDrawSurface::GetBitmap() const
{
    // The view is made on first use; making it changes nothing drawn.
    return const_cast<CDrawSurface*>(this)->GetBitmap();
}

} // namespace Orvex::Graphics
