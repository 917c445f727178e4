#pragma once

#include "Platform/Drawing/CairoFunctions.h"
#include "Platform/Drawing/Geometry.h"

#include <cairo.h>

namespace Platform::Drawing {

/// The same transform in Cairo's form, for the services drawing with Cairo.
inline cairo_matrix_t ToCairoMatrix(const SAffineTransform& transform)
{
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, transform.a, transform.b, transform.c, transform.d, transform.tx, transform.ty);
    return matrix;
}

} // namespace Platform::Drawing
