#pragma once

#include "Platform/HostSDK/Host/HostInstance.h"

#include <string>

namespace ZQHost {

/// Shows the instance's editor in its plug-in window on the display and runs
/// until a person closes that window, as a running host does: the calling
/// thread's run loop turns on the real clock and the windows draw what
/// changed, while blocks of silence of `frames` frames render in real time on
/// an audio thread (the plug-in's edits come back to it there). At the end
/// the audio thread stops, one more block hands the last edits back, and the
/// view is detached and closed. False, with `error` set, when the view does
/// not open.
/// Thread: the GUI thread, which must be the main thread. Real-time safe: no.
bool RunEditorOnScreen(Platform::HostSDK::CHostInstance& host, int channels, std::int32_t frames,
                       std::string& error);

} // namespace ZQHost
