/*
 * Wraps the desktop's window calls in free functions that take an untyped native object. Each one
 * first passes the object through AsNSWindow and carries on only with a non-null result, so
 * callers need no check of their own. No state is kept between calls: sizes and positions are read
 * from the window's frame each time. The functions that move or resize also convert between
 * framework coordinates, where y grows downwards, and the desktop's, where it grows upwards from
 * the bottom-left corner.
 */
#include "Orvex/GUI/Core/Private/OSXWindows.h"

#include "Orvex/GUI/Core/Private/AutoreleasePool.h"
#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXObjects.h"
#include "Platform/Objects/String.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/Window.h"

#include <algorithm>

namespace Orvex::GUI::OSXGUIUtils {

using namespace Platform::Objects;
using Platform::Windows::CWindow;

namespace {

// The desktop's window level key of the screen saver.
constexpr int ScreenSaverLevelKey = 13;

} // namespace

bool IsKeyWindow(id window)
{
    const CWindow* checked = AsNSWindow(window);
    return checked != nullptr && checked->IsKeyWindow();
}

id GetParentWindow(id window)
{
    const CWindow* checked = AsNSWindow(window);
    return checked != nullptr ? checked->GetParentWindow() : nullptr;
}

bool IsWindowVisible(id window)
{
    const CWindow* checked = AsNSWindow(window);
    return checked != nullptr && checked->IsVisible();
}

bool IsWindowOpaque(id window)
{
    const CWindow* checked = AsNSWindow(window);
    // An exact comparison: an alpha of 0.99 already counts as not opaque.
    return checked != nullptr && checked->GetAlphaValue() == 1.0f;
}

void SetWindowAlpha(id window, float alpha)
{
    if (CWindow* checked = AsNSWindow(window))
        checked->SetAlphaValue(alpha);
}

void SetWindowTitle(id window, const char* title)
{
    CAutoreleasePool pool;
    CWindow* checked = AsNSWindow(window);
    if (checked == nullptr)
        return;
    CString* text = CreateNSString(title);
    checked->SetTitle(text);
    // Balances the creation above; the window has been given the title by then.
    Release(text);
}

void GetWindowTitle(id window, Core::CCharString& title)
{
    if (const CWindow* checked = AsNSWindow(window))
        title = checked->GetTitle()->GetUTF8String();
}

void MakeKeyWindow(id window)
{
    if (CWindow* checked = AsNSWindow(window))
        checked->MakeKeyWindow();
}

void MakeKeyAndOrderFront(id window)
{
    if (CWindow* checked = AsNSWindow(window))
        checked->MakeKeyAndOrderFront();
}

void ShowWindow(id window, bool show)
{
    CWindow* checked = AsNSWindow(window);
    if (checked == nullptr)
        return;
    if (show)
        checked->OrderFront();
    else if (checked->IsVisible())
        checked->OrderOut();
}

void SetWindowTopMost(id window)
{
    CWindow* checked = AsNSWindow(window);
    if (checked == nullptr)
        return;
    // The level is set before ordering, because a window is brought to the front only among
    // windows of its own level.
    checked->SetLevel(CWindow::GetLevelForKey(ScreenSaverLevelKey));
    checked->MakeKeyAndOrderFront();
}

void CloseWindow(id window)
{
    CAutoreleasePool pool;
    CWindow* checked = AsNSWindow(window);
    if (checked == nullptr)
        return;
    if (CWindow* parent = checked->GetParentWindow())
        parent->RemoveChildWindow(checked);
    checked->Close();
}

Core::C2DSize GetWindowSize(id window)
{
    const CWindow* checked = AsNSWindow(window);
    if (checked == nullptr)
        return Core::C2DSize(0, 0);
    const SSize size = checked->GetFrame().size;
    return Core::C2DSize(RoundToInt(size.width), RoundToInt(size.height));
}

void SetWindowSize(id window, const Core::C2DSize& size)
{
    CWindow* checked = AsNSWindow(window);
    if (checked == nullptr)
        return;
    const SRect frame = checked->GetFrame();
    // Works with the topmost pixel row, height - 1 above the origin, since the origin is the
    // bottom edge. With y 100 and height 50 the top row is 149; a new height of 80 gives y = 149 -
    // 79 = 70, and the top edge stays at 150. The clamps make a height of zero count as one row,
    // so the origin never lands above the top row.
    const float top = frame.origin.y + std::max(frame.size.height - 1.0f, 0.0f);
    const float y = top - static_cast<float>(std::max(size.height - 1, 0));
    checked->SetFrame(SRect{{frame.origin.x, y}, {static_cast<float>(size.width), static_cast<float>(size.height)}},
                      true);
}

void MoveWindow(id window, const Core::C2DPoint& offset)
{
    CWindow* checked = AsNSWindow(window);
    if (checked == nullptr)
        return;
    const SPoint origin = checked->GetFrame().origin;
    // Subtracts y because desktop coordinates grow upwards: offset (10, 20) takes origin (100,
    // 300) to (110, 280).
    checked->SetFrameOrigin(
        SPoint{origin.x + static_cast<float>(offset.x), origin.y - static_cast<float>(offset.y)});
}

void SetWindowPosition(id window, const Core::C2DPoint& position)
{
    CWindow* checked = AsNSWindow(window);
    if (checked == nullptr)
        return;
    // The size passes through GetWindowSize, so a move also rounds a fractional frame: a width of
    // 200.4 becomes 200.
    checked->SetFrame(RectToFrame(GetMainScreen(), Core::C2DRectangle(position, GetWindowSize(window))), true);
}

Core::C2DRectangle GetWindowContentRect(id window)
{
    const CWindow* checked = AsNSWindow(window);
    if (checked == nullptr)
        return Core::C2DRectangle();
    const SRect content = checked->ContentRectForFrameRect(checked->GetFrame());
    // Origin (10.7, 20.2) with size 300.6 by 200.4 gives position (10, 20) and size 301 by 200. No
    // y flip happens here, unlike in SetWindowPosition, so the position can't be passed to that
    // function as it is.
    return Core::C2DRectangle(TruncateToInt(content.origin.x), TruncateToInt(content.origin.y),
                              RoundToInt(content.size.width), RoundToInt(content.size.height));
}

Core::C2DSize GetWindowContentSize(id window)
{
    return GetWindowContentRect(window).GetSize();
}

} // namespace Orvex::GUI::OSXGUIUtils
