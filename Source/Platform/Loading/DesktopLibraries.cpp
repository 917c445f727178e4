#include "Platform/Loading/DesktopLibraries.h"

namespace Platform::Loading {

CSharedLibrary CairoLibrary("libcairo.so.2");
CSharedLibrary PixmanLibrary("libpixman-1.so.0");
CSharedLibrary FontconfigLibrary("libfontconfig.so.1");
CSharedLibrary HarfBuzzLibrary("libharfbuzz.so.0");
// Cairo and HarfBuzz bring it: opening it maps nothing more.
CSharedLibrary FreeTypeLibrary("libfreetype.so.6");
CSharedLibrary FriBidiLibrary("libfribidi.so.0");
CSharedLibrary JpegLibrary("libjpeg.so.62");
// GObject's and GLib's functions are found through gdk-pixbuf's handle, as
// the loader searches a library's dependencies too.
CSharedLibrary PixbufLibrary("libgdk_pixbuf-2.0.so.0");
CSharedLibrary X11Library("libX11.so.6");
// GLU binds the GL functions it calls (gluPerspective multiplies the
// matrix) when it loads, to the first it finds in the process's global
// scope: OSMesa's, put there before it, as if the process were linked with
// OSMesa.
CSharedLibrary OSMesaLibrary("libOSMesa.so.8", CSharedLibrary::GlobalScope);
CSharedLibrary GLULibrary("libGLU.so.1", CSharedLibrary::LocalScope, &OSMesaLibrary);

bool LoadDesktopLibraries(bool display, std::string& error)
{
    for (CSharedLibrary* library : {&CairoLibrary, &PixmanLibrary, &FontconfigLibrary, &HarfBuzzLibrary,
                                    &FriBidiLibrary, &JpegLibrary, &X11Library})
        if ((library != &X11Library || display) && !library->Load())
        {
            error = "the desktop library " + std::string(library->GetSoname()) +
                    " cannot be loaded: " + library->GetError();
            return false;
        }
    return true;
}

} // namespace Platform::Loading
