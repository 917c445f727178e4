#pragma once

namespace ZQHost {

/// `zqhost validate`: checks the plug-in as a strict host would; fails when
/// any check fails.
/// Returns an exit status of ExitStatus.h.
/// Thread: the main thread. Real-time safe: no.
int RunValidateCommand(int count, char** arguments);

} // namespace ZQHost
