#pragma once

#include "Tools/zqhost/Host/OptionValues.h"
#include "Tools/zqhost/Host/StateOptions.h"

#include <string>
#include <vector>

namespace ZQHost {

/// Everything `zqhost process` was asked to do.
struct SProcessOptions : SStateOptions
{
    std::string inputPath;
    std::string outputPath;
    /// Applied after the state loads, in the order given.
    std::vector<SControlSetting> settings;
    /// Units: frames per render call.
    long blockFrames = 512;
    /// In the order given; sent in time order.
    std::vector<STimedMIDIMessage> midiMessages;
    bool printMeters = false;
    std::string editsLogPath;
};

/// Reads the arguments that follow "process" (`arguments[0]` is the command
/// name, as getopt expects). On Error, `error` says what is wrong.
/// Thread: one at a time (getopt's state is process-wide). Real-time safe: no.
EParseResult ParseProcessOptions(int count, char** arguments, SProcessOptions& options, std::string& error);

/// The text of `zqhost process --help`.
const char* GetProcessHelp();

} // namespace ZQHost
