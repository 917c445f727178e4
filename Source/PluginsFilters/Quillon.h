#pragma once

#include "Orvex/Audio/DSP/Algorithm/BiquadCascade.h"
#include "Orvex/Audio/DSP/AudioStreams.h"
#include "Orvex/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orvex/Audio/DSP/DynamicParamsValues.h"
#include "Orvex/Audio/DSP/FilterBypassManager.h"
#include "Orvex/Audio/DSP/Filters/BiquadFilter.h"
#include "Orvex/Audio/DSP/Filters/BrickwallLimiter.h"
#include "Orvex/Audio/DSP/Filters/FastCompressor.h"
#include "Orvex/Audio/DSP/Filters/Gain.h"
#include "Orvex/Audio/DSP/Filters/PassFilters.h"
#include "Orvex/Audio/DSP/Filters/PeakFilter.h"
#include "Orvex/Audio/DSP/Filters/PeakMeter.h"
#include "Orvex/Audio/DSP/Filters/ShelfFilters.h"
#include "Orvex/Audio/DSP/LegacyPresets.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Audio/DSP/ProcessContext.h"
#include "Orvex/Core/Containers/PointersValueVector.h"
#include "Orvex/Core/Dirty.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"
#include "Orvex/Math/FunctionsComposition.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/FunctionsOperation.h"
#include "PluginsFilters/HalfBandOversampler.h"
#include "PluginsFilters/QuillonParams.h"

#include <array>
#include <memory>

namespace PluginsFilters {

/// The product's mono parametric equaliser: a pre gain, a chain of 16
/// positions (a low section that is a shelf or a cut, five peak bands and a
/// high section that is a shelf or a cut, each followed by a compressor of the
/// non-linear stage), a post gain, a brickwall limiter and a peak meter. Its 35
/// input parameters, 3 outputs and 9 response curves are indexed as
/// `QuillonParams` says.
///
/// Every chain position and the limiter run through a bypass manager of their
/// own, so that switching a section, a band, the non-linear stage or the
/// limiter crossfades over 60 ms. With "Oversample" on, the chain runs at twice
/// the sample rate between a half-band upsampler and downsampler; a change of
/// "Oversample" while audio runs fades the chain's input out over 200 ms,
/// switches, and fades it in again over 200 ms. While oversampling, the
/// equaliser reports the delay the half-band pair adds as its latency, so that
/// a host compensating for it lines the output up with other tracks.
///
/// What the equaliser is told after `Init` or `Reset` and until its first
/// block, that block's own values included, is the state audio starts in: it
/// switches at once, without any of these fades.
///
/// A block whose output holds a sample that is infinite or not a number (a
/// huge input overflowed inside the chain, or such an input reached it) ends
/// with every stage at rest, so that the next block is finite again.
///
/// A stage's frequency is kept below 0.49 times the rate that stage runs at,
/// so a frequency the parameters allow up to 20 kHz never reaches the Nyquist
/// frequency of a low sample rate (where the section would turn unstable).
///
/// Thread and real-time rules: those of `IFilter`; the equaliser takes no lock.
/// `Init` gives its scratch buffers room for blocks of `PreparedBlockLength`
/// samples, so processing allocates only for a longer block. Ownership: every sub-filter, bypass
/// manager and curve object is the equaliser's; curves returned reference them.
/// Units: rates in Hz, lengths in samples, parameters as `QuillonParams` says.
class CQuillon : public Orvex::Audio::DSP::CBaseCoreDSPFilter
{
public:
    /// One position of the chain: its filter, a member of the equaliser, and
    /// the bypass manager that switches it.
    struct FilterChainItem
    {
        Orvex::Audio::DSP::CBaseCoreDSPFilter* filter = nullptr;
        std::unique_ptr<Orvex::Audio::DSP::CFilterBypassManagerBase> bypassManager;
        /// The filter passed a block of silence, and processed nothing since:
        /// it rests where silence leaves it, and a further block of silence
        /// without values would leave it as it is.
        bool resting = false;
    };

    /// Chain positions, in processing order.
    enum EPosition : int
    {
        LowShelfPosition,
        HighPassPosition,
        LowCompressorPosition,
        /// Each band's peak filter (`BandPosition`) with its compressor behind it.
        FirstBandPosition,
        HighShelfPosition = FirstBandPosition + 2 * QuillonParams::BandCount,
        LowPassPosition,
        HighCompressorPosition,
        ChainLength
    };

    /// The position of band `band`'s peak filter (0 to 4).
    static constexpr int BandPosition(int band) { return FirstBandPosition + 2 * band; }

    /// A stereo lift runs the blocks of its two equalisers side by side.
    static constexpr bool PairsChannels = true;

    CQuillon();
    /// A copy of every stage with its settings and state, the switch states,
    /// the oversampling switch fade and the parameter values; chain, bypass
    /// managers, buffers, half-band state and curve objects are its own. A
    /// section's crossfade that runs in `other` is complete in the copy.
    CQuillon(const CQuillon& other);
    CQuillon& operator=(const CQuillon&) = delete;
    ~CQuillon() override;

    /// Ownership: the caller's.
    IFilter* Clone() const override;
    /// "Quillon", version "3.0", "Parametric Equalizer".
    const Orvex::DataModel::Objects::IConstProductInfo& GetProductInfo() const override;
    /// Clears the chain's filters and the oversampling buffer and ends every
    /// fade at the state the parameters ask for; gains, limiter, meter and
    /// half-band filters keep their state.
    void Reset() override;
    /// Applies a whole parameter set at once; an "Oversample" change switches
    /// without fade. A vector of fewer than 35 values is ignored.
    void SetInputParams(const Orvex::Containers::IConstValueVector<float>& values) override;
    /// One input, one output.
    const Orvex::Audio::DSP::IProcessInfo& GetProcessInfo() const override;
    /// The longer of the meter's and the limiter's tails.
    int GetTailLength() const override;
    /// Refreshes the three output values and, when parameters came since the
    /// last call, recomposes the curves and flags the changed ones.
    void UpdateOutputs() override;
    const Orvex::Containers::IConstValueVector<float>& GetOutputParamsValues() const override;
    const Orvex::Containers::IConstValueVector<const Orvex::Math::IFunction&>& GetOutputCurvesValues()
        const override;
    /// The equaliser only sets these flags; the reader clears them.
    Orvex::Containers::IVector<Orvex::Core::IDirty>& GetOutputCurvesDirty() override;
    /// The one built-in preset, "Flat": every parameter at its default.
    const Orvex::Audio::DSP::ILegacyPresets& GetLegacyPresets() const override;

    /// Forwarded to every stage in use; the low and high sections' other kind
    /// gets nothing.
    void SkipSamples(int count) override;
    /// Prepares every stage for the sample rate. Without `resetParams` (a rate
    /// change) the stages get the equaliser's current values again; with it
    /// the base gives them the defaults.
    void OnInit(bool& resetParams) override;
    /// One block: pre gain, chain (behind the oversampling switch fade), post
    /// gain, limiter, meter. Only the first stream of each vector is used.
    void ProcessBlock(const Orvex::Containers::IConstVector<Orvex::Audio::DSP::IAudioStream>& inputs,
                      Orvex::Containers::IVector<Orvex::Audio::DSP::IAudioStream>& outputs, int sampleCount,
                      const Orvex::Audio::DSP::IParamsVariations* variations) override;
    /// The switch part of a parameter set of 35 values: the oversampling switch
    /// (from a block it starts or turns a fade, otherwise it switches at once),
    /// limiter and meter settings, the bypass state of every chain position
    /// (crossfading) and the kind of the low and high sections. Before the
    /// first block every switch takes effect at once.
    void ApplySwitchParams(Orvex::Audio::DSP::SParamsValuesView values, bool fromBlock);
    /// The values of the filter at chain `position` (0 to 15) from the
    /// equaliser's 35 `values` (or increments), into `out`. For a compressor,
    /// `variationIndex` 0 maps values, any other index per-sample increments of
    /// a ramp. A position outside the chain gives no value.
    void GetChainItemParams(int position, const Orvex::Containers::IConstValueVector<float>& values,
                            Orvex::Audio::DSP::CDynamicParamsValues& out, int variationIndex) const;

protected:
    /// The blocks of two equalisers (the channels of a stereo lift) with the
    /// results of `ProcessBlock` of each: every stage that runs straight on in
    /// both runs for both at once.
    bool ProcessChannelPair(Orvex::Audio::DSP::CBaseCoreDSPFilter& partner,
                            const Orvex::Audio::DSP::CProcessContext& context,
                            const Orvex::Audio::DSP::CProcessContext& partnerContext) override;

private:
    using CDirtyFlags = Orvex::CoreUtilities::TDynamicCollection<Orvex::Core::CDirty, Orvex::Core::IDirty>;

    /// A ramp never has more orders than this: value, increment, second increment.
    static constexpr int MaxOrders = Orvex::Audio::DSP::MaxRampOrders;
    using CResponseProduct = Orvex::Math::TFunctionsOperation<&Orvex::Math::FunctionsLibrary::Product>;

    /// The construction steps that the copy constructor repeats.
    void Construct();
    void DeclareParams();
    /// Copies the process-wide output and curve descriptions.
    void DeclareOutputs();
    void CreateLegacyPresets();
    void ConnectCurves();
    /// Takes the chain to the doubled rate or back, with the latency that goes
    /// with it.
    void SetOversampling(bool on);
    /// Ends the switch fade and, when `on` differs from the chain's rate, takes
    /// the chain there now, its stages prepared for the rate.
    void SwitchOversamplingNow(bool on);
    /// Gives the bypass managers' buffers and the oversampling buffer room for
    /// blocks of `PreparedBlockLength` samples (twice that at the chain's
    /// doubled rate). Real-time safe: no (allocates).
    void PrepareBuffers();
    /// Prepares every stage for the sample rate (doubled for the chain while
    /// oversampling), cuts the crossfades and clears the half-band filters.
    /// The stages keep their settings unless `resetParams` is set.
    void InitStages(bool resetParams);
    /// Every chain position's filter may hold state again (each takes its
    /// next block of silence), and the chain walks its next block of a pair
    /// position by position.
    void ForgetChainState();
    /// Gives the new bypass managers the states of `other`'s, settled.
    void CopySwitchStates(const CQuillon& other);
    /// `SetInputParams` of a whole parameter set, side by side.
    void SetParams(Orvex::Audio::DSP::SParamsValuesView values);

    /// `GetChainItemParams` from values side by side, and its cases.
    static void GetItemParams(int position, Orvex::Audio::DSP::SParamsValuesView values,
                              Orvex::Audio::DSP::CDynamicParamsValues& out, int variationIndex);
    static void GetGainParams(int param, Orvex::Audio::DSP::SParamsValuesView values,
                              Orvex::Audio::DSP::CDynamicParamsValues& out);
    static void GetShelfParams(int frequency, int gain, Orvex::Audio::DSP::SParamsValuesView values,
                               Orvex::Audio::DSP::CDynamicParamsValues& out);
    static void GetPassParams(int frequency, Orvex::Audio::DSP::SParamsValuesView values,
                              Orvex::Audio::DSP::CDynamicParamsValues& out);
    static void GetBandParams(int band, Orvex::Audio::DSP::SParamsValuesView values,
                              Orvex::Audio::DSP::CDynamicParamsValues& out);
    static void GetCompressorParams(Orvex::Audio::DSP::SParamsValuesView values,
                                    Orvex::Audio::DSP::CDynamicParamsValues& out, int variationIndex);

    /// Parameter `param` alone of the block's orders: the values a gain
    /// takes, read where they are. Returns them, or null for a block without
    /// values.
    const Orvex::Audio::DSP::IParamsVariations* PrepareGainVariations(int orders, int param);
    struct SLane;
    /// What a position of the chain did with the block of two equalisers.
    enum class EPairStep
    {
        /// Bypassed in both, its filters resting: nothing.
        Rested,
        /// Its sections joined the cascade.
        Joined,
        /// Anything else.
        Processed
    };
    /// One block of each of `laneCount` equalisers (1, or 2 side by side),
    /// stage by stage in the chain's order.
    static void WalkChain(SLane* lanes, int laneCount, int sampleCount);
    /// The chain of two equalisers, position by position; a block of both
    /// without values in which each position rested or joined the cascade is
    /// kept as the pair's steady walk.
    static void WalkChainPair(SLane& first, SLane& second, int sampleCount,
                              Orvex::Audio::DSP::Algorithm::CBiquadCascade& cascade);
    /// Whether the block of both lanes may run as the pair's last steady walk:
    /// neither has values, nothing changed the chain since, and the lanes
    /// join a cascade.
    static bool FollowsSteadyWalk(const SLane& first, const SLane& second);
    /// The pair's steady walk: the sections that joined the cascade join it
    /// again; the resting positions take nothing.
    static void RepeatSteadyWalk(SLane& first, SLane& second, Orvex::Audio::DSP::Algorithm::CBiquadCascade& cascade);
    /// Chain `position` of two equalisers side by side. Sections that pass
    /// their blocks straight on with fixed coefficients in both join
    /// `cascade`, to be filtered in one pass with the sections after them; a
    /// position that leaves the signal as it is (bypassed in both, not fading)
    /// runs at once; any other first filters the cascade's sections. Returns
    /// what the position did.
    static EPairStep ProcessChainPair(int position, SLane& first, SLane& second,
                                      Orvex::Audio::DSP::Algorithm::CBiquadCascade& cascade);
    /// The block of `lane` at the chain position of `item`, which is bypassed
    /// and not fading. A filter that rests takes nothing of a block without
    /// values; returns whether it did so.
    static bool PassDry(FilterChainItem& item, SLane& lane);
    /// The sections at chain `position`, passing their blocks straight on in
    /// both lanes, filter the block of both on the channels the lanes found at
    /// its start (a ramping section's every block). Returns whether they did.
    static bool ProcessSections(int position, SLane& first, SLane& second);
    /// Whether chain `position` joined `cascade` for the block of both lanes.
    static bool JoinCascade(int position, SLane& first, SLane& second,
                            Orvex::Audio::DSP::Algorithm::CBiquadCascade& cascade);
    /// The sections at chain `position` start the block of both lanes in
    /// `cascade`, which filters what it holds first when it is full.
    static void AddToCascade(int position, SLane& first, SLane& second,
                             Orvex::Audio::DSP::Algorithm::CBiquadCascade& cascade);
    /// Filters the block of both lanes through the sections of `cascade` and
    /// empties it.
    static void FilterCascade(SLane& first, SLane& second, Orvex::Audio::DSP::Algorithm::CBiquadCascade& cascade);
    /// The leading orders of `variations` that hold a value for every
    /// parameter, into `orders`; a shorter order cannot be read, and the ramp
    /// ends below it. Returns their number.
    static int ReadOrders(const Orvex::Audio::DSP::IParamsVariations* variations,
                          Orvex::Audio::DSP::SParamsValuesView (&orders)[MaxOrders]);
    /// The start of a block: its switch values, the pre gain, the oversampling
    /// switch fade (and the switch at its silent end) and, while oversampling,
    /// the signal at the doubled rate. Returns the number of orders of
    /// `variations` the block follows, read into `m_BlockOrders`.
    int StartBlock(const Orvex::Containers::IConstVector<Orvex::Audio::DSP::IAudioStream>& inputs,
                   Orvex::Containers::IVector<Orvex::Audio::DSP::IAudioStream>& outputs, int sampleCount,
                   const Orvex::Audio::DSP::IParamsVariations* variations);
    /// The context every chain position processes in: the outputs, or the
    /// doubled signal, with the item variations, none for a block of 0
    /// `orders`.
    Orvex::Audio::DSP::CProcessContext GetChainContext(
        Orvex::Containers::IVector<Orvex::Audio::DSP::IAudioStream>& outputs, int sampleCount, int orders);
    /// The variations of chain `position` for a block of 1 or more `orders`:
    /// a section's parameters read where they are, the item variations (a
    /// section's frequency held to the limit, or ramps at the doubled rate),
    /// or the compressors' (made once a block).
    const Orvex::Audio::DSP::IParamsVariations* PrepareChainItem(int position, int orders, int sampleCount);
    /// After the chain: the signal back at the block's rate, then the post gain.
    void EndChain(Orvex::Containers::IVector<Orvex::Audio::DSP::IAudioStream>& outputs, int sampleCount, int orders);
    /// The outputs processed in place, without variations: the limiter's and
    /// the meter's context.
    static Orvex::Audio::DSP::CProcessContext GetLimiterContext(
        Orvex::Containers::IVector<Orvex::Audio::DSP::IAudioStream>& outputs, int sampleCount);
    /// Hz: the highest frequency a stage of the chain may take now.
    float GetStageFrequencyLimit() const;
    /// Every stage back at rest when the block's `output` (`sampleCount`
    /// samples) holds a sample that is infinite or not a number.
    void RestartAfterOverflow(const Orvex::Audio::DSP::IAudioStream& output, int sampleCount);
    /// Moves the current values along the block's ramps to where they stand
    /// after `sampleCount` samples.
    void FollowRamps(const Orvex::Audio::DSP::IParamsVariations& variations, int orders, int sampleCount);

    std::array<FilterChainItem, ChainLength> m_Chain;
    /// The bypass state the switches last gave each chain position's manager,
    /// bit p for position p (managers start switched in).
    unsigned m_BypassedPositions = 0;
    /// The second-order filter at each chain position, null at the
    /// compressors'.
    std::array<Orvex::Audio::DSP::Filters::CBiquadFilter*, ChainLength> m_ChainSections{};
    Orvex::Audio::DSP::Filters::CLowShelfFilter m_LowShelf;
    Orvex::Audio::DSP::Filters::CHighPassFilter m_HighPass;
    Orvex::Audio::DSP::Filters::CHighShelfFilter m_HighShelf;
    Orvex::Audio::DSP::Filters::CLowPassFilter m_LowPass;
    std::array<Orvex::Audio::DSP::Filters::CPeakFilter, QuillonParams::BandCount> m_PeakFilters;
    /// One behind the low section, one behind each band, one behind the high
    /// section.
    std::array<Orvex::Audio::DSP::Filters::CFastCompressor, QuillonParams::BandCount + 2> m_Compressors;
    Orvex::Audio::DSP::Filters::CGain m_PreGain;
    Orvex::Audio::DSP::Filters::CGain m_PostGain;
    Orvex::Audio::DSP::Filters::CBrickwallLimiter m_Limiter;
    /// Scratch buffers shared by all bypass managers, which never run at once.
    Orvex::Audio::DSP::CDynamicAudioStreams m_BypassBuffers;
    Orvex::Audio::DSP::CFilterBypassManagerBase m_LimiterBypass;
    Orvex::Audio::DSP::Filters::CPeakMeter m_Meter;
    /// The last block of this equaliser and `m_SteadyPartner` walked their
    /// chains side by side, every position resting or joining the cascade
    /// (`m_SteadyJoins` set where it joined), and nothing changed the chain
    /// since: a block of both without values walks them as it did.
    bool m_ChainSteady = false;
    const CQuillon* m_SteadyPartner = nullptr;
    std::array<bool, ChainLength> m_SteadyJoins{};
    /// The fixed limiter settings and the meter's settings, made once.
    Orvex::Audio::DSP::CParamsValues m_LimiterValues;
    Orvex::Audio::DSP::CParamsValues m_MeterValues;
    /// The values of one section at a time whose ramp the equaliser adjusts
    /// (its frequency held to the limit, or at the doubled rate).
    Orvex::Audio::DSP::CDynamicParamsVariations m_ItemVariations;
    /// The orders of the block's values the equaliser follows, read at its
    /// start.
    Orvex::Audio::DSP::SParamsValuesView m_BlockOrders[MaxOrders];
    /// The parameters of one gain or section at a time, read in the block's
    /// values.
    Orvex::Audio::DSP::CParamsVariationsWindow m_SectionWindow;
    /// The values every compressor takes in the block, and whether the block
    /// made them yet: the compressors' values come from the same parameters.
    Orvex::Audio::DSP::CDynamicParamsVariations m_CompressorVariations;
    bool m_CompressorVariationsReady = false;
    Orvex::Audio::DSP::CDynamicParamsValues m_ItemValues;
    /// The chain's signal at the doubled rate.
    Orvex::Audio::DSP::CDynamicAudioStreams m_OversamplingBuffer;
    Orvex::Audio::DSP::Filters::CBiquadFilter* m_CurrentLowFilter;
    Orvex::Audio::DSP::Filters::CBiquadFilter* m_CurrentHighFilter;
    bool m_Oversampling = false;
    /// Gain change per sample of the switch fade: 0 idle (gain 1), negative
    /// fading out, positive fading in.
    float m_SwitchFadeStep = 0.0f;
    float m_SwitchFadeGain = 1.0f;
    /// The 35 parameter values the equaliser holds now: applied again after the
    /// oversampling switch and after a change of sample rate.
    Orvex::Audio::DSP::CDynamicParamsValues m_CurrentValues;
    CHalfBandOversampler m_Oversampler;
    Orvex::Audio::DSP::CParamsValues m_OutputValues;
    Orvex::Containers::TPointersValueVector<Orvex::Math::IFunction> m_CurveValues;
    /// The whole response: pre gain x post gain x every active section and band.
    CResponseProduct m_ResponseProduct;
    Orvex::Math::CFunctionsComposition m_ResponseDb{2, 0};
    Orvex::Math::CFunctionsComposition m_LowResponse{1, 0};
    Orvex::Math::CFunctionsComposition m_HighResponse{1, 0};
    std::unique_ptr<Orvex::Audio::DSP::CLegacyPresets> m_LegacyPresets;
    /// Set by every parameter set, consumed by the curve update.
    bool m_ParamsChanged = false;
    CDirtyFlags m_CurveDirty{QuillonParams::CurveCount};
};

} // namespace PluginsFilters
