/*
 * Paints solid-colour PNG files with cairo and puts them in the bench's own folder, so that
 * element callbacks can be given the path of a real picture.
 */
#include "Common/Orvex/SkinEngine/UI/ParamControlElementsTesting.h"

#include <cairo.h>

namespace Orvex::SkinEngine::Testing {

void WritePicture(const std::string& path, int width, int height, const Core::CRGBColor& color)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* context = cairo_create(surface);
    // Cairo takes channels from 0 to 1: a red of 51 becomes 0.2.
    cairo_set_source_rgb(context, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
    cairo_paint(context);
    cairo_destroy(context);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

std::string CElementBench::Picture(const char* name, int width, int height)
{
    const std::string path = folder.Join(name);
    WritePicture(path, width, height, Core::CRGBColor{51, 153, 230});
    return path;
}

} // namespace Orvex::SkinEngine::Testing
