/*
 * Narrows untyped desktop objects to typed pointers by asking the runtime for their class before
 * the static cast. The typed casts all go through CastNativeObject and differ only in the class
 * they ask for, so callers need just one null test.
 */
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"

#include "Platform/Cursors/Cursor.h"
#include "Platform/Events/Event.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/Window.h"

namespace Orvex::GUI::OSXGUIUtils {

using namespace Platform::Objects;

id CastNativeObject(id object, Class cls)
{
    // The static casts in the callers check nothing themselves, so this test must come first.
    // Subclasses pass too: a panel is accepted as a window.
    return IsKindOfClass(object, cls) ? object : nullptr;
}

Platform::Views::CView* AsNSView(id object)
{
    return static_cast<Platform::Views::CView*>(CastNativeObject(object, Platform::Views::CView::GetClass()));
}

Platform::Windows::CWindow* AsNSWindow(id object)
{
    return static_cast<Platform::Windows::CWindow*>(
        CastNativeObject(object, Platform::Windows::CWindow::GetClass()));
}

Platform::Windows::CScreen* AsNSScreen(id object)
{
    return static_cast<Platform::Windows::CScreen*>(
        CastNativeObject(object, Platform::Windows::CScreen::GetClass()));
}

Platform::Cursors::CCursor* AsNSCursor(id object)
{
    return static_cast<Platform::Cursors::CCursor*>(
        CastNativeObject(object, Platform::Cursors::CCursor::GetClass()));
}

Platform::Events::CEvent* AsNSEvent(id object)
{
    return static_cast<Platform::Events::CEvent*>(CastNativeObject(object, Platform::Events::CEvent::GetClass()));
}

} // namespace Orvex::GUI::OSXGUIUtils
