#include "Tools/zqhost/Process/ProcessCommand.h"

#include "Tools/zqhost/Host/BlockBuffers.h"
#include "Tools/zqhost/Host/ControlTable.h"
#include "Tools/zqhost/Host/ExitStatus.h"
#include "Tools/zqhost/Host/InstanceState.h"
#include "Tools/zqhost/Host/OutputNames.h"
#include "Tools/zqhost/Host/PendingFile.h"
#include "Tools/zqhost/Host/PluginLoading.h"
#include "Tools/zqhost/Host/QuotedText.h"
#include "Tools/zqhost/Process/EditsLog.h"
#include "Tools/zqhost/Process/MIDISchedule.h"
#include "Tools/zqhost/Process/MeterPrinter.h"
#include "Tools/zqhost/Process/OutputFormat.h"
#include "Tools/zqhost/Process/ProcessAlertLog.h"
#include "Tools/zqhost/Process/ProcessOptions.h"
#include "Tools/zqhost/Process/ProgressBar.h"
#include "Tools/zqhost/Process/SoundFileReader.h"
#include "Tools/zqhost/Process/SoundFileWriter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace ZQHost {

using Platform::HostSDK::CHostInstance;
using Platform::HostSDK::CPluginModule;

namespace {

int FailProcess(const std::string& error)
{
    std::fprintf(stderr, "zqhost process: %s\n", EscapeControls(error).c_str());
    return ExitFailure;
}

/// Sets one control from its typed text as a host does, with a warning when
/// the number lay beyond the control's range.
bool ApplySetting(const SControlSetting& setting, CHostInstance& host, const CControlTable& controls,
                  std::string& error)
{
    const SControlInfo* control = controls.Find(setting.name);
    if (control == nullptr)
    {
        error = "the plug-in has no control named " + QuoteText(setting.name) + " (zqhost info lists them)";
        return false;
    }
    STypedValue typed;
    if (!controls.TextToValue(*control, setting.text, typed, error))
        return false;
    if (host.EditControl(control->index, typed.value) != kSDKNoError)
    {
        error = "the plug-in refuses the value of " + QuoteText(setting.name);
        return false;
    }
    if (typed.clamped)
        std::fprintf(stderr, "zqhost process: warning: %s runs from %s to %s: %s was set as %s\n",
                     QuoteText(control->name).c_str(),
                     controls.GetValueText(control->index, kSDKControlMinimum).c_str(),
                     controls.GetValueText(control->index, kSDKControlMaximum).c_str(),
                     QuoteText(setting.text).c_str(), controls.GetValueText(control->index, typed.value).c_str());
    return true;
}

/// The whole-state loads first, then the control settings, as the help says.
bool ApplyState(const SProcessOptions& options, CHostInstance& host, const CControlTable& controls,
                std::string& error)
{
    CInstanceState state(host);
    for (const SStateLoad& load : options.stateLoads)
        if (!state.Load(load, error))
            return false;
    for (const SControlSetting& setting : options.settings)
        if (!ApplySetting(setting, host, controls, error))
            return false;
    return true;
}

/// Every file one run makes. Each is prepared before the rendering starts (a
/// folder in OUT's place fails the run before any work) and committed only
/// once the whole run succeeded, OUT first.
struct SRunOutputs
{
    CPendingFile sound;
    CPendingFile chunk;
    CEditsLog editsLog;

    bool Create(const SProcessOptions& options, std::string& error)
    {
        std::vector<SOutputName> names = {{options.outputPath, "OUT"}};
        if (!options.chunkOutPath.empty())
            names.push_back({options.chunkOutPath, "--chunk-out"});
        if (!options.editsLogPath.empty())
            names.push_back({options.editsLogPath, "--edits-log"});
        return CheckOutputsDistinct(names, error) && sound.Create(options.outputPath, error) &&
               (options.chunkOutPath.empty() || chunk.Create(options.chunkOutPath, error)) &&
               (options.editsLogPath.empty() || editsLog.Open(options.editsLogPath, error));
    }

    bool Commit(std::string& error) { return sound.Commit(error) && chunk.Commit(error) && editsLog.Commit(error); }
};

/// What the rendering counted and saw. Units: frames, samples.
struct SRenderCounts
{
    long long frames = 0;
    long long replacedInputSamples = 0;
    /// The plug-in's "Limiter" was on after every block.
    bool limiterOnThroughout = true;
};

/// Follows the plug-in's "Limiter" from block to block, for the advice on
/// clipping: a MIDI controller linked to it may switch it during the run.
/// Thread: one at a time. Real-time safe: the constructor no, `IsOn` yes.
/// Ownership: the instance and the control table stay the caller's.
class CLimiterWatch
{
public:
    CLimiterWatch(const CHostInstance& host, const CControlTable& controls)
        : m_Host(host), m_Limiter(controls.Find("Limiter"))
    {
        STypedValue on;
        std::string unused;
        if (m_Limiter != nullptr && m_Limiter->steps >= 2 && controls.TextToValue(*m_Limiter, "On", on, unused))
            m_OnValue = on.value;
        else
            m_Limiter = nullptr;
    }

    /// Whether the limiter is on now, as its stepped control shows it; false
    /// for a plug-in without one.
    bool IsOn() const
    {
        return m_Limiter != nullptr &&
               GetNearestStepValue(m_Limiter->steps, m_Host.GetControlValue(m_Limiter->index)) == m_OnValue;
    }

private:
    const CHostInstance& m_Host;
    const SControlInfo* m_Limiter;
    std::int32_t m_OnValue = 0;
};

/// Frames a file transfer aims at: reads and writes of a few blocks at once
/// cost far fewer system calls than one per block, at 64 KiB of stereo floats.
constexpr long TransferFrames = 8192;

/// Streams the input through the instance into the writer block by block,
/// with the MIDI messages at their times, the plug-in's edits to their log and
/// the meters printed when asked. The file is read and written a whole number
/// of blocks at a time; input samples that are not finite numbers reach the
/// plug-in as silence.
bool RenderFile(const SProcessOptions& options, CSoundFileReader& reader, CHostInstance& host,
                const CControlTable& controls, CSoundFileWriter& writer, CEditsLog& editsLog, SRenderCounts& counts,
                std::string& error)
{
    const int sampleRate = reader.GetSampleRate();
    const long blockFrames = options.blockFrames;
    const long transferFrames = std::max(1L, TransferFrames / blockFrames) * blockFrames;
    CBlockBuffers inputs(host.GetSettings().inputChannels, blockFrames, transferFrames, reader.GetChannels());
    CBlockBuffers outputs(host.GetSettings().outputChannels, blockFrames, transferFrames);
    CMIDISchedule midi(options.midiMessages, sampleRate);
    std::vector<SDKMIDIEvent> events;
    CMeterPrinter meters(host, controls, stdout);
    const CLimiterWatch limiter(host, controls);
    CProgressBar progress(stderr, reader.GetFrames());
    for (long long& frames = counts.frames;;)
    {
        const long read = reader.Read(inputs.GetInterleaved(), transferFrames, error);
        if (read < 0)
        {
            progress.Clear();
            return false;
        }
        if (read == 0)
            break;
        for (long offset = 0; offset < read; offset += blockFrames)
        {
            const long block = std::min(blockFrames, read - offset);
            counts.replacedInputSamples += inputs.DeinterleaveFinite(offset, block);
            midi.TakeBlock(frames, block, events);
            host.Render(inputs.GetChannels(), outputs.GetChannels(), static_cast<std::int32_t>(block), events.data(),
                        static_cast<std::int32_t>(events.size()));
            outputs.Interleave(offset, block);
            counts.limiterOnThroughout = counts.limiterOnThroughout && limiter.IsOn();
            editsLog.Take(host.GetEventLog(), static_cast<double>(frames) / sampleRate, controls);
            frames += block;
            if (options.printMeters && meters.Poll())
            {
                progress.Clear();
                meters.Print(static_cast<double>(frames) / sampleRate);
            }
        }
        if (!writer.Write(outputs.GetInterleaved(), read, error))
        {
            progress.Clear();
            return false;
        }
        progress.Update(frames);
    }
    progress.Finish();
    if (options.printMeters)
        meters.PrintSummary();
    if (midi.GetPendingCount() > 0)
        std::fprintf(stderr,
                     "zqhost process: warning: %zu MIDI messages lie after the end of %s and were not sent\n",
                     midi.GetPendingCount(), QuoteText(options.inputPath).c_str());
    if (host.GetDroppedMIDIInputCount() > 0)
        std::fprintf(stderr, "zqhost process: warning: %lld MIDI messages beyond %d in one block were dropped\n",
                     static_cast<long long>(host.GetDroppedMIDIInputCount()),
                     static_cast<int>(kSDKMaxMIDIEventsPerBlock));
    return true;
}

/// What the user should know of the sound that was written.
void WarnAboutSamples(const SProcessOptions& options, const SRenderCounts& counts, const CSoundFileWriter& writer)
{
    if (counts.replacedInputSamples > 0)
        std::fprintf(stderr,
                     "zqhost process: warning: %lld input samples of %s were not finite numbers (NaN or infinity) "
                     "and were played as silence\n",
                     counts.replacedInputSamples, QuoteText(options.inputPath).c_str());
    if (writer.GetClippedSamples() == 0)
        return;
    // The limiter works on the mid and the side signal and keeps each of them
    // within full scale; left and right are made of both, so they can still
    // pass it (by up to 6 dB with "Center" at 0).
    const char* advice = counts.limiterOnThroughout
                             ? "the \"Limiter\" keeps mid and side, not left and right, within full scale: "
                               "lower the level (\"Pre\", \"Post\")"
                             : "lower the level (\"Pre\", \"Post\") or turn on the \"Limiter\"";
    std::fprintf(stderr,
                 "zqhost process: warning: %lld of %lld output samples (%.2f %%) lay beyond full scale and were "
                 "clipped in %s; %s\n",
                 writer.GetClippedSamples(), writer.GetWrittenSamples(),
                 100.0 * static_cast<double>(writer.GetClippedSamples()) /
                     static_cast<double>(writer.GetWrittenSamples()),
                 QuoteText(options.outputPath).c_str(), advice);
}

} // namespace

int RunProcessCommand(int count, char** arguments)
{
    SProcessOptions options;
    std::string error;
    switch (ParseProcessOptions(count, arguments, options, error))
    {
    case EParseResult::Help:
        std::fputs(GetProcessHelp(), stdout);
        return ExitSuccess;
    case EParseResult::Error:
        std::fprintf(stderr, "zqhost process: %s\nTry \"zqhost process --help\".\n", EscapeControls(error).c_str());
        return ExitUsage;
    case EParseResult::Run:
        break;
    }

    CSoundFileReader reader;
    if (!LoadSoundFileLibrary(error) || !reader.Open(options.inputPath, error))
        return FailProcess(error);
    std::unique_ptr<CPluginModule> module = LoadPluginModule(options.pluginPath, error);
    std::int32_t typeIndex = 0;
    if (!module || !ChooseEffectType(*module, reader.GetChannels(), typeIndex, error))
        return FailProcess(error);
    // A mono file feeds every input of the plug-in, as a host feeds a mono
    // track into a stereo insert.
    const int typeInputs =
        GetStemFormatChannels(module->GetEffectTypes()[static_cast<std::size_t>(typeIndex)].inputStemFormat);
    const int hostInputs = reader.GetChannels() == 1 ? typeInputs : reader.GetChannels();
    std::unique_ptr<CHostInstance> host =
        CreatePluginInstance(*module, typeIndex, reader.GetSampleRate(), hostInputs, error);
    if (!host)
        return FailProcess(error);
    const CControlTable controls(host->GetInstance());
    const int outputChannels = host->GetSettings().outputChannels;
    const int sampleRate = reader.GetSampleRate();
    int format = 0;
    if (!FitOutputFormat(reader.GetFormat(), reader.GetFrames(), outputChannels, format, error))
        return FailProcess(QuoteText(options.outputPath) + ": " + error);

    SRunOutputs outputs;
    const CProcessAlertLog alerts;
    if (!outputs.Create(options, error) || !ApplyState(options, *host, controls, error))
        return FailProcess(error);
    if (!alerts.GetFailure().empty())
        return FailProcess(alerts.GetFailure());
    outputs.editsLog.Take(host->GetEventLog(), 0.0, controls);

    CSoundFileWriter writer;
    SRenderCounts counts;
    if (!writer.Open(outputs.sound, format, outputChannels, sampleRate, error) ||
        !RenderFile(options, reader, *host, controls, writer, outputs.editsLog, counts, error) ||
        !writer.Close(error))
        return FailProcess(error);
    CInstanceState state(*host);
    if ((!options.chunkOutPath.empty() && !state.WriteChunkFile(outputs.chunk, error)) ||
        !outputs.editsLog.Close(error) || !outputs.Commit(error))
        return FailProcess(error);
    WarnAboutSamples(options, counts, writer);
    std::printf("Wrote %s: %lld frames, %d channels, %d Hz%s\n", QuoteText(options.outputPath).c_str(),
                counts.frames, outputChannels, sampleRate,
                (format & SF_FORMAT_TYPEMASK) == SF_FORMAT_RF64 ? ", as RF64" : "");
    return ExitSuccess;
}

} // namespace ZQHost
