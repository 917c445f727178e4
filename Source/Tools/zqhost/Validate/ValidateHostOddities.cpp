/*
 * Runs a plug-in module through seven awkward host behaviours and records one report line for
 * each. Every check makes its own instances through the session, feeds them noise and returns the
 * first failure as text, or an empty string when it passes. RenderNoise is the shared probe: a
 * check brings an instance into the odd situation, then calls it to see whether the output is
 * still sound. The thread check instead compares two runs of RenderReference sample by sample. A
 * failed check does not keep the next ones from running.
 */
#include "Tools/zqhost/Validate/ValidateGroup.h"

#include "Tools/zqhost/Host/BlockBuffers.h"
#include "Tools/zqhost/Validate/ValidateSamples.h"
#include "Tools/zqhost/Validate/ValidateSignal.h"

#include <atomic>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

namespace ZQHost {

using Platform::HostSDK::CHostInstance;

namespace {

constexpr int OddSampleRate = 44100;
constexpr long OddBlockFrames = 256;
// The report line in Run spells this number out in its text, so the two have to change together.
constexpr int InstancesAtOnce = 64;

/// Renders `blocks` blocks of noise through `host` with `channels` input
/// channels (null inputs when `withInputs` is false); "" when every output
/// sample is finite and not subnormal.
std::string RenderNoise(CValidateSession& session, CHostInstance& host, int channels, long blocks,
                        bool withInputs = true)
{
    // `channels` may be 0, as in the first pass of CheckMissingInputs. The noise is set up for
    // 44100 Hz whatever rate the instance runs at, also after a rate change.
    CBlockBuffers inputs(channels, OddBlockFrames);
    CBlockBuffers outputs(session.GetOutputChannels(), OddBlockFrames);
    CValidateSignal noise(EValidateSignal::Noise, OddSampleRate, 1);
    for (long block = 0; block < blocks; ++block)
    {
        noise.Fill(inputs.GetChannels(), channels, OddBlockFrames);
        // Without inputs only the pointer passed here changes; the noise is still filled in and
        // simply not handed over.
        host.Render(withInputs ? inputs.GetChannels() : nullptr, outputs.GetChannels(),
                    static_cast<std::int32_t>(OddBlockFrames));
        const std::string sample =
            FindAbnormalSample(outputs.GetChannels(), session.GetOutputChannels(), OddBlockFrames);
        if (!sample.empty())
            return "block " + std::to_string(block) + ": " + sample;
    }
    return std::string();
}

/// An instance set up without a sample rate may refuse to start; if it
/// starts, it renders sound until it has one. A rate of 0 set later is
/// refused and changes nothing.
std::string CheckRenderWithoutSampleRate(CValidateSession& session)
{
    std::string error;
    // A null instance is no failure at this point: the text in `error` is dropped and the other
    // branch asks again with a rate.
    std::unique_ptr<CHostInstance> host = session.CreateInstance(0, error);
    if (host)
    {
        const std::string before = RenderNoise(session, *host, session.GetInputChannels(), 4);
        if (!before.empty())
            return "before the rate: " + before;
        // From here both branches hold an instance at 44100 Hz, so the rest of the check is the
        // same for either.
        if (host->SetSampleRate(OddSampleRate) != kSDKNoError)
            return "the instance refuses the rate " + std::to_string(OddSampleRate);
    }
    else
    {
        host = session.CreateInstance(OddSampleRate, error);
        if (!host)
            return "no instance: " + error;
    }
    const std::string after = RenderNoise(session, *host, session.GetInputChannels(), 4);
    if (!after.empty())
        return "with a rate: " + after;
    // The test is turned round: success is the failure here. The render that follows shows that
    // the refused call left the instance able to play.
    if (host->SetSampleRate(0) == kSDKNoError)
        return "the instance takes a rate of 0";
    const std::string afterZero = RenderNoise(session, *host, session.GetInputChannels(), 4);
    return afterZero.empty() ? std::string() : "after a rate of 0: " + afterZero;
}

// Mixes calls of 0 frames with ordinary ones: with real buffers, with null pointers, and straight
// after a change of settings. Two normal blocks close each of the three rounds, since damage done
// by an empty call may only show in later output.
std::string CheckEmptyBlocks(CValidateSession& session)
{
    std::string error;
    std::unique_ptr<CHostInstance> host = session.CreateInstance(OddSampleRate, error);
    if (!host)
        return "no instance: " + error;
    // One frame per channel is enough, as these buffers are only passed along with a frame count
    // of 0.
    CBlockBuffers inputs(session.GetInputChannels(), 1);
    CBlockBuffers outputs(session.GetOutputChannels(), 1);
    for (int round = 0; round < 3; ++round)
    {
        host->Render(inputs.GetChannels(), outputs.GetChannels(), 0);
        host->Render(nullptr, nullptr, 0);
        // New settings directly before an empty block make the instance meet the changes with no
        // frame to apply them to; the noise afterwards plays under them.
        session.RandomizeControls(*host, CControlTable(host->GetInstance()), true);
        host->Render(inputs.GetChannels(), outputs.GetChannels(), 0);
        const std::string after = RenderNoise(session, *host, session.GetInputChannels(), 2);
        if (!after.empty())
            return "after blocks of 0 frames: " + after;
    }
    return std::string();
}

// Tries every channel count below the full one, then the full count with null input pointers. A
// module with two inputs is fed 0 channels, then 1, then null; a module without inputs skips the
// loop and gets only the null case.
std::string CheckMissingInputs(CValidateSession& session)
{
    std::string error;
    for (int channels = 0; channels < session.GetInputChannels(); ++channels)
    {
        // The count goes to both CreateInstance and RenderNoise, so that the buffers match what
        // the instance was set up for. Each count gets a fresh instance.
        std::unique_ptr<CHostInstance> host = session.CreateInstance(OddSampleRate, error, channels);
        if (!host)
            return "no instance fed " + std::to_string(channels) + " channels: " + error;
        const std::string rendered = RenderNoise(session, *host, channels, 4);
        if (!rendered.empty())
            return "fed " + std::to_string(channels) + " channels: " + rendered;
    }
    std::unique_ptr<CHostInstance> host = session.CreateInstance(OddSampleRate, error);
    if (!host)
        return "no instance: " + error;
    const std::string rendered = RenderNoise(session, *host, session.GetInputChannels(), 4, false);
    return rendered.empty() ? std::string() : "without input buffers: " + rendered;
}

std::string CheckSampleRateChanges(CValidateSession& session)
{
    // No entry equals the one before it, nor the first the last, so each call is a real change,
    // also from the starting 44100 Hz and from one round to the next. The widest jumps are 192000
    // to 22050 and 384000 to 44100, both by a factor of about 8.7.
    static constexpr int Rates[] = {48000, 192000, 22050, 96000, 44100, 384000, 44100};
    std::string error;
    std::unique_ptr<CHostInstance> host = session.CreateInstance(OddSampleRate, error);
    if (!host)
        return "no instance: " + error;
    const CControlTable controls(host->GetInstance());
    for (long round = session.Scale(1, 4); round > 0; --round)
        for (const int rate : Rates)
        {
            // One instance lives through all the rates, and its settings change before each of
            // them, so the new rate meets settings that have not been rendered yet.
            session.RandomizeControls(*host, controls, false);
            if (host->SetSampleRate(rate) != kSDKNoError)
                return "the instance refuses the rate " + std::to_string(rate);
            const std::string rendered = RenderNoise(session, *host, session.GetInputChannels(), 3);
            if (!rendered.empty())
                return "after the change to " + std::to_string(rate) + " Hz: " + rendered;
        }
    return std::string();
}

/// A sample a host may pass on from another plug-in: not a number, infinite,
/// or far beyond full scale.
constexpr float BadInputSamples[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(), 1e30f, -1e30f};

/// One bad sample in a block of noise, in every input channel at frames of
/// its own, under random settings: from the next block on every output
/// sample is finite again.
std::string CheckBadInputSamples(CValidateSession& session)
{
    std::string error;
    CBlockBuffers inputs(session.GetInputChannels(), OddBlockFrames);
    CBlockBuffers outputs(session.GetOutputChannels(), OddBlockFrames);
    for (long round = session.Scale(1, 8); round > 0; --round)
        for (const float bad : BadInputSamples)
        {
            // A fresh instance for each bad value keeps what one value leaves behind from being
            // blamed on the next.
            std::unique_ptr<CHostInstance> host = session.CreateInstance(OddSampleRate, error);
            if (!host)
                return "no instance: " + error;
            session.RandomizeControls(*host, CControlTable(host->GetInstance()), false);
            CValidateSignal noise(EValidateSignal::Noise, OddSampleRate, static_cast<std::uint32_t>(round));
            const long afterBlocks = session.Scale(4, 32);
            // Blocks -2 and -1 are clean and show that the instance is sound under these settings,
            // block 0 carries the bad sample, and blocks 1 to `afterBlocks` must be clean again.
            for (long block = -2; block <= afterBlocks; ++block)
            {
                noise.Fill(inputs.GetChannels(), session.GetInputChannels(), OddBlockFrames);
                // The frame is 256 / 3 + 17 * channel: 85 in channel 0, 102 in channel 1. It stays
                // inside the block up to channel 10, at frame 255; more channels need a smaller
                // step or a longer block.
                for (int channel = 0; block == 0 && channel < session.GetInputChannels(); ++channel)
                    inputs.GetChannels()[channel][OddBlockFrames / 3 + 17 * channel] = bad;
                host->Render(inputs.GetChannels(), outputs.GetChannels(), static_cast<std::int32_t>(OddBlockFrames));
                const std::string sample =
                    FindAbnormalSample(outputs.GetChannels(), session.GetOutputChannels(), OddBlockFrames);
                // The output of block 0 itself is not judged, as the bad sample may pass straight
                // through it.
                if (block != 0 && !sample.empty())
                {
                    // "%g" keeps the message short: 1e30 prints as 1e+30, where std::to_string
                    // would write out 31 digits before the point.
                    char value[32];
                    std::snprintf(value, sizeof value, "%g", static_cast<double>(bad));
                    return std::string(block < 0 ? "before" : "after") + " an input sample of " + value +
                           ", block " + std::to_string(block) + ": " + sample;
                }
            }
        }
    return std::string();
}

/// Renders `blocks` blocks of noise under the same settings; the outputs,
/// one block after the other, in `rendered`.
void RenderReference(CValidateSession& session, CHostInstance& host, long blocks, std::vector<float>& rendered)
{
    CBlockBuffers inputs(session.GetInputChannels(), OddBlockFrames);
    CBlockBuffers outputs(session.GetOutputChannels(), OddBlockFrames);
    // The comparison in CheckDestroyWhileRendering rests on both runs hearing the same input, so
    // the source takes fixed arguments.
    CValidateSignal noise(EValidateSignal::Noise, OddSampleRate, 7);
    for (long block = 0; block < blocks; ++block)
    {
        noise.Fill(inputs.GetChannels(), session.GetInputChannels(), OddBlockFrames);
        host.Render(inputs.GetChannels(), outputs.GetChannels(), static_cast<std::int32_t>(OddBlockFrames));
        // Appends without clearing, so the caller passes an empty vector. Channels follow one
        // another within a block: with two outputs a block takes 512 entries, and index 700 is
        // block 1, channel 0, frame 188.
        for (int channel = 0; channel < session.GetOutputChannels(); ++channel)
            rendered.insert(rendered.end(), outputs.GetChannels()[channel],
                            outputs.GetChannels()[channel] + OddBlockFrames);
    }
}

/// One instance renders on a thread of its own while others are made and
/// destroyed; its output must be what it is without them.
std::string CheckDestroyWhileRendering(CValidateSession& session)
{
    std::string error;
    std::unique_ptr<CHostInstance> quiet = session.CreateInstance(OddSampleRate, error);
    std::unique_ptr<CHostInstance> busy = session.CreateInstance(OddSampleRate, error);
    if (!quiet || !busy)
        return "no instance: " + error;
    // Has to come before either instance renders, so that both start from the same settings and
    // the same history.
    session.RandomizeControlsAlike(*quiet, *busy, CControlTable(quiet->GetInstance()));
    const long blocks = session.Scale(64, 2048);
    std::vector<float> expected;
    // The reference is finished before the thread starts and before any other instance comes or
    // goes.
    RenderReference(session, *quiet, blocks, expected);

    std::vector<float> rendered;
    std::atomic<bool> done{false};
    // The thread works on locals by reference, so it must be joined before this function returns.
    // `rendered` belongs to it until then.
    std::thread audio([&] {
        RenderReference(session, *busy, blocks, rendered);
        done.store(true, std::memory_order_release);
    });
    long destroyed = 0;
    const long atLeast = session.Scale(2, 16);
    // Runs until the audio thread is done, and at least `atLeast` times even if that thread
    // finishes early.
    while (!done.load(std::memory_order_acquire) || destroyed < atLeast)
    {
        std::unique_ptr<CHostInstance> passing = session.CreateInstance(OddSampleRate, error);
        // Leaves the loop rather than the function: destroying a std::thread that is still
        // joinable ends the process. The reason stays in `error` and is returned after the join.
        if (!passing)
            break;
        CBlockBuffers inputs(session.GetInputChannels(), OddBlockFrames);
        CBlockBuffers outputs(session.GetOutputChannels(), OddBlockFrames);
        passing->Render(inputs.GetChannels(), outputs.GetChannels(), static_cast<std::int32_t>(OddBlockFrames));
        passing.reset();
        ++destroyed;
    }
    audio.join();
    if (!error.empty())
        return "no further instance: " + error;
    // Compares exactly, with no tolerance. Both vectors hold blocks * output channels * 256
    // samples. A NaN also counts as a change, since it equals nothing, not even itself.
    for (std::size_t index = 0; index < expected.size(); ++index)
        if (rendered[index] != expected[index])
            return "sample " + std::to_string(index) + " of the rendering instance changed while " +
                   std::to_string(destroyed) + " others were made and destroyed";
    return std::string();
}

// Keeps all 64 instances of a round alive together and renders one block through each as soon as
// it is made, beside those already there.
std::string CheckManyInstances(CValidateSession& session)
{
    std::string error;
    CBlockBuffers inputs(session.GetInputChannels(), OddBlockFrames);
    CBlockBuffers outputs(session.GetOutputChannels(), OddBlockFrames);
    CValidateSignal noise(EValidateSignal::Noise, OddSampleRate, 3);
    for (long round = session.Scale(1, 4); round > 0; --round)
    {
        // Declared inside the loop, so the whole set is destroyed at the end of each round, and
        // also when a failure returns early.
        std::vector<std::unique_ptr<CHostInstance>> instances;
        for (int count = 0; count < InstancesAtOnce; ++count)
        {
            instances.push_back(session.CreateInstance(OddSampleRate, error));
            if (!instances.back())
                return "instance " + std::to_string(count + 1) + " of " + std::to_string(InstancesAtOnce) +
                       " not made: " + error;
            noise.Fill(inputs.GetChannels(), session.GetInputChannels(), OddBlockFrames);
            instances.back()->Render(inputs.GetChannels(), outputs.GetChannels(),
                                     static_cast<std::int32_t>(OddBlockFrames));
            const std::string sample =
                FindAbnormalSample(outputs.GetChannels(), session.GetOutputChannels(), OddBlockFrames);
            if (!sample.empty())
                return "instance " + std::to_string(count + 1) + ": " + sample;
        }
    }
    return std::string();
}

} // namespace

void CValidateHostOddities::Run(CValidateSession& session, CValidateReport& report)
{
    report.Record("host: render before the sample rate is set", CheckRenderWithoutSampleRate(session));
    report.Record("host: blocks of 0 frames", CheckEmptyBlocks(session));
    report.Record("host: missing input channels", CheckMissingInputs(session));
    report.Record("host: sample-rate changes between blocks", CheckSampleRateChanges(session));
    report.Record("host: non-finite and huge input samples, output finite from the next block on",
                  CheckBadInputSamples(session));
    report.Record("host: an instance destroyed while another renders on another thread",
                  CheckDestroyWhileRendering(session));
    report.Record("host: 64 instances created and destroyed in a loop", CheckManyInstances(session));
}

} // namespace ZQHost
