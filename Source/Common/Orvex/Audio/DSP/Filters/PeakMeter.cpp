/*
 * Measures peak levels per channel and turns them into decibel values for display. Samples become
 * magnitudes, the peak follower makes an envelope of them, and that envelope drives both the
 * maximum and the hold follower. During a block a channel's state lives in a local run, opened by
 * StartRun and written back by EndRun; UpdateOutputs later reads the stored state. Settings reach
 * the followers through SetInputParams, whether called directly or with a block's variations.
 */
#include "Orvex/Audio/DSP/Filters/PeakMeter.h"

#include "Orvex/Audio/DSP/Algorithm/MagnitudeKernels.h"
#include "Orvex/Audio/DSP/Filters/MakerCopyright.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Utilities/Collection.h"
#include "Orvex/Core/Utilities/ToString.h"
#include "Orvex/DataModel/Objects/EnumToText.h"
#include "Orvex/DataModel/Objects/ParamValueToText.h"

#include <cmath>

namespace Orvex::Audio::DSP::Filters {

using DataModel::Objects::CEnumToText;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CParamValueToText;
using DataModel::Objects::IConstParamInfo;

namespace {

CParamValueToText* NewTimeConverter()
{
    return new CParamValueToText("%.0f", false, "{value}");
}

CParamValueToText* NewLevelConverter()
{
    return new CParamValueToText("%+.1f", false, "{value}");
}

const CoreUtilities::TCollection<CParamInfo, IConstParamInfo>& GetMeterInputTable()
{
    using namespace PeakMeterParams;
    constexpr int continuous = IConstParamInfo::Continuous;
    constexpr int trigger = IConstParamInfo::Trigger;
    // The entries must stand in the order of EParam, since SetInputParams picks the values by
    // those indices.
    static const CParamInfo items[InputCount] = {
        {continuous, 0.0f, 1000.0f, 0.0f, "Attack", "ms", "", NewTimeConverter(), true},
        {continuous, 0.0f, 500.0f, 0.0f, "Hold", "ms", "", NewTimeConverter(), true},
        {continuous, 0.0f, 3000.0f, 400.0f, "Release", "ms", "", NewTimeConverter(), true},
        {continuous, 0.0f, 3000.0f, 1500.0f, "Meter Hold", "ms", "", NewTimeConverter(), true},
        {continuous, 0.0f, 60.0f, 15.0f, "Hold Reset Speed", "dB/s", "", NewTimeConverter(), true},
        {trigger, 0.0f, 1.0f, 0.0f, "Clip Reset", "", "Resets the Clip Memory when value changes", nullptr, false},
        {trigger, 0.0f, 1.0f, 0.0f, "Max Peak Reset", "", "Resets the Max Value Memory when value changes", nullptr,
         false},
    };
    static const CoreUtilities::TCollection<CParamInfo, IConstParamInfo> table(InputCount, items);
    return table;
}

} // namespace

// The members are sized from m_ChannelCount, already raised to at least 1, and not from the raw
// setting; this relies on its being declared before them. Two channels give eight output values.
// DeclareOutputs reads the floor and ceilings, so it has to run after they are set.
CPeakMeter::CPeakMeter(const CPeakMeterSettings& settings)
    : m_ChannelCount(settings.channelCount > 1 ? settings.channelCount : 1), m_ProcessInfo(m_ChannelCount, 0),
      m_PeakFollower(m_ChannelCount), m_HoldFollower(m_ChannelCount), m_Floor(settings.floor),
      m_PeakCeiling(settings.peakCeiling), m_MaximumCeiling(settings.maximumCeiling),
      m_OutputValues(PeakMeterParams::OutputsPerChannel * m_ChannelCount, nullptr)
{
    SetInputParamsInfo(GetMeterInputTable());
    DeclareOutputs();
}

// The trigger states are copied so that the first values a clone receives do not look like a
// change and clear its flags or maxima. The remembered coefficients start anew, while the
// followers bring their current ones along.
CPeakMeter::CPeakMeter(const CPeakMeter& other)
    : IFilter(other), CBaseCoreDSPFilter(other), m_ChannelCount(other.m_ChannelCount),
      m_ProcessInfo(other.m_ProcessInfo), m_PeakFollower(other.m_PeakFollower), m_HoldFollower(other.m_HoldFollower),
      m_ClipReset(other.m_ClipReset), m_MaxReset(other.m_MaxReset), m_Floor(other.m_Floor),
      m_PeakCeiling(other.m_PeakCeiling), m_MaximumCeiling(other.m_MaximumCeiling),
      m_OutputValues(other.m_OutputValues)
{
}

void CPeakMeter::DeclareOutputs()
{
    using namespace PeakMeterParams;
    // Each meter describes its own floor and ceilings, so meters built with
    // different settings in one process each show their own range.
    const CParamInfo templates[OutputsPerChannel] = {
        {IConstParamInfo::Continuous, m_Floor, m_PeakCeiling, m_Floor, "Peak", "dB", "", NewLevelConverter(), true},
        {IConstParamInfo::Continuous, m_Floor, m_PeakCeiling, m_Floor, "Peak Hold", "dB", "", NewLevelConverter(),
         true},
        {IConstParamInfo::Continuous, m_Floor, m_MaximumCeiling, -m_Floor, "Peak Max", "dB", "", NewLevelConverter(),
         true},
        {IConstParamInfo::OnOff, 0.0f, 1.0f, 0.0f, "Clipped", "", "", new CEnumToText("No Clip;Clip", 0), true},
    };
    auto& outputs = GetOutputParams().GetVector();
    outputs.SetSize(OutputsPerChannel * m_ChannelCount, true);
    Core::CCharString name;
    Core::CCharString index;
    for (int c = 0; c < m_ChannelCount; ++c)
    {
        for (int o = 0; o < OutputsPerChannel; ++o)
        {
            // Output o of channel c sits at 4 · c + o, so "Peak Max" of channel 1 is number 6.
            // UpdateOutputs writes its values by the same rule, and the two must stay in step.
            CParamInfo& output = outputs[OutputsPerChannel * c + o];
            output = templates[o];
            if (m_ChannelCount > 1)
            {
                CoreUtilities::ToString(c, index);
                name = templates[o].GetName();
                name.Append("(");
                name.AppendString(index);
                name.Append(")");
                output.SetName(name);
            }
        }
    }
}

IFilter* CPeakMeter::Clone() const
{
    return new CPeakMeter(*this);
}

const DataModel::Objects::IConstProductInfo& CPeakMeter::GetProductInfo() const
{
    static const DataModel::Objects::CProductInfo info("Peak Meter", "1.0", MakerCopyright, "Peak Level Meter");
    return info;
}

const IProcessInfo& CPeakMeter::GetProcessInfo() const
{
    return m_ProcessInfo;
}

void CPeakMeter::SetInputParams(const Containers::IConstValueVector<float>& values)
{
    using namespace PeakMeterParams;
    const double rate = GetSampleRate();
    if (rate == 0.0 || values.GetCount() < InputCount)
        return;
    const double samplesPerMs = 0.001 * rate;

    // Times become lengths in samples: at 48000 Hz a millisecond is 48 samples, so a release of
    // 400 ms is 19200. The coefficients are made from the unrounded lengths.
    const float attackLength = static_cast<float>(samplesPerMs * static_cast<double>(values.GetValue(Attack)));
    const float releaseLength = static_cast<float>(samplesPerMs * static_cast<double>(values.GetValue(Release)));
    // Adding 0.5 rounds this hold to the nearest sample; the release length and the meter hold are
    // cut down to whole samples instead.
    m_PeakFollower.SetHoldLength(static_cast<int>(samplesPerMs * static_cast<double>(values.GetValue(Hold)) + 0.5));
    // The length is stored beside the coefficient because GetTailLength works out the fall time
    // from it.
    m_PeakFollower.SetReleaseLength(static_cast<int>(releaseLength));
    m_PeakFollower.SetReleaseCoefficient(m_PeakReleaseCoefficient.Of(releaseLength));
    m_PeakFollower.SetAttackCoefficient(m_PeakAttackCoefficient.Of(attackLength));

    // Twenty decibels are one decade, so dB per second over 20 · rate gives decades per sample. At
    // 15 dB/s and 48000 Hz that is 0.000015625, and its reciprocal below is about 64000 samples
    // per 20 dB.
    const float decadesPerSample =
        static_cast<float>(static_cast<double>(values.GetValue(HoldResetSpeed)) / (20.0 * rate));
    m_HoldFollower.SetHoldLength(static_cast<int>(samplesPerMs * static_cast<double>(values.GetValue(MeterHold))));
    // A speed of 0 would divide by zero in the other branch. A coefficient of 1 keeps the level
    // from falling, and GetTailLength takes the length 0 as no fall time.
    if (decadesPerSample == 0.0f)
    {
        m_HoldFollower.SetReleaseLength(0);
        m_HoldFollower.SetReleaseCoefficient(1.0f);
    }
    else
    {
        m_HoldFollower.SetReleaseLength(static_cast<int>(1.0f / decadesPerSample));
        m_HoldFollower.SetReleaseCoefficient(m_HoldReleaseCoefficient.Of(decadesPerSample));
    }
    // With no attack smoothing the hold level jumps straight to a higher peak.
    m_HoldFollower.SetAttackCoefficient(0.0f);

    const bool clipReset = values.GetValue(ClipReset) > 0.5f;
    // Comparing with the remembered state makes the clearing happen once per change. The same
    // settings come again and again, so testing the value alone would clear the flags each time
    // while the trigger rests at 1.
    if (clipReset != m_ClipReset)
    {
        m_ClipReset = clipReset;
        m_PeakFollower.ClearClipFlags();
    }
    const bool maxReset = values.GetValue(MaxPeakReset) > 0.5f;
    if (maxReset != m_MaxReset)
    {
        m_MaxReset = maxReset;
        m_PeakFollower.ClearMaxMemory();
    }
}

// Takes the slower of the two followers, each with its hold time added, and caps it at ten
// seconds. With the default settings at 48000 Hz the hold follower needs about 192000 samples for
// 60 dB plus 72000 of hold, and the peak follower about 67200, so the tail is about 264000. Before
// the sample rate is set the cap is 0, and so is the tail.
int CPeakMeter::GetTailLength() const
{
    const float range = m_PeakCeiling - m_Floor;
    const auto fallTime = [](const Algorithm::TPeakEnvelopeFollower<float>& follower, float decibels) {
        // The stored release length counts samples per 20 dB.
        const int releaseLength = follower.GetReleaseLength();
        // The factor 0.05 is one twentieth, turning samples per 20 dB into samples per dB: 19200
        // samples over 70 dB make about 67200.
        const int fall = releaseLength != 0
                             ? static_cast<int>(static_cast<float>(releaseLength) * 0.05f * std::fabs(decibels))
                             : 0;
        return fall + follower.GetHoldLength();
    };
    const int holdPart = fallTime(m_HoldFollower, range);
    const int peakPart = fallTime(m_PeakFollower, range + 10.0f);
    const int longest = holdPart > peakPart ? holdPart : peakPart;
    const int limit = static_cast<int>(10.0 * GetSampleRate());
    return longest < limit ? longest : limit;
}

void CPeakMeter::UpdateOutputs()
{
    using namespace PeakMeterParams;
    for (int c = 0; c < m_ChannelCount; ++c)
    {
        const int first = OutputsPerChannel * c;
        m_OutputValues.SetValue(first + Peak, ToDisplayLevel(m_PeakFollower.GetEnvelope(c), m_PeakCeiling));
        m_OutputValues.SetValue(first + PeakHold, ToDisplayLevel(m_HoldFollower.GetEnvelope(c), m_PeakCeiling));
        m_OutputValues.SetValue(first + PeakMax, ToDisplayLevel(m_PeakFollower.GetMaxMemory(c), m_MaximumCeiling));
        m_OutputValues.SetValue(first + Clipped, m_PeakFollower.IsClipped(c) ? 1.0f : 0.0f);
    }
}

const Containers::IConstValueVector<float>& CPeakMeter::GetOutputParamsValues() const
{
    return m_OutputValues;
}

void CPeakMeter::ResetState()
{
    m_PeakFollower.ResetEnvelopes();
    m_HoldFollower.ResetEnvelopes();
}

void CPeakMeter::ProcessBlock(const Containers::IConstVector<IAudioStream>& inputs,
                              Containers::IVector<IAudioStream>&, int sampleCount,
                              const IParamsVariations* variations)
{
    // This returns before the variations are taken, so a skipped block's new settings are not
    // applied either.
    if (inputs.GetCount() < m_ChannelCount)
        return;
    TakeVariations(variations);
    // Channels are independent (each hold level follows its own peak), so each
    // runs through the whole block in turn.
    for (int c = 0; c < m_ChannelCount; ++c)
    {
        const IAudioStream& input = inputs.Get(c);
        const float* in = input.GetSamples();
        // A channel without samples keeps its state as it was: its levels do not fall and its
        // holds do not count down.
        if (in == nullptr)
            continue;
        SChannelRun run = StartRun(c);
        Follow(in, input.GetStride(), sampleCount, run);
        EndRun(c, run);
    }
}

// Runs two mono meters chunk by chunk in step, each with its own settings and state. The checks
// come before anything is changed, so a false return leaves both meters untouched. The partner
// must be a CPeakMeter, as the cast does not check it, and both blocks must have the same length,
// since only this context's sample count is used.
bool CPeakMeter::ProcessChannelPair(CBaseCoreDSPFilter& partner, const CProcessContext& context,
                                    const CProcessContext& partnerContext)
{
    auto& other = static_cast<CPeakMeter&>(partner);
    if (m_ChannelCount != 1 || other.m_ChannelCount != 1 || context.inputs->Get(0).GetSamples() == nullptr ||
        partnerContext.inputs->Get(0).GetSamples() == nullptr)
        return false;
    TakeVariations(context.variations);
    other.TakeVariations(partnerContext.variations);
    // One loop for both meters, so that their followers' recursions overlap.
    const IAudioStream& input = context.inputs->Get(0);
    const IAudioStream& otherInput = partnerContext.inputs->Get(0);
    const float* in = input.GetSamples();
    const float* otherIn = otherInput.GetSamples();
    const int stride = input.GetStride();
    const int otherStride = otherInput.GetStride();
    SChannelRun run = StartRun(0);
    SChannelRun otherRun = other.StartRun(0);
    SChunk chunk;
    SChunk otherChunk;
    for (int first = 0; first < context.sampleCount; first += ChunkLength)
    {
        const int count = context.sampleCount - first < ChunkLength ? context.sampleCount - first : ChunkLength;
        GatherMagnitudes(in + first * stride, stride, count, chunk, run);
        GatherMagnitudes(otherIn + first * otherStride, otherStride, count, otherChunk, otherRun);
        // Both chunks need their magnitudes before this call, and it fills the envelopes that
        // FollowPeaks reads next.
        Algorithm::TPeakEnvelopeFollower<float>::FollowMagnitudesPair(
            m_PeakFollower, run.peak, chunk.magnitudes, chunk.envelopes, other.m_PeakFollower, otherRun.peak,
            otherChunk.magnitudes, otherChunk.envelopes, count);
        FollowPeaks(chunk, count, run);
        other.FollowPeaks(otherChunk, count, otherRun);
    }
    EndRun(0, run);
    other.EndRun(0, otherRun);
    return true;
}

void CPeakMeter::GatherMagnitudes(const float* in, int stride, int count, SChunk& chunk, SChannelRun& run)
{
    // The flag is only set here, so a later clean chunk cannot undo it; a change of the "Clip
    // Reset" trigger clears it.
    if (Algorithm::GatherMagnitudes(in, stride, chunk.magnitudes, count))
        run.peak.clipped = true;
}

void CPeakMeter::FollowPeaks(const SChunk& chunk, int count, SChannelRun& run) const
{
    // The maximum and the hold level are never below 0, so a block's largest
    // envelope tells what the maximum becomes; while it does not rise above
    // the hold level during its hold, the hold follower only counts.
    const float largest = Algorithm::GetLargest(chunk.envelopes, count, 0.0f);
    // The maximum follows the envelope and not the raw samples. With a long attack, a short peak
    // of 1.2 can set the clip flag while the maximum stays below 1.
    if (largest > run.maximum)
        run.maximum = largest;
    if (largest > 1.0f)
        run.hold.clipped = true;
    // A true result means the whole chunk has been dealt with at once; otherwise the hold follower
    // has to go through the envelopes one sample at a time.
    if (m_HoldFollower.HoldThrough(run.hold, largest, count))
        return;
    for (int i = 0; i < count; ++i)
        m_HoldFollower.Step(run.hold, chunk.envelopes[i]);
}

// Changes nothing but `run`, which is why it can be const; the result counts only once EndRun
// stores it. A block of 600 samples goes through as 256, 256 and 88, with the state passing from
// chunk to chunk.
void CPeakMeter::Follow(const float* in, int stride, int count, SChannelRun& run) const
{
    SChunk chunk;
    for (int first = 0; first < count; first += ChunkLength)
    {
        const int length = count - first < ChunkLength ? count - first : ChunkLength;
        GatherMagnitudes(in + first * stride, stride, length, chunk, run);
        m_PeakFollower.FollowMagnitudes(run.peak, chunk.magnitudes, chunk.envelopes, length);
        FollowPeaks(chunk, length, run);
    }
}

void CPeakMeter::TakeVariations(const IParamsVariations* variations)
{
    // Without variations the followers keep their settings. Values that do arrive pass the same
    // sample rate and count checks as a direct call.
    if (variations != nullptr && variations->GetCount() >= 1)
        SetInputParams(variations->GetVariation(0));
}

// Returns copies, so the stored state stays at the previous block's end until EndRun writes the
// run back.
CPeakMeter::SChannelRun CPeakMeter::StartRun(int channel) const
{
    return SChannelRun{m_PeakFollower.GetState(channel), m_HoldFollower.GetState(channel),
                       m_PeakFollower.GetMaxMemory(channel)};
}

void CPeakMeter::EndRun(int channel, SChannelRun& run)
{
    // A non-finite input sample would hold every level where it left it: the
    // channel starts from rest instead (its clip flag keeps what it saw).
    using TFollower = Algorithm::TPeakEnvelopeFollower<float>;
    // Testing once at the end of a block is enough because the levels carry over from sample to
    // sample. All three are cleared together, even if only one is non-finite, so that the stored
    // peak, hold and maximum start again from the same point.
    if (!TFollower::HoldsFiniteEnvelope(run.peak) || !TFollower::HoldsFiniteEnvelope(run.hold) ||
        !std::isfinite(run.maximum))
    {
        TFollower::ClearEnvelope(run.peak);
        TFollower::ClearEnvelope(run.hold);
        run.maximum = 0.0f;
    }
    m_PeakFollower.SetState(channel, run.peak);
    m_HoldFollower.SetState(channel, run.hold);
    m_PeakFollower.SetMaxMemory(channel, run.maximum);
}

float CPeakMeter::ToDisplayLevel(float level, float ceiling) const
{
    double decibels = m_Floor;
    // Zero has no logarithm, so silence takes the floor directly. A level of 0.5 gives about −6.02
    // dB.
    if (level > 0.0f)
    {
        decibels = 20.0 * std::log10(static_cast<double>(level));
        if (decibels < static_cast<double>(m_Floor))
            decibels = m_Floor;
    }
    float display = static_cast<float>(decibels);
    // A level of 2 is about +6.02 dB and shows as 0 under a ceiling of 0. The floor is applied
    // last, so it wins if a meter is built with a ceiling below its floor.
    if (display > ceiling)
        display = ceiling;
    if (display < m_Floor)
        display = m_Floor;
    return display;
}

} // namespace Orvex::Audio::DSP::Filters
