#pragma once

namespace ZQHost {

/// `zqhost editor`: opens the plug-in's editor off screen, plays a script of
/// input on it and writes pictures of it and the state it left.
/// Returns an exit status of ExitStatus.h.
/// Thread: the main thread. Real-time safe: no.
int RunEditorCommand(int count, char** arguments);

} // namespace ZQHost
