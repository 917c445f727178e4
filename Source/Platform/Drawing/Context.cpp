/*
 * Draws lines, rectangles and images with Cairo into pixel memory that the creator supplies and
 * keeps, in coordinates whose y grows upwards. BGRA32 memory is drawn into directly; other formats
 * go through a 32-bit shadow. Each drawing method opens a CNativeDrawing, which works out the
 * pixels it may touch and loads them into the shadow, and whose destructor writes them back. The
 * state is split between m_State and the Cairo context, which must be saved and restored together;
 * colours and alpha stay in m_State until a drawing sets its source.
 */
#include "Platform/Drawing/Context.h"

#include "Platform/Drawing/CairoFunctions.h"
#include "Platform/Drawing/CairoMatrix.h"
#include "Platform/Drawing/Image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace Platform::Drawing {

namespace {

// A device coordinate as a pixel index within 0 to `size`.
int ClampToPixels(double value, int size)
{
    // Written as a negation so that NaN also gives 0, since converting NaN to int is undefined.
    if (!(value > 0.0))
        return 0;
    return value < size ? static_cast<int>(value) : size;
}

} // namespace

// Cairo's image surfaces take at most MaximumSide pixels a side.
CContext* CContext::CreateBitmapContext(void* data, int width, int height, int bytesPerRow, EPixelFormat format)
{
    // Cairo needs a row length that is a multiple of 4 for a 32-bit surface. The other formats are
    // exempt, as Cairo sees only their shadow, whose rows are 4 * width bytes.
    if (data == nullptr || width <= 0 || height <= 0 || width > MaximumSide || height > MaximumSide ||
        bytesPerRow < GetMinimumBytesPerRow(format, width) ||
        (format == EPixelFormat::BGRA32 && bytesPerRow % 4 != 0))
        return nullptr;
    CContext* context = new CContext(data, width, height, bytesPerRow, format);
    // Cairo reports a failed creation through the status of the object it returns, not through
    // null, so the finished context is tested and given up here.
    if (!context->IsValid())
    {
        context->Release();
        return nullptr;
    }
    return context;
}

CContext::CContext(void* data, int width, int height, int bytesPerRow, EPixelFormat format)
    : m_Data(data), m_Width(width), m_Height(height), m_BytesPerRow(bytesPerRow), m_Format(format)
{
    if (format == EPixelFormat::BGRA32)
    {
        m_Surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(data), CAIRO_FORMAT_ARGB32,
                                                        width, height, bytesPerRow);
    }
    else
    {
        // Zeroed pixels in Cairo's own layout. A drawing loads the part it needs from the
        // creator's memory first, so the shadow need not match that memory in between.
        m_Shadow.reset(static_cast<std::uint32_t*>(
            std::calloc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), sizeof(std::uint32_t))));
        // Thrown before any Cairo object exists, as the destructor does not run for a constructor
        // that throws.
        if (!m_Shadow)
            throw std::bad_alloc();
        m_Surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(m_Shadow.get()),
                                                        CAIRO_FORMAT_RGB24, width, height, 4 * width);
    }
    m_Cairo = cairo_create(m_Surface);
    cairo_set_line_width(m_Cairo, 1.0);
    cairo_set_line_cap(m_Cairo, CAIRO_LINE_CAP_BUTT);
    // Gives Cairo the flipped matrix and sets the invertible flag before the first drawing, even
    // if the caller changes no transform.
    ConcatCTM(SAffineTransform());
}

void CContext::SFreeShadow::operator()(std::uint32_t* shadow) const
{
    // The shadow comes from calloc, so delete would be wrong here.
    std::free(shadow);
}

CContext::~CContext()
{
    // The Cairo objects go first; the shadow is a member and is freed after this body, so the
    // surface does not outlive its pixels. The creator's memory is left alone.
    cairo_destroy(m_Cairo);
    cairo_surface_destroy(m_Surface);
}

bool CContext::IsValid() const
{
    return cairo_surface_status(m_Surface) == CAIRO_STATUS_SUCCESS && cairo_status(m_Cairo) == CAIRO_STATUS_SUCCESS;
}

void CContext::SaveState()
{
    // Both stacks grow by one here and shrink by one in RestoreState(); a save on one side alone
    // would pair the wrong states. The text matrix is in neither.
    m_SavedStates.push_back(m_State);
    cairo_save(m_Cairo);
}

void CContext::RestoreState()
{
    // An unmatched cairo_restore would put the Cairo context in a lasting error state, so a
    // surplus call does nothing.
    if (m_SavedStates.empty())
        return;
    m_State = m_SavedStates.back();
    m_SavedStates.pop_back();
    cairo_restore(m_Cairo);
}

void CContext::ConcatCTM(const SAffineTransform& transform)
{
    // The new transform acts on a point before those already set. The flip comes last: with a
    // height of 100, y = 30 lands on device row 100 - 30 = 70.
    m_State.ctm = Concat(transform, m_State.ctm);
    // Cairo's device space has row 0 at the top: flip ours into it.
    const SAffineTransform cairoMatrix =
        Concat(m_State.ctm, SAffineTransform{1.0, 0.0, 0.0, -1.0, 0.0, static_cast<double>(m_Height)});
    // A singular matrix would put the Cairo context in an error state for good.
    m_State.invertible = IsInvertible(cairoMatrix);
    // Cairo keeps its last usable matrix while m_State.ctm holds the singular one, so code that
    // uses Cairo's matrix has to look at the flag first. A scale by 0 cannot be undone by further
    // transforms, only by RestoreState().
    if (!m_State.invertible)
        return;
    const cairo_matrix_t matrix = ToCairoMatrix(cairoMatrix);
    cairo_set_matrix(m_Cairo, &matrix);
}

void CContext::TranslateCTM(double dx, double dy)
{
    ConcatCTM(MakeTranslation(dx, dy));
}

void CContext::ScaleCTM(double sx, double sy)
{
    ConcatCTM(MakeScale(sx, sy));
}

void CContext::RotateCTM(double radians)
{
    ConcatCTM(MakeRotation(radians));
}

void CContext::SetTextPosition(double x, double y)
{
    m_TextMatrix.tx = x;
    m_TextMatrix.ty = y;
}

void CContext::ClipToRect(const SRect& rect)
{
    ClipToRects(&rect, 1);
}

void CContext::ClipToRects(const SRect* rects, int count)
{
    // All rectangles go into one path, so the clip becomes the old one cut to their combined area;
    // clipping to them one by one would leave just their overlap. The clip can only shrink until
    // RestoreState().
    cairo_new_path(m_Cairo);
    if (m_State.invertible && rects != nullptr)
    {
        for (int i = 0; i < count; ++i)
            cairo_rectangle(m_Cairo, rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    }
    if (!m_State.invertible || rects == nullptr || count <= 0)
    {
        // The clip covers nothing in device space.
        cairo_save(m_Cairo);
        // Cairo's matrix may be an outdated one here, so the empty rectangle is given in device
        // space. The path is not part of what cairo_restore puts back, so it survives for the clip
        // below.
        cairo_identity_matrix(m_Cairo);
        cairo_rectangle(m_Cairo, 0.0, 0.0, 0.0, 0.0);
        cairo_restore(m_Cairo);
    }
    cairo_clip(m_Cairo);
}

SRect CContext::GetClipBoundingBox() const
{
    if (!m_State.invertible)
        return SRect{0.0, 0.0, 0.0, 0.0};
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    // Cairo answers in user space, so under a rotation this is a box around the clip, not its
    // exact shape.
    cairo_clip_extents(m_Cairo, &x1, &y1, &x2, &y2);
    return SRect{x1, y1, x2 - x1, y2 - y1};
}

void CContext::SetFillColor(double red, double green, double blue, double alpha)
{
    // Not passed to Cairo yet: SetCairoSource() combines the colour with the alpha in force when
    // something is drawn.
    m_State.fill[0] = red;
    m_State.fill[1] = green;
    m_State.fill[2] = blue;
    m_State.fill[3] = alpha;
}

void CContext::SetStrokeColor(double red, double green, double blue, double alpha)
{
    m_State.stroke[0] = red;
    m_State.stroke[1] = green;
    m_State.stroke[2] = blue;
    m_State.stroke[3] = alpha;
}

void CContext::SetAlpha(double alpha)
{
    m_State.alpha = std::clamp(alpha, 0.0, 1.0);
}

void CContext::SetShouldAntialias(bool antialias)
{
    m_State.antialias = antialias;
    // Kept on both sides; cairo_save covers the setting too, so RestoreState() brings both back.
    cairo_set_antialias(m_Cairo, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CContext::SetCairoSource(const double color[4]) const
{
    // The two alphas multiply: a colour of alpha 0.5 under a context alpha of 0.5 is drawn at
    // 0.25.
    cairo_set_source_rgba(m_Cairo, color[0], color[1], color[2], color[3] * m_State.alpha);
}

void CContext::StrokeLineSegments(const SPoint* points, int count)
{
    if (points == nullptr || count < 2)
        return;
    // Butt ends reach half the width beyond the segments' box on every side.
    double left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i)
    {
        left = std::fmin(left, points[i].x);
        right = std::fmax(right, points[i].x);
        top = std::fmin(top, points[i].y);
        bottom = std::fmax(bottom, points[i].y);
    }
    // A line from (2, 3) to (10, 3) gives the box x 1, y 2, width 10, height 2, so even a flat
    // line has some area.
    CNativeDrawing drawing(*this, SRect{left - 1.0, top - 1.0, right - left + 2.0, bottom - top + 2.0});
    if (drawing.Get() == nullptr)
        return;
    cairo_new_path(m_Cairo);
    // Points are taken in pairs, each a separate segment. Of five points the first four make two
    // segments and the last is not drawn.
    for (int i = 0; i + 1 < count; i += 2)
    {
        cairo_move_to(m_Cairo, points[i].x, points[i].y);
        cairo_line_to(m_Cairo, points[i + 1].x, points[i + 1].y);
    }
    SetCairoSource(m_State.stroke);
    // One stroke for all segments, so a translucent colour is not laid twice where they cross.
    cairo_stroke(m_Cairo);
}

void CContext::FillRect(const SRect& rect)
{
    // Must live until the fill is done, as its destructor writes the pixels back.
    CNativeDrawing drawing(*this, rect);
    if (drawing.Get() == nullptr)
        return;
    cairo_new_path(m_Cairo);
    cairo_rectangle(m_Cairo, rect.x, rect.y, rect.width, rect.height);
    SetCairoSource(m_State.fill);
    cairo_fill(m_Cairo);
}

// Stretches the image over the rectangle. For an image 2 rows high and a rectangle with y 10 and
// height 20, the vertical scale is -10 and the offset 30: row 0 starts at y = 30 and the image
// ends at y = 10.
void CContext::DrawImage(const SRect& rect, const CImage& image)
{
    // Image row 0 goes to the rectangle's edge of greatest y.
    const SAffineTransform placement{rect.width / image.GetWidth(),    0.0,    0.0,
                                     -rect.height / image.GetHeight(), rect.x, rect.y + rect.height};
    CNativeDrawing drawing(*this, rect);
    // A rectangle without width or height makes the placement singular, which cairo_transform
    // would turn into a lasting error.
    if (drawing.Get() == nullptr || !IsInvertible(placement))
        return;
    cairo_surface_t* source = image.CreateSourceSurface();
    if (source == nullptr)
        return;
    cairo_new_path(m_Cairo);
    cairo_rectangle(m_Cairo, rect.x, rect.y, rect.width, rect.height);
    // The paint below fills the whole clip, and the padded edges would spread over it without this
    // limit. The clip, the transform and the source are undone when `drawing` ends.
    cairo_clip(m_Cairo);
    const cairo_matrix_t matrix = ToCairoMatrix(placement);
    cairo_transform(m_Cairo, &matrix);
    cairo_set_source_surface(m_Cairo, source, 0.0, 0.0);
    // Borrowed from the context, so it is not destroyed here.
    cairo_pattern_t* pattern = cairo_get_source(m_Cairo);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    // Interpolation at the edges reads the edge pixels again, not transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(m_Cairo, m_State.alpha);
    // Drops this method's reference; the context's source pattern holds its own.
    cairo_surface_destroy(source);
}

CContext::CNativeDrawing::CNativeDrawing(CContext& context, const SRect& reach) : m_Context(context)
{
    cairo_t* cairo = context.m_Cairo;
    // This first save only brackets the switch to device space for reading the clip; the one at
    // the end of the constructor lasts for the whole drawing.
    cairo_save(cairo);
    // The device box of the reach, a pixel wider for anti-aliasing, within the clip.
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    if (context.m_State.invertible)
    {
        const SPoint corners[4] = {SPoint{reach.x, reach.y}, SPoint{reach.x + reach.width, reach.y},
                                   SPoint{reach.x, reach.y + reach.height},
                                   SPoint{reach.x + reach.width, reach.y + reach.height}};
        // All four corners are needed, as under a rotation any of them can be the outermost. The
        // first one sets the box, so that the origin is not drawn into it. This must come before
        // the identity matrix below.
        for (int i = 0; i < 4; ++i)
        {
            double x = corners[i].x;
            double y = corners[i].y;
            cairo_user_to_device(cairo, &x, &y);
            left = i == 0 ? x : std::fmin(left, x);
            right = i == 0 ? x : std::fmax(right, x);
            top = i == 0 ? y : std::fmin(top, y);
            bottom = i == 0 ? y : std::fmax(bottom, y);
        }
    }
    cairo_identity_matrix(cairo);
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    cairo_clip_extents(cairo, &x1, &y1, &x2, &y2);
    cairo_restore(cairo);
    x1 = std::fmax(x1, left - 1.0);
    y1 = std::fmax(y1, top - 1.0);
    x2 = std::fmin(x2, right + 1.0);
    y2 = std::fmin(y2, bottom + 1.0);
    // Rounded outwards, with the far edge exclusive: a reach from 10.3 to 20.6 becomes 9.3 to 21.6
    // with its margin, hence columns 9 to 21.
    m_X0 = ClampToPixels(std::floor(x1), context.m_Width);
    m_Y0 = ClampToPixels(std::floor(y1), context.m_Height);
    // Where reach and clip do not meet, the far edge would fall before the near one; this makes
    // the size 0 instead of negative.
    m_X1 = std::max(ClampToPixels(std::ceil(x2), context.m_Width), m_X0);
    m_Y1 = std::max(ClampToPixels(std::ceil(y2), context.m_Height), m_Y0);

    // The creator may have written into the memory since the last operation.
    if (context.m_Shadow)
    {
        // Cairo must finish its pending work before the shadow is changed behind its back. Only
        // the box is converted, so the cost follows the drawing and not the bitmap.
        cairo_surface_flush(context.m_Surface);
        ConvertToOpaque32(context.m_Format, static_cast<const std::uint8_t*>(context.m_Data), context.m_BytesPerRow,
                          context.m_Shadow.get(), context.m_Width, m_X0, m_Y0, m_X1 - m_X0, m_Y1 - m_Y0);
    }
    // Tells Cairo to drop what it may have cached of the pixels; it is needed for direct memory as
    // well, which the creator can also change.
    cairo_surface_mark_dirty(context.m_Surface);
    // Matched by the destructor, so a drawing may change clip, matrix and source freely.
    cairo_save(cairo);
}

CContext::CNativeDrawing::~CNativeDrawing()
{
    cairo_restore(m_Context.m_Cairo);
    // Makes sure the drawing has reached the pixels before they are copied out. The box is the one
    // loaded at the start, so memory outside it stays as the creator left it.
    cairo_surface_flush(m_Context.m_Surface);
    if (m_Context.m_Shadow)
        ConvertFromOpaque32(m_Context.m_Format, m_Context.m_Shadow.get(), m_Context.m_Width,
                            static_cast<std::uint8_t*>(m_Context.m_Data), m_Context.m_BytesPerRow, m_X0, m_Y0,
                            m_X1 - m_X0, m_Y1 - m_Y0);
}

} // namespace Platform::Drawing
