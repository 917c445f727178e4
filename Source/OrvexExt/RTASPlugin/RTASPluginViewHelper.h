#pragma once

#include "Orvex/Audio/Plugin/Core/PluginGUI.h"
#include "Orvex/Core/2DSize.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/System/ThreadRole.h"
#include "OrvexExt/RTASPlugin/MyRTASWindow.h"
#include "Platform/HostSDK/Interface/SDKTypes.h"

#include <memory>

namespace Platform::Views {
class CView;
}

namespace Platform::Windows {
class CWindow;
}

namespace OrvexExt::RTASPlugin {

class CRTASEffectProcess;

/// Shows the editor object in the host's plug-in window. Before the host
/// gives a window, the editor can be opened in a private view of the helper
/// (to learn its size). Given the port of a host window, the helper places
/// its editor window (`CMyRTASWindow`) as a borderless child above the host
/// window, at the port's origin within the window's content, opens the editor
/// in it and shows both; the host window takes the editor's opacity. Later
/// size changes of the editor resize the SDK's view and ask the host to
/// resize its window; changes while detached wait for the next attach.
///
/// States: detached (after construction and after a null port) and attached
/// (after a port whose window exists). A port whose window cannot be found
/// changes nothing. Each new port moves the same editor window to the new
/// host window.
///
/// Thread: the GUI thread (the SDK's view calls and the editor's
/// notifications arrive there): the one that built the helper, which made
/// its editor window there; debug builds check it. Real-time safe: no.
/// Ownership: the effect process owns the helper; the helper owns its
/// private view, its editor window and its reference to the host's window;
/// the editor object and the effect process are not its own and must outlive it.
/// Units: pixels.
class CRTASPluginViewHelper
{
public:
    /// Listens to the editor's size-changed, change and opacity
    /// notifications.
    CRTASPluginViewHelper(Orvex::Audio::Plugin::IPluginGUI& gui, CRTASEffectProcess& process);
    /// Releases the private view, closes the editor window, lets go of the
    /// host window and stops listening to the editor.
    virtual ~CRTASPluginViewHelper();
    CRTASPluginViewHelper(const CRTASPluginViewHelper&) = delete;
    CRTASPluginViewHelper& operator=(const CRTASPluginViewHelper&) = delete;

    /// (0, 0, height, width) of the editor; while detached the editor is
    /// opened in the private view first.
    void GetViewRect(SDKRect& rect);
    /// `port` is a host window's port (`Platform::HostWindows::CHostPort`),
    /// or null to detach: the editor is closed and the window with it.
    void AttachToWindow(SDKPort port);

    /// Tests and the effect process: the editor window and the state.
    CMyRTASWindow& GetWindow() { return *m_Window; }
    bool IsAttached() const { return m_Attached; }

private:
    /// The editor's size-changed or change notification: a new size
    /// resizes the SDK view and the content, and asks the host to resize.
    void OnGUIChanged();
    /// The host window takes the editor's opacity, through 0 first.
    void OnOpacityChanged();
    void ApplyOpacity();
    void ReleaseWrapper();

    Orvex::Core::TCommand<CRTASPluginViewHelper> m_ResizeCommand;
    Orvex::Audio::Plugin::IPluginGUI& m_GUI;
    CRTASEffectProcess& m_Process;
    /// The editor's parent before the host gives a window.
    Platform::Views::CView* m_PrivateView;
    std::unique_ptr<CMyRTASWindow> m_Window;
    /// The host's window, one reference held; null while detached.
    Platform::Windows::CWindow* m_Wrapper = nullptr;
    Orvex::Core::C2DSize m_LastSize{0, 0};
    Orvex::Core::TCommand<CRTASPluginViewHelper> m_OpacityCommand;
    bool m_Attached = false;
    Orvex::System::CThreadRole m_GUIThread;
};

} // namespace OrvexExt::RTASPlugin
