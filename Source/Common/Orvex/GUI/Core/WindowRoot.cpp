/*
 * Keeps a window's state in members and passes changes on to the native window held in
 * m_NativeWindow. Position and size setters store the value first, so it is kept while no native
 * window exists; the matching getters overwrite it with the native value while one does. The
 * enabled, visible and opacity setters return early when nothing changes and notify their provider
 * last. A command member listens to the content widget's size and resizes the frame around it.
 */
#include "Orvex/GUI/Core/WindowRoot.h"

#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXWindows.h"
#include "Platform/Windows/Window.h"

#include <algorithm>

namespace Orvex::GUI {

using namespace OSXGUIUtils;

CWindowRoot::CWindowRoot() : m_ResizeCommand(this, &CWindowRoot::ResizeToContent)
{
}

CWindowRoot::~CWindowRoot()
{
    // Listeners are told before the handle is cleared, so IsOpen does not change under them.
    m_DestroyProvider.Notify();
    m_NativeWindow = nullptr;
    // Members are destroyed in reverse order, m_ResizeCommand before m_Content, so the command
    // must be off the content's listener list first.
    if (m_Content.Get() != nullptr)
        FollowContentSize(false);
}

void CWindowRoot::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    m_EnableProvider.Notify();
}

void* CWindowRoot::GetNativeWindow() const
{
    return GetParentWindow(m_NativeWindow);
}

void CWindowRoot::SetVisible(bool visible)
{
    if (visible == m_Visible)
        return;
    m_Visible = visible;
    ShowWindow(m_NativeWindow, visible);
    m_VisibilityProvider.Notify();
}

bool CWindowRoot::IsReallyVisible() const
{
    return IsWindowVisible(m_NativeWindow);
}

void CWindowRoot::SetPosition(const Core::C2DPoint& position)
{
    m_Position = position;
    if (IsOpen() && !(position == GetPosition()))
    {
        // GetPosition in the test above has overwritten m_Position with the native position, so
        // the requested one is stored again.
        m_Position = position;
        SetWindowPosition(m_NativeWindow, position);
    }
}

void CWindowRoot::Move(const Core::C2DPoint& offset)
{
    // While open, m_Position is not touched; the next GetPosition brings it up to date.
    if (IsOpen())
        MoveWindow(m_NativeWindow, offset);
    else
        m_Position = Core::C2DPoint(m_Position.x + offset.x, m_Position.y + offset.y);
}

Core::C2DPoint CWindowRoot::GetPosition() const
{
    if (IsOpen())
        m_Position = GetWindowScreenPosition(m_NativeWindow);
    return m_Position;
}

void CWindowRoot::BringToFront()
{
    MakeKeyAndOrderFront(m_NativeWindow);
}

bool CWindowRoot::IsTransparent() const
{
    return !IsWindowOpaque(m_NativeWindow);
}

void CWindowRoot::SetFocus(bool focus)
{
    if (focus)
        MakeKeyWindow(m_NativeWindow);
}

bool CWindowRoot::HasFocus() const
{
    return IsKeyWindow(m_NativeWindow);
}

void CWindowRoot::SetOpacity(float opacity)
{
    // Clamping comes before the comparison, so 1.5 on a window already at 1 counts as no change
    // and notifies nobody.
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (!(opacity < m_Opacity || opacity > m_Opacity))
        return;
    m_Opacity = opacity;
    SetWindowAlpha(m_NativeWindow, opacity);
    m_OpacityProvider.Notify();
}

void CWindowRoot::SetSize(const Core::C2DSize& size)
{
    m_Size = size;
    if (IsOpen() && !(size == GetSize()))
    {
        // The test has replaced m_Size with the native size, as in SetPosition.
        m_Size = size;
        SetWindowSize(m_NativeWindow, size);
    }
}

Core::C2DSize CWindowRoot::GetSize() const
{
    // Returns without touching m_Size, so asking while closed does not lose a size set earlier.
    if (!IsOpen())
        return Core::C2DSize(0, 0);
    m_Size = GetWindowSize(m_NativeWindow);
    return m_Size;
}

void CWindowRoot::Close()
{
    CloseWindow(m_NativeWindow);
}

Core::C2DSize CWindowRoot::GetNativeSize() const
{
    return GetWindowContentSize(m_NativeWindow);
}

Core::C2DRectangle CWindowRoot::GetClientRect() const
{
    return GetWindowContentRect(m_NativeWindow);
}

void CWindowRoot::SetTopMost()
{
    SetWindowTopMost(m_NativeWindow);
}

void CWindowRoot::SetTitle(const char* title)
{
    m_Title = title;
    SetWindowTitle(m_NativeWindow, m_Title.GetString());
}

const char* CWindowRoot::GetTitle()
{
    // Refreshes the member from the native window; the returned text belongs to m_Title and may
    // change with the next title call.
    GetWindowTitle(m_NativeWindow, m_Title);
    return m_Title.GetString();
}

void CWindowRoot::Center()
{
    if (Platform::Windows::CWindow* window = AsNSWindow(m_NativeWindow))
        window->Center();
}

void CWindowRoot::FollowContentSize(bool follow)
{
    Core::IEventProvider& provider = m_Content.Get()->GetSizeEventProvider();
    if (follow)
        provider.AddListener(&m_ResizeCommand);
    else
        provider.RemoveListener(&m_ResizeCommand);
}

void CWindowRoot::ResizeToContent()
{
    IWidget* content = GetContentWidget();
    if (content == nullptr)
        return;
    const Core::C2DSize client = GetClientRect().GetSize();
    const Core::C2DSize wanted = content->GetSize();
    const Core::C2DSize frame = GetSize();
    // Frame minus client is the border, which is kept: a 400x322 frame with a 400x300 client and
    // 500x350 content becomes 500x372.
    SetSize(Core::C2DSize(frame.width + wanted.width - client.width, frame.height + wanted.height - client.height));
}

} // namespace Orvex::GUI
