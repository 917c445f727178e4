/*
 * Renders every combination of sample rate, block size and test signal and looks at each block for
 * abnormal samples, heap calls and lock waits. Run makes one instance per sample rate and hands it
 * to RunCase for each block size and signal, so the instance carries its state from case to case.
 * The findings gather in one SProcessingFailures and become three report lines at the end.
 */
#include "Tools/zqhost/Validate/ValidateGroup.h"

#include "Tools/zqhost/Host/BlockBuffers.h"
#include "Tools/zqhost/Validate/ValidateSamples.h"
#include "Tools/zqhost/Validate/ValidateSignal.h"

#include <algorithm>

namespace ZQHost {

using Platform::HostSDK::CHostInstance;

namespace {

constexpr int SampleRates[] = {44100, 48000, 96000, 192000};
constexpr long BlockFrames[] = {1, 17, 64, 512, 4096, 8192};

/// What the processing checks found, one entry per check.
struct SProcessingFailures
{
    // RunCase adds at most one entry per case to each of these, so a fault that repeats in every
    // block does not flood the report.
    CValidateFailures abnormal;
    CValidateFailures heap;
    CValidateFailures locks;
};

// `frame` is the first frame of the failing block, counted from the start of the case across all
// its settings, not the frame of the bad sample.
std::string DescribeCase(int sampleRate, long blockFrames, EValidateSignal signal, long frame)
{
    return std::to_string(sampleRate) + " Hz, blocks of " + std::to_string(blockFrames) + ", " +
           GetValidateSignalName(signal) + ", frame " + std::to_string(frame);
}

/// One signal through `host` in blocks of `blockFrames`, under
/// `settingsCount` random settings one after the other.
void RunCase(CValidateSession& session, CHostInstance& host, const CControlTable& controls, int sampleRate,
             long blockFrames, EValidateSignal signal, SProcessingFailures& failures)
{
    const long settingsCount = session.Scale(1, 4);
    // At least one whole block: for 2048 frames, a block of 8192 still renders once, while blocks
    // of 17 run 121 times, 2057 frames in all.
    const long framesPerSettings = std::max(blockFrames, session.Scale(2048, 32768));
    CBlockBuffers inputs(session.GetInputChannels(), blockFrames);
    CBlockBuffers outputs(session.GetOutputChannels(), blockFrames);
    CValidateSignal source(signal, sampleRate, static_cast<std::uint32_t>(session.GetRandom()()));
    bool abnormal = false;
    bool heap = false;
    bool locks = false;
    long frame = 0;
    for (long settings = 0; settings < settingsCount; ++settings)
    {
        session.RandomizeControls(host, controls, true);
        // `done` starts again with each setting while `frame` runs on, which keeps the reported
        // positions unique within the case.
        for (long done = 0; done < framesPerSettings; done += blockFrames, frame += blockFrames)
        {
            source.Fill(inputs.GetChannels(), session.GetInputChannels(), blockFrames);
            SRenderCost cost;
            CValidateSession::RenderWatched(host, inputs.GetChannels(), outputs.GetChannels(),
                                            static_cast<std::int32_t>(blockFrames), cost);
            // Searched after the watched call has returned, so the strings built here and below do
            // not count as heap calls of the render.
            const std::string sample =
                FindAbnormalSample(outputs.GetChannels(), session.GetOutputChannels(), blockFrames);
            const auto where = [&] { return DescribeCase(sampleRate, blockFrames, signal, frame) + ": "; };
            if (!sample.empty() && !abnormal)
                failures.abnormal.Add(where() + sample);
            if (cost.heapCalls > 0 && !heap)
                failures.heap.Add(where() + std::to_string(cost.heapCalls) + " heap calls");
            if (cost.lockWaits > 0 && !locks)
                failures.locks.Add(where() + std::to_string(cost.lockWaits) + " lock waits");
            // Set after the tests above, so that the first finding still gets through and later
            // ones in this case are dropped.
            abnormal = abnormal || !sample.empty();
            heap = heap || cost.heapCalls > 0;
            locks = locks || cost.lockWaits > 0;
        }
    }
}

} // namespace

void CValidateProcessing::Run(CValidateSession& session, CValidateReport& report)
{
    SProcessingFailures failures;
    std::string error;
    for (const int sampleRate : SampleRates)
    {
        std::unique_ptr<CHostInstance> host = session.CreateInstance(sampleRate, error);
        if (!host)
            break;
        const CControlTable controls(host->GetInstance());
        for (const long blockFrames : BlockFrames)
            for (const EValidateSignal signal : ValidateSignals)
                RunCase(session, *host, controls, sampleRate, blockFrames, signal, failures);
    }
    // One instance that cannot be made fails all three lines with the reason, even if lower rates
    // ran; their findings are then left out.
    const std::string setup = error.empty() ? std::string() : "no instance: " + error;
    report.Record("processing: every output sample finite and not subnormal",
                  setup.empty() ? failures.abnormal.GetText() : setup);
    report.Record("processing: no heap call in the render", setup.empty() ? failures.heap.GetText() : setup);
    report.Record("processing: no lock wait in the render", setup.empty() ? failures.locks.GetText() : setup);
}

} // namespace ZQHost
