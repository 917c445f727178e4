/*
 * Parses the options, settles the output format, then renders the test signal block by block into
 * a pending file. The options are checked before the output is created, and the destination is
 * replaced only by the Commit at the end. Each failure returns through FailGenerate, so no step
 * runs after one that failed.
 */
#include "Tools/zqhost/Process/GenerateCommand.h"

#include "Tools/zqhost/Host/ExitStatus.h"
#include "Tools/zqhost/Host/OptionValues.h"
#include "Tools/zqhost/Host/PendingFile.h"
#include "Tools/zqhost/Host/QuotedText.h"
#include "Tools/zqhost/Host/TestSignal.h"
#include "Tools/zqhost/Process/OutputFormat.h"
#include "Tools/zqhost/Process/SoundFileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <getopt.h>
#include <string>
#include <vector>

namespace ZQHost {

namespace {

const char GenerateHelp[] = "Usage: zqhost generate OUT [OPTION]...\n"
                            "Writes the built-in stereo test signal to OUT: a logarithmic sine sweep from\n"
                            "40 Hz to 16 kHz, with a 440 Hz tone added on the right channel so that mid\n"
                            "and side both carry sound. OUT's extension names the file format: .wav (also\n"
                            "without extension), .aiff, .au, .caf, .flac, .w64 and .rf64 in 24 bits,\n"
                            ".ogg (Vorbis) and .mp3; any other is refused.\n"
                            "\n"
                            "      --seconds S         length in seconds, above 0 up to 3600 (default 5)\n"
                            "      --rate HZ           sample rate, 8000 to 192000 (default 44100)\n"
                            "  -h, --help              show this help\n";

// Frames rendered per turn of the loop. The buffer has this fixed size, so memory use does not
// grow with the length of the signal.
constexpr long GenerateBlockFrames = 4096;

// The letters 's' and 'r' are only return values for the switch: the short option string has just
// "h", so -s and -r are unknown options. The zero entry ends the table.
const option GenerateLongOptions[] = {{"help", no_argument, nullptr, 'h'},
                                      {"seconds", required_argument, nullptr, 's'},
                                      {"rate", required_argument, nullptr, 'r'},
                                      {nullptr, 0, nullptr, 0}};

// Returns the status it was given, so that a caller can report and leave in one statement. The
// hint about --help follows usage errors only.
int FailGenerate(const std::string& error, int status)
{
    std::fprintf(stderr, "zqhost generate: %s\n", EscapeControls(error).c_str());
    if (status == ExitUsage)
        std::fprintf(stderr, "Try \"zqhost generate --help\".\n");
    return status;
}

} // namespace

int RunGenerateCommand(int count, char** arguments)
{
    double seconds = 5.0;
    long rate = 44100;
    std::string error;
    // Silences getopt's own messages, since this command prints its own. Setting optind to 1
    // starts the scan just after arguments[0].
    opterr = 0;
    optind = 1;
    // The leading colon makes getopt_long return ':' for a missing value, which the switch can
    // then tell from an unknown option.
    for (int option; (option = getopt_long(count, arguments, ":h", GenerateLongOptions, nullptr)) != -1;)
    {
        switch (option)
        {
        case 'h':
            std::fputs(GenerateHelp, stdout);
            return ExitSuccess;
        case 's':
            if (!ParseNumber(optarg, seconds) || seconds <= 0.0 || seconds > 3600.0)
                return FailGenerate("--seconds: " + QuoteText(optarg) + " is not a length above 0 up to 3600",
                                    ExitUsage);
            break;
        case 'r':
            if (!ParseBoundedInteger(optarg, 8000, 192000, rate, error))
                return FailGenerate("--rate: " + error, ExitUsage);
            break;
        case ':':
            return FailGenerate("option " + QuoteText(arguments[optind - 1]) + " needs a value", ExitUsage);
        default:
            return FailGenerate("unknown option " + QuoteText(arguments[optind - 1]), ExitUsage);
        }
    }
    // After the loop optind stands at the first argument that is not an option. Exactly one must
    // be left, so both a missing OUT and a second file are refused.
    if (count - optind != 1)
        return FailGenerate("generate takes one file, OUT", ExitUsage);
    const std::string outputPath = arguments[optind];

    // Rounded to the nearest frame: 5 s at 44100 Hz gives 220500. The upper limits, 3600 s at
    // 192000 Hz, give 691200000.
    const long long frames = std::llround(seconds * static_cast<double>(rate));
    int format = 0;
    if (!LoadSoundFileLibrary(error))
        return FailGenerate(error, ExitFailure);
    if (!ChooseFormatByName(outputPath, CTestSignal::Channels, static_cast<int>(rate), format, error))
        return FailGenerate(error, ExitFailure);
    // Takes the format chosen by name and replaces it with one fitted to the frame count, so this
    // step has to come before the writer opens.
    if (!FitOutputFormat(format, frames, CTestSignal::Channels, format, error))
        return FailGenerate(QuoteText(outputPath) + ": " + error, ExitFailure);
    // Declared before the writer, so that on an early return the writer is destroyed first, while
    // the pending file still exists.
    CPendingFile output;
    CSoundFileWriter writer;
    if (!output.Create(outputPath, error) ||
        !writer.Open(output, format, CTestSignal::Channels, static_cast<int>(rate), error))
        return FailGenerate(error, ExitFailure);

    CTestSignal signal(static_cast<int>(rate), frames);
    std::vector<float> block(static_cast<size_t>(GenerateBlockFrames) * CTestSignal::Channels);
    for (long long done = 0; done < frames;)
    {
        // The last block may be shorter: 220500 frames make 53 full blocks and one of 3412.
        const long n = static_cast<long>(std::min<long long>(GenerateBlockFrames, frames - done));
        signal.Fill(block.data(), n);
        if (!writer.Write(block.data(), n, error))
            return FailGenerate(error, ExitFailure);
        done += n;
    }
    // Close comes first so that the content is complete before it is put in place; if it fails,
    // Commit is not called.
    if (!writer.Close(error) || !output.Commit(error))
        return FailGenerate(error, ExitFailure);
    return ExitSuccess;
}

} // namespace ZQHost
