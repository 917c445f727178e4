/*
 * Sorts getopt_long's answers into SStateOptions and words its errors. The three kinds of state
 * load share one list, which keeps their order on the command line, while a repeated --plugin or
 * --chunk-out replaces the earlier value.
 */
#include "Tools/zqhost/Host/StateOptions.h"

#include "Tools/zqhost/Host/QuotedText.h"

#include <getopt.h>

namespace ZQHost {

bool TakeStateOption(int answer, const char* value, SStateOptions& options)
{
    switch (answer)
    {
    case OptionPlugin:
        options.pluginPath = value;
        return true;
    case OptionPreset:
        options.stateLoads.push_back({EStateSource::PresetFile, value});
        return true;
    case OptionFactory:
        options.stateLoads.push_back({EStateSource::FactoryPreset, value});
        return true;
    case OptionChunkIn:
        options.stateLoads.push_back({EStateSource::Chunk, value});
        return true;
    case OptionChunkOut:
        options.chunkOutPath = value;
        return true;
    default:
        return false;
    }
}

std::string DescribeOptionError(int answer, char** arguments)
{
    // getopt_long gives ':' only when the command's option string begins with a colon; otherwise a
    // missing value is answered with '?'.
    if (answer == ':')
        return "option " + QuoteText(arguments[optind - 1]) + " needs a value";
    return "unknown option " + QuoteText(arguments[optind - 1]);
}

} // namespace ZQHost
