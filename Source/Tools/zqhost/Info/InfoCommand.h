#pragma once

namespace ZQHost {

/// `zqhost info`: lists the plug-in's names, identifiers, effect types and
/// controls.
/// Returns an exit status of ExitStatus.h.
/// Thread: the main thread. Real-time safe: no.
int RunInfoCommand(int count, char** arguments);

} // namespace ZQHost
