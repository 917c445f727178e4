#pragma once

#include "Tools/zqhost/Host/StateLoad.h"

#include <string>
#include <vector>

namespace ZQHost {

/// The options that `zqhost process` and `zqhost editor` share: the module,
/// the whole-state loads, and where the state goes at the end.
struct SStateOptions
{
    /// "" for the module built beside the host.
    std::string pluginPath;
    /// Applied first, in the order given: each replaces the whole state.
    std::vector<SStateLoad> stateLoads;
    /// "" when the state is not saved.
    std::string chunkOutPath;
};

/// What reading a command's arguments found.
enum class EParseResult
{
    Run,
    Help, // --help was given: print the help and succeed
    Error
};

/// What getopt_long answers for the shared options (-h or --help, --plugin,
/// --preset, --factory, --chunk-in, --chunk-out); a command numbers its own
/// options from FirstCommandOption on.
enum EStateOption : int
{
    OptionHelp = 'h',
    OptionPlugin = 256,
    OptionPreset,
    OptionFactory,
    OptionChunkIn,
    OptionChunkOut,
    FirstCommandOption
};

// Thread: one at a time (getopt's state is process-wide). Real-time safe: no.

/// Takes `value` into `options` when getopt_long's `answer` is a shared
/// option; false for any other answer.
bool TakeStateOption(int answer, const char* value, SStateOptions& options);

/// The message for a getopt_long answer that is no option of the command: ':'
/// for an option without its value, anything else for an unknown option
/// (named by the argument getopt_long stopped after).
std::string DescribeOptionError(int answer, char** arguments);

} // namespace ZQHost
