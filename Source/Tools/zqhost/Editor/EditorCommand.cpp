#include "Tools/zqhost/Editor/EditorCommand.h"

#include "Tools/zqhost/Editor/EditorAlertLog.h"
#include "Tools/zqhost/Editor/EditorOnScreen.h"
#include "Tools/zqhost/Editor/EditorOptions.h"
#include "Tools/zqhost/Editor/EditorScript.h"
#include "Tools/zqhost/Editor/EditorScriptPlayer.h"
#include "Tools/zqhost/Editor/SilentBlocks.h"
#include "Tools/zqhost/Host/ExitStatus.h"
#include "Tools/zqhost/Host/FileBytes.h"
#include "Tools/zqhost/Host/InstanceState.h"
#include "Tools/zqhost/Host/OutputNames.h"
#include "Tools/zqhost/Host/PendingFile.h"
#include "Tools/zqhost/Host/PluginLoading.h"
#include "Tools/zqhost/Host/QuotedText.h"
#include "Tools/zqhost/Host/UnreadableStateAlert.h"
#include "Tools/zqhost/PluginWindow/EditorWindow.h"

#include "Platform/Loading/DesktopLibraries.h"
#include "Platform/Presenter/Presenter.h"
#include "Platform/RunLoops/Clock.h"
#include "Platform/Windows/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace ZQHost {

using Platform::HostSDK::CHostInstance;
using Platform::HostSDK::CPluginModule;

namespace {

/// A script is a page of text; more is no script.
constexpr std::size_t MaxScriptBytes = 1 << 20;
constexpr int EditorSampleRate = 44100;
constexpr int EditorChannels = 2;
constexpr std::int32_t HostBlockFrames = 256;
/// The editor updates its curves and meters on timers: the final picture
/// shows it as a person sees it a moment after the last input.
constexpr double LookingMilliseconds = 1000.0;

int FailEditor(const std::string& error)
{
    std::fprintf(stderr, "zqhost editor: %s\n", EscapeControls(error).c_str());
    return ExitFailure;
}

/// Ends a run that an alert failed: why, then what it wrote. `chunkWritten`
/// is the --chunk-out file that holds the state shaped on the screen, empty
/// when the run put no file in place.
int FailEditorByAlert(const std::string& failure, const std::string& chunkWritten)
{
    const std::string written =
        chunkWritten.empty() ? std::string(NothingWritten)
                             : QuoteText(chunkWritten) + " (--chunk-out) holds the state shaped on the screen";
    return FailEditor(failure + "; " + written);
}

bool ReadScript(const std::string& path, std::vector<SEditorStep>& steps, std::string& error)
{
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path, MaxScriptBytes, bytes, error))
        return false;
    if (!ParseEditorScript(std::string(bytes.begin(), bytes.end()), steps, error))
    {
        error = QuoteText(path) + ", " + error;
        return false;
    }
    return true;
}

/// Every file one run makes, prepared before the editor opens and put in
/// place together once the whole run succeeded.
struct SEditorOutputs
{
    std::vector<std::unique_ptr<CPendingFile>> scriptSnapshots;
    CPendingFile snapshot;
    CPendingFile chunk;

    bool Create(const SEditorOptions& options, const std::vector<SEditorStep>& steps, std::string& error)
    {
        if (!CheckOutputsDistinct(Name(options, steps), error))
            return false;
        for (const SEditorStep& step : steps)
            if (step.action == EEditorAction::Snapshot)
            {
                scriptSnapshots.push_back(std::make_unique<CPendingFile>());
                if (!scriptSnapshots.back()->Create(step.path, error))
                    return false;
            }
        return (options.snapshotPath.empty() || snapshot.Create(options.snapshotPath, error)) &&
               (options.chunkOutPath.empty() || chunk.Create(options.chunkOutPath, error));
    }

    static std::vector<SOutputName> Name(const SEditorOptions& options, const std::vector<SEditorStep>& steps)
    {
        std::vector<SOutputName> names;
        // The script is read whole before any output is written, but an
        // output on it would still leave the person without their script.
        if (!options.scriptPath.empty())
            names.push_back({options.scriptPath, "--script"});
        for (const SEditorStep& step : steps)
            if (step.action == EEditorAction::Snapshot)
                names.push_back({step.path, "the snapshot of line " + std::to_string(step.line)});
        if (!options.snapshotPath.empty())
            names.push_back({options.snapshotPath, "--snapshot"});
        if (!options.chunkOutPath.empty())
            names.push_back({options.chunkOutPath, "--chunk-out"});
        return names;
    }

    bool Commit(const SEditorOptions& options, std::string& error)
    {
        for (const std::unique_ptr<CPendingFile>& file : scriptSnapshots)
            if (!file->Commit(error))
                return false;
        return (options.snapshotPath.empty() || snapshot.Commit(error)) &&
               (options.chunkOutPath.empty() || chunk.Commit(error));
    }
};

/// Opens the editor, plays the script and takes the pictures; the view is
/// detached and closed whatever happens.
bool RunScriptedEditor(const SEditorOptions& options, const std::vector<SEditorStep>& steps, CHostInstance& host,
                       SEditorOutputs& outputs, std::string& error)
{
    const SDKResult opened = host.AttachView(PluginWindowTitle);
    if (opened != kSDKNoError)
    {
        error = "the plug-in opens no view (error " + std::to_string(opened) + ")";
        return false;
    }
    bool played = false;
    if (Platform::Windows::CWindow* window = FindEditorWindow(host))
    {
        // The editor is played as a person works it in a window the desktop
        // focused: on screen the window manager gives the plug-in window the
        // keyboard once it shows it.
        host.GetPluginWindow()->GetHostWindow().GetWindow().TakeDesktopFocus();
        CSilentBlocks blocks(host, EditorChannels, HostBlockFrames);
        CEditorScriptPlayer player(*window);
        player.SetHostTurn([&blocks](double seconds) {
            const long count = std::lround(seconds * EditorSampleRate / HostBlockFrames);
            for (long block = 0; block < std::max(count, 1L); ++block)
                blocks.Render();
        });
        player.SetMIDISender([&blocks](unsigned char status, unsigned char data1, unsigned char data2) {
            blocks.QueueMIDI(status, data1, data2);
        });
        player.Settle();
        played = player.Play(steps, outputs.scriptSnapshots, error);
        if (played && !options.snapshotPath.empty())
        {
            player.Wait(LookingMilliseconds);
            played = player.Snapshot(outputs.snapshot, error);
        }
        // The last edits reach the plug-in before its state is saved.
        blocks.Render();
    }
    else
        error = "the plug-in placed no editor window over its plug-in window";
    CloseEditor(host);
    return played;
}

} // namespace

int RunEditorCommand(int count, char** arguments)
{
    SEditorOptions options;
    std::string error;
    switch (ParseEditorOptions(count, arguments, options, error))
    {
    case EParseResult::Help:
        std::fputs(GetEditorHelp().c_str(), stdout);
        return ExitSuccess;
    case EParseResult::Error:
        std::fprintf(stderr, "zqhost editor: %s\nTry \"zqhost editor --help\".\n", EscapeControls(error).c_str());
        return ExitUsage;
    case EParseResult::Run:
        break;
    }

    // A script or a picture asks for a run that shows nothing, whatever
    // display there is; without either a person works the editor on screen.
    const bool scripted = !options.scriptPath.empty() || !options.snapshotPath.empty();
    if (!Platform::Loading::LoadDesktopLibraries(!scripted, error))
        return FailEditor(error);
    if (scripted)
        Platform::Presenter::CPresenter::StayHeadless();
    else if (Platform::Presenter::CPresenter::GetShared() == nullptr)
        return FailEditor("no display to show the editor on; give --snapshot or --script to run without one");

    std::vector<SEditorStep> steps;
    if (!options.scriptPath.empty() && !ReadScript(options.scriptPath, steps, error))
        return FailEditor(error);
    SEditorOutputs outputs;
    if (!outputs.Create(options, steps, error))
        return FailEditor(error);

    // The timers of the scripted editor fire only where the script waits: the
    // clock they read stands still from before the plug-in makes any of them.
    if (scripted)
        Platform::RunLoops::UseTestClock(0.0);
    // A person on the screen sees the alerts, but the run is judged by them
    // alike: a save that failed there fails the run as it does off it.
    const CEditorAlertLog alerts(scripted);
    std::unique_ptr<CPluginModule> module = LoadPluginModule(options.pluginPath, error);
    std::int32_t typeIndex = 0;
    if (!module || !ChooseEffectType(*module, EditorChannels, typeIndex, error))
        return FailEditor(error);
    std::unique_ptr<CHostInstance> host =
        CreatePluginInstance(*module, typeIndex, EditorSampleRate, EditorChannels, error);
    if (!host)
        return FailEditor(error);
    CInstanceState state(*host);
    for (const SStateLoad& load : options.stateLoads)
        if (!state.Load(load, error))
            return FailEditor(error);
    // A state the plug-in could not read fails the run before the editor
    // shows anything: what it would show is not what was asked for.
    if (!alerts.GetFailure().empty())
        return FailEditorByAlert(alerts.GetFailure(), "");

    const bool ran = scripted ? RunScriptedEditor(options, steps, *host, outputs, error)
                              : RunEditorOnScreen(*host, EditorChannels, HostBlockFrames, error);
    // A failed run writes nothing, but for the state a person shaped on the
    // screen: a run there cannot be played again, and the file that failed
    // was another one.
    const bool failedByAlert = ran && !alerts.GetFailure().empty();
    if (failedByAlert && scripted)
        return FailEditorByAlert(alerts.GetFailure(), "");
    if (!ran || (!options.chunkOutPath.empty() && !state.WriteChunkFile(outputs.chunk, error)) ||
        !outputs.Commit(options, error))
        return FailEditor(error);
    // On the screen the run writes no picture: the chunk is all it wrote.
    return failedByAlert ? FailEditorByAlert(alerts.GetFailure(), options.chunkOutPath) : ExitSuccess;
}

} // namespace ZQHost
