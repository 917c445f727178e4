#pragma once

#include "Orvex/GUI/Core/NativeWindow.h"

namespace Platform::Events {
class CEvent;
}

namespace OrvexExt::RTASPlugin {

/// The plug-in's editor window in a host: a borderless framework window made
/// as a child above the host's plug-in window, kept out of the Windows menu
/// and without a shadow. Its title marks it as a plug-in window, so that key
/// forwarding never hands a key to a window of its own kind.
///
/// Keys typed in it belong to the host (transport, shortcuts): every key-down
/// is handed to the host's front document window that is no plug-in window,
/// which is activated and receives the event at the front of the
/// application's event queue. A key-down that comes back with the time stamp
/// of the last one handed on is the same event again and is dropped, so the
/// hand-over cannot loop. Other events are the framework window's.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as `Orvex::GUI::CWindow`.
class CMyRTASWindow : public Orvex::GUI::CWindow
{
public:
    /// The title of every plug-in editor window.
    static constexpr const char* WindowTitle = "__VLMCMyRTASWindow";
    /// The run-time class name of its native windows.
    static constexpr const char* WindowClassName = "CGUIWindow";

    CMyRTASWindow() = default;

    /// Makes the native window, borderless, above `parentWindow` (a desktop
    /// window; null: none). False when the framework window could not make it.
    bool CreateChildWindow(Platform::Objects::id parentWindow);

protected:
    bool OnCreateNative(Platform::Objects::id parentWindow) override { return CreateChildWindow(parentWindow); }
    /// Key-downs go to `ForwardKeyEvent`, everything else to the framework window.
    void OnNativeEvent(const Orvex::GUI::IEvent& event) override;

private:
    void ForwardKeyEvent(Platform::Events::CEvent& event);

    /// Seconds on the run loops' clock of the last key-down handed to the host.
    double m_LastKeyTime = 0.0;
    /// Whether a key-down was handed on yet: a first event at time 0 is no repeat.
    bool m_HasLastKey = false;
};

} // namespace OrvexExt::RTASPlugin
