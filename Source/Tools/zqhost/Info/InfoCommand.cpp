/*
 * Reads the command's options, loads the module, makes one instance of its first effect type and
 * prints a labelled report to standard output. Names, maker, version and effect types come from
 * the module, while latency, chunks, presets, MIDI nodes and controls are asked of the instance,
 * so both must exist before the report's first line. The file locations are worked out here from
 * the module's path and the maker's name. Problems go to standard error, with ExitUsage for a bad
 * command line and ExitFailure when there is no instance.
 */
#include "Tools/zqhost/Info/InfoCommand.h"

#include "Tools/zqhost/Host/ControlTable.h"
#include "Tools/zqhost/Host/ExitStatus.h"
#include "Tools/zqhost/Host/InstanceState.h"
#include "Tools/zqhost/Host/PluginLoading.h"
#include "Tools/zqhost/Host/QuotedText.h"

#include "Platform/System/PreferencesFolder.h"

#include <cstdio>
#include <getopt.h>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace ZQHost {

using Platform::HostSDK::CHostInstance;
using Platform::HostSDK::CPluginModule;
using Platform::HostSDK::SEffectTypeInfo;

namespace {

const char InfoHelp[] = "Usage: zqhost info [OPTION]...\n"
                        "Loads the plug-in and lists what a host sees of it: its names (full, 16 and\n"
                        "8 characters), maker, identifiers, effect types with their stem formats,\n"
                        "chunks, presets, MIDI nodes, the files it reads (its data folder with the\n"
                        "factory presets, and the global settings: MIDI maps, automation output and\n"
                        "the output refresh rate), and every control with its number, name, unit,\n"
                        "range, default (its text and the integer the host stores), steps and\n"
                        "identifier.\n"
                        "\n"
                        "      --plugin PATH       the plug-in module to load (default: the\n"
                        "                          ZuroravoQuillon.so built with zqhost)\n"
                        "  -h, --help              show this help\n";

/// The instance that info looks at: one of the main type at this rate.
constexpr int InfoSampleRate = 44100;

// 'p' is only the answer for --plugin: the option string passed to getopt_long lacks it, so -p is
// an unknown option. The entry of nulls ends the table, as getopt_long requires.
const option InfoLongOptions[] = {
    {"help", no_argument, nullptr, 'h'}, {"plugin", required_argument, nullptr, 'p'}, {nullptr, 0, nullptr, 0}};

// std::getline adds no empty line after a final line end, so "A" with or without one gives the
// same single line, and an empty text gives none.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Takes the forms of a name as lines of one text and calls them full, 16 and 8 characters by their
// position alone, without measuring them. Only the first row carries the label; the others leave
// its column blank, as the lists further down do.
void PrintNames(const char* label, const std::string& names)
{
    static const char* const Forms[] = {"full", "16 characters", "8 characters"};
    const std::vector<std::string> lines = SplitLines(names);
    for (std::size_t index = 0; index < lines.size(); ++index)
        std::printf("%-16s%-32s(%s)\n", index == 0 ? label : "", ("\"" + lines[index] + "\"").c_str(),
                    index < 3 ? Forms[index] : "further form");
}

void PrintEffectTypes(const CPluginModule& module)
{
    for (const SEffectTypeInfo& type : module.GetEffectTypes())
    {
        std::printf("Effect type %d   product %s, input %s (stem format %d), output %s (stem format %d)\n",
                    static_cast<int>(type.typeNumber), FormatFourCC(type.productID).c_str(),
                    GetStemFormatName(type.inputStemFormat), static_cast<int>(type.inputStemFormat),
                    GetStemFormatName(type.outputStemFormat), static_cast<int>(type.outputStemFormat));
        std::printf("                attribute %d, features", static_cast<int>(type.attribute));
        for (std::int32_t feature : type.features)
            std::printf(" %d", static_cast<int>(feature));
        std::printf("\n");
        // Names are printed only where a type's differ from the plug-in's own. Comparing the split
        // lines, not the texts, keeps a mere final line end from counting as a difference.
        if (SplitLines(type.names) != SplitLines(module.GetPluginNames()))
            PrintNames("  listed as", type.names);
    }
}

void PrintInstance(CHostInstance& host)
{
    IEffectInstance& instance = host.GetInstance();
    // The results of the calls in this function are not looked at, so each variable handed over
    // starts with a value that can be printed: 0, an empty name, or false for an input node.
    std::int32_t latency = 0;
    instance.GetLatency(&latency);
    std::printf("Latency         %d samples\n", static_cast<int>(latency));
    for (std::int32_t index = 0; index < instance.GetChunkCount(); ++index)
    {
        SDKFourCC id = 0;
        char name[HostTextRoom] = {};
        instance.GetChunkInfo(index, &id, name, HostTextRoom);
        std::printf("%-16s%s \"%s\"\n", index == 0 ? "Chunks" : "", FormatFourCC(id).c_str(), name);
    }
    for (std::int32_t index = 0; index < instance.GetPresetCount(); ++index)
        std::printf("%-16s%d %s\n", index == 0 ? "Presets" : "", static_cast<int>(index),
                    QuoteText(GetPresetName(instance, index)).c_str());
    for (std::int32_t index = 0; index < instance.GetMIDINodeCount(); ++index)
    {
        char name[HostTextRoom] = {};
        bool isOutput = false;
        instance.GetMIDINodeInfo(index, name, HostTextRoom, &isOutput);
        std::printf("%-16s%s \"%s\"\n", index == 0 ? "MIDI nodes" : "", isOutput ? "out" : "in ", name);
    }
}

/// `path` made absolute, its links resolved; `path` itself when it cannot be.
std::string RealPath(const std::string& path)
{
    // Given a null buffer, realpath allocates the result with malloc, so it is copied into a
    // string and then released with free, not delete.
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    std::string real(resolved);
    free(resolved);
    return real;
}

// True for a folder as well as a file. stat follows links, so a link that leads nowhere counts as
// missing, and so does a path that cannot be reached.
bool Exists(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// Prints two rows, the path and below it what it holds; `whenMissing` is added to the second only
// when nothing is found at the path.
void PrintFile(const char* label, const std::string& path, const char* whatItHolds, const char* whenMissing)
{
    std::printf("%-16s%s\n%-16s%s%s\n", label, QuoteText(path).c_str(), "", whatItHolds,
                Exists(path) ? "" : whenMissing);
}

/// Where the plug-in finds its files, as it works them out from its own
/// module file: the data folder beside it, named after it, and the global
/// settings in the user's Preferences folder under the maker's name and its own.
void PrintFiles(const std::string& modulePath, const std::string& makerName)
{
    // Links are resolved first, so a module loaded through a link is described by the folder and
    // name of the real file.
    const std::string module = RealPath(modulePath);
    const std::size_t slash = module.rfind('/');
    // Without a slash, npos + 1 wraps round to 0: the folder is then empty and the name below is
    // the whole text.
    const std::string folder = module.substr(0, slash + 1);
    std::string name = module.substr(slash + 1);
    // Only the last extension goes. For "/opt/fx/Foo.so" the folder is "/opt/fx/", the name "Foo"
    // and the data folder "/opt/fx/Foo data"; a name without a dot stays whole.
    name = name.substr(0, name.rfind('.'));
    const std::string dataFolder = folder + name + " data";
    PrintFile("Data folder", dataFolder, "models, skins, the manual (read only)", "; not there");
    PrintFile("Factory presets", dataFolder + "/Presets/factory.presets", "the presets listed above",
              "; not there: the plug-in offers its built-in presets");
    PrintFile("Global settings", Platform::GetPreferencesFolder() + "/" + makerName + "/" + name + "/global.pref",
              "MIDI maps, automation output, output refresh rate, skin",
              "; not there: the plug-in's defaults apply");
}

// `bypassControl` is compared with each control's own index, so a value that matches none simply
// leaves every row unmarked.
void PrintControls(const CControlTable& controls, std::int32_t bypassControl)
{
    std::printf("\nControls (%zu; 'bypass' marks the master bypass, OUT: the plug-in's outputs;\n"
                "host value: the default as the host stores it, a 32-bit integer from -2147483648 to 2147483647)\n",
                controls.GetControls().size());
    // The column widths here repeat those of the row format in the loop; change both together or
    // the headings no longer stand over their columns.
    std::printf("%4s  %-24s %-5s %-14s %-14s %-14s %12s %6s  %s\n", "#", "name", "unit", "minimum", "maximum",
                "default", "host value", "steps", "id");
    for (const SControlInfo& control : controls.GetControls())
    {
        // A negative step count stands for a continuous control and is shown as "cont."; any other
        // count is printed as it is.
        const std::string steps = control.steps < 0 ? "cont." : std::to_string(control.steps);
        std::printf("%4d  %-24s %-5s %-14s %-14s %-14s %12d %6s  %s%s\n", static_cast<int>(control.index),
                    control.name.c_str(), control.unit.empty() ? "-" : control.unit.c_str(),
                    controls.GetValueText(control.index, kSDKControlMinimum).c_str(),
                    controls.GetValueText(control.index, kSDKControlMaximum).c_str(),
                    controls.GetValueText(control.index, control.defaultValue).c_str(),
                    static_cast<int>(control.defaultValue), steps.c_str(), FormatFourCC(control.id).c_str(),
                    control.index == bypassControl ? "  bypass" : "");
    }
}

} // namespace

// Options are checked in full before the module is loaded, so a usage error never runs plug-in
// code. --help returns as soon as it is met, whatever follows it.
int RunInfoCommand(int count, char** arguments)
{
    std::string pluginPath;
    // With opterr at 0 getopt_long prints no messages of its own, which leaves the wording to the
    // default case below. optind is process-wide, so it is set back to 1 to scan from the argument
    // after arguments[0].
    opterr = 0;
    optind = 1;
    // The colon that opens ":h" makes getopt_long answer ':' for an option without its value,
    // which the default case tells apart from an unknown option.
    for (int option; (option = getopt_long(count, arguments, ":h", InfoLongOptions, nullptr)) != -1;)
    {
        switch (option)
        {
        case 'h':
            std::fputs(InfoHelp, stdout);
            return ExitSuccess;
        case 'p':
            pluginPath = optarg;
            break;
        default:
            std::fprintf(stderr, "zqhost info: %s %s\nTry \"zqhost info --help\".\n",
                         option == ':' ? "missing value of option" : "unknown option",
                         QuoteText(arguments[optind - 1]).c_str());
            return ExitUsage;
        }
    }
    // After the loop optind is the index of the first argument that is no option; info takes none,
    // so anything left is refused.
    if (optind != count)
    {
        std::fprintf(stderr, "zqhost info: unexpected argument %s\nTry \"zqhost info --help\".\n",
                     QuoteText(arguments[optind]).c_str());
        return ExitUsage;
    }

    std::string error;
    std::unique_ptr<CPluginModule> module = LoadPluginModule(pluginPath, error);
    std::unique_ptr<CHostInstance> host;
    // The test for an empty list must come before the access to element 0. The instance is fed
    // exactly as many channels as the first type's input format has, so ChooseEffectType is not
    // needed here.
    if (module && !module->GetEffectTypes().empty())
        host = CreatePluginInstance(*module, 0, InfoSampleRate,
                                    GetStemFormatChannels(module->GetEffectTypes()[0].inputStemFormat), error);
    else if (module)
        error = "the plug-in declares no effect type";
    // One test covers three failures: no module, no effect type, no instance. In each case `error`
    // was filled on the way here.
    if (!host)
    {
        // The message may quote text from outside, such as a path, so its control characters are
        // escaped before it reaches the terminal.
        std::fprintf(stderr, "zqhost info: %s\n", EscapeControls(error).c_str());
        return ExitFailure;
    }

    std::printf("%-16s%s\n", "Module", QuoteText(ResolvePluginPath(pluginPath)).c_str());
    PrintNames("Names", module->GetPluginNames());
    std::vector<std::string> maker = SplitLines(module->GetManufacturerNames());
    // Makes sure both elements printed below exist: a maker with one name form gets "" as the
    // second, and forms after the second are dropped.
    maker.resize(2);
    std::printf("%-16s\"%s\" (\"%s\"), id %s\n", "Manufacturer", maker[0].c_str(), maker[1].c_str(),
                FormatFourCC(module->GetManufacturerID()).c_str());
    std::printf("%-16s%d\n", "Version", static_cast<int>(module->GetPluginVersion()));
    std::printf("%-16s%s\n", "MIDI", module->UsesMIDI() ? "yes" : "no");
    PrintEffectTypes(*module);
    PrintInstance(*host);
    // The path is resolved again because `pluginPath` stays empty when --plugin was not given. The
    // maker's first name form becomes a folder name in the path of the global settings.
    PrintFiles(ResolvePluginPath(pluginPath), maker[0]);
    // The temporary table lives until the whole call has ended, so PrintControls may use it by
    // reference but must not keep it.
    PrintControls(CControlTable(host->GetInstance()), host->GetInstance().GetMasterBypassControl());
    return ExitSuccess;
}

} // namespace ZQHost
