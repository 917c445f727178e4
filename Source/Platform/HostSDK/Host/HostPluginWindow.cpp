/*
 * Turns the rectangle a view asks for into window and port geometry. The constructor and Resize
 * both take the size from ContentSizeOf and the bounds from BoundsOf, so the window's content and
 * the port get the same size.
 */
#include "Platform/HostSDK/Host/HostPluginWindow.h"

#include "Platform/Windows/Window.h"

#include <algorithm>

namespace Platform::HostSDK {

namespace {

Objects::SSize ContentSizeOf(const SDKRect& rect)
{
    // An inverted rectangle gives 0, not a negative size: left 10 and right 410 give width 400,
    // left 410 and right 10 give 0.
    return Objects::SSize{static_cast<float>(std::max(rect.right - rect.left, 0)),
                          static_cast<float>(std::max(rect.bottom - rect.top, 0))};
}

HostWindows::SPortBounds BoundsOf(const Objects::SSize& size)
{
    return HostWindows::SPortBounds{0, 0, static_cast<int>(size.width), static_cast<int>(size.height)};
}

} // namespace

CHostPluginWindow::CHostPluginWindow(const char* title, const SDKRect& viewRect)
    : m_Window(Objects::SRect{{ContentLeft, ContentBottom}, ContentSizeOf(viewRect)},
               HostWindows::DocumentWindowClass, title, false),
      m_Port(&m_Window, BoundsOf(ContentSizeOf(viewRect)))
{
}

void CHostPluginWindow::Show()
{
    for (Windows::CWindow* child : m_Window.GetWindow().GetChildWindows())
        if (child->IsVisible())
            child->DisplayIfNeeded();
    m_Window.Select();
}

void CHostPluginWindow::Resize(const SDKRect& viewRect)
{
    Windows::CWindow& window = m_Window.GetWindow();
    const Objects::SSize size = ContentSizeOf(viewRect);
    const Objects::SRect frame = window.GetFrame();
    // Frames start at the bottom-left, so the top edge has to be worked out and kept: with the top
    // at 362, a new frame height of 222 puts the origin at y 140.
    const float top = frame.origin.y + frame.size.height;
    Objects::SRect resized =
        Windows::CWindow::FrameRectForContentRect(Objects::SRect{frame.origin, size}, window.GetStyleMask());
    resized.origin.y = top - resized.size.height;
    window.SetFrame(resized, true);
    m_Port.SetBounds(BoundsOf(size));
}

} // namespace Platform::HostSDK
