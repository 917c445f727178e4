/*
 * Defines the function objects that X11Functions.h declares, by expanding the same list of names a
 * second time and adding XCreateIC by hand.
 */
#include "Platform/Presenter/X11Functions.h"

#include "Platform/Loading/DesktopLibraries.h"

namespace Platform {

// Fixes the library, so that the list can pass a macro of one argument, the name.
#define PLATFORM_DEFINE_X11_FUNCTION(name) PLATFORM_DEFINE_LAZY_FUNCTION(Loading::X11Library, name)
// A name added to the list gets its definition here without a change to this code.
PLATFORM_X11_FUNCTIONS(PLATFORM_DEFINE_X11_FUNCTION)
#undef PLATFORM_DEFINE_X11_FUNCTION
const Loading::TLazyFunction<XIC(XIM, ...)> XCreateIC(Loading::X11Library, "XCreateIC");

} // namespace Platform
