/*
 * Turns the command line of the editor command into an SEditorOptions and supplies the help text.
 * getopt_long walks the arguments against one table; the script and snapshot paths are stored
 * here, and every other result goes to TakeStateOption, which fills the SStateOptions base. The
 * first problem ends the parse with an error text, and a help option ends it at once, so the
 * caller must look at the result before it uses the options. Nothing is opened or loaded here.
 */
#include "Tools/zqhost/Editor/EditorOptions.h"

#include "Tools/zqhost/Editor/EditorScript.h"
#include "Tools/zqhost/Host/QuotedText.h"

#include <getopt.h>

namespace ZQHost {

namespace {

// The numbers start at FirstCommandOption so that these options and the shared state options can
// go through one switch without two of them having the same value. A new option of this command
// goes after the last one here and also needs a row in the table, a case in the parser and a line
// in the help.
enum EEditorOption
{
    OptionScript = FirstCommandOption,
    OptionSnapshot
};

// The third column is null in each row, which makes getopt_long return the fourth column instead
// of storing it. The row of zeros ends the table, and without it the search would run past the
// array. getopt_long also takes a shortened name that fits one row only: "--snap" means
// "--snapshot", while "--chunk" fits two rows and is refused. A new name can therefore make a
// short form ambiguous that worked before.
const option EditorLongOptions[] = {{"help", no_argument, nullptr, OptionHelp},
                                    {"plugin", required_argument, nullptr, OptionPlugin},
                                    {"preset", required_argument, nullptr, OptionPreset},
                                    {"factory", required_argument, nullptr, OptionFactory},
                                    {"chunk-in", required_argument, nullptr, OptionChunkIn},
                                    {"chunk-out", required_argument, nullptr, OptionChunkOut},
                                    {"script", required_argument, nullptr, OptionScript},
                                    {"snapshot", required_argument, nullptr, OptionSnapshot},
                                    {nullptr, 0, nullptr, 0}};

// Written by hand and tied to nothing in the code, so it has to be changed together with the table
// above. The empty line at its end separates it from the script format that GetEditorHelp appends.
const char EditorHelp[] = "Usage: zqhost editor [--plugin PATH] [--preset FILE | --factory NAME]\n"
                          "                     [--chunk-in FILE] [--chunk-out FILE] [--script FILE]\n"
                          "                     [--snapshot OUT.png]\n"
                          "Opens the editor of one instance of the plug-in as a host does: it opens\n"
                          "the instance's view, asks its rectangle, makes its plug-in window of that\n"
                          "size and hands the instance the window's port, follows the resize requests\n"
                          "of the instance, and at the end detaches and closes the view.\n"
                          "\n"
                          "Without --script and --snapshot the plug-in window opens on the display\n"
                          "(the DISPLAY variable names it) and the editor runs until the window is\n"
                          "closed, while the instance plays silence in real time; then --chunk-out\n"
                          "saves the state the editor left, for zqhost process --chunk-in. Without a\n"
                          "display this is an error.\n"
                          "\n"
                          "With --script or --snapshot the editor runs off screen, even where there\n"
                          "is a display: a script plays a person's input on it, and pictures of it\n"
                          "are written as PNG files. The run loops' clock stands still except where\n"
                          "the script waits and before the final picture, so a run gives the same\n"
                          "pictures every time.\n"
                          "\n"
                          "Off screen nobody sees the editor's alerts: each one is printed on the\n"
                          "standard error as it opens, its title, then its text. A run, on the\n"
                          "screen or off it, in which an alert told that a file could not be saved,\n"
                          "or that no skin could be built, fails; on the screen --chunk-out still\n"
                          "saves the state the person left.\n"
                          "\n"
                          "State, applied before the editor opens (each replaces the whole state, in\n"
                          "the order given):\n"
                          "      --chunk-in FILE     restore a host chunk saved by --chunk-out\n"
                          "      --preset FILE       load a preset file (XML, root \"Preset\")\n"
                          "      --factory NAME|INDEX\n"
                          "                          apply a preset the plug-in brings, by name or\n"
                          "                          number\n"
                          "\n"
                          "Input and output:\n"
                          "      --script FILE       play the steps of FILE on the editor (below)\n"
                          "      --snapshot FILE     write the editor window as a PNG file at the end,\n"
                          "                          one second of the clock after the script's last\n"
                          "                          step (the editor's curves and meters follow on\n"
                          "                          timers)\n"
                          "      --chunk-out FILE    save the host chunk of the state the editor left;\n"
                          "                          where another skin stood in for one that could\n"
                          "                          not be loaded, with the state saved with that\n"
                          "                          skin as it was given\n"
                          "      --plugin PATH       the plug-in module to load (default: the\n"
                          "                          ZuroravoQuillon.so built with zqhost)\n"
                          "  -h, --help              show this help\n"
                          "\n"
                          "On any error zqhost exits with status 1 (a wrong command line: 2) and,\n"
                          "off screen, writes none of the files; on the screen --chunk-out still\n"
                          "saves the state the person left, and the last message names it. The\n"
                          "files are put in place together once the run is over, as zqhost\n"
                          "process does; an interrupt (Ctrl-C) writes none.\n"
                          "Two of them on one file (a link followed, or one name in one folder) are\n"
                          "refused before the editor opens.\n"
                          "\n";

} // namespace

// Joins the options' text and the script format, which is kept beside the script's parser.
std::string GetEditorHelp()
{
    return std::string(EditorHelp) + GetEditorScriptHelp();
}

// Options are stored as they are met, so after Help or Error the structure may be partly filled.
// When --script or --snapshot is given twice, the last one wins.
EParseResult ParseEditorOptions(int count, char** arguments, SEditorOptions& options, std::string& error)
{
    // Stops getopt from printing its own message; the caller gets the text in the error string
    // instead.
    opterr = 0;
    // getopt keeps its position in a global, so it is set back to the first word after the command
    // name in case an earlier parse moved it.
    optind = 1;
    for (;;)
    {
        // The leading colon makes getopt return ':' for a missing argument and '?' for an unknown
        // option, so the two can be told apart.
        const int option = getopt_long(count, arguments, ":h", EditorLongOptions, nullptr);
        if (option == -1)
            break;
        switch (option)
        {
        case OptionHelp:
            return EParseResult::Help;
        case OptionScript:
            options.scriptPath = optarg;
            break;
        case OptionSnapshot:
            options.snapshotPath = optarg;
            break;
        default:
            // The shared state options arrive here, and so do getopt's ':' and '?'. Whatever
            // TakeStateOption does not take becomes the error.
            if (!TakeStateOption(option, optarg, options))
            {
                error = DescribeOptionError(option, arguments);
                return EParseResult::Error;
            }
            break;
        }
    }
    // Words that belong to no option are left from optind onwards. For "editor foo" the count is 2
    // and optind stays 1, so "foo" is named in the error.
    if (optind != count)
    {
        error = "editor takes no file without an option: " + QuoteText(arguments[optind]);
        return EParseResult::Error;
    }
    return EParseResult::Run;
}

} // namespace ZQHost
