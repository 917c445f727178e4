/*
 * Moves one editor window between host windows and keeps its size, place and opacity in line with
 * the editor. GetViewRect can open the editor in the private view to learn its size;
 * AttachToWindow then hangs the window on the host's, opens the editor in it and records the size.
 * From there the editor's notifications drive OnGUIChanged, which compares with m_LastSize, and
 * OnOpacityChanged, which acts on m_Wrapper. A null port clears m_Attached and m_Wrapper, which
 * turns both reactions off.
 */
#include "OrvexExt/RTASPlugin/RTASPluginViewHelper.h"

#include "Orvex/GUI/Core/Private/AutoreleasePool.h"
#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXObjects.h"
#include "Orvex/GUI/Core/Widget.h"
#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"
#include "Platform/HostWindows/HostPort.h"
#include "Platform/HostWindows/HostWindow.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/Window.h"

#include <algorithm>
#include <cstdint>

namespace OrvexExt::RTASPlugin {

namespace OSXGUIUtils = Orvex::GUI::OSXGUIUtils;
namespace HostWindows = Platform::HostWindows;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DSize;
using Platform::Objects::SPoint;
using Platform::Objects::SRect;

namespace {

std::int16_t ToRectSide(int pixels)
{
    // Rectangle sides have 16 bits: 40000 becomes 32767 rather than wrapping to a negative side,
    // and a negative size becomes 0.
    return static_cast<std::int16_t>(std::clamp<int>(pixels, 0, INT16_MAX));
}

SDKRect RectOfSize(const C2DSize& size)
{
    // Height comes before width: an editor 600 wide and 400 high gives {0, 0, 400, 600}.
    return SDKRect{0, 0, ToRectSide(size.height), ToRectSide(size.width)};
}

/// The top-left corner of the window's content on the screen, in framework
/// coordinates.
C2DPoint GetContentPosition(const Platform::Windows::CWindow& window)
{
    const SRect content = window.ContentRectForFrameRect(window.GetFrame());
    // The frame's origin is its bottom-left corner, so the top row is found from the height:
    // content at y 100 with height 400 has its top row at 499.
    return OSXGUIUtils::PointFromFrame(OSXGUIUtils::GetMainScreen(),
                                       SPoint{content.origin.x, content.origin.y + content.size.height - 1.0f});
}

} // namespace

CRTASPluginViewHelper::CRTASPluginViewHelper(Orvex::Audio::Plugin::IPluginGUI& gui, CRTASEffectProcess& process)
    : m_ResizeCommand(this, &CRTASPluginViewHelper::OnGUIChanged), m_GUI(gui), m_Process(process),
      m_PrivateView(Platform::Views::CView::Create(SRect{{0.0f, 0.0f}, {0.0f, 0.0f}})),
      m_Window(std::make_unique<CMyRTASWindow>()), m_OpacityCommand(this, &CRTASPluginViewHelper::OnOpacityChanged)
{
    m_GUIThread.Take();
    // A skin loaded from the menu changes only the size; the preset settings
    // dialog reports through the general change. Both may resize.
    m_GUI.GetSizeChangedEventProvider()->AddListener(&m_ResizeCommand);
    // The same command listens to both providers. If both report one change, the second call finds
    // the size equal to m_LastSize and stops.
    m_GUI.GetChangeEventProvider()->AddListener(&m_ResizeCommand);
    m_GUI.GetOpacityChangedEventProvider()->AddListener(&m_OpacityCommand);
}

CRTASPluginViewHelper::~CRTASPluginViewHelper()
{
    OSXGUIUtils::CAutoreleasePool pool;
    Platform::Objects::Release(m_PrivateView);
    m_Window->Close();
    ReleaseWrapper();
    // The listeners go before m_Window is reset, because OnGUIChanged reaches through that
    // pointer. The resize command was added twice and is removed from both providers.
    m_GUI.GetSizeChangedEventProvider()->RemoveListener(&m_ResizeCommand);
    m_GUI.GetChangeEventProvider()->RemoveListener(&m_ResizeCommand);
    m_GUI.GetOpacityChangedEventProvider()->RemoveListener(&m_OpacityCommand);
    m_Window.reset();
}

void CRTASPluginViewHelper::GetViewRect(SDKRect& rect)
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    // Once attached, the editor has to stay in its window, so only its size is read.
    if (!m_Attached)
        m_GUI.Open(m_PrivateView);
    rect = RectOfSize(m_GUI.GetSize());
}

void CRTASPluginViewHelper::AttachToWindow(SDKPort port)
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    OSXGUIUtils::CAutoreleasePool pool;
    if (port == nullptr)
    {
        // The editor is closed before the window that contains it. The listeners stay registered;
        // the cleared m_Attached makes OnGUIChanged ignore size changes until the next attach.
        m_GUI.Close();
        m_Window->Close();
        ReleaseWrapper();
        m_Attached = false;
        return;
    }
    const auto* hostPort = static_cast<const HostWindows::CHostPort*>(port);
    // Looked up before any state changes, so a port without a window leaves an earlier attachment
    // as it was.
    HostWindows::CHostWindow* hostWindow = HostWindows::GetWindowFromPort(hostPort);
    if (hostWindow == nullptr)
        return;

    Platform::Windows::CWindow* window =
        OSXGUIUtils::AsNSWindow(OSXGUIUtils::ToNativeObject(m_Window->GetNativeHandle()));
    // The window leaves its old parent before the reference to the old host window is released and
    // a new parent is set.
    if (window != nullptr && window->GetParentWindow() != nullptr)
        window->GetParentWindow()->RemoveChildWindow(window);
    // Must come before m_Wrapper is overwritten, or the old reference would leak.
    ReleaseWrapper();
    m_Wrapper = HostWindows::WrapHostWindow(hostWindow);

    if (window != nullptr)
    {
        m_Wrapper->AddChildWindow(window);
        window->OrderWindow(Platform::Windows::WindowAbove, m_Wrapper->GetWindowNumber());
    }
    else
    {
        // With no native window yet, one is created empty and hidden, so nothing shows until it
        // has been placed and sized below.
        m_Window->SetSize(C2DSize(0, 0));
        m_Window->SetVisible(false);
        m_Window->CreateChildWindow(m_Wrapper);
    }

    Orvex::GUI::IWidget* content = m_Window->GetContentWidget();
    if (content == nullptr)
        return;
    m_GUI.Open(content->GetNativeHandle());
    m_Attached = true;

    // A port moved to negative coordinates shows where the plug-in's area
    // starts within the host window's content.
    const HostWindows::SPortBounds bounds = HostWindows::GetPortBounds(hostPort);
    // Bounds of left -10 and top -30 give the offset (10, 30); with the content at (200, 100) the
    // editor window lands at (210, 130). If either side is positive, both offsets are 0.
    C2DPoint position = bounds.left <= 0 && bounds.top <= 0 ? C2DPoint(-bounds.left, -bounds.top) : C2DPoint(0, 0);
    const C2DPoint contentPosition = GetContentPosition(*m_Wrapper);
    position = C2DPoint(position.x + contentPosition.x, position.y + contentPosition.y);

    // Recorded before the editor is shown, so a notification carrying this same size does not ask
    // the host for a resize.
    m_LastSize = m_GUI.GetSize();
    m_Window->SetPosition(position);
    m_GUI.SetVisible(true);
    content->SetSize(m_LastSize);
    m_Window->SetVisible(true);
    ApplyOpacity();
}

void CRTASPluginViewHelper::OnGUIChanged()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    CPlugInView* view = m_Process.GetPlugInView();
    if (!m_Attached || view == nullptr)
        return;
    const C2DSize size = m_GUI.GetSize();
    if (size == m_LastSize)
        return;
    // Stored before the calls below, so a notification they might raise with the same size ends at
    // the comparison above. The view has its new rectangle by the time the host is asked to
    // resize.
    m_LastSize = size;
    view->SetRect(RectOfSize(size));
    if (Orvex::GUI::IWidget* content = m_Window->GetContentWidget())
        content->SetSize(size);
    m_Process.RequestResize();
}

void CRTASPluginViewHelper::OnOpacityChanged()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    ApplyOpacity();
}

void CRTASPluginViewHelper::ApplyOpacity()
{
    // While detached there is no window to change; AttachToWindow applies the editor's current
    // opacity later.
    if (m_Wrapper == nullptr)
        return;
    // Stepping through 0 makes the host window redraw at the new opacity.
    m_Wrapper->SetAlphaValue(0.0f);
    m_Wrapper->SetAlphaValue(m_GUI.GetOpacity());
}

void CRTASPluginViewHelper::ReleaseWrapper()
{
    Platform::Objects::Release(m_Wrapper);
    // Keeps a later call from releasing the same reference twice and makes ApplyOpacity do
    // nothing.
    m_Wrapper = nullptr;
}

} // namespace OrvexExt::RTASPlugin
