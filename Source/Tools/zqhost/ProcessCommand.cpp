/*
 * Runs a sound file through one plug-in instance and writes what comes out. RunProcessCommand
 * opens the input first, because its channel count and sample rate decide the effect type and the
 * instance; it then applies the requested state and only after that creates the output. RenderFile
 * moves the audio in transfers of several blocks and renders block by block. The output is
 * committed as the last step, once the writer, the chunk and the edits log have all succeeded.
 */
#include "BlockBuffers.h"
#include "Commands.h"
#include "ControlTable.h"
#include "EditsLog.h"
#include "InstanceState.h"
#include "MIDISchedule.h"
#include "MeterPrinter.h"
#include "PendingFile.h"
#include "PluginLoading.h"
#include "ProcessOptions.h"
#include "ProgressBar.h"
#include "SoundFileReader.h"
#include "SoundFileWriter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace ZQHost {

using Platform::HostSDK::CHostInstance;
using Platform::HostSDK::CPluginModule;

namespace {

// Returns the exit status, so that a caller reports and leaves in one statement.
int Fail(const std::string& error)
{
    std::fprintf(stderr, "zqhost process: %s\n", error.c_str());
    return ExitFailure;
}

/// The whole-state loads first, then the control settings, as the help says.
bool ApplyState(const SProcessOptions& options, CHostInstance& host, const CControlTable& controls,
                std::string& error)
{
    CInstanceState state(host);
    for (const SStateLoad& load : options.stateLoads)
    {
        const bool loaded = load.source == EStateSource::Chunk        ? state.RestoreChunkFile(load.argument, error)
                            : load.source == EStateSource::PresetFile ? state.RestorePresetFile(load.argument, error)
                                                                      : state.ApplyFactoryPreset(load.argument, error);
        if (!loaded)
            return false;
    }
    // Applied in the order given: when a control is set twice, the later value stands. The first
    // failure ends the loop with the earlier edits already made.
    for (const SControlSetting& setting : options.settings)
    {
        const SControlInfo* control = controls.Find(setting.name);
        if (control == nullptr)
        {
            error = "the plug-in has no control named \"" + setting.name + "\" (zqhost info lists them)";
            return false;
        }
        std::int32_t value = 0;
        if (!controls.TextToValue(*control, setting.text, value, error))
            return false;
        if (host.EditControl(control->index, value) != kSDKNoError)
        {
            error = "the plug-in refuses the value of \"" + setting.name + "\"";
            return false;
        }
    }
    return true;
}

/// Frames a file transfer aims at: reads and writes of a few blocks at once
/// cost far fewer system calls than one per block, at 64 KiB of stereo floats.
constexpr long TransferFrames = 8192;

/// Streams the input through the instance into the writer block by block,
/// with the MIDI messages at their times, the plug-in's edits to their log and
/// the meters printed when asked; `frames` counts the frames rendered. The
/// file is read and written a whole number of blocks at a time.
bool RenderFile(const SProcessOptions& options, CSoundFileReader& reader, CHostInstance& host,
                const CControlTable& controls, CSoundFileWriter& writer, CEditsLog& editsLog, long long& frames,
                std::string& error)
{
    const int sampleRate = reader.GetSampleRate();
    const long blockFrames = options.blockFrames;
    // The largest whole number of blocks that fits TransferFrames, but at least one: blocks of 512
    // give 16 * 512 = 8192 frames, blocks of 3000 give 2 * 3000 = 6000. Without the lower bound a
    // block longer than TransferFrames would give 0, and the loop would take the empty read for
    // the end of the file.
    const long transferFrames = std::max(1L, TransferFrames / blockFrames) * blockFrames;
    CBlockBuffers inputs(host.GetSettings().inputChannels, blockFrames, transferFrames);
    CBlockBuffers outputs(host.GetSettings().outputChannels, blockFrames, transferFrames);
    CMIDISchedule midi(options.midiMessages, sampleRate);
    std::vector<SDKMIDIEvent> events;
    CMeterPrinter meters(host, controls, stdout);
    CProgressBar progress(stderr, reader.GetFrames());
    // `frames` is the position in the whole file, while `offset` below is the position in the
    // current transfer.
    for (frames = 0;;)
    {
        const long read = reader.Read(inputs.GetInterleaved(), transferFrames, error);
        if (read < 0)
        {
            progress.Clear();
            return false;
        }
        // The end of the file. An input without frames gets here at once and still counts as
        // success.
        if (read == 0)
            break;
        for (long offset = 0; offset < read; offset += blockFrames)
        {
            // Only the last block of the file may be short: of 10000 frames in blocks of 512, the
            // second transfer holds 1808, which makes three full blocks and one of 272.
            const long block = std::min(blockFrames, read - offset);
            inputs.Deinterleave(offset, block);
            midi.TakeBlock(frames, block, events);
            host.Render(inputs.GetChannels(), outputs.GetChannels(), static_cast<std::int32_t>(block),
                        events.data(), static_cast<std::int32_t>(events.size()));
            outputs.Interleave(offset, block);
            // `frames` still marks the start of the block here, so edits are logged at the block's
            // start time; the meters below are printed after it advances, at the block's end.
            editsLog.Take(host.GetEventLog(), static_cast<double>(frames) / sampleRate, controls);
            frames += block;
            if (options.printMeters && meters.Poll())
            {
                // The meters go to standard output and the bar to standard error, which may be the
                // same terminal. The Update after this transfer draws the bar again.
                progress.Clear();
                meters.Print(static_cast<double>(frames) / sampleRate);
            }
        }
        // Writes `read` frames rather than a full transfer, so the output is as long as the input
        // and nothing left from the previous transfer follows it.
        if (!writer.Write(outputs.GetInterleaved(), read, error))
        {
            progress.Clear();
            return false;
        }
        progress.Update(frames);
    }
    progress.Finish();
    // The warnings come after Finish has ended the bar's line, and they do not change the result.
    if (midi.GetPendingCount() > 0)
        std::fprintf(stderr,
                     "zqhost process: warning: %zu MIDI messages lie after the end of \"%s\" and were not sent\n",
                     midi.GetPendingCount(), options.inputPath.c_str());
    if (host.GetDroppedMIDIInputCount() > 0)
        std::fprintf(stderr, "zqhost process: warning: %lld MIDI messages beyond %d in one block were dropped\n",
                     static_cast<long long>(host.GetDroppedMIDIInputCount()),
                     static_cast<int>(kSDKMaxMIDIEventsPerBlock));
    return true;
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
        std::fprintf(stderr, "zqhost process: %s\nTry \"zqhost process --help\".\n", error.c_str());
        return ExitUsage;
    case EParseResult::Run:
        break;
    }

    CSoundFileReader reader;
    if (!reader.Open(options.inputPath, error))
        return Fail(error);
    // Declared before the instance and so destroyed after it, on the early returns too: the module
    // has to stay loaded while the instance exists.
    std::unique_ptr<CPluginModule> module = LoadPluginModule(options.pluginPath, error);
    std::int32_t typeIndex = 0;
    if (!module || !ChooseEffectType(*module, reader.GetChannels(), typeIndex, error))
        return Fail(error);
    std::unique_ptr<CHostInstance> host =
        CreatePluginInstance(*module, typeIndex, reader.GetSampleRate(), reader.GetChannels(), error);
    if (!host)
        return Fail(error);
    const CControlTable controls(host->GetInstance());
    CEditsLog editsLog;
    // The log opens before the state is applied, and only when a path was given. Either failure
    // leaves its message in `error`.
    if ((!options.editsLogPath.empty() && !editsLog.Open(options.editsLogPath, error)) ||
        !ApplyState(options, *host, controls, error))
        return Fail(error);
    // Takes what the event log gathered up to here at time 0, before the first block renders.
    editsLog.Take(host->GetEventLog(), 0.0, controls);

    const int outputChannels = host->GetSettings().outputChannels;
    const int sampleRate = reader.GetSampleRate();
    CPendingFile output;
    CSoundFileWriter writer;
    if (!output.Create(options.outputPath, error) ||
        !writer.Open(output.GetTemporaryPath(), reader.GetFormat(), outputChannels, sampleRate, error))
        return Fail(error);

    long long frames = 0;
    if (!RenderFile(options, reader, *host, controls, writer, editsLog, frames, error))
        return Fail(error);
    // Used only after rendering, so the saved chunk holds the state that processing ended in.
    CInstanceState state(*host);
    // The order matters: closing the writer completes the file's content, and || stops at the
    // first failure, so Commit is reached only when the steps before it succeeded.
    if (!writer.Close(error) || (!options.chunkOutPath.empty() && !state.SaveChunkFile(options.chunkOutPath, error)) ||
        !editsLog.Finish(error) || !output.Commit(error))
        return Fail(error);
    std::printf("Wrote %s: %lld frames, %d channels, %d Hz\n", options.outputPath.c_str(), frames, outputChannels,
                sampleRate);
    return ExitSuccess;
}

} // namespace ZQHost
