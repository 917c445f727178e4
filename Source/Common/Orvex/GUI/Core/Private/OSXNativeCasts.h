#pragma once

#include "Platform/Objects/Runtime.h"

namespace Platform::Cursors {
class CCursor;
}
namespace Platform::Events {
class CEvent;
}
namespace Platform::Views {
class CView;
}
namespace Platform::Windows {
class CScreen;
class CWindow;
} // namespace Platform::Windows

namespace Orvex::GUI::OSXGUIUtils {

// Checked casts of native objects: every message meant for one desktop class
// goes only to what these let through, so an object of another class, or
// null, turns the caller into a no-op.
// Thread: any. Real-time safe: no (the runtime takes its lock).

/// `object` when it is not null and of `cls` or a subclass; else null.
Platform::Objects::id CastNativeObject(Platform::Objects::id object, Platform::Objects::Class cls);

Platform::Views::CView* AsNSView(Platform::Objects::id object);
Platform::Windows::CWindow* AsNSWindow(Platform::Objects::id object);
Platform::Windows::CScreen* AsNSScreen(Platform::Objects::id object);
Platform::Cursors::CCursor* AsNSCursor(Platform::Objects::id object);
Platform::Events::CEvent* AsNSEvent(Platform::Objects::id object);

/// The untyped native handle of the framework's interfaces for a desktop
/// object, and the object back: every handle is made by ToNativeHandle.
inline void* ToNativeHandle(Platform::Objects::id object)
{
    return object;
}

inline Platform::Objects::id ToNativeObject(void* handle)
{
    return static_cast<Platform::Objects::id>(handle);
}

} // namespace Orvex::GUI::OSXGUIUtils
