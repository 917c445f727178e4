/*
 * Turns the arguments of `zqhost process` into SProcessOptions. getopt_long looks each option up
 * in LongOptions and returns its EOption code, and the switch stores the value or hands it to a
 * parser. The first bad option ends the parse with a message in `error`, and `options` may then be
 * partly filled. Once the options are used up, exactly two arguments must remain, IN and OUT.
 */
#include "ProcessOptions.h"

#include <getopt.h>

namespace ZQHost {

namespace {

// The help text spells this limit out, so the two have to change together.
constexpr long MaxBlockFrames = 8192;

// The codes getopt_long returns. OptionHelp equals the short option's letter, so -h and --help
// reach the same case. The others start at 256, above any character, so they cannot collide with a
// short option or with the ':' and '?' that getopt returns for errors.
enum EOption
{
    OptionHelp = 'h',
    OptionPlugin = 256,
    OptionPreset,
    OptionFactory,
    OptionSet,
    OptionChunkIn,
    OptionChunkOut,
    OptionBlock,
    OptionMIDI,
    OptionMeters,
    OptionEditsLog
};

// The null third field makes getopt_long return the code in the fourth. The entry of zeros ends
// the table and must stay last.
const option LongOptions[] = {
    {"help", no_argument, nullptr, OptionHelp},
    {"plugin", required_argument, nullptr, OptionPlugin},
    {"preset", required_argument, nullptr, OptionPreset},
    {"factory", required_argument, nullptr, OptionFactory},
    {"set", required_argument, nullptr, OptionSet},
    {"chunk-in", required_argument, nullptr, OptionChunkIn},
    {"chunk-out", required_argument, nullptr, OptionChunkOut},
    {"block", required_argument, nullptr, OptionBlock},
    {"midi", required_argument, nullptr, OptionMIDI},
    {"meters", no_argument, nullptr, OptionMeters},
    {"edits-log", required_argument, nullptr, OptionEditsLog},
    {nullptr, 0, nullptr, 0}};

const char ProcessHelp[] =
    "Usage: zqhost process IN OUT [OPTION]...\n"
    "Runs the sound file IN through one instance of the plug-in and writes OUT,\n"
    "in IN's file format and sample rate, with the plug-in's output channels.\n"
    "The file is streamed block by block; OUT appears only when all went well.\n"
    "\n"
    "State, applied before processing (--chunk-in, --preset and --factory each\n"
    "replace the whole state, in the order given; --set values follow them):\n"
    "      --chunk-in FILE     restore a host chunk saved by --chunk-out\n"
    "      --preset FILE       load a preset file (XML, root \"Preset\")\n"
    "      --factory NAME|INDEX\n"
    "                          apply a preset the plug-in brings (its factory or\n"
    "                          built-in presets, as zqhost info lists them), by\n"
    "                          name or number\n"
    "      --set NAME=VALUE    set the control of that host name to VALUE, a plain\n"
    "                          number in the control's own units (no unit text;\n"
    "                          on/off controls take 0 or 1); repeatable\n"
    "\n"
    "Processing:\n"
    "      --block N           frames per render call, 1 to 8192 (default 512)\n"
    "      --midi SECONDS:STATUS:DATA1:DATA2\n"
    "                          send a MIDI channel message at that time from the\n"
    "                          start of IN, e.g. 1.5:0xB0:7:100; bytes in decimal\n"
    "                          or 0x hexadecimal; repeatable\n"
    "\n"
    "Output:\n"
    "      --chunk-out FILE    save the host chunk of the state processing ended in\n"
    "      --meters            print the output controls at every output update\n"
    "      --edits-log FILE    write the control edits the plug-in made (touch,\n"
    "                          set, release), one per line with its time in seconds\n"
    "      --plugin PATH       the plug-in module to load (default: the\n"
    "                          ZuroravoQuillon.so built with zqhost)\n"
    "  -h, --help              show this help\n"
    "\n"
    "A progress bar goes to standard error when it is a terminal. On any error\n"
    "(unreadable file, unknown control, value that does not parse, chunk or\n"
    "preset the plug-in does not restore) zqhost exits with status 1 and leaves\n"
    "OUT and the other output files untouched; a wrong command line gives 2.\n";

} // namespace

const char* GetProcessHelp()
{
    return ProcessHelp;
}

EParseResult ParseProcessOptions(int count, char** arguments, SProcessOptions& options, std::string& error)
{
    // Keeps getopt from printing messages of its own; the caller prints `error` instead.
    opterr = 0;
    // getopt keeps its position in a global, so it is set back to the first argument after the
    // command name, whatever an earlier parse left there.
    optind = 1;
    for (;;)
    {
        // The leading colon makes a missing value come back as ':' rather than '?', which lets the
        // two errors have their own messages.
        const int option = getopt_long(count, arguments, ":h", LongOptions, nullptr);
        if (option == -1)
            break;
        switch (option)
        {
        case OptionHelp:
            // Leaves at once: options after --help are not looked at, while an error before it has
            // already been reported.
            return EParseResult::Help;
        case OptionPlugin:
            options.pluginPath = optarg;
            break;
        case OptionPreset:
            // --preset, --factory and --chunk-in share one list, which keeps their order relative
            // to each other. Options that hold a single value, such as --plugin, keep the last one
            // given.
            options.stateLoads.push_back({EStateSource::PresetFile, optarg});
            break;
        case OptionFactory:
            options.stateLoads.push_back({EStateSource::FactoryPreset, optarg});
            break;
        case OptionChunkIn:
            options.stateLoads.push_back({EStateSource::Chunk, optarg});
            break;
        case OptionSet:
        {
            SControlSetting setting;
            if (!ParseControlSetting(optarg, setting, error))
                return EParseResult::Error;
            // Kept apart from the state loads, so a --set placed before a --preset is still
            // applied after it.
            options.settings.push_back(setting);
            break;
        }
        case OptionChunkOut:
            options.chunkOutPath = optarg;
            break;
        case OptionBlock:
            // Accepts 1 to 8192. A block of 0 would make RenderFile divide by zero when it sizes
            // its transfers.
            if (!ParseBoundedInteger(optarg, 1, MaxBlockFrames, options.blockFrames, error))
            {
                error = "--block: " + error;
                return EParseResult::Error;
            }
            break;
        case OptionMIDI:
        {
            STimedMIDIMessage message;
            if (!ParseTimedMIDIMessage(optarg, message, error))
                return EParseResult::Error;
            options.midiMessages.push_back(message);
            break;
        }
        case OptionMeters:
            options.printMeters = true;
            break;
        case OptionEditsLog:
            options.editsLogPath = optarg;
            break;
        case ':':
            // getopt has already moved past the option that lacks its value, so the option stands
            // one before optind.
            error = std::string("option \"") + arguments[optind - 1] + "\" needs a value";
            return EParseResult::Error;
        default:
            error = std::string("unknown option \"") + arguments[optind - 1] + "\"";
            return EParseResult::Error;
        }
    }
    // GNU getopt moves the file names behind the options, so they may come in any order. For
    // `process in.wav out.wav --meters`, count is 4 and optind ends at 2, which leaves two files.
    if (count - optind != 2)
    {
        error = "process takes two files, IN and OUT";
        return EParseResult::Error;
    }
    options.inputPath = arguments[optind];
    options.outputPath = arguments[optind + 1];
    return EParseResult::Run;
}

} // namespace ZQHost
