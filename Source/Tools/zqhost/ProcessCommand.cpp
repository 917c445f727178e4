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
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ZQHost {

using Platform::HostSDK::CHostInstance;
using Platform::HostSDK::CPluginModule;

namespace {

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

/// Frames of one file transfer: large enough that handing transfers between
/// threads costs little, small enough to stay in the cache: 64 KiB of stereo
/// floats.
constexpr long TransferFrames = 8192;

/// Runs one job at a time on a thread of its own: the file transfers, which
/// then overlap the rendering in between.
/// Thread: Start and Wait on one thread. Real-time safe: no.
class CTransferThread
{
public:
    CTransferThread() : m_Thread([this] { Run(); }) {}
    CTransferThread(const CTransferThread&) = delete;
    CTransferThread& operator=(const CTransferThread&) = delete;
    /// Waits for the job under way, then ends the thread.
    ~CTransferThread()
    {
        {
            const std::lock_guard<std::mutex> lock(m_Lock);
            m_Stopping = true;
        }
        m_Changed.notify_all();
        m_Thread.join();
    }

    /// Runs `job` on the thread. The previous job must have been waited for.
    void Start(std::function<void()> job)
    {
        {
            const std::lock_guard<std::mutex> lock(m_Lock);
            m_Job = std::move(job);
        }
        m_Changed.notify_all();
    }

    /// Returns once the job started last has run.
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        m_Changed.wait(lock, [this] { return !m_Job; });
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        for (;;)
        {
            m_Changed.wait(lock, [this] { return m_Job || m_Stopping; });
            if (!m_Job)
                return;
            lock.unlock();
            m_Job();
            lock.lock();
            m_Job = nullptr;
            m_Changed.notify_all();
        }
    }

    std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::function<void()> m_Job;
    bool m_Stopping = false;
    std::thread m_Thread;
};

/// One transfer's audio on its way from the file through the instance to the
/// output file; `frames` counts what the last read gave (-1 when it failed).
struct STransfer
{
    STransfer(int inputChannels, int outputChannels, long blockFrames, long transferFrames)
        : inputs(inputChannels, blockFrames, transferFrames), outputs(outputChannels, blockFrames, transferFrames)
    {
    }

    CBlockBuffers inputs;
    CBlockBuffers outputs;
    long frames = 0;
};

/// Streams the input through the instance into the writer block by block,
/// with the MIDI messages at their times, the plug-in's edits to their log and
/// the meters printed when asked; `frames` counts the frames rendered. The
/// file is read and written a whole number of blocks at a time, on a thread of
/// its own: while one transfer renders, the one before it is written and the
/// one after it read.
bool RenderFile(const SProcessOptions& options, CSoundFileReader& reader, CHostInstance& host,
                const CControlTable& controls, CSoundFileWriter& writer, CEditsLog& editsLog, long long& frames,
                std::string& error)
{
    const int sampleRate = reader.GetSampleRate();
    const long blockFrames = options.blockFrames;
    const long transferFrames = std::max(1L, TransferFrames / blockFrames) * blockFrames;
    const int inputChannels = host.GetSettings().inputChannels;
    const int outputChannels = host.GetSettings().outputChannels;
    STransfer transfers[2] = {{inputChannels, outputChannels, blockFrames, transferFrames},
                              {inputChannels, outputChannels, blockFrames, transferFrames}};
    CMIDISchedule midi(options.midiMessages, sampleRate);
    std::vector<SDKMIDIEvent> events;
    CMeterPrinter meters(host, controls, stdout);
    CProgressBar progress(stderr, reader.GetFrames());
    CTransferThread thread;
    std::string transferError;
    bool written = true;
    // The job for the transfer that follows `rendered`: writes what `other`
    // rendered before it (unless nothing), then reads the next input into it.
    const auto writeThenRead = [&](STransfer& other, bool writeFirst) {
        written = !writeFirst || writer.Write(other.outputs.GetInterleaved(), other.frames, transferError);
        other.frames = written ? reader.Read(other.inputs.GetInterleaved(), transferFrames, transferError) : 0;
    };
    transfers[0].frames = reader.Read(transfers[0].inputs.GetInterleaved(), transferFrames, error);
    bool rendered = false;
    for (int current = 0;; current = 1 - current)
    {
        STransfer& now = transfers[current];
        STransfer& other = transfers[1 - current];
        if (now.frames <= 0)
        {
            if (now.frames == 0 && rendered && !writer.Write(other.outputs.GetInterleaved(), other.frames, error))
                now.frames = -1;
            if (now.frames < 0)
            {
                progress.Clear();
                return false;
            }
            break;
        }
        const bool writeFirst = rendered;
        thread.Start([&, writeFirst] { writeThenRead(other, writeFirst); });
        for (long offset = 0; offset < now.frames; offset += blockFrames)
        {
            const long block = std::min(blockFrames, now.frames - offset);
            now.inputs.Deinterleave(offset, block);
            midi.TakeBlock(frames, block, events);
            host.Render(now.inputs.GetChannels(), now.outputs.GetChannels(), static_cast<std::int32_t>(block),
                        events.data(), static_cast<std::int32_t>(events.size()));
            now.outputs.Interleave(offset, block);
            editsLog.Take(host.GetEventLog(), static_cast<double>(frames) / sampleRate, controls);
            frames += block;
            if (options.printMeters && meters.Poll())
            {
                progress.Clear();
                meters.Print(static_cast<double>(frames) / sampleRate);
            }
        }
        rendered = true;
        thread.Wait();
        if (!written || other.frames < 0)
        {
            error = transferError;
            progress.Clear();
            return false;
        }
        progress.Update(frames);
    }
    progress.Finish();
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
    if ((!options.editsLogPath.empty() && !editsLog.Open(options.editsLogPath, error)) ||
        !ApplyState(options, *host, controls, error))
        return Fail(error);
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
    CInstanceState state(*host);
    if (!writer.Close(error) || (!options.chunkOutPath.empty() && !state.SaveChunkFile(options.chunkOutPath, error)) ||
        !editsLog.Finish(error) || !output.Commit(error))
        return Fail(error);
    std::printf("Wrote %s: %lld frames, %d channels, %d Hz\n", options.outputPath.c_str(), frames, outputChannels,
                sampleRate);
    return ExitSuccess;
}

} // namespace ZQHost
