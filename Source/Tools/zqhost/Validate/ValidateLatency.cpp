#include "Tools/zqhost/Validate/ValidateGroup.h"

#include "Tools/zqhost/Host/BlockBuffers.h"
#include "Tools/zqhost/Validate/ValidateSamples.h"

#include <vector>

namespace ZQHost {

using Platform::HostSDK::CHostInstance;

namespace {

constexpr int LatencySampleRates[] = {44100, 48000, 96000, 192000};
constexpr long LatencyBlockFrames = 512;
/// Time before the impulse, so that the start-up fades and the fade that
/// hides a change of oversampling are over. Units: seconds.
constexpr int SettleSeconds = 1;
/// What the instance hears besides the impulse: a tone at the highest
/// frequency, too quiet to move the peak, but loud enough that the instance
/// does not take the input for silence and skip its fades.
constexpr float Murmur = 1e-6f;
/// The impulse's frame within its block, away from the block's edges.
constexpr long ImpulseFrame = 100;
/// How long the output is searched for the impulse.
constexpr long ListenBlocks = 32;

constexpr char OversamplingName[] = "Oversample";

/// "" when the latency the instance reports equals the delay of an impulse
/// through it at `sampleRate` with its defaults and the oversampling control
/// at `oversampling`.
std::string CheckLatency(CValidateSession& session, int sampleRate, std::int32_t oversampling)
{
    std::string error;
    std::unique_ptr<CHostInstance> host = session.CreateInstance(sampleRate, error);
    if (!host)
        return "no instance: " + error;
    const CControlTable controls(host->GetInstance());
    const SControlInfo* control = controls.Find(OversamplingName);
    if (control == nullptr)
        return std::string("the plug-in has no control \"") + OversamplingName + "\"";
    host->EditControl(control->index, oversampling);

    CBlockBuffers inputs(session.GetInputChannels(), LatencyBlockFrames);
    CBlockBuffers outputs(session.GetOutputChannels(), LatencyBlockFrames);
    std::vector<float> heard;
    const long settleBlocks = SettleSeconds * sampleRate / LatencyBlockFrames + 1;
    for (long block = 0; block < settleBlocks + ListenBlocks; ++block)
    {
        for (int channel = 0; channel < session.GetInputChannels(); ++channel)
            for (long frame = 0; frame < LatencyBlockFrames; ++frame)
                inputs.GetChannels()[channel][frame] = block == settleBlocks && frame == ImpulseFrame ? 1.0f
                                                       : frame % 2 == 0                               ? Murmur
                                                                                                      : -Murmur;
        host->Render(inputs.GetChannels(), outputs.GetChannels(), static_cast<std::int32_t>(LatencyBlockFrames));
        if (block >= settleBlocks)
            heard.insert(heard.end(), outputs.GetChannels()[0], outputs.GetChannels()[0] + LatencyBlockFrames);
    }
    std::int32_t reported = 0;
    if (host->GetInstance().GetLatency(&reported) != kSDKNoError)
        return "no latency reported";
    const long measured = FindPeak(heard.data(), static_cast<long>(heard.size())) - ImpulseFrame;
    if (measured == reported)
        return std::string();
    return std::to_string(sampleRate) + " Hz: " + std::to_string(reported) +
           " samples reported, the impulse comes " + std::to_string(measured) + " samples late";
}

void RecordLatencies(CValidateSession& session, CValidateReport& report, const char* name, std::int32_t oversampling)
{
    CValidateFailures failures;
    for (const int sampleRate : LatencySampleRates)
    {
        const std::string failure = CheckLatency(session, sampleRate, oversampling);
        if (!failure.empty())
            failures.Add(failure);
    }
    report.Record(name, failures.GetText());
}

} // namespace

void CValidateLatency::Run(CValidateSession& session, CValidateReport& report)
{
    RecordLatencies(session, report, "latency: reported equals an impulse's delay, oversampling off",
                    kSDKControlOff);
    RecordLatencies(session, report, "latency: reported equals an impulse's delay, oversampling on", kSDKControlOn);
}

} // namespace ZQHost
