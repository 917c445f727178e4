#pragma once

namespace ZQHost {

/// `zqhost generate`: writes the built-in test signal to a sound file.
/// Returns an exit status of ExitStatus.h.
/// Thread: the main thread. Real-time safe: no.
int RunGenerateCommand(int count, char** arguments);

} // namespace ZQHost
