#pragma once

#include "ProcessOptions.h"
#include "StateLoad.h"

#include <string>
#include <vector>

namespace ZQHost {

/// Everything `zqhost editor` was asked to do.
struct SEditorOptions
{
    /// "" for the module built beside the host.
    std::string pluginPath;
    /// Applied before the editor opens, in the order given: each replaces the
    /// whole state.
    std::vector<SStateLoad> stateLoads;
    /// "" when no script is played.
    std::string scriptPath;
    /// "" when no picture is written at the end.
    std::string snapshotPath;
    std::string chunkOutPath;
};

/// Reads the arguments that follow "editor" (`arguments[0]` is the command
/// name, as getopt expects). On Error, `error` says what is wrong.
/// Thread: one at a time (getopt's state is process-wide). Real-time safe: no.
EParseResult ParseEditorOptions(int count, char** arguments, SEditorOptions& options, std::string& error);

/// The text of `zqhost editor --help`, the script format included.
std::string GetEditorHelp();

} // namespace ZQHost
