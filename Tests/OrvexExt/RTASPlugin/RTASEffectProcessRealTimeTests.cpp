/*
 * Drives the product's render through a scripted run of blocks and checks that it neither
 * allocates memory nor takes a lock. Listeners are attached first, so that the notification paths
 * are part of what is measured. The script runs twice with the same events: the first pass lets
 * buffers grow, and the second runs each render inside the counting scopes. A second test measures
 * the first bypass fade and the bypassed block after it, with no such rehearsal of the fade.
 */
#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"

#include "OrvexExt/RTASPlugin/ControlValue.h"
#include "PluginsFilters/QuillonParams.h"
#include "PluginsFilters/ZuroravoQuillon.h"

#include "OrvexExt/RTASPlugin/HostedProcess.h"
#include "Support/AllocationCounter.h"
#include "Support/Core/CountingListener.h"
#include "Support/LockCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using Orvex::Tests::CCountingListener;
using OrvexExt::RTASPlugin::ToControl;
using OrvexExt::Tests::CHostedProcess;
using PluginsFilters::CZuroravoQuillon;

namespace {

constexpr int Frames = 512;
// The script below uses block numbers up to 17 and sends block * 5 as a MIDI value. The last block
// gives 23 * 5 = 115; more than 26 blocks would pass the limit of 127 for a data byte.
constexpr int Blocks = 24;

/// The host control of the filter's parameter `param`.
int ControlOf(int param)
{
    // Control 1 and input 0 are the bypass, so parameter 0 is input 1 and control 2. For the same
    // reason the adapters and settings below are indexed with the parameter plus one.
    return param + 2;
}

} // namespace

TEST(RTASEffectProcessRealTimeTests, TheRenderNeitherAllocatesNorWaitsOnALock)
{
    CHostedProcess hosted(new CZuroravoQuillon());
    auto& process = hosted.Process();
    auto& core = process.GetCore();

    // What the editor side listens to, so that every notification runs.
    CCountingListener inputChanges;
    CCountingListener outputChanges;
    CCountingListener curveChanges;
    CCountingListener messages;
    const int pre = CZuroravoQuillon::ChannelParam(0, PluginsFilters::QuillonParams::Pre);
    auto& preAdapter = process.GetInputAdapters().Get(pre + 1);
    preAdapter.GetValueChangedEventProvider().AddListener(&inputChanges);
    for (int j = 0; j < process.GetOutputAdapters().GetCount(); ++j)
        process.GetOutputAdapters().Get(j).GetValueChangedEventProvider().AddListener(&outputChanges);
    auto& curve = core.GetGUIConnections().GetOutputCurves()->Get(0);
    curve.GetValueChangedEventProvider().AddListener(&curveChanges);
    auto& lastMessage = core.GetMIDIController().GetLastMIDIMessage();
    lastMessage.GetChangedEventProvider().AddListener(&messages);

    // The mid pre gain follows controller 7; every output goes out as MIDI.
    auto& input = core.GetMIDIController().GetMIDIInputSettings().Get(pre + 1);
    input.SetNumber(7);
    input.SetMin(-12.0f);
    input.SetMax(12.0f);
    input.SetEnabled(true);
    for (int j = 0; j < core.GetMIDIController().GetMIDIOutputSettings().GetCount(); ++j)
        core.GetMIDIController().GetMIDIOutputSettings().Get(j).SetEnabled(true);
    SDKMIDIEvent controlChange{};
    controlChange.length = 3;
    controlChange.bytes[0] = 0xB0;
    controlChange.bytes[1] = 7;

    // Ramps from the host and from MIDI, a bypass crossfade each way, silence,
    // a non-finite input sample and outputs due every other block; the first
    // pass grows what grows once, the second is measured.
    const auto& preInfo = core.GetInputParamsInfo().Get(pre + 1);
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int block = 0; block < Blocks; ++block)
        {
            // Blocks 14 to 17 are silent. The sine's argument counts frames across blocks, so the
            // tone runs on without a jump at block borders.
            const float level = block >= 14 && block < 18 ? 0.0f : 0.5f;
            for (auto& channel : hosted.inputs)
                for (int i = 0; i < Frames; ++i)
                    channel[static_cast<size_t>(i)] =
                        level * std::sin(0.05f * static_cast<float>(i + block * Frames));
            // A single bad sample in the second channel; the inputs are refilled for each block,
            // so it is gone from the input in block 12.
            if (block == 11)
                hosted.inputs[1][7] = std::numeric_limits<float>::quiet_NaN();
            if (block == 2)
                hosted.Host().EditControl(ControlOf(pre), ToControl(6.0f, preInfo.GetMin(), preInfo.GetMax()));
            // The bypass goes on at block 6 and off at block 9, leaving time for a fade in each
            // direction within one pass.
            if (block == 6)
                hosted.Host().EditControl(1, kSDKControlOn);
            if (block == 9)
                hosted.Host().EditControl(1, kSDKControlOff);
            controlChange.bytes[2] = static_cast<std::uint8_t>(block * 5);
            // An event goes out in blocks 3, 7, 11, 15, 19 and 23, with values from 15 to 115. On
            // the range of -12 to 12 these ask for gains from about -9.2 to 9.7, so the parameter
            // really moves each time.
            const int midiCount = block % 4 == 3 ? 1 : 0;

            // Built before the scopes open, because making the string may itself allocate. The
            // host's edits above also stay outside, which leaves the render as the only call
            // measured.
            const std::string what = "block " + std::to_string(block) + " of pass " + std::to_string(pass);
            if (pass == 0)
            {
                hosted.Render(Frames, &controlChange, midiCount);
                continue;
            }
            const Orvex::Tests::CNoLockScope noLock(what);
            const Orvex::Tests::CNoAllocationScope noAllocation(what);
            hosted.Render(Frames, &controlChange, midiCount);
        }
    }

    // Guards against a hollow pass: if no listener had run, the render would have been measured
    // without its notifications.
    EXPECT_GT(inputChanges.count, 0);
    EXPECT_GT(outputChanges.count, 0);
    EXPECT_GT(curveChanges.count, 0);
    EXPECT_GT(messages.count, 0);
    // Copying the curve creates an object that the caller owns, so it is done here, after the
    // measured blocks.
    std::unique_ptr<Orvex::Math::IFunction> response(curve.CreateValue());
    ASSERT_NE(response, nullptr) << "readers copy the curve the audio thread marked";

    // The listeners were declared after the hosted process and are destroyed before it, so each
    // must be detached while both still exist.
    preAdapter.GetValueChangedEventProvider().RemoveListener(&inputChanges);
    for (int j = 0; j < process.GetOutputAdapters().GetCount(); ++j)
        process.GetOutputAdapters().Get(j).GetValueChangedEventProvider().RemoveListener(&outputChanges);
    curve.GetValueChangedEventProvider().RemoveListener(&curveChanges);
    lastMessage.GetChangedEventProvider().RemoveListener(&messages);
}

TEST(RTASEffectProcessRealTimeTests, TheFirstBypassFadeOfALongBlockAllocatesNothing)
{
    CHostedProcess hosted(new CZuroravoQuillon());
    hosted.FillInputs(0.25f);
    // Playing first: a bypass set before the first block takes effect at once.
    hosted.Render(64);
    hosted.Host().EditControl(1, kSDKControlOn);
    {
        // The inner braces end this scope before the next one begins, so a failure is reported
        // under the block that caused it. The short block and the edit above are not measured.
        const Orvex::Tests::CNoAllocationScope noAllocation("the first block, fading");
        hosted.Render(CHostedProcess::MaxFrames);
    }
    const Orvex::Tests::CNoAllocationScope noAllocation("the first block, bypassed");
    hosted.Render(CHostedProcess::MaxFrames);
}
