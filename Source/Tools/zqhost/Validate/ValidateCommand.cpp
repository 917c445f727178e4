/*
 * Turns a command line into one validation run and its exit status. The options are parsed
 * completely before the plug-in module is loaded, so a usage error costs no loading. One session
 * and one report are then handed to each check group in turn; the groups return nothing and leave
 * their results in the report, whose failure count decides the status. The editor group stands
 * apart and runs last, because an option can leave it out.
 */
#include "Tools/zqhost/Validate/ValidateCommand.h"

#include "Tools/zqhost/Host/ExitStatus.h"
#include "Tools/zqhost/Host/OptionValues.h"
#include "Tools/zqhost/Host/PluginLoading.h"
#include "Tools/zqhost/Host/QuotedText.h"
#include "Tools/zqhost/Host/StateOptions.h"
#include "Tools/zqhost/Validate/ValidateGroup.h"

#include "Platform/Presenter/Presenter.h"

#include <cstdio>
#include <getopt.h>
#include <memory>
#include <string>

namespace ZQHost {

using Platform::HostSDK::CPluginModule;

namespace {

// Printed with fputs, so a percent sign needs no doubling here. The figures are plain text and do
// not follow the constants of the checks: the 20 and 3 editor openings, the ten controls and the
// 32 frames have to be changed here along with the code that uses them.
const char ValidateHelp[] = "Usage: zqhost validate [OPTION]...\n"
                            "Loads the plug-in and checks it as a strict host would, printing one line\n"
                            "per check (\"ok\", or \"FAIL\" with the first case that failed) and a closing\n"
                            "\"N passed, N failed\":\n"
                            "  processing   at 44.1, 48, 96 and 192 kHz in blocks of 1 to 8192 frames, on\n"
                            "               silence, noise, square waves and impulses, under random\n"
                            "               settings: every output sample finite and not subnormal, no\n"
                            "               heap call and no lock wait in the render call\n"
                            "  automation   ten controls changed every 32 frames step the output no\n"
                            "               further than the same changes spread over every frame\n"
                            "  state        random states and factory presets restore into a fresh\n"
                            "               instance and save back byte-identical\n"
                            "  parameters   value to text to value gives the value back; texts printable\n"
                            "  host         render before a sample rate, blocks of 0 frames, missing\n"
                            "               inputs, rate changes between blocks, NaN, infinite and huge\n"
                            "               (1e30) input samples (output finite from the next block on),\n"
                            "               an instance destroyed while another renders, 64 instances\n"
                            "               made and destroyed\n"
                            "  latency      the reported latency is the delay of an impulse, with\n"
                            "               oversampling on and off\n"
                            "  editor       opened and closed 20 times (3 at strictness 1) while the\n"
                            "               instance renders on another thread (output bit-identical\n"
                            "               to a run without it, no heap call and no lock wait in the\n"
                            "               render), open on two instances at once, and a\n"
                            "               fresh instance's editor builds its skin from the\n"
                            "               installed data folder with no error box\n"
                            "\n"
                            "      --strictness N      1 to 10 (default 10): how many cases each check\n"
                            "                          tries; 1 runs every check briefly\n"
                            "      --no-editor         leave out the editor checks: the plug-in is checked\n"
                            "                          as a host that only renders uses it, and the\n"
                            "                          desktop's libraries are never loaded\n"
                            "      --plugin PATH       the plug-in module to load (default: the\n"
                            "                          ZuroravoQuillon.so built with zqhost)\n"
                            "  -h, --help              show this help\n"
                            "\n"
                            "The exit status is 0 when every check passed, 1 when one failed or the\n"
                            "plug-in does not load, 2 for a wrong command line.\n";

// These codes share one switch with OptionHelp and OptionPlugin, so all of them must stay
// distinct.
enum EValidateOption
{
    OptionStrictness = FirstCommandOption,
    OptionNoEditor
};

// A null flag pointer makes getopt_long return the code in the last column. The row of zeros ends
// the table and must stay last.
const option ValidateLongOptions[] = {{"help", no_argument, nullptr, OptionHelp},
                                      {"plugin", required_argument, nullptr, OptionPlugin},
                                      {"strictness", required_argument, nullptr, OptionStrictness},
                                      {"no-editor", no_argument, nullptr, OptionNoEditor},
                                      {nullptr, 0, nullptr, 0}};

// Returns the exit status, so a caller can report and leave in one statement. The message may
// quote what the user typed, so control characters are escaped before they reach the terminal.
int UsageError(const std::string& error)
{
    std::fprintf(stderr, "zqhost validate: %s\nTry \"zqhost validate --help\".\n", EscapeControls(error).c_str());
    return ExitUsage;
}

} // namespace

int RunValidateCommand(int count, char** arguments)
{
    std::string pluginPath;
    long strictness = CValidateSession::FullStrictness;
    bool checkEditor = true;
    std::string error;
    // Keeps getopt_long from printing messages of its own; UsageError reports the problem instead.
    opterr = 0;
    // getopt's position is a global variable. Scanning starts at index 1, so arguments[0] is taken
    // as the command's name and is not parsed.
    optind = 1;
    // The leading colon in the short options makes a missing value come back as ':' and not as
    // '?', which lets the default case tell the two errors apart.
    for (int option; (option = getopt_long(count, arguments, ":h", ValidateLongOptions, nullptr)) != -1;)
    {
        switch (option)
        {
        case OptionHelp:
            // Help wins as soon as it is met: options after it are not looked at, and no plug-in
            // is loaded.
            std::fputs(ValidateHelp, stdout);
            return ExitSuccess;
        case OptionPlugin:
            pluginPath = optarg;
            break;
        case OptionStrictness:
            // A value that is no integer or lies outside the bounds ends the command here, which
            // also keeps the later narrowing to int within range.
            if (!ParseBoundedInteger(optarg, CValidateSession::LowestStrictness, CValidateSession::FullStrictness,
                                     strictness, error))
                return UsageError("strictness " + error);
            break;
        case OptionNoEditor:
            checkEditor = false;
            break;
        default:
            // getopt_long has already stepped past the long option it rejects: with "--strictness"
            // as the only argument and no value, optind is 2 and arguments[1] is quoted.
            return UsageError(std::string(option == ':' ? "missing value of option" : "unknown option") + " " +
                              QuoteText(arguments[optind - 1]));
        }
    }
    // Once the options are used up, optind is the index of the first operand. This command takes
    // none, so anything left is an error.
    if (optind != count)
        return UsageError("unexpected argument " + QuoteText(arguments[optind]));

    // The editor is opened and closed hundreds of times: off screen, also
    // where a display is named.
    Platform::Presenter::CPresenter::StayHeadless();
    // Declared before the session that refers to it, so the module is destroyed after the session
    // on return.
    std::unique_ptr<CPluginModule> module = LoadPluginModule(pluginPath, error);
    if (!module)
    {
        std::fprintf(stderr, "zqhost validate: %s\n", EscapeControls(error).c_str());
        // A plug-in that does not load counts as a failed validation, status 1, and not as a wrong
        // command line, status 2.
        return ExitFailure;
    }
    CValidateSession session(*module, static_cast<int>(strictness));
    CValidateReport report(stdout);
    CValidateProcessing processing;
    CValidateAutomation automation;
    CValidateState state;
    CValidateParameters parameters;
    CValidateHostOddities hostOddities;
    CValidateLatency latency;
    // The array only points at the groups above, which live until the function returns. They run
    // in this order on the same session, and a failed check in one does not keep the next from
    // running.
    IValidateGroup* const groups[] = {&processing, &automation, &state, &parameters, &hostOddities, &latency};
    for (IValidateGroup* group : groups)
        group->Run(session, report);
    // Without the editor checks nothing is recorded for them, so they appear in neither the passed
    // nor the failed count.
    if (checkEditor)
        CValidateEditor().Run(session, report);
    report.PrintSummary();
    return report.GetFailedCount() == 0 ? ExitSuccess : ExitFailure;
}

} // namespace ZQHost
