#pragma once

#include "Orvex/Core/2DRectangle.h"
#include "Orvex/Graphics/Core/Color.h"
#include "Orvex/Graphics/Core/RGBPixelAccess.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace Orvex::Graphics {

/// The line and point rasteriser of the software surfaces: it writes the pen of
/// one pixel codec I (RGBPixelAccess.h) straight into bitmap memory, inside a
/// clip rectangle that it cuts to the bitmap, so that no write ever leaves the
/// clip or the memory. Coordinates are the bitmap's pixels, row 0 first in
/// memory; pixel (x, y) is the unit square from (x, y) to (x + 1, y + 1).
///
/// Integer lines and points take the pen's plain value. Float lines and
/// points are anti-aliased: each touched pixel is blended towards the pen by a
/// weight from 0 to 255 (the codec's Blend).
///
/// Below full opacity every pixel is composited instead (the codec's
/// Composite), with the opacity as coverage for a plain pixel and the weight
/// scaled by the opacity for a blended one, so that strokes fade exactly as
/// the context's fills do under the same alpha; at opacity 0 nothing is drawn.
///
/// Thread: GUI. Real-time safe: yes (no allocation, no lock).
/// Ownership: the memory stays its owner's; it must outlive the rasteriser
/// unless the rasteriser is detached first.
template <class I>
class TDIBRasterizer
{
public:
    /// `data`: `height` rows of `width` pixels in the codec's format, with the
    /// codec's row pitch. Pen black, full opacity, clip empty.
    TDIBRasterizer(void* data, int width, int height)
        : m_Data(data), m_Width(width), m_Height(height), m_Pitch(I::GetPitch(width)), m_Pen(I::MakePen(CColor{}))
    {
    }

    /// Forgets the memory: every later primitive draws nothing.
    void Detach() { m_Data = nullptr; }

    void SetPen(const CColor& color) { m_Pen = I::MakePen(color); }

    /// How much of the pen covers what is there: 0 (nothing drawn) to 255
    /// (opaque); values outside are clamped.
    void SetOpacity(int opacity) { m_Opacity = opacity < 0 ? 0 : (opacity > FullOpacity ? FullOpacity : opacity); }

    /// The rectangle of pixels the primitives may write, cut to the bitmap.
    void SetClip(const Core::C2DRectangle& clip)
    {
        const Core::C2DRectangle inside = clip.Intersect(Core::C2DRectangle(0, 0, m_Width, m_Height));
        m_XMin = inside.x;
        m_YMin = inside.y;
        m_XMax = inside.x + inside.width - 1;
        m_YMax = inside.y + inside.height - 1;
    }

    /// The pixels of the line from (x0, y0) to (x1, y1), both ends included:
    /// the line is cut at the clip (integer Cohen–Sutherland: crossings with
    /// the product taken first and the division truncated), then walked with
    /// Bresenham's steps along its major axis (x when the extents are equal).
    void DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const
    {
        if (!CanDraw())
            return;
        int code0 = Outcode(x0, y0);
        int code1 = Outcode(x1, y1);
        while ((code0 | code1) != 0)
        {
            if ((code0 & code1) != 0)
                return;
            const bool first = code0 != 0;
            const int code = first ? code0 : code1;
            std::int64_t x = 0;
            std::int64_t y = 0;
            if ((code & BelowClip) != 0)
            {
                y = m_YMax;
                x = x0 + MultiplyDivide(m_YMax - y0, x1 - x0, y1 - y0);
            }
            else if ((code & AboveClip) != 0)
            {
                y = m_YMin;
                x = x0 + MultiplyDivide(m_YMin - y0, x1 - x0, y1 - y0);
            }
            else if ((code & RightOfClip) != 0)
            {
                x = m_XMax;
                y = y0 + MultiplyDivide(m_XMax - x0, y1 - y0, x1 - x0);
            }
            else
            {
                x = m_XMin;
                y = y0 + MultiplyDivide(m_XMin - x0, y1 - y0, x1 - x0);
            }
            if (first)
            {
                x0 = x;
                y0 = y;
                code0 = Outcode(x0, y0);
            }
            else
            {
                x1 = x;
                y1 = y;
                code1 = Outcode(x1, y1);
            }
        }
        // Both ends now lie inside the clip, so every step stays inside too.
        const bool steep = Abs(x1 - x0) < Abs(y1 - y0);
        int m0 = static_cast<int>(steep ? y0 : x0);
        int c0 = static_cast<int>(steep ? x0 : y0);
        int m1 = static_cast<int>(steep ? y1 : x1);
        int c1 = static_cast<int>(steep ? x1 : y1);
        if (m1 < m0)
        {
            std::swap(m0, m1);
            std::swap(c0, c1);
        }
        const int minorDelta = c1 > c0 ? c1 - c0 : c0 - c1;
        const int step = c0 < c1 ? 1 : -1;
        const int majorDelta = m1 - m0;
        int error = majorDelta / 2;
        int c = c0;
        for (int m = m0; m <= m1; ++m)
        {
            if (steep)
                Plot(c, m);
            else
                Plot(m, c);
            error -= minorDelta;
            if (error < 0)
            {
                c += step;
                error += majorDelta;
            }
        }
    }

    /// Pixel (x, y) in the plain pen value when it lies inside the clip.
    void DrawPoint(std::int64_t x, std::int64_t y) const
    {
        if (CanDraw() && Outcode(x, y) == 0)
            Plot(static_cast<int>(x), static_cast<int>(y));
    }

    /// The anti-aliased line between two exact positions (Wu's method): cut at
    /// the clip in floats, then along the major axis each column blends the
    /// two pixels around the line by its distance to them; the end columns are
    /// weighted by how much of their pixel the line covers. A line within
    /// 1/255 of a whole row or column takes the plain value on its inner
    /// pixels. A weight of 0 writes nothing.
    void DrawAntialiasedLine(float x0, float y0, float x1, float y1) const
    {
        if (!CanDraw() || !ClipFloatLine(x0, y0, x1, y1))
            return;
        const float dx = x1 - x0;
        const float dy = y1 - y0;
        const bool steep = std::fabs(dx) < std::fabs(dy);
        const float minorDelta = steep ? std::fabs(dx) : std::fabs(dy);
        float m0 = steep ? y0 : x0;
        float c0 = steep ? x0 : y0;
        float m1 = steep ? y1 : x1;
        float c1 = steep ? x1 : y1;
        if (m1 < m0)
        {
            std::swap(m0, m1);
            std::swap(c0, c1);
        }
        const float gradient = m1 == m0 ? 0.0f : (c1 - c0) / (m1 - m0);
        const int first = static_cast<int>(m0 + 0.5f);
        const int last = static_cast<int>(m1 + 0.5f);
        const float start = c0 + (static_cast<float>(first) - m0) * gradient;
        const float end = c1 + (static_cast<float>(last) - m1) * gradient;

        const float firstGap = 1.0f - Fraction(m0 + 0.5f);
        const int i = Floor(start);
        const float f = start - static_cast<float>(i);
        Blend(steep, first, i, Weight((1.0f - f) * firstGap * FullWeight));
        Blend(steep, first, i + 1, Weight(firstGap * f * FullWeight));

        const float lastGap = Fraction(m1 + 0.5f);
        const int j = Floor(end);
        const float g = end - static_cast<float>(j);
        Blend(steep, last, j, Weight(FullWeight * (1.0f - g) * lastGap));
        Blend(steep, last, j + 1, Weight(g * lastGap * FullWeight));

        if (minorDelta >= OneLevel)
        {
            float minor = start + gradient;
            for (int m = first + 1; m < last; ++m, minor += gradient)
            {
                const int k = Floor(minor);
                const int weight = Weight((minor - static_cast<float>(k)) * FullWeight);
                Blend(steep, m, k + 1, weight);
                Blend(steep, m, k, 255 - weight);
            }
            return;
        }
        // Parallel to the major axis: on a whole row or column the plain
        // value, else the same two weights in every column.
        const int nearest = static_cast<int>(c0 + 0.5f);
        if (std::fabs(c0 - static_cast<float>(nearest)) < OneLevel)
        {
            for (int m = first + 1; m < last; ++m)
                Store(steep, m, nearest);
            return;
        }
        const int k = Floor(c0);
        const int weight = Weight(FullWeight * (c0 - static_cast<float>(k)));
        for (int m = first + 1; m < last; ++m)
        {
            Blend(steep, m, k + 1, weight);
            Blend(steep, m, k, 255 - weight);
        }
    }

    /// The point at an exact position spread bilinearly over the four pixels
    /// around it: (x0, y0) = the pixel holding the position takes
    /// 255 × (1 − fx) × (1 − fy), its right neighbour 255 × fx × (1 − fy), the
    /// one below 255 × (1 − fx) × fy and the diagonal one 255 × fx × fy, fx and
    /// fy being the position's offsets within its pixel. Each of the four inside
    /// the clip is blended, even with a weight of 0 (a 32-bit pixel becomes
    /// opaque).
    void DrawAntialiasedPoint(float x, float y) const
    {
        if (!CanDraw() || !std::isfinite(x) || !std::isfinite(y))
            return;
        // Far outside the clip nothing can be touched; this also keeps the
        // pixel indexes within int.
        if (x < static_cast<float>(m_XMin) - 1.0f || x > static_cast<float>(m_XMax) + 1.0f ||
            y < static_cast<float>(m_YMin) - 1.0f || y > static_cast<float>(m_YMax) + 1.0f)
            return;
        const int x0 = Floor(x);
        const int y0 = Floor(y);
        const float fx = x - static_cast<float>(x0);
        const float fy = y - static_cast<float>(y0);
        BlendInside(x0, y0, Weight(FullWeight * (1.0f - fx) * (1.0f - fy)));
        BlendInside(x0 + 1, y0, Weight(FullWeight * fx * (1.0f - fy)));
        BlendInside(x0, y0 + 1, Weight(FullWeight * (1.0f - fx) * fy));
        BlendInside(x0 + 1, y0 + 1, Weight(FullWeight * fx * fy));
    }

private:
    // Outcode bits: where a point lies against the clip.
    static constexpr int BelowClip = 1;
    static constexpr int AboveClip = 2;
    static constexpr int RightOfClip = 4;
    static constexpr int LeftOfClip = 8;
    static constexpr float FullWeight = 255.0f;
    static constexpr int FullOpacity = 255;
    // Closer than one weight level counts as on the pixel grid.
    static constexpr float OneLevel = 0.003921569f;
    // Float clipping moves an end onto a boundary per pass; rounding can make
    // it miss by a hair, so the passes are bounded.
    static constexpr int MaximumClipPasses = 16;

    bool CanDraw() const { return m_Data != nullptr && m_Opacity > 0 && m_XMin <= m_XMax && m_YMin <= m_YMax; }

    template <class T>
    int Outcode(T x, T y) const
    {
        int code = 0;
        if (y > static_cast<T>(m_YMax))
            code = BelowClip;
        else if (y < static_cast<T>(m_YMin))
            code = AboveClip;
        if (x > static_cast<T>(m_XMax))
            code += RightOfClip;
        else if (x < static_cast<T>(m_XMin))
            code += LeftOfClip;
        return code;
    }

    static std::int64_t Abs(std::int64_t value) { return value < 0 ? -value : value; }

    // a × b / c with the product taken first and the quotient truncated; wide
    // enough for any line of int coordinates moved by an int translation.
    static std::int64_t MultiplyDivide(std::int64_t a, std::int64_t b, std::int64_t c)
    {
        return static_cast<std::int64_t>(static_cast<__int128>(a) * b / c);
    }

    // Rounds down; without a library call, since a line's every column needs one.
    static int Floor(float value)
    {
        const int truncated = static_cast<int>(value);
        return static_cast<float>(truncated) > value ? truncated - 1 : truncated;
    }
    static float Fraction(float value) { return value - static_cast<float>(Floor(value)); }
    static int Weight(float value) { return static_cast<int>(value); }

    // Cuts the line to the clip; false when nothing of it is inside. The
    // crossings are (boundary − y0) × (x1 − x0) / (y1 − y0) + x0 and the like,
    // in double so that no product of float coordinates overflows.
    bool ClipFloatLine(float& x0, float& y0, float& x1, float& y1) const
    {
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
            return false;
        int code0 = Outcode(x0, y0);
        int code1 = Outcode(x1, y1);
        for (int pass = 0; (code0 | code1) != 0; ++pass)
        {
            if ((code0 & code1) != 0 || pass == MaximumClipPasses)
                return false;
            const bool first = code0 != 0;
            const int code = first ? code0 : code1;
            const double ax = static_cast<double>(x0);
            const double ay = static_cast<double>(y0);
            const double bx = static_cast<double>(x1);
            const double by = static_cast<double>(y1);
            double x = 0.0;
            double y = 0.0;
            if ((code & (BelowClip | AboveClip)) != 0)
            {
                y = (code & BelowClip) != 0 ? m_YMax : m_YMin;
                x = (y - ay) * (bx - ax) / (by - ay) + ax;
            }
            else
            {
                x = (code & RightOfClip) != 0 ? m_XMax : m_XMin;
                y = (x - ax) * (by - ay) / (bx - ax) + ay;
            }
            if (first)
            {
                x0 = static_cast<float>(x);
                y0 = static_cast<float>(y);
                code0 = Outcode(x0, y0);
            }
            else
            {
                x1 = static_cast<float>(x);
                y1 = static_cast<float>(y);
                code1 = Outcode(x1, y1);
            }
        }
        return true;
    }

    // Pixel (major, minor) of a line: (y, x) when it is steep.
    void Blend(bool steep, int major, int minor, int weight) const
    {
        if (weight > 0)
            BlendInside(steep ? minor : major, steep ? major : minor, weight);
    }

    void Store(bool steep, int major, int minor) const
    {
        const int x = steep ? minor : major;
        const int y = steep ? major : minor;
        if (x >= m_XMin && x <= m_XMax && y >= m_YMin && y <= m_YMax)
            Plot(x, y);
    }

    void BlendInside(int x, int y, int weight) const
    {
        if (x < m_XMin || x > m_XMax || y < m_YMin || y > m_YMax)
            return;
        if (m_Opacity == FullOpacity)
            I::Blend(m_Data, m_Pitch, x, y, m_Pen, weight);
        else
            I::Composite(m_Data, m_Pitch, x, y, m_Pen, MultiplyUnit(weight, m_Opacity));
    }

    // The plain pen value at a pixel inside the clip.
    void Plot(int x, int y) const
    {
        if (m_Opacity == FullOpacity)
            I::Store(m_Data, m_Pitch, x, y, m_Pen);
        else
            I::Composite(m_Data, m_Pitch, x, y, m_Pen, m_Opacity);
    }

    void* m_Data;
    int m_Width;
    int m_Height;
    int m_Pitch;
    typename I::Pen m_Pen;
    int m_Opacity = FullOpacity;
    // The clip's inclusive bounds; empty while a minimum exceeds its maximum.
    int m_XMin = 0;
    int m_XMax = -1;
    int m_YMin = 0;
    int m_YMax = -1;
};

} // namespace Orvex::Graphics
