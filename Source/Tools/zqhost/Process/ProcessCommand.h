#pragma once

namespace ZQHost {

/// `zqhost process`: runs a sound file through one plug-in instance.
/// Returns an exit status of ExitStatus.h.
/// Thread: the main thread. Real-time safe: no.
int RunProcessCommand(int count, char** arguments);

} // namespace ZQHost
