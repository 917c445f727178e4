#pragma once

#include "ArtCanvas.h"

namespace SkinArt::Shapes {

/// The inside tests and paints the art is made of. Units: pixels; angles in
/// radians, clockwise from straight up.
/// Thread: any. Real-time safe: no (the returned functions allocate).

/// Half a turn, in radians.
constexpr float Pi = 3.14159265f;

/// A disc of radius `r` around (cx, cy).
CArtCanvas::CShape Disc(float cx, float cy, float r);
/// The ring between radii `inner` and `outer` from angle `from` to angle `to`.
CArtCanvas::CShape Arc(float cx, float cy, float inner, float outer, float from, float to);
/// A stroke of width `width` with round ends from (x0, y0) to (x1, y1).
CArtCanvas::CShape Stroke(float x0, float y0, float x1, float y1, float width);
/// A rectangle with corners rounded to `r`.
CArtCanvas::CShape RoundedRect(float left, float top, float right, float bottom, float r);
/// Points in `outer` but not in `inner`.
CArtCanvas::CShape Outline(const CArtCanvas::CShape& outer, const CArtCanvas::CShape& inner);

/// A colour from `top` at y = `y0` to `bottom` at y = `y1`, held beyond.
CArtCanvas::CPaint VerticalGradient(float y0, float y1, const Orvex::Graphics::CColor& top,
                                    const Orvex::Graphics::CColor& bottom);

} // namespace SkinArt::Shapes
