#pragma once

#include "Platform/HostSDK/Host/HostInstance.h"

namespace Platform::Windows {
class CWindow;
}

namespace ZQHost {

/// The title of the plug-in window zqhost shows an instance's view in.
constexpr const char* PluginWindowTitle = "Zuroravo Quillon";

/// The window the instance placed its editor in over the host's plug-in
/// window (the newest shown window attached to it); null while the view is
/// not attached or the instance placed none.
/// Thread: the GUI thread. Real-time safe: no. Ownership: the instance's.
Platform::Windows::CWindow* FindEditorWindow(Platform::HostSDK::CHostInstance& host);

/// Detaches and closes the instance's view as a host closes its plug-in
/// window, then runs the calling thread's run loop until it is idle: what the
/// editor queued for that thread runs while its module is still loaded.
/// Thread: the GUI thread. Real-time safe: no.
void CloseEditor(Platform::HostSDK::CHostInstance& host);

/// What the desktop does between two inputs: the calling thread's run loop
/// runs until it is idle, the key presses the editor handed on to the host's
/// window are dropped (zqhost has no document to give them to), and the
/// window draws what changed.
/// Thread: the GUI thread. Real-time safe: no.
void LetEditorSettle(Platform::Windows::CWindow& window);

/// What the desktop does after each turn of the run loop while the editor is
/// on screen: the key presses the editor handed on to the host's window are
/// dropped, and the plug-in window and the shown windows over it draw what
/// changed. Nothing while the view is not attached.
/// Thread: the GUI thread. Real-time safe: no.
void DrawPluginWindows(Platform::HostSDK::CHostInstance& host);

} // namespace ZQHost
