#pragma once

#include "Platform/Loading/SharedLibrary.h"

#include <string>

namespace Platform::Loading {

/// The system libraries under the desktop layer, each opened on the first
/// call that needs it (the services' function lists name what they call of
/// each): the audio path of a plug-in never maps them.
///
/// Thread: any. Real-time safe: no. Ownership: objects of static storage.
extern CSharedLibrary CairoLibrary;      ///< 2-D drawing, and fonts through FreeType
extern CSharedLibrary PixmanLibrary;     ///< regions
extern CSharedLibrary FontconfigLibrary; ///< font look-up and the fonts an application adds
extern CSharedLibrary HarfBuzzLibrary;   ///< shaping lines of text
extern CSharedLibrary FreeTypeLibrary;   ///< faces HarfBuzz cannot read by itself (Type 1), for shaping
extern CSharedLibrary FriBidiLibrary;    ///< the bidirectional order of lines of text
extern CSharedLibrary JpegLibrary;       ///< JPEG image files
extern CSharedLibrary PixbufLibrary;     ///< image files of other formats, with GObject and GLib
extern CSharedLibrary X11Library;        ///< the display, when there is one
extern CSharedLibrary OSMesaLibrary;     ///< OpenGL, rendered off screen
extern CSharedLibrary GLULibrary;        ///< the OpenGL utility functions

/// Opens the libraries that every window draws with (drawing, regions,
/// text, JPEG images) and, when `display` is set, the display's; OpenGL's,
/// and gdk-pixbuf's for the rarer image formats (tens of milliseconds to
/// open, with GLib, GObject and GIO), open when first used. False, with `error` saying which library failed and
/// why, when one does not load: whoever opens an editor asks first, so that
/// a person is told and the audio goes on.
bool LoadDesktopLibraries(bool display, std::string& error);

} // namespace Platform::Loading
