#pragma once

#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"

#include <cstdint>

namespace Orvex::Audio::DSP {

/// What every filter of this system has in common: the sample rate and the
/// descriptions, the order of initialisation, the silent-samples count that
/// lets a filter process silence only while its tail lasts, and empty outputs.
///
/// A concrete filter declares its descriptions in its constructor, implements
/// `Clone` (with its copy constructor), `GetProductInfo` and `GetProcessInfo`,
/// and overrides `SetInputParams`, `ProcessBlock` and whichever other hooks it
/// needs. Filters with outputs of a kind override the matching value getters,
/// with as many entries as the matching description collection.
///
/// Thread and real-time rules: those of `IFilter`; the hooks run on the thread
/// of the operation that calls them.
class CBaseCoreDSPFilter : public virtual IFilter
{
public:
    using CParamInfos =
        CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;
    using CStringInfos =
        CoreUtilities::TDynamicCollection<DataModel::Objects::CStringInfo, DataModel::Objects::IConstStringInfo>;
    using CCurveInfos =
        CoreUtilities::TDynamicCollection<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo>;
    using CSurfaceInfos =
        CoreUtilities::TDynamicCollection<DataModel::Objects::CSurfaceInfo, DataModel::Objects::IConstSurfaceInfo>;

    CBaseCoreDSPFilter() = default;
    /// Copies the rate, tail length, latency, every description and the
    /// silent-samples count.
    CBaseCoreDSPFilter(const CBaseCoreDSPFilter& other) = default;
    CBaseCoreDSPFilter& operator=(const CBaseCoreDSPFilter& other) = default;
    ~CBaseCoreDSPFilter() override = default;

    /// Stores the rate, calls `OnInit` (which may change the flag), gives every
    /// input parameter its default when the flag is set, restarts the silence
    /// count, then `ResetState` and `UpdateOutputs`. Until the next block the
    /// filter awaits its first block (`AwaitsFirstBlock`).
    void Init(double sampleRate, bool& resetParams) override;
    /// The filter awaits its first block again; a filter that overrides this
    /// calls it.
    void Reset() override;
    Containers::IVector<DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() override;
    const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() const override;
    void SetInputParams(const Containers::IConstValueVector<float>&) override {}
    int GetTailLength() const override { return m_TailLength; }
    int GetLatency() const override { return m_Latency; }
    /// Restarts the silence count; runs `ProcessBlock` when both stream vectors
    /// are given, then `PostProcess`.
    void Process(const CProcessContext& context) override;
    /// `first.Process(firstContext)` and `second.Process(secondContext)` for two
    /// filters of one class, whose blocks may then run side by side: both
    /// silence counts restart, `first.ProcessBlockPair` runs when both contexts
    /// give both stream vectors (otherwise `ProcessBlock` of each that does),
    /// then `PostProcess` of each.
    /// Thread: audio. Real-time safe: as the filters' `Process`.
    static void ProcessPair(CBaseCoreDSPFilter& first, const CProcessContext& firstContext,
                            CBaseCoreDSPFilter& second, const CProcessContext& secondContext);
    /// Without outputs: false, nothing else. While fewer silent samples than the
    /// tail length have passed: counts the block, runs `ProcessBlock` and
    /// `PostProcess` on empty inputs, true. After that: passes order 0 of the
    /// variations to `SetInputParams`, calls `SkipSamples`, clears the outputs,
    /// counts the block (saturating), false.
    bool ProcessSilence(const CProcessContext& context) override;
    /// Whether at least the tail length of silent samples passed since the
    /// last processed block: `ProcessSilence` then processes nothing.
    /// Thread: audio. Real-time safe: yes.
    bool HasTailEnded() const { return m_SilentSamples >= static_cast<std::int64_t>(GetTailLength()); }
    /// What `ProcessSilence` does once the tail has ended, except clearing the
    /// outputs: for a caller that would throw the cleared outputs away. The
    /// context's outputs are neither read nor written.
    /// Thread: audio. Real-time safe: as `SetInputParams` and `SkipSamples`.
    void PassSilence(const CProcessContext& context);
    IOutputDataSync* GetOutputDataSync() override { return nullptr; }
    /// `UpdateOutputParams`, then `UpdateOutputCurves`.
    void UpdateOutputs() override;
    Containers::IVector<DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() override;
    const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() const override;
    const Containers::IConstValueVector<float>& GetOutputParamsValues() const override;
    Containers::IVector<DataModel::Objects::IConstStringInfo>& GetOutputStringsInfo() override;
    const Containers::IConstVector<DataModel::Objects::IConstStringInfo>& GetOutputStringsInfo() const override;
    const Containers::IConstValueVector<const char*>& GetOutputStringsValues() const override;
    Containers::IVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurvesInfo() override;
    const Containers::IConstVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurvesInfo() const override;
    const Containers::IConstValueVector<const Math::IFunction&>& GetOutputCurvesValues() const override;
    Containers::IVector<Core::IDirty>& GetOutputCurvesDirty() override;
    Containers::IVector<DataModel::Objects::IConstSurfaceInfo>& GetOutputSurfacesInfo() override;
    const Containers::IConstVector<DataModel::Objects::IConstSurfaceInfo>& GetOutputSurfacesInfo() const override;
    const Containers::IConstValueVector<const Math::IBinaryFunction&>& GetOutputSurfacesValues() const override;
    Containers::IVector<Core::IDirty>& GetOutputSurfacesDirty() override;
    const ILegacyPresets& GetLegacyPresets() const override;

    /// Hooks; the base versions do nothing.
    /// `count` samples passed without processing once the tail ran out: bring
    /// the state to where that much silence would have left it.
    virtual void SkipSamples(int count);
    /// Computes the output parameter values.
    virtual void UpdateOutputParams();
    /// Updates the curve functions and sets the flags of those that changed.
    virtual void UpdateOutputCurves();
    /// Computes rate-dependent constants, right after the rate is stored; may
    /// change the flag.
    virtual void OnInit(bool& resetParams);
    /// Clears the processing state (after the optional parameter reset).
    virtual void ResetState();
    /// Per-block work that needs the whole context: after every `Process` and
    /// every `ProcessSilence` that processes.
    virtual void PostProcess(const CProcessContext& context);
    /// The algorithm: reads the inputs, writes the outputs and follows the
    /// variations (may be null).
    virtual void ProcessBlock(const Containers::IConstVector<IAudioStream>& inputs,
                              Containers::IVector<IAudioStream>& outputs, int sampleCount,
                              const IParamsVariations* variations);
    /// The blocks of this filter (`context`) and of `other` (`otherContext`),
    /// both contexts giving both stream vectors: side by side through
    /// `ProcessChannelPair` when `other` is an object of exactly this filter's
    /// class and the two hold blocks of one length, each with at least one
    /// input and one output stream; otherwise, or when `ProcessChannelPair`
    /// declines, this filter's `ProcessBlock`, then the other's.
    /// Thread: audio. Real-time safe: as the filters' `ProcessBlock`.
    void ProcessBlockPair(CBaseCoreDSPFilter& other, const CProcessContext& context,
                          const CProcessContext& otherContext);

protected:
    /// The pair form of a filter whose channels gain from running side by
    /// side. `partner` is an object of exactly this filter's class, and the
    /// contexts hold blocks of one length with at least one input and one
    /// output stream each. Runs both blocks and returns true, or returns false
    /// having changed nothing, and each block then runs through its own
    /// `ProcessBlock`. The base declines.
    virtual bool ProcessChannelPair(CBaseCoreDSPFilter& partner, const CProcessContext& context,
                                    const CProcessContext& partnerContext);

    /// Each makes its collection exactly the size of `source` and copies every
    /// description.
    void SetInputParamsInfo(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& source);
    void SetOutputParamsInfo(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& source);
    void SetOutputCurvesInfo(const Containers::IConstVector<DataModel::Objects::IConstCurveInfo>& source);

    /// The description collections, for derived filters to fill.
    CParamInfos& GetInputParams() { return m_InputParamsInfo; }
    CParamInfos& GetOutputParams() { return m_OutputParamsInfo; }
    CStringInfos& GetOutputStrings() { return m_OutputStringsInfo; }
    CCurveInfos& GetOutputCurves() { return m_OutputCurvesInfo; }
    CSurfaceInfos& GetOutputSurfaces() { return m_OutputSurfacesInfo; }

    /// Hz; 0 until the first `Init`.
    double GetSampleRate() const { return m_SampleRate; }
    /// Whether no block ran (`Process`, `ProcessSilence` or a pair) since the
    /// filter was constructed, initialised or reset. What a filter is told
    /// until then is its state when audio starts, and takes effect at once:
    /// switching without a fade, not ramping from what came before.
    bool AwaitsFirstBlock() const { return m_AwaitsFirstBlock; }
    /// What `Process` does around `ProcessBlock`, for a filter whose block the
    /// caller filters together with other filters' blocks: restarts the
    /// silence count, runs `PostProcess` and ends the wait for the first block.
    /// Thread: audio. Real-time safe: as `PostProcess`.
    void CountBlockProcessed(const CProcessContext& context);
    /// Samples; both stay 0 unless a derived filter sets them.
    void SetTailLength(int samples) { m_TailLength = samples; }
    void SetLatency(int samples) { m_Latency = samples; }

private:
    static bool HasStreams(const CProcessContext& context);
    /// Whether two contexts hold blocks of one length, each with at least one
    /// input and one output stream: what the pair forms need.
    static bool IsChannelPair(const CProcessContext& context, const CProcessContext& otherContext);
    /// `ProcessBlock` on the context's streams when it gives both vectors.
    void RunBlock(const CProcessContext& context);

    double m_SampleRate = 0.0;
    int m_TailLength = 0;
    int m_Latency = 0;
    CParamInfos m_InputParamsInfo;
    CParamInfos m_OutputParamsInfo;
    CStringInfos m_OutputStringsInfo;
    CCurveInfos m_OutputCurvesInfo;
    CSurfaceInfos m_OutputSurfacesInfo;
    /// 64 bits, so that it never wraps during a long silence.
    std::int64_t m_SilentSamples = 0;
    bool m_AwaitsFirstBlock = true;
};

} // namespace Orvex::Audio::DSP
