#include "Tools/zqhost/Validate/ValidateGroup.h"

#include "Tools/zqhost/Host/BlockBuffers.h"
#include "Tools/zqhost/Host/TestSignal.h"
#include "Tools/zqhost/Validate/ValidateSamples.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace ZQHost {

using Platform::HostSDK::CHostInstance;

namespace {

constexpr int AutomationSampleRates[] = {44100, 96000};
constexpr std::size_t MostAutomatedControls = 10;
/// The host's automation resolution: a new value every this many frames.
constexpr long ChangeFrames = 32;
/// Frames between the random values each automated control moves between.
constexpr long SegmentFrames = 2048;
/// Frames rendered with the starting values first, so that the start-up fades
/// and the first ramps are over.
constexpr long SettleFrames = 4096;
/// Steps a per-block ramp may take beyond the smooth one: the ramp reaches
/// each value up to `ChangeFrames` later, on a signal that has moved on.
constexpr double StepRatio = 1.25;
/// Below this a step is no click at any setting. Units: full scale 1.
constexpr double StepFloor = 1e-4;

/// Two tones per channel, low enough that the signal itself steps little
/// from one sample to the next, so a click stands out.
float Tone(int channel, long frame, int sampleRate)
{
    const double t = static_cast<double>(frame) / sampleRate;
    const double low = 110.0 * (1.0 + 0.5 * channel);
    return static_cast<float>(0.4 * std::sin(TwoPi * low * t) + 0.1 * std::sin(TwoPi * 10.0 * low * t));
}

/// The controls that move and their values at every segment boundary; the
/// value at a frame is the straight line between its segment's ends.
struct SAutomation
{
    std::vector<const SControlInfo*> controls;
    std::vector<std::vector<double>> points;

    std::int32_t ValueAt(std::size_t control, long frame) const
    {
        const std::vector<double>& ends = points[control];
        const std::size_t segment = static_cast<std::size_t>(frame / SegmentFrames);
        const double share = static_cast<double>(frame % SegmentFrames) / SegmentFrames;
        return static_cast<std::int32_t>(std::lround(ends[segment] + share * (ends[segment + 1] - ends[segment])));
    }
};

SAutomation MakeAutomation(CValidateSession& session, const CControlTable& controls, std::int32_t bypass,
                           long frames)
{
    SAutomation automation;
    for (const SControlInfo& control : controls.GetControls())
        if (!control.isOutput && control.steps < 1 && control.index != bypass)
            automation.controls.push_back(&control);
    std::shuffle(automation.controls.begin(), automation.controls.end(), session.GetRandom());
    automation.controls.resize(std::min(automation.controls.size(), MostAutomatedControls));
    for (const SControlInfo* control : automation.controls)
    {
        std::vector<double> points;
        for (long frame = 0; frame <= frames + SegmentFrames; frame += SegmentFrames)
            points.push_back(session.GetRandomValue(*control));
        automation.points.push_back(points);
    }
    return automation;
}

/// Renders `frames` frames of the tones through `host` from frame `start`, in
/// blocks of `blockFrames`, setting the automated controls to their values
/// before every block; the outputs are appended to `heard`, one vector per
/// channel.
void Play(CValidateSession& session, CHostInstance& host, const SAutomation& automation, int sampleRate, long start,
          long frames, long blockFrames, std::vector<std::vector<float>>& heard)
{
    CBlockBuffers inputs(session.GetInputChannels(), blockFrames);
    CBlockBuffers outputs(session.GetOutputChannels(), blockFrames);
    heard.resize(static_cast<std::size_t>(session.GetOutputChannels()));
    for (long frame = start; frame < start + frames; frame += blockFrames)
    {
        for (std::size_t control = 0; control < automation.controls.size(); ++control)
            host.EditControl(automation.controls[control]->index, automation.ValueAt(control, frame - start));
        for (int channel = 0; channel < session.GetInputChannels(); ++channel)
            for (long offset = 0; offset < blockFrames; ++offset)
                inputs.GetChannels()[channel][offset] = Tone(channel, frame + offset, sampleRate);
        host.Render(inputs.GetChannels(), outputs.GetChannels(), static_cast<std::int32_t>(blockFrames));
        for (int channel = 0; channel < session.GetOutputChannels(); ++channel)
            heard[static_cast<std::size_t>(channel)].insert(heard[static_cast<std::size_t>(channel)].end(),
                                                            outputs.GetChannels()[channel],
                                                            outputs.GetChannels()[channel] + blockFrames);
    }
}

/// One run: the same random settings in two instances, the same automation
/// every 32 frames in one and at every frame in the other.
std::string CheckRun(CValidateSession& session, int sampleRate, long frames)
{
    std::string error;
    std::unique_ptr<CHostInstance> stepped = session.CreateInstance(sampleRate, error);
    std::unique_ptr<CHostInstance> smooth = session.CreateInstance(sampleRate, error);
    if (!stepped || !smooth)
        return "no instance: " + error;
    const CControlTable controls(stepped->GetInstance());
    const std::int32_t bypass = stepped->GetInstance().GetMasterBypassControl();
    for (const SControlInfo& control : controls.GetControls())
        if (!control.isOutput && control.index != bypass)
        {
            const std::int32_t value = session.GetRandomValue(control);
            stepped->EditControl(control.index, value);
            smooth->EditControl(control.index, value);
        }
    const SAutomation automation = MakeAutomation(session, controls, bypass, frames);
    for (std::size_t control = 0; control < automation.controls.size(); ++control)
    {
        stepped->EditControl(automation.controls[control]->index, automation.ValueAt(control, 0));
        smooth->EditControl(automation.controls[control]->index, automation.ValueAt(control, 0));
    }
    const SAutomation still;
    std::vector<std::vector<float>> settling;
    Play(session, *stepped, still, sampleRate, 0, SettleFrames, ChangeFrames, settling);
    Play(session, *smooth, still, sampleRate, 0, SettleFrames, ChangeFrames, settling);

    std::vector<std::vector<float>> fromSteps;
    std::vector<std::vector<float>> fromSmooth;
    Play(session, *stepped, automation, sampleRate, SettleFrames, frames, ChangeFrames, fromSteps);
    Play(session, *smooth, automation, sampleRate, SettleFrames, frames, 1, fromSmooth);
    for (std::size_t channel = 0; channel < fromSteps.size(); ++channel)
    {
        const long count = static_cast<long>(fromSteps[channel].size());
        const double step = GetLargestStep(fromSteps[channel].data(), count, 0);
        const double smoothStep = GetLargestStep(fromSmooth[channel].data(), count, 0);
        if (!(step <= StepRatio * smoothStep + StepFloor))
        {
            char text[160];
            std::snprintf(text, sizeof text,
                          "%d Hz, %zu controls: output %zu steps by %.6f, by %.6f with the changes spread over "
                          "every frame",
                          sampleRate, automation.controls.size(), channel + 1, step, smoothStep);
            return text;
        }
    }
    return std::string();
}

} // namespace

void CValidateAutomation::Run(CValidateSession& session, CValidateReport& report)
{
    CValidateFailures failures;
    const long runs = session.Scale(1, 12);
    const long frames = session.Scale(4096, 32768);
    for (long run = 0; run < runs; ++run)
    {
        const int sampleRate =
            AutomationSampleRates[static_cast<std::size_t>(run) % std::size(AutomationSampleRates)];
        const std::string failure = CheckRun(session, sampleRate, frames);
        if (!failure.empty())
            failures.Add("run " + std::to_string(run) + ": " + failure);
    }
    report.Record("automation: controls changed every 32 frames step the output no further than smooth changes",
                  failures.GetText());
}

} // namespace ZQHost
