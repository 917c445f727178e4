/*
 * Makes the inside tests and the gradient that `CArtCanvas::Fill` calls for its sample points and
 * pixels. Each function returns a closure that holds its arguments by value, so it stays usable
 * after the call that made it. Distances are compared squared, which saves a square root per
 * sample.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace SkinArt::Shapes {

using Orvex::Graphics::CColor;

namespace {

// The clockwise angle from straight up of the vector (dx, dy), from -pi to pi.
float AngleFromTop(float dx, float dy)
{
    // Since y grows downwards, up (0, -1) gives 0 and right (1, 0) gives half of pi.
    return std::atan2(dx, -dy);
}

} // namespace

CArtCanvas::CShape Disc(float cx, float cy, float r)
{
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

CArtCanvas::CShape Arc(float cx, float cy, float inner, float outer, float from, float to)
{
    return [=](float x, float y) {
        const float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d2 < inner * inner || d2 > outer * outer)
            return false;
        const float angle = AngleFromTop(x - cx, y - cy);
        // Angles do not wrap, so the part of a range beyond pi or -pi draws nothing. Equal ends
        // give an empty arc, not a hairline.
        return angle >= from && angle <= to && from < to && to - from <= 2.0f * Pi;
    };
}

CArtCanvas::CShape Stroke(float x0, float y0, float x1, float y1, float width)
{
    return [=](float x, float y) {
        const float dx = x1 - x0;
        const float dy = y1 - y0;
        const float length2 = dx * dx + dy * dy;
        // The nearest point of the segment, as a fraction from 0 to 1. Clamping makes the round
        // ends; a segment of no length becomes a disc.
        const float t = length2 > 0.0f ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0f, 1.0f) : 0.0f;
        const float px = x0 + t * dx - x;
        const float py = y0 + t * dy - y;
        return px * px + py * py <= 0.25f * width * width;
    };
}

CArtCanvas::CShape RoundedRect(float left, float top, float right, float bottom, float r)
{
    return [=](float x, float y) {
        if (x < left || x > right || y < top || y > bottom)
            return false;
        // The nearest point of the rectangle inset by `r`; only near a corner do both differences
        // count. The sides must be at least 2 * `r` long, or the clamp's bounds cross.
        const float nx = std::clamp(x, left + r, right - r);
        const float ny = std::clamp(y, top + r, bottom - r);
        return (x - nx) * (x - nx) + (y - ny) * (y - ny) <= r * r;
    };
}

CArtCanvas::CShape Outline(const CArtCanvas::CShape& outer, const CArtCanvas::CShape& inner)
{
    return [=](float x, float y) { return outer(x, y) && !inner(x, y); };
}

CArtCanvas::CPaint VerticalGradient(float y0, float y1, const CColor& top, const CColor& bottom)
{
    return [=](float, float y) {
        // If `y1` is not below `y0`, the whole paint is `top`.
        const float t = y1 > y0 ? std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
        const auto mix = [t](unsigned char a, unsigned char b) {
            return static_cast<unsigned char>(static_cast<float>(a) +
                                              (static_cast<float>(b) - static_cast<float>(a)) * t + 0.5f);
        };
        return CColor{mix(top.red, bottom.red), mix(top.green, bottom.green), mix(top.blue, bottom.blue)};
    };
}

} // namespace SkinArt::Shapes
