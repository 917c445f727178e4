#pragma once

#include "Tools/zqhost/Host/StateOptions.h"

#include <string>
#include <vector>

namespace ZQHost {

/// Everything `zqhost editor` was asked to do.
/// The state loads are applied before the editor opens.
struct SEditorOptions : SStateOptions
{
    /// "" when no script is played.
    std::string scriptPath;
    /// "" when no picture is written at the end.
    std::string snapshotPath;
};

/// Reads the arguments that follow "editor" (`arguments[0]` is the command
/// name, as getopt expects). On Error, `error` says what is wrong.
/// Thread: one at a time (getopt's state is process-wide). Real-time safe: no.
EParseResult ParseEditorOptions(int count, char** arguments, SEditorOptions& options, std::string& error);

/// The text of `zqhost editor --help`, the script format included.
std::string GetEditorHelp();

} // namespace ZQHost
