/*
 * Holds the list of Xlib names once and leaves it to the macro passed as F what becomes of each: a
 * declaration below, a definition in X11Functions.cpp. The two therefore cannot drift apart,
 * except for XCreateIC, whose declaration and definition are written out and must be changed
 * together. Calls look like plain Xlib calls, because code inside namespace Platform finds the
 * name there before the global one from Xlib.h. Xlib macros that only read the display structure,
 * such as DefaultRootWindow, need no entry.
 */
#pragma once

#include "Platform/Loading/LazyFunction.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The Xlib functions of the presenter, each opened from the library on first
// call (Platform/Loading/LazyFunction.h): Xlib is mapped when the presenter
// first looks for a display, never in a process that shows nothing. Xlib is
// not linked: a function the presenter starts to call fails the build until
// it is listed here (XDestroyImage is a macro that calls through the image).
// XCreateIC, with its variable argument list, is declared on its own: the
// sentinel attribute of its declaration cannot follow its type into a
// template.
#define PLATFORM_X11_FUNCTIONS(F)                                                                                   \
    F(XChangeProperty)                                                                                              \
    F(XChangeWindowAttributes)                                                                                      \
    F(XCheckTypedWindowEvent)                                                                                       \
    F(XCloseDisplay)                                                                                                \
    F(XCloseIM)                                                                                                     \
    F(XCopyArea)                                                                                                    \
    F(XCreateColormap)                                                                                              \
    F(XCreateFontCursor)                                                                                            \
    F(XCreateGC)                                                                                                    \
    F(XCreateImage)                                                                                                 \
    F(XCreatePixmap)                                                                                                \
    F(XCreateWindow)                                                                                                \
    F(XDefineCursor)                                                                                                \
    F(XDeleteProperty)                                                                                              \
    F(XDestroyIC)                                                                                                   \
    F(XDestroyWindow)                                                                                               \
    F(XFilterEvent)                                                                                                 \
    F(XFlush)                                                                                                       \
    F(XFreeColormap)                                                                                                \
    F(XFreeCursor)                                                                                                  \
    F(XFreeGC)                                                                                                      \
    F(XFreePixmap)                                                                                                  \
    F(XGetGeometry)                                                                                                 \
    F(XGetInputFocus)                                                                                               \
    F(XGetWindowAttributes)                                                                                         \
    F(XGrabKeyboard)                                                                                                \
    F(XGrabPointer)                                                                                                 \
    F(XInternAtom)                                                                                                  \
    F(XLookupKeysym)                                                                                                \
    F(XLookupString)                                                                                                \
    F(XMapRaised)                                                                                                   \
    F(XMatchVisualInfo)                                                                                             \
    F(XMoveResizeWindow)                                                                                            \
    F(XMoveWindow)                                                                                                  \
    F(XNextEvent)                                                                                                   \
    F(XOpenDisplay)                                                                                                 \
    F(XOpenIM)                                                                                                      \
    F(XPending)                                                                                                     \
    F(XPutImage)                                                                                                    \
    F(XRaiseWindow)                                                                                                 \
    F(XRefreshKeyboardMapping)                                                                                      \
    F(XReparentWindow)                                                                                              \
    F(XResizeWindow)                                                                                                \
    F(XSendEvent)                                                                                                   \
    F(XSetErrorHandler)                                                                                             \
    F(XSetInputFocus)                                                                                               \
    F(XSetLocaleModifiers)                                                                                          \
    F(XSetTransientForHint)                                                                                         \
    F(XSetWMHints)                                                                                                  \
    F(XSetWMNormalHints)                                                                                            \
    F(XSetWMProtocols)                                                                                              \
    F(XSetWindowBackgroundPixmap)                                                                                   \
    F(XStoreName)                                                                                                   \
    F(XSync)                                                                                                        \
    F(XTranslateCoordinates)                                                                                        \
    F(XUngrabKeyboard)                                                                                              \
    F(XUngrabPointer)                                                                                               \
    F(XUnmapWindow)                                                                                                 \
    F(XWithdrawWindow)                                                                                              \
    F(Xutf8LookupString)

namespace Platform {

// Expands inside namespace Platform, which is what lets these names hide the global Xlib functions
// for code in Platform and the namespaces nested in it. Code outside would reach the global
// declarations and so need Xlib at link time. The XCreateIC line below repeats Xlib's return and
// parameter types by hand, and its definition gives the symbol as a string: the compiler does not
// compare that string with the header, so a misspelling there would pass the build.
PLATFORM_X11_FUNCTIONS(PLATFORM_DECLARE_LAZY_FUNCTION)
extern const Loading::TLazyFunction<XIC(XIM, ...)> XCreateIC;

} // namespace Platform
