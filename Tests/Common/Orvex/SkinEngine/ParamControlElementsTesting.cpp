/*
 * Gives element tests a picture file to load: it fills a surface with one solid colour, writes it
 * as a PNG into the bench's folder and returns the path.
 */
#include "Common/Orvex/SkinEngine/ParamControlElementsTesting.h"

#include <cairo.h>

namespace Orvex::SkinEngine::Testing {

std::string CElementBench::Picture(const char* name, int width, int height)
{
    const std::string path = folder.Join(name);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgb(context, 0.2, 0.6, 0.9);
    cairo_paint(context);
    // Drawing ends before the surface is written out.
    cairo_destroy(context);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    return path;
}

} // namespace Orvex::SkinEngine::Testing
