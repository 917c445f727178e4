/*
 * Turns the command line of `zqhost process` into an SProcessOptions, a request for help, or an
 * error text for the caller to print. getopt_long looks each option up in a table and yields its
 * code; the parser's switch handles help and this command's own codes, and hands the others to
 * TakeStateOption. The two file names are read last, once the scan has moved past the options.
 * Whether the files open and the named controls exist is found out only when the caller uses the
 * result.
 */
#include "Tools/zqhost/Process/ProcessOptions.h"

#include <getopt.h>

namespace ZQHost {

namespace {

// RenderFile transfers 8192 frames at a time, so at this limit one block fills one transfer; a
// larger block would enlarge the transfer with it.
constexpr long MaxBlockFrames = 8192;

// These codes share one switch with the option codes declared elsewhere and with getopt's own '?'
// and ':', so they start at FirstCommandOption and must not equal any of those.
enum EProcessOption
{
    OptionSet = FirstCommandOption,
    OptionBlock,
    OptionMIDI,
    OptionMeters,
    OptionEditsLog
};

// With a null third field, getopt_long returns the fourth field as the option's code. The all-null
// entry ends the search. Unambiguous abbreviations are accepted too: "--met" means --meters, while
// "--p" fits both --plugin and --preset and is an error, so a new name can break a short form that
// worked before.
const option ProcessLongOptions[] = {{"help", no_argument, nullptr, OptionHelp},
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

// The block range and the default block size are typed out in this text; nothing ties them to
// MaxBlockFrames or SProcessOptions, so they must be changed together.
const char ProcessHelp[] = "Usage: zqhost process IN OUT [OPTION]...\n"
                           "Runs the sound file IN through one instance of the plug-in and writes OUT,\n"
                           "in IN's file format and sample rate, with the plug-in's output channels; a\n"
                           "WAV file that would pass the 4 GiB its header can count is written as RF64,\n"
                           "another format that would is refused before processing. A mono IN feeds\n"
                           "both inputs of the plug-in (its left and right: its mid then carries the\n"
                           "sound and its side is silent), as a host feeds a mono track into a stereo\n"
                           "insert; OUT has the plug-in's two channels. The file is streamed block by\n"
                           "block; OUT appears only when all went well.\n"
                           "\n"
                           "State, applied before processing (--chunk-in, --preset and --factory each\n"
                           "replace the whole state, in the order given; --set values follow them):\n"
                           "      --chunk-in FILE     restore a host chunk saved by --chunk-out\n"
                           "      --preset FILE       load a preset file (XML, root \"Preset\")\n"
                           "      --factory NAME|INDEX\n"
                           "                          apply a preset the plug-in brings (its factory or\n"
                           "                          built-in presets, as zqhost info lists them), by\n"
                           "                          name or number\n"
                           "      --set NAME=VALUE    set the control of that host name as a host does:\n"
                           "                          VALUE is one of the control's own texts (\"On\",\n"
                           "                          \"Cut\") or a number in its units, with or without\n"
                           "                          the unit (\"-3.5\", \"-3.5 dB\"); a stepped control\n"
                           "                          takes its nearest step, a number beyond the range\n"
                           "                          its nearer end (with a warning); repeatable\n"
                           "\n"
                           "Processing:\n"
                           "      --block N           frames per render call, 1 to 8192 (default 512)\n"
                           "      --midi SECONDS:STATUS:DATA1:DATA2\n"
                           "                          send a MIDI channel message at that time from the\n"
                           "                          start of IN, e.g. 1.5:0xB0:7:100; bytes in decimal\n"
                           "                          or 0x hexadecimal; repeatable\n"
                           "\n"
                           "Output:\n"
                           "      --chunk-out FILE    save the host chunk of the state processing ended in;\n"
                           "                          the editor's part as it was read (no skin is read)\n"
                           "      --meters            print the output controls each time the plug-in\n"
                           "                          changes one of them (at most once per block), and\n"
                           "                          at the end each one's highest and lowest value and\n"
                           "                          how often a clip light came on\n"
                           "      --edits-log FILE    write the control edits the plug-in made (touch,\n"
                           "                          set, release), one per line with its time in seconds\n"
                           "      --plugin PATH       the plug-in module to load (default: the\n"
                           "                          ZuroravoQuillon.so built with zqhost)\n"
                           "  -h, --help              show this help\n"
                           "\n"
                           "A progress bar goes to standard error when it is a terminal. Warnings there\n"
                           "count the input samples that were not finite numbers (played as silence)\n"
                           "and the output samples clipped by an integer sample type. On any error\n"
                           "(unreadable file, unknown control, value the control does not take, chunk\n"
                           "or preset the plug-in does not restore) zqhost exits with status 1 and\n"
                           "leaves OUT and the other output files untouched; a wrong command line gives\n"
                           "2. OUT, --chunk-out and --edits-log are put in place together once all went\n"
                           "well: a file replaces the old one keeping its permissions, a symbolic link\n"
                           "is written through, a device or FIFO is written to directly. Two of them\n"
                           "on one file are refused before the run.\n";

} // namespace

const char* GetProcessHelp()
{
    return ProcessHelp;
}

// `arguments[0]` is skipped as the command's own word. getopt_long may reorder the array to bring
// options ahead of file names: {process, a.wav, b.wav, --block, 256} has count 5 and ends with
// optind 3, leaving the two names last. After an error `options` may be partly filled and is not
// to be used.
EParseResult ParseProcessOptions(int count, char** arguments, SProcessOptions& options, std::string& error)
{
    // Keeps getopt from printing messages itself; the text reaches the user through `error`.
    opterr = 0;
    optind = 1;
    for (;;)
    {
        // The leading ':' makes a missing argument return ':' instead of '?', so the two mistakes
        // can be told apart. "h" is the only short option.
        const int option = getopt_long(count, arguments, ":h", ProcessLongOptions, nullptr);
        if (option == -1)
            break;
        switch (option)
        {
        // Parsing stops here, so order matters: "--help --block 0" shows the help, "--block 0
        // --help" reports the bad block size.
        case OptionHelp:
            return EParseResult::Help;
        case OptionSet:
        {
            SControlSetting setting;
            if (!ParseControlSetting(optarg, setting, error))
                return EParseResult::Error;
            // Command-line order is kept, and ApplyState sets the controls in that order, after
            // all state loads wherever those stood.
            options.settings.push_back(setting);
            break;
        }
        case OptionBlock:
            // The lower bound of 1 is needed because RenderFile divides by the block size: 3000
            // gives 8192 / 3000 = 2 blocks, a transfer of 6000 frames.
            if (!ParseBoundedInteger(optarg, 1, MaxBlockFrames, options.blockFrames, error))
            {
                // The number parser is not told which option it reads, so the name is put in front
                // here.
                error.insert(0, "--block: ");
                return EParseResult::Error;
            }
            break;
        case OptionMIDI:
        {
            STimedMIDIMessage message;
            if (!ParseTimedMIDIMessage(optarg, message, error))
                return EParseResult::Error;
            // Times stay as given here; they can be matched to frames only once IN's sample rate
            // is known.
            options.midiMessages.push_back(message);
            break;
        }
        case OptionMeters:
            options.printMeters = true;
            break;
        case OptionEditsLog:
            // A repeated option replaces the earlier path, and an empty one counts as no log.
            options.editsLogPath = optarg;
            break;
        default:
            // Unknown options and missing arguments arrive here as '?' and ':' along with the
            // state options; a false return is what turns them into an error.
            if (!TakeStateOption(option, optarg, options))
            {
                error = DescribeOptionError(option, arguments);
                return EParseResult::Error;
            }
            break;
        }
    }
    // optind now stands at the first file name, so the difference is the number of names: one or
    // three are refused alike.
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
