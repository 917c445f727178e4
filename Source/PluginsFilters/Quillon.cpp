#include "PluginsFilters/Quillon.h"

#include "Orvex/Audio/DSP/Algorithm/NonFinite.h"
#include "Orvex/Audio/DSP/AudioStreamFunctions.h"
#include "Orvex/Audio/DSP/ParamsRamp.h"
#include "Orvex/Audio/DSP/ProcessContext.h"
#include "PluginsFilters/HalfBandDesign.h"

#include <algorithm>
#include <cmath>

namespace PluginsFilters {

using namespace QuillonParams;
using Orvex::Audio::DSP::CDynamicParamsValues;
using Orvex::Audio::DSP::CDynamicParamsVariations;
using Orvex::Audio::DSP::CFilterBypassManagerBase;
using Orvex::Audio::DSP::CProcessContext;
using Orvex::Audio::DSP::GetRampOrders;
using Orvex::Audio::DSP::IAudioStream;
using Orvex::Audio::DSP::IParamsVariations;
using Orvex::Audio::DSP::SFirstChannel;
using Orvex::Audio::DSP::SParamsValuesView;
using Orvex::Containers::IConstValueVector;
using Orvex::Containers::IConstVector;
using Orvex::Containers::IVector;

namespace {

namespace CompressorParams = Orvex::Audio::DSP::Filters::FastCompressorParams;
namespace LimiterParams = Orvex::Audio::DSP::Filters::BrickwallLimiterParams;
namespace MeterParams = Orvex::Audio::DSP::Filters::PeakMeterParams;

constexpr int MonoChannel = 1;
constexpr float SectionFadeMilliseconds = 60.0f;
/// A full switch fade-out (or fade-in) lasts 1 / 5 s.
constexpr double SwitchFadesPerSecond = 5.0;

/// The oversampler keeps room for the stages of every design.
constexpr int OversamplerCapacity = HalfBandMaxStages;
/// The half-band design of the oversampling: 3 stages per branch, gentle.
constexpr int OversamplingStages = 3;
constexpr bool OversamplingSteep = false;
/// Where the half-band pair of that design puts an impulse's peak, in samples
/// at the base rate: the latency it adds. It belongs to the design and changes
/// with it.
constexpr int OversamplingLatency = 3;

/// The fixed limiter settings, in its parameters' order.
constexpr float LimiterDecaySeconds = 0.5f;
constexpr float LimiterKneeDb = 3.0f;
constexpr float LimiterSettings[LimiterParams::InputCount] = {LimiterDecaySeconds, LimiterKneeDb};

/// The compressors refresh what they derive from a ramp every 2^4 = 16
/// samples: "Non Linear" moves slowly enough for that.
constexpr int CompressorControlRateShift = 4;
/// "Non Linear" and "Comp-Dist" are percentages.
constexpr float PerPercent = 0.01f;
/// How "Non Linear" (n, 0 to 1) sets the compressors: as n goes from 0 to 1
/// the threshold falls from +5 dB by 6 dB, the slope from 0.5 by 0.4, and the
/// knee widens from nothing to 5 dB.
constexpr float ThresholdDbAtNone = 5.0f;
constexpr float ThresholdDbPerAmount = -6.0f;
constexpr float SlopeAtNone = 0.5f;
constexpr float SlopePerAmount = -0.4f;
constexpr float KneeDbPerAmount = 5.0f;
/// "Comp-Dist" at 0 % gives the compressors these attack and decay times (in
/// s); toward 100 % both shrink with the fourth power of what is left.
constexpr float LongestAttackSeconds = 0.25f;
constexpr float LongestDecaySeconds = 0.5f;
/// How close to the Nyquist frequency a stage's frequency may come, as a
/// fraction of the stage's rate.
constexpr double HighestFrequencyRatio = 0.49;
/// The largest number of values any sub-filter takes (the compressors').
constexpr int MaxItemValues = 5;
/// The number of values each kind of sub-filter takes.
constexpr int GainInputs = 1;
constexpr int ShelfInputs = 2;
constexpr int PassInputs = 1;
constexpr int PeakInputs = 3;
constexpr int CompressorInputs = CompressorParams::InputCount;
static_assert(CompressorInputs <= MaxItemValues, "the item values hold a compressor's");

bool IsOn(float value)
{
    return value > 0.5f;
}

bool IsCompressorPosition(int position)
{
    return position == CQuillon::LowCompressorPosition || position == CQuillon::HighCompressorPosition ||
           (position > CQuillon::FirstBandPosition && position < CQuillon::HighShelfPosition &&
            (position - CQuillon::FirstBandPosition) % 2 == 1);
}

/// The first `Count` values of `values` side by side in `copy` (0 past its
/// end): a whole parameter set read once, for the helpers that take views.
SParamsValuesView CopyParams(const IConstValueVector<float>& values, float (&copy)[Count])
{
    const int count = std::min(values.GetCount(), static_cast<int>(Count));
    for (int i = 0; i < Count; ++i)
        copy[i] = i < count ? values.GetValue(i) : 0.0f;
    return SParamsValuesView{copy, Count};
}

/// The chain positions switched out for the parameter set `values`, bit p for
/// position p.
unsigned GetBypassedPositions(SParamsValuesView values)
{
    const bool nonLinear = values.GetValue(NonLinear) > 0.0f;
    const bool lowActive = IsOn(values.GetValue(LowActive));
    const bool lowCut = IsOn(values.GetValue(LowCut));
    const bool highActive = IsOn(values.GetValue(HighActive));
    const bool highCut = IsOn(values.GetValue(HighCut));
    unsigned bypassed = 0;
    const auto set = [&bypassed](int position, bool off) { bypassed |= off ? 1u << position : 0u; };
    set(CQuillon::LowShelfPosition, !lowActive || lowCut);
    set(CQuillon::HighPassPosition, !lowActive || !lowCut);
    set(CQuillon::LowCompressorPosition, !lowActive || !nonLinear);
    for (int band = 0; band < BandCount; ++band)
    {
        const bool bandActive = IsOn(values.GetValue(BandParam(band, BandActive)));
        set(CQuillon::BandPosition(band), !bandActive);
        set(CQuillon::BandPosition(band) + 1, !bandActive || !nonLinear);
    }
    set(CQuillon::HighShelfPosition, !highActive || highCut);
    set(CQuillon::LowPassPosition, !highActive || !highCut);
    set(CQuillon::HighCompressorPosition, !highActive || !nonLinear);
    return bypassed;
}

/// Whether any of the first `count` samples of `stream` is infinite or not a
/// number.
bool HoldsNonFinite(const IAudioStream& stream, int count)
{
    const float* samples = stream.GetSamples();
    const int stride = stream.GetStride();
    if (samples == nullptr || count <= 0)
        return false;
    if (stride == 1)
        return Orvex::Audio::DSP::Algorithm::HoldsNonFinite(samples, count);
    const int distinct = stride == 0 ? 1 : count;
    for (int i = 0; i < distinct; ++i)
        if (!std::isfinite(samples[i * stride]))
            return true;
    return false;
}

/// Switches `manager` in or out: with a fade, or `atOnce`.
void Switch(CFilterBypassManagerBase& manager, bool bypassed, bool atOnce)
{
    manager.SetBypass(bypassed);
    if (atOnce)
        manager.EndFade();
}

/// Whether the frequency of a stage that starts a block of `sampleCount`
/// samples at `start` and follows a ramp of `orders` orders (`increment` and
/// `bend` the frequency's values of orders 1 and 2) rises above `limit`.
bool RampPassesLimit(double start, double increment, double bend, int orders, int sampleCount, float limit)
{
    if (orders < 2 || sampleCount <= 0)
        return start > static_cast<double>(limit);
    // After i samples the value is start + i d + s i (i + 1) / 2.
    const double n = sampleCount;
    const double d = increment;
    const double s = orders >= 3 ? bend : 0.0;
    const auto valueAfter = [&](double i) { return start + i * d + s * i * (i + 1.0) * 0.5; };
    double highest = std::max(start, valueAfter(n));
    if (s < 0.0)
    {
        const double turn = -d / s - 0.5;
        if (turn > 0.0 && turn < n)
            highest = std::max(highest, valueAfter(turn));
    }
    return highest > static_cast<double>(limit);
}

/// Keeps the frequency of a stage (value 0 of its values) at or below `limit`
/// all through a block of `sampleCount` samples. A ramp that would pass the
/// limit runs in a straight line between its ends, each held to the limit, so
/// it still arrives where the parameter asks when that is allowed.
void LimitFrequencyRamp(CDynamicParamsVariations& variations, int sampleCount, float limit)
{
    auto& orders = variations.GetVariations();
    const int count = orders.GetCount();
    if (count < 1 || orders[0].GetCount() < 1)
        return;
    const double start = orders[0].GetValue(0);
    const double d = count >= 2 ? static_cast<double>(orders[1].GetValue(0)) : 0.0;
    const double s = count >= 3 ? static_cast<double>(orders[2].GetValue(0)) : 0.0;
    if (!RampPassesLimit(start, d, s, count, sampleCount, limit))
        return;
    if (count < 2 || sampleCount <= 0)
    {
        orders[0].SetValue(0, limit);
        return;
    }
    const double n = sampleCount;
    const double end = start + n * d + s * n * (n + 1.0) * 0.5;
    const double from = std::min(start, static_cast<double>(limit));
    const double to = std::min(end, static_cast<double>(limit));
    orders[0].SetValue(0, static_cast<float>(from));
    orders[1].SetValue(0, static_cast<float>((to - from) / n));
    if (count >= 3)
        orders[2].SetValue(0, 0.0f);
}

/// The equaliser's parameters that a section takes, side by side in the
/// equaliser's order as in the section's: from `first`, `count` of them.
struct SSectionParams
{
    int first;
    int count;
};

/// The parameters of the section at chain `position`, which is not a
/// compressor's.
SSectionParams GetSectionParams(int position)
{
    static_assert(LowGain == LowFreq + 1 && HighGain == HighFreq + 1, "a shelf's frequency and gain side by side");
    static_assert(BandWidth == BandFreq + 1 && BandGain == BandFreq + 2, "a band's frequency, width and gain");
    switch (position)
    {
    case CQuillon::LowShelfPosition:
        return {LowFreq, ShelfInputs};
    case CQuillon::HighPassPosition:
        return {LowFreq, PassInputs};
    case CQuillon::HighShelfPosition:
        return {HighFreq, ShelfInputs};
    case CQuillon::LowPassPosition:
        return {HighFreq, PassInputs};
    default:
        return {BandParam((position - CQuillon::FirstBandPosition) / 2, BandFreq), PeakInputs};
    }
}

} // namespace

CQuillon::CQuillon()
    : m_Limiter(MonoChannel), m_LimiterBypass(m_BypassBuffers),
      m_Meter(Orvex::Audio::DSP::Filters::CPeakMeterSettings{}),
      m_LimiterValues(LimiterParams::InputCount, LimiterSettings),
      m_MeterValues(m_Meter.GetInputParamsInfo().GetCount(), nullptr), m_ItemVariations(MaxOrders, MaxItemValues),
      m_CompressorVariations(MaxOrders, MaxItemValues), m_ItemValues(MaxItemValues, nullptr),
      m_CurrentLowFilter(&m_LowShelf), m_CurrentHighFilter(&m_HighShelf), m_CurrentValues(Count, nullptr),
      m_Oversampler(OversamplerCapacity), m_OutputValues(OutputCount, nullptr)
{
    DeclareOutputs();
    Construct();
    for (int i = 0; i < m_MeterValues.GetCount(); ++i)
        m_MeterValues.SetValue(i, m_Meter.GetInputParamsInfo().Get(i).GetDefault());
    const auto& params = GetInputParamsInfo();
    for (int i = 0; i < Count; ++i)
        m_CurrentValues.SetValue(i, params.Get(i).GetDefault());
}

CQuillon::CQuillon(const CQuillon& other)
    : IFilter(other), CBaseCoreDSPFilter(other), m_LowShelf(other.m_LowShelf), m_HighPass(other.m_HighPass),
      m_HighShelf(other.m_HighShelf), m_LowPass(other.m_LowPass), m_PeakFilters(other.m_PeakFilters),
      m_Compressors(other.m_Compressors), m_PreGain(other.m_PreGain), m_PostGain(other.m_PostGain),
      m_Limiter(other.m_Limiter), m_LimiterBypass(m_BypassBuffers), m_Meter(other.m_Meter),
      m_LimiterValues(other.m_LimiterValues), m_MeterValues(other.m_MeterValues),
      m_ItemVariations(MaxOrders, MaxItemValues), m_CompressorVariations(MaxOrders, MaxItemValues),
      m_ItemValues(MaxItemValues, nullptr),
      m_CurrentLowFilter(other.m_CurrentLowFilter == &other.m_HighPass
                             ? static_cast<Orvex::Audio::DSP::Filters::CBiquadFilter*>(&m_HighPass)
                             : &m_LowShelf),
      m_CurrentHighFilter(other.m_CurrentHighFilter == &other.m_LowPass
                              ? static_cast<Orvex::Audio::DSP::Filters::CBiquadFilter*>(&m_LowPass)
                              : &m_HighShelf),
      m_Oversampling(other.m_Oversampling), m_SwitchFadeStep(other.m_SwitchFadeStep),
      m_SwitchFadeGain(other.m_SwitchFadeGain), m_CurrentValues(other.m_CurrentValues),
      m_Oversampler(OversamplerCapacity), m_OutputValues(other.m_OutputValues), m_CurveDirty(other.m_CurveDirty)
{
    Construct();
    CopySwitchStates(other);
    // The copy's curve objects are new: they get their members at the first
    // output update.
    m_ParamsChanged = true;
}

CQuillon::~CQuillon() = default;

void CQuillon::Construct()
{
    m_OversamplingBuffer.GetVector().SetSize(1, false);

    Orvex::Audio::DSP::CBaseCoreDSPFilter* const filters[ChainLength] = {
        &m_LowShelf,       &m_HighPass,       &m_Compressors[0], &m_PeakFilters[0],
        &m_Compressors[1], &m_PeakFilters[1], &m_Compressors[2], &m_PeakFilters[2],
        &m_Compressors[3], &m_PeakFilters[3], &m_Compressors[4], &m_PeakFilters[4],
        &m_Compressors[5], &m_HighShelf,      &m_LowPass,        &m_Compressors[6],
    };
    const std::array<Orvex::Audio::DSP::Filters::CBiquadFilter*, ChainLength> sections = {
        &m_LowShelf, &m_HighPass,       nullptr,    &m_PeakFilters[0], nullptr, &m_PeakFilters[1],
        nullptr,     &m_PeakFilters[2], nullptr,    &m_PeakFilters[3], nullptr, &m_PeakFilters[4],
        nullptr,     &m_HighShelf,      &m_LowPass, nullptr,
    };
    m_ChainSections = sections;
    for (int position = 0; position < ChainLength; ++position)
    {
        m_Chain[position].filter = filters[position];
        m_Chain[position].bypassManager = std::make_unique<CFilterBypassManagerBase>(m_BypassBuffers);
        // The bypass managers ask for the pins on the audio path; the
        // descriptions are built here, off it.
        filters[position]->GetProcessInfo();
    }
    for (auto& compressor : m_Compressors)
        compressor.SetControlRateShift(CompressorControlRateShift);

    DeclareParams();
    CreateLegacyPresets();
    ConnectCurves();
    m_Oversampler.SetDesign(OversamplingStages, OversamplingSteep);
    GetProcessInfo();
    m_Limiter.GetProcessInfo();
    m_Meter.GetProcessInfo();
}

void CQuillon::CopySwitchStates(const CQuillon& other)
{
    const auto settle = [](CFilterBypassManagerBase& manager, const CFilterBypassManagerBase& source, double rate) {
        manager.SetBypass(source.IsBypassed());
        manager.SetSampleRate(rate);
        manager.SetFadeTime(SectionFadeMilliseconds);
    };
    const double rate = GetSampleRate();
    const double chainRate = m_Oversampling ? 2.0 * rate : rate;
    for (int position = 0; position < ChainLength; ++position)
        settle(*m_Chain[position].bypassManager, *other.m_Chain[position].bypassManager, chainRate);
    m_BypassedPositions = other.m_BypassedPositions;
    settle(m_LimiterBypass, other.m_LimiterBypass, rate);
}

Orvex::Audio::DSP::IFilter* CQuillon::Clone() const
{
    return new CQuillon(*this);
}

void CQuillon::Reset()
{
    CBaseCoreDSPFilter::Reset();
    for (FilterChainItem& item : m_Chain)
        item.filter->Reset();
    ForgetChainState();
    m_OversamplingBuffer.GetVector()[0].GetVector().SetSize(0, false);
    // Audio starts again from here: a switch whose fade still ran takes
    // effect now rather than fading on in the next block.
    SetInputParams(m_CurrentValues);
}

int CQuillon::GetTailLength() const
{
    return std::max(m_Meter.GetTailLength(), m_Limiter.GetTailLength());
}

float CQuillon::GetStageFrequencyLimit() const
{
    const double rate = m_Oversampling ? 2.0 * GetSampleRate() : GetSampleRate();
    return static_cast<float>(HighestFrequencyRatio * rate);
}

void CQuillon::SetInputParams(const IConstValueVector<float>& values)
{
    if (values.GetCount() < Count)
        return;
    float copy[Count];
    SetParams(CopyParams(values, copy));
}

void CQuillon::SetParams(SParamsValuesView values)
{
    ApplySwitchParams(values, false);
    GetGainParams(Pre, values, m_ItemValues);
    m_PreGain.SetInputParams(m_ItemValues);
    GetGainParams(Post, values, m_ItemValues);
    m_PostGain.SetInputParams(m_ItemValues);
    const float limit = GetStageFrequencyLimit();
    for (int position = 0; position < ChainLength; ++position)
    {
        GetItemParams(position, values, m_ItemValues, 0);
        if (!IsCompressorPosition(position) && GetSampleRate() > 0.0 && m_ItemValues.GetValue(0) > limit)
            m_ItemValues.SetValue(0, limit);
        m_Chain[position].filter->SetInputParams(m_ItemValues);
    }
}

void CQuillon::SetOversampling(bool on)
{
    m_Oversampling = on;
    SetLatency(on ? OversamplingLatency : 0);
}

void CQuillon::SwitchOversamplingNow(bool on)
{
    // Leave no fade half done.
    m_SwitchFadeStep = 0.0f;
    m_SwitchFadeGain = 1.0f;
    if (on == m_Oversampling)
        return;
    SetOversampling(on);
    InitStages(false);
}

void CQuillon::ApplySwitchParams(SParamsValuesView values, bool fromBlock)
{
    m_ParamsChanged = true;
    ForgetChainState();

    // What the equaliser is told before its first block is the state audio
    // starts in: nothing fades toward it.
    const bool atOnce = AwaitsFirstBlock();
    const bool oversample = IsOn(values.GetValue(Oversample));
    const double rate = GetSampleRate();
    if (!atOnce && m_SwitchFadeStep < 0.0f && oversample == m_Oversampling)
    {
        // Asked back before the fade-out ended: fade in again from where it is.
        m_SwitchFadeStep = -m_SwitchFadeStep;
    }
    else if (!atOnce && oversample != m_Oversampling && fromBlock && rate > 0.0)
    {
        if (m_SwitchFadeStep >= 0.0f)
            m_SwitchFadeStep = static_cast<float>(-SwitchFadesPerSecond / rate);
    }
    else if (atOnce || oversample != m_Oversampling)
    {
        // No audio to fade.
        SwitchOversamplingNow(oversample);
    }

    m_Limiter.SetInputParams(m_LimiterValues);
    Switch(m_LimiterBypass, values.GetValue(Limiter) < 0.5f, atOnce);
    // The meter does not follow ramps: a block with values gives it their
    // start here, and nothing sets it again before it runs.
    m_MeterValues.SetValue(MeterParams::ClipReset, values.GetValue(ClipReset));
    m_Meter.SetInputParams(m_MeterValues);

    // Most blocks with values leave every switch as it is, and setting an
    // unchanged bypass state does nothing.
    const unsigned bypassed = GetBypassedPositions(values);
    if (atOnce || bypassed != m_BypassedPositions)
    {
        for (int position = 0; position < ChainLength; ++position)
            Switch(*m_Chain[position].bypassManager, ((bypassed >> position) & 1u) != 0, atOnce);
        m_BypassedPositions = bypassed;
    }
    m_CurrentLowFilter = IsOn(values.GetValue(LowCut))
                             ? static_cast<Orvex::Audio::DSP::Filters::CBiquadFilter*>(&m_HighPass)
                             : &m_LowShelf;
    m_CurrentHighFilter = IsOn(values.GetValue(HighCut))
                              ? static_cast<Orvex::Audio::DSP::Filters::CBiquadFilter*>(&m_LowPass)
                              : &m_HighShelf;

    for (int i = 0; i < Count; ++i)
        m_CurrentValues.SetValue(i, values.GetValue(i));
}

void CQuillon::GetChainItemParams(int position, const IConstValueVector<float>& values, CDynamicParamsValues& out,
                                  int variationIndex) const
{
    float copy[Count];
    GetItemParams(position, CopyParams(values, copy), out, variationIndex);
}

void CQuillon::GetGainParams(int param, SParamsValuesView values, CDynamicParamsValues& out)
{
    out.Resize(GainInputs, false);
    out.SetValue(0, values.GetValue(param));
}

void CQuillon::GetShelfParams(int frequency, int gain, SParamsValuesView values, CDynamicParamsValues& out)
{
    out.Resize(ShelfInputs, false);
    out.SetValue(0, values.GetValue(frequency));
    out.SetValue(1, values.GetValue(gain));
}

void CQuillon::GetPassParams(int frequency, SParamsValuesView values, CDynamicParamsValues& out)
{
    out.Resize(PassInputs, false);
    out.SetValue(0, values.GetValue(frequency));
}

void CQuillon::GetBandParams(int band, SParamsValuesView values, CDynamicParamsValues& out)
{
    out.Resize(PeakInputs, false);
    out.SetValue(0, values.GetValue(BandParam(band, BandFreq)));
    out.SetValue(1, values.GetValue(BandParam(band, BandWidth)));
    out.SetValue(2, values.GetValue(BandParam(band, BandGain)));
}

void CQuillon::GetCompressorParams(SParamsValuesView values, CDynamicParamsValues& out, int variationIndex)
{
    using namespace CompressorParams;
    out.Resize(CompressorInputs, false);
    // "Non Linear" moves threshold, slope and knee together; "Comp-Dist" sets
    // how fast the gain follows the signal and does not ramp.
    const float n = PerPercent * values.GetValue(NonLinear);
    if (variationIndex != 0)
    {
        out.SetValue(AttackTime, 0.0f);
        out.SetValue(DecayTime, 0.0f);
        out.SetValue(Threshold, ThresholdDbPerAmount * n);
        out.SetValue(SlopeNamedKnee, SlopePerAmount * n);
        out.SetValue(KneeWidth, KneeDbPerAmount * n);
        return;
    }
    const float open = 1.0f - PerPercent * values.GetValue(CompDist);
    const float speed = open * open * open * open;
    out.SetValue(AttackTime, LongestAttackSeconds * speed);
    out.SetValue(DecayTime, LongestDecaySeconds * speed);
    out.SetValue(Threshold, ThresholdDbAtNone + ThresholdDbPerAmount * n);
    out.SetValue(SlopeNamedKnee, SlopeAtNone + SlopePerAmount * n);
    out.SetValue(KneeWidth, KneeDbPerAmount * n);
}

void CQuillon::GetItemParams(int position, SParamsValuesView values, CDynamicParamsValues& out, int variationIndex)
{
    switch (position)
    {
    case LowShelfPosition:
        GetShelfParams(LowFreq, LowGain, values, out);
        return;
    case HighPassPosition:
        GetPassParams(LowFreq, values, out);
        return;
    case HighShelfPosition:
        GetShelfParams(HighFreq, HighGain, values, out);
        return;
    case LowPassPosition:
        GetPassParams(HighFreq, values, out);
        return;
    default:
        if (position < 0 || position >= ChainLength)
            out.Resize(0, false);
        else if (IsCompressorPosition(position))
            GetCompressorParams(values, out, variationIndex);
        else
            GetBandParams((position - FirstBandPosition) / 2, values, out);
        return;
    }
}

void CQuillon::OnInit(bool& resetParams)
{
    PrepareBuffers();
    InitStages(resetParams);
    // A new rate re-derives every stage; without a reset of the parameters
    // the equaliser's settings must come back.
    if (!resetParams)
        SetInputParams(m_CurrentValues);
}

void CQuillon::PrepareBuffers()
{
    // The chain may run at twice the rate whatever "Oversample" says now: the
    // switch happens on the audio thread.
    constexpr int chainLength = 2 * Orvex::Audio::DSP::PreparedBlockLength;
    for (FilterChainItem& item : m_Chain)
        item.bypassManager->PrepareBuffers(*item.filter, chainLength);
    m_LimiterBypass.PrepareBuffers(m_Limiter, Orvex::Audio::DSP::PreparedBlockLength);
    auto& doubled = m_OversamplingBuffer.GetVector()[0].GetVector();
    const int count = doubled.GetCount();
    doubled.SetSize(chainLength, false);
    doubled.SetSize(count, false);
}

void CQuillon::InitStages(bool resetParams)
{
    // Every caller gives the stages a whole parameter set right afterwards, so
    // none of them needs its own defaults; a reset would also allocate, and
    // the oversampling switch runs this on the audio thread.
    const double rate = GetSampleRate();
    const double chainRate = m_Oversampling ? 2.0 * rate : rate;
    bool reset = resetParams;
    m_PreGain.Init(rate, reset);
    for (FilterChainItem& item : m_Chain)
    {
        item.bypassManager->SetSampleRate(chainRate);
        item.bypassManager->SetFadeTime(SectionFadeMilliseconds);
        reset = resetParams;
        item.filter->Init(chainRate, reset);
    }
    ForgetChainState();
    reset = resetParams;
    m_Limiter.Init(rate, reset);
    m_LimiterBypass.SetSampleRate(rate);
    m_LimiterBypass.SetFadeTime(SectionFadeMilliseconds);
    reset = resetParams;
    m_Meter.Init(rate, reset);
    reset = resetParams;
    m_PostGain.Init(rate, reset);
    m_Oversampler.ClearState();
}

void CQuillon::ForgetChainState()
{
    for (FilterChainItem& item : m_Chain)
        item.resting = false;
    m_ChainSteady = false;
}

void CQuillon::SkipSamples(int count)
{
    m_PreGain.SkipSamples(count);
    m_PostGain.SkipSamples(count);
    m_CurrentLowFilter->SkipSamples(count);
    for (auto& peak : m_PeakFilters)
        peak.SkipSamples(count);
    m_CurrentHighFilter->SkipSamples(count);
    for (auto& compressor : m_Compressors)
        compressor.SkipSamples(count);
    m_Limiter.SkipSamples(count);
    m_Meter.SkipSamples(count);
}

const IParamsVariations* CQuillon::PrepareGainVariations(int orders, int param)
{
    if (orders == 0)
        return nullptr;
    m_SectionWindow.Show(m_BlockOrders, orders, param, GainInputs);
    return &m_SectionWindow;
}

/// One equaliser's part of a block that the chain walk runs for one or two
/// equalisers at once.
struct CQuillon::SLane
{
    SLane(CQuillon& laneEqualiser, const IConstVector<IAudioStream>& laneInputs, IVector<IAudioStream>& laneOutputs,
          const IParamsVariations* laneVariations)
        : equaliser(laneEqualiser), inputs(laneInputs), outputs(laneOutputs), variations(laneVariations)
    {
    }

    CQuillon& equaliser;
    const IConstVector<IAudioStream>& inputs;
    IVector<IAudioStream>& outputs;
    const IParamsVariations* variations;
    /// The orders of the variations the block follows, once it started.
    int orders = 0;
    /// Where the chain processes, once the block started.
    CProcessContext chain;
    /// Channel 0 of `chain`, which every stage filters in place.
    SFirstChannel channel;
};

void CQuillon::ProcessBlock(const IConstVector<IAudioStream>& inputs, IVector<IAudioStream>& outputs,
                            int sampleCount, const IParamsVariations* variations)
{
    if (inputs.GetCount() < 1 || outputs.GetCount() < 1)
        return;
    SLane lane{*this, inputs, outputs, variations};
    WalkChain(&lane, 1, sampleCount);
}

bool CQuillon::ProcessChannelPair(CBaseCoreDSPFilter& partner, const CProcessContext& context,
                                  const CProcessContext& partnerContext)
{
    // The two equalisers share nothing, so each stage may run for one and then
    // the other, or for both at once; every stage that can runs for both at
    // once, so that the two channels' recursions overlap.
    SLane lanes[] = {{*this, *context.inputs, *context.outputs, context.variations},
                     {static_cast<CQuillon&>(partner), *partnerContext.inputs, *partnerContext.outputs,
                      partnerContext.variations}};
    WalkChain(lanes, 2, context.sampleCount);
    return true;
}

void CQuillon::WalkChain(SLane* lanes, int laneCount, int sampleCount)
{
    SLane* const end = lanes + laneCount;
    SLane* const partner = laneCount > 1 ? lanes + 1 : nullptr;
    for (SLane* lane = lanes; lane != end; ++lane)
    {
        lane->orders = lane->equaliser.StartBlock(lane->inputs, lane->outputs, sampleCount, lane->variations);
        lane->chain = lane->equaliser.GetChainContext(lane->outputs, sampleCount, lane->orders);
        lane->channel = SFirstChannel::Of(*lane->chain.inputs, *lane->chain.outputs);
    }
    if (partner != nullptr)
    {
        Orvex::Audio::DSP::Algorithm::CBiquadCascade cascade;
        if (FollowsSteadyWalk(*lanes, *partner))
            RepeatSteadyWalk(*lanes, *partner, cascade);
        else
            WalkChainPair(*lanes, *partner, sampleCount, cascade);
        FilterCascade(*lanes, *partner, cascade);
    }
    else
    {
        CQuillon& equaliser = lanes->equaliser;
        equaliser.m_ChainSteady = false;
        for (int position = 0; position < ChainLength; ++position)
        {
            if (lanes->orders > 0)
                lanes->chain.variations = equaliser.PrepareChainItem(position, lanes->orders, sampleCount);
            FilterChainItem& item = equaliser.m_Chain[position];
            item.resting = false;
            item.bypassManager->Process(*item.filter, lanes->chain);
        }
    }
    for (SLane* lane = lanes; lane != end; ++lane)
        lane->equaliser.EndChain(lane->outputs, sampleCount, lane->orders);

    CQuillon& first = lanes->equaliser;
    const CProcessContext limited = GetLimiterContext(lanes->outputs, sampleCount);
    if (partner == nullptr)
    {
        first.m_LimiterBypass.Process(first.m_Limiter, limited);
    }
    else
    {
        CQuillon& second = partner->equaliser;
        CFilterBypassManagerBase::ProcessPair(first.m_LimiterBypass, first.m_Limiter, limited,
                                              second.m_LimiterBypass, second.m_Limiter,
                                              GetLimiterContext(partner->outputs, sampleCount));
    }
    if (partner == nullptr)
        first.m_Meter.ProcessBlock(lanes->outputs, lanes->outputs, sampleCount, nullptr);
    else
        first.m_Meter.ProcessBlockPair(partner->equaliser.m_Meter, limited,
                                       GetLimiterContext(partner->outputs, sampleCount));
    for (SLane* lane = lanes; lane != end; ++lane)
    {
        if (lane->orders > 1)
            lane->equaliser.FollowRamps(*lane->variations, lane->orders, sampleCount);
        lane->equaliser.RestartAfterOverflow(lane->outputs.Get(0), sampleCount);
    }
}

void CQuillon::WalkChainPair(SLane& first, SLane& second, int sampleCount,
                             Orvex::Audio::DSP::Algorithm::CBiquadCascade& cascade)
{
    bool steady = first.orders == 0 && second.orders == 0;
    std::array<bool, ChainLength> joins{};
    for (int position = 0; position < ChainLength; ++position)
    {
        if (first.orders > 0)
            first.chain.variations = first.equaliser.PrepareChainItem(position, first.orders, sampleCount);
        if (second.orders > 0)
            second.chain.variations = second.equaliser.PrepareChainItem(position, second.orders, sampleCount);
        const EPairStep step = ProcessChainPair(position, first, second, cascade);
        steady = steady && step != EPairStep::Processed;
        joins[static_cast<size_t>(position)] = step == EPairStep::Joined;
    }
    first.equaliser.m_ChainSteady = steady;
    second.equaliser.m_ChainSteady = steady;
    first.equaliser.m_SteadyPartner = &second.equaliser;
    first.equaliser.m_SteadyJoins = joins;
}

bool CQuillon::FollowsSteadyWalk(const SLane& first, const SLane& second)
{
    // A position rests or joins the cascade as long as its switches and its
    // filters' state stay as they were: every change to them forgets the
    // steady walk. What the block itself brings is checked here: values, or
    // lanes that cannot share a cascade.
    return first.equaliser.m_ChainSteady && second.equaliser.m_ChainSteady &&
           first.equaliser.m_SteadyPartner == &second.equaliser && first.orders == 0 && second.orders == 0 &&
           first.chain.sampleCount == second.chain.sampleCount && first.channel.IsValid() &&
           second.channel.IsValid();
}

void CQuillon::RepeatSteadyWalk(SLane& first, SLane& second, Orvex::Audio::DSP::Algorithm::CBiquadCascade& cascade)
{
    // Asking every position again cost a short block about a tenth of its
    // time; the answers only change with the switches and the filters' state.
    const std::array<bool, ChainLength>& joins = first.equaliser.m_SteadyJoins;
    for (int position = 0; position < ChainLength; ++position)
        if (joins[static_cast<size_t>(position)])
            AddToCascade(position, first, second, cascade);
}

CQuillon::EPairStep CQuillon::ProcessChainPair(int position, SLane& first, SLane& second,
                                               Orvex::Audio::DSP::Algorithm::CBiquadCascade& cascade)
{
    FilterChainItem& item = first.equaliser.m_Chain[position];
    FilterChainItem& otherItem = second.equaliser.m_Chain[position];
    // A bypassed position copies its (in place) input to its output: the
    // sections waiting in the cascade may filter the signal after it.
    if (item.bypassManager->PassesDry() && otherItem.bypassManager->PassesDry())
    {
        const bool rested = PassDry(item, first);
        const bool otherRested = PassDry(otherItem, second);
        return rested && otherRested ? EPairStep::Rested : EPairStep::Processed;
    }
    item.resting = false;
    otherItem.resting = false;
    if (JoinCascade(position, first, second, cascade))
        return EPairStep::Joined;
    FilterCascade(first, second, cascade);
    if (!ProcessSections(position, first, second))
        CFilterBypassManagerBase::ProcessPair(*item.bypassManager, *item.filter, first.chain,
                                              *otherItem.bypassManager, *otherItem.filter, second.chain);
    return EPairStep::Processed;
}

bool CQuillon::ProcessSections(int position, SLane& first, SLane& second)
{
    Orvex::Audio::DSP::Filters::CBiquadFilter* const section = first.equaliser.m_ChainSections[position];
    Orvex::Audio::DSP::Filters::CBiquadFilter* const otherSection = second.equaliser.m_ChainSections[position];
    return section != nullptr && otherSection != nullptr &&
           first.equaliser.m_Chain[position].bypassManager->PassesStraight() &&
           second.equaliser.m_Chain[position].bypassManager->PassesStraight() && first.channel.IsValid() &&
           second.channel.IsValid() &&
           section->ProcessPairOn(*otherSection, first.chain, first.channel, second.chain, second.channel);
}

bool CQuillon::PassDry(FilterChainItem& item, SLane& lane)
{
    // The chain runs in place, so a bypassed filter's block already holds the
    // dry signal: once the filter's tail has died out, it only takes the
    // block's silence. Most positions of a typical setting are bypassed, and
    // their work through the pair and single forms of the bypass manager took
    // about a seventh of a short block's time.
    if (!item.filter->HasTailEnded())
    {
        item.resting = false;
        item.bypassManager->Process(*item.filter, lane.chain);
        return false;
    }
    // The chain's filters rest once silence cleared their state, and the
    // block's parameters reach them only through values: the nine positions
    // of a typical setting that stay bypassed block after block then cost
    // nothing.
    if (item.resting && lane.chain.variations == nullptr)
        return true;
    CProcessContext silent = lane.chain;
    silent.inputs = nullptr;
    silent.outputs = nullptr;
    item.filter->PassSilence(silent);
    item.resting = lane.chain.sampleCount > 0;
    return false;
}

bool CQuillon::JoinCascade(int position, SLane& first, SLane& second,
                           Orvex::Audio::DSP::Algorithm::CBiquadCascade& cascade)
{
    Orvex::Audio::DSP::Filters::CBiquadFilter* const section = first.equaliser.m_ChainSections[position];
    Orvex::Audio::DSP::Filters::CBiquadFilter* const otherSection = second.equaliser.m_ChainSections[position];
    if (section == nullptr || otherSection == nullptr ||
        !first.equaliser.m_Chain[position].bypassManager->PassesStraight() ||
        !second.equaliser.m_Chain[position].bypassManager->PassesStraight() ||
        first.chain.sampleCount != second.chain.sampleCount || !first.channel.IsValid() ||
        !second.channel.IsValid() ||
        (first.chain.variations != nullptr && !section->KeepsCoefficientsThrough(first.chain.variations)) ||
        (second.chain.variations != nullptr && !otherSection->KeepsCoefficientsThrough(second.chain.variations)))
        return false;
    AddToCascade(position, first, second, cascade);
    return true;
}

void CQuillon::AddToCascade(int position, SLane& first, SLane& second,
                            Orvex::Audio::DSP::Algorithm::CBiquadCascade& cascade)
{
    Orvex::Audio::DSP::Filters::CBiquadFilter* const section = first.equaliser.m_ChainSections[position];
    Orvex::Audio::DSP::Filters::CBiquadFilter* const otherSection = second.equaliser.m_ChainSections[position];
    if (cascade.GetCount() == Orvex::Audio::DSP::Algorithm::CBiquadCascade::MaxStages)
        FilterCascade(first, second, cascade);
    section->StartFixedBlock(first.chain);
    otherSection->StartFixedBlock(second.chain);
    cascade.Add(section->GetSection(), otherSection->GetSection());
}

void CQuillon::FilterCascade(SLane& first, SLane& second, Orvex::Audio::DSP::Algorithm::CBiquadCascade& cascade)
{
    if (cascade.GetCount() == 0)
        return;
    cascade.Process(first.channel, second.channel, first.chain.sampleCount);
    cascade.Clear();
}

void CQuillon::RestartAfterOverflow(const IAudioStream& output, int sampleCount)
{
    if (!HoldsNonFinite(output, sampleCount))
        return;
    // A huge input sample overflowed somewhere in the chain, or a non-finite
    // one came in. Each stage clears a state that is no longer a number, but
    // the stages before the overflow hold huge values that would ring into it
    // again for blocks to come: every stage starts again from rest instead.
    for (FilterChainItem& item : m_Chain)
        item.filter->ResetState();
    ForgetChainState();
    m_Oversampler.ClearState();
    m_Limiter.ResetState();
    m_Meter.ResetState();
}

int CQuillon::ReadOrders(const IParamsVariations* variations, SParamsValuesView (&orders)[MaxOrders])
{
    const int count = GetRampOrders(variations);
    for (int k = 0; k < count; ++k)
    {
        orders[k] = variations->GetVariationView(k);
        if (orders[k].GetCount() < Count)
            return k;
    }
    return count;
}

int CQuillon::StartBlock(const IConstVector<IAudioStream>& inputs, IVector<IAudioStream>& outputs, int sampleCount,
                         const IParamsVariations* variations)
{
    const int orders = ReadOrders(variations, m_BlockOrders);
    m_CompressorVariationsReady = false;
    if (orders > 0)
        ApplySwitchParams(m_BlockOrders[0], true);

    m_PreGain.ProcessBlock(inputs, outputs, sampleCount, PrepareGainVariations(orders, Pre));

    if (m_SwitchFadeStep != 0.0f)
    {
        Orvex::Audio::DSP::ApplyGainRamp(outputs, outputs, sampleCount, m_SwitchFadeGain, m_SwitchFadeStep);
        if (m_SwitchFadeStep < 0.0f && m_SwitchFadeGain == 0.0f)
        {
            // Silent now: switch, and fade in from the next block on.
            SetOversampling(!m_Oversampling);
            m_SwitchFadeStep = -m_SwitchFadeStep;
            InitStages(false);
            SetInputParams(m_CurrentValues);
        }
        else if (m_SwitchFadeStep > 0.0f && m_SwitchFadeGain == 1.0f)
        {
            m_SwitchFadeStep = 0.0f;
        }
    }

    if (m_Oversampling)
    {
        IAudioStream& stream = outputs.Get(0);
        auto& doubled = m_OversamplingBuffer.GetVector()[0].GetVector();
        doubled.SetSize(2 * sampleCount, false);
        m_Oversampler.Upsample(static_cast<const IAudioStream&>(stream).GetSamples(), stream.GetStride(),
                               sampleCount, doubled.GetData());
    }
    return orders;
}

CProcessContext CQuillon::GetChainContext(IVector<IAudioStream>& outputs, int sampleCount, int orders)
{
    // One branch per vector: a conditional expression over both pointers
    // converted the buffer's through its virtual base even while the outputs
    // were chosen.
    IVector<IAudioStream>* signal = &outputs;
    int count = sampleCount;
    if (m_Oversampling)
    {
        signal = &m_OversamplingBuffer;
        count = 2 * sampleCount;
    }
    CProcessContext context;
    context.inputs = signal;
    context.outputs = signal;
    context.sampleCount = count;
    // A block without values hands the stages none: each tells so by a null
    // check, where an empty vector was asked through virtual calls at every
    // position of the chain.
    context.variations = orders > 0 ? &m_ItemVariations : nullptr;
    return context;
}

const IParamsVariations* CQuillon::PrepareChainItem(int position, int orders, int sampleCount)
{
    // Every compressor takes the same values, made at the block's first.
    const bool compressor = IsCompressorPosition(position);
    if (compressor && m_CompressorVariationsReady)
        return &m_CompressorVariations;
    const float limit = GetStageFrequencyLimit();
    if (!compressor && !m_Oversampling)
    {
        // A section's parameters stand side by side in the block's values, as
        // the section takes them: unless its frequency must be held to the
        // limit, it reads them there.
        const SSectionParams params = GetSectionParams(position);
        const auto frequency = [&](int order) {
            return order < orders ? static_cast<double>(m_BlockOrders[order].GetValue(params.first)) : 0.0;
        };
        if (!RampPassesLimit(frequency(0), frequency(1), frequency(2), orders, sampleCount, limit))
        {
            m_SectionWindow.Show(m_BlockOrders, orders, params.first, params.count);
            return &m_SectionWindow;
        }
    }
    CDynamicParamsVariations& target = compressor ? m_CompressorVariations : m_ItemVariations;
    auto& items = target.GetVariations();
    if (items.GetCount() != orders)
        items.SetSize(orders, false);
    for (int k = 0; k < orders; ++k)
        GetItemParams(position, m_BlockOrders[k], items[k], k);
    if (!compressor)
        LimitFrequencyRamp(target, sampleCount, limit);
    Orvex::Audio::DSP::TrimParamsVariations(target);
    if (m_Oversampling)
        Orvex::Audio::DSP::DoubleVariationsRate(target);
    m_CompressorVariationsReady = m_CompressorVariationsReady || compressor;
    return &target;
}

void CQuillon::EndChain(IVector<IAudioStream>& outputs, int sampleCount, int orders)
{
    IAudioStream& stream = outputs.Get(0);
    if (m_Oversampling && stream.GetSamples() != nullptr)
        m_Oversampler.Downsample(m_OversamplingBuffer.GetVector()[0].GetSamples(), sampleCount, stream.GetSamples(),
                                 stream.GetStride());
    m_PostGain.ProcessBlock(outputs, outputs, sampleCount, PrepareGainVariations(orders, Post));
}

CProcessContext CQuillon::GetLimiterContext(IVector<IAudioStream>& outputs, int sampleCount)
{
    CProcessContext context;
    context.inputs = &outputs;
    context.outputs = &outputs;
    context.sampleCount = sampleCount;
    return context;
}

void CQuillon::FollowRamps(const IParamsVariations& variations, int orders, int sampleCount)
{
    const float n = static_cast<float>(sampleCount);
    const float steps = 0.5f * n * (n + 1.0f);
    const SParamsValuesView increments = variations.GetVariationView(1);
    const SParamsValuesView bends = orders > 2 ? variations.GetVariationView(2) : SParamsValuesView{};
    for (int i = 0; i < Count; ++i)
    {
        float value = m_CurrentValues.GetValue(i) + n * increments.GetValue(i);
        if (orders > 2)
            value += steps * bends.GetValue(i);
        m_CurrentValues.SetValue(i, value);
    }
}

} // namespace PluginsFilters
