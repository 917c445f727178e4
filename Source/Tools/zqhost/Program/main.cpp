#include "Tools/zqhost/Editor/EditorCommand.h"
#include "Tools/zqhost/Host/ExitStatus.h"
#include "Tools/zqhost/Host/QuotedText.h"
#include "Tools/zqhost/Info/InfoCommand.h"
#include "Tools/zqhost/Process/GenerateCommand.h"
#include "Tools/zqhost/Process/ProcessCommand.h"
#include "Tools/zqhost/Validate/ValidateCommand.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace {

const char Help[] = "Usage: zqhost COMMAND [ARGUMENT]...\n"
                    "A command-line host for the Zuroravo Quillon plug-in: it loads the plug-in\n"
                    "module and drives it through the host SDK, as a host application does.\n"
                    "\n"
                    "Commands:\n"
                    "  info [--plugin PATH]          the plug-in's names, identifiers, effect\n"
                    "                                types, controls and presets\n"
                    "  process IN OUT [OPTION]...    run a sound file through the plug-in\n"
                    "                                (presets, chunks, control values, MIDI,\n"
                    "                                meters, the plug-in's control edits)\n"
                    "  generate OUT [OPTION]...      write the built-in test signal\n"
                    "  validate [OPTION]...          check the plug-in as a strict host would\n"
                    "                                (processing, automation, state, parameter\n"
                    "                                texts, host oddities, latency, editor)\n"
                    "  editor [OPTION]...            open the plug-in's editor in a window on the\n"
                    "                                display, or off screen to play a script of\n"
                    "                                input on it and write pictures of it; save\n"
                    "                                the state it left\n"
                    "\n"
                    "  -h, --help                    show this help\n"
                    "\"zqhost COMMAND --help\" describes a command's options.\n";

extern "C" void IgnoreSignal(int)
{
}

/// A reader that goes away (a pipe or FIFO closed early) makes the next write
/// fail with EPIPE, which the writer reports, instead of ending zqhost with
/// its outputs half made. A handler that does nothing, not SIG_IGN: programs
/// that zqhost starts get the default action back.
void TakeBrokenPipesAsErrors()
{
    struct sigaction action = {};
    action.sa_handler = IgnoreSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
}

int RunCommand(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fputs(Help, stderr);
        return ZQHost::ExitUsage;
    }
    const char* command = argv[1];
    if (std::strcmp(command, "--help") == 0 || std::strcmp(command, "-h") == 0)
    {
        std::fputs(Help, stdout);
        return ZQHost::ExitSuccess;
    }
    if (std::strcmp(command, "info") == 0)
        return ZQHost::RunInfoCommand(argc - 1, argv + 1);
    if (std::strcmp(command, "process") == 0)
        return ZQHost::RunProcessCommand(argc - 1, argv + 1);
    if (std::strcmp(command, "generate") == 0)
        return ZQHost::RunGenerateCommand(argc - 1, argv + 1);
    if (std::strcmp(command, "validate") == 0)
        return ZQHost::RunValidateCommand(argc - 1, argv + 1);
    if (std::strcmp(command, "editor") == 0)
        return ZQHost::RunEditorCommand(argc - 1, argv + 1);
    std::fprintf(stderr, "zqhost: unknown command %s\nTry \"zqhost --help\".\n", ZQHost::QuoteText(command).c_str());
    return ZQHost::ExitUsage;
}

/// What was printed reached its reader: a closed pipe or a full disk on
/// standard output fails the run.
int CheckStandardOutput(int status)
{
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return status;
    if (errno != 0)
        std::fprintf(stderr, "zqhost: cannot write the standard output: %s\n", std::strerror(errno));
    else
        std::fputs("zqhost: cannot write the standard output\n", stderr);
    return ZQHost::ExitFailure;
}

} // namespace

int main(int argc, char** argv)
{
    TakeBrokenPipesAsErrors();
    // The program's own code throws nothing, but the library it calls may
    // (memory running out). Unwinding to here removes the temporary files of
    // the outputs on the way.
    try
    {
        return CheckStandardOutput(RunCommand(argc, argv));
    }
    catch (const std::bad_alloc&)
    {
        std::fputs("zqhost: out of memory\n", stderr);
    }
    catch (const std::exception& exception)
    {
        std::fprintf(stderr, "zqhost: %s\n", ZQHost::EscapeControls(exception.what()).c_str());
    }
    catch (...)
    {
        std::fputs("zqhost: an unexpected error ended the run\n", stderr);
    }
    return ZQHost::ExitFailure;
}
