#pragma once

#include "Orvex/Audio/DSP/DynamicParamsValues.h"
#include "Orvex/Audio/DSP/MonoToStereoInfo.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Audio/DSP/ProcessContext.h"
#include "Orvex/Audio/DSP/StereoFromMonoFilter.h"
#include "Orvex/Core/Containers/ValueVector.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

#include <algorithm>

namespace Orvex::Audio::DSP {

/// The stereo lift in which each channel has its own parameters, except for a
/// shared run at the start and at the end of the mono parameter list: mono
/// parameters `first` to `last` exist once per channel (" (L)", then " (R)"),
/// the others once for both. Every value vector and every variation vector
/// of a block is split into the mono-ordered vector of each channel; trailing
/// variation orders that are all zero for a channel are dropped, so a ramp on
/// one channel leaves the other with its start values alone.
///
/// Thread: as `IFilter`; `Process`, `ProcessSilence` and `SetInputParams`
/// share the scratch variations (one object, and a second for the right
/// channel while both channels run side by side), so they must not overlap on
/// one filter. Real-time safe: yes, except construction, `Clone` and `Init`
/// (allocate): the scratch holds three orders of the mono parameter count from
/// construction on and keeps its storage between blocks.
template <class T>
class TFullStereoFromMonoFilter : public TStereoFromMonoFilter<T>
{
public:
    /// `first` and `last` are mono parameter indexes, `last` -1 for the last
    /// mono parameter.
    TFullStereoFromMonoFilter(int first, int last)
        : m_InputParams(this->GetLeftFilter().GetInputParamsInfo(), first, last),
          m_ChannelVariations(PreparedOrders, GetMonoParamsCount()),
          m_RightVariations(PreparedOrders, GetMonoParamsCount())
    {
    }

    /// Copies the input parameter list entry by entry; fresh scratch
    /// variations.
    TFullStereoFromMonoFilter(const TFullStereoFromMonoFilter& other)
        : IFilter(), TStereoFromMonoFilter<T>(other), m_InputParams(other.m_InputParams),
          m_ChannelVariations(PreparedOrders, GetMonoParamsCount()),
          m_RightVariations(PreparedOrders, GetMonoParamsCount())
    {
    }

    TFullStereoFromMonoFilter& operator=(const TFullStereoFromMonoFilter&) = delete;
    ~TFullStereoFromMonoFilter() override = default;

    IFilter* Clone() const override { return new TFullStereoFromMonoFilter(*this); }
    void Init(double sampleRate, bool& resetParams) override
    {
        TStereoFromMonoFilter<T>::Init(sampleRate, resetParams);
        m_ChannelVariations.SetParamsCount(GetMonoParamsCount(), false);
        m_RightVariations.SetParamsCount(GetMonoParamsCount(), false);
    }
    /// The joined list: shared prefix, left range, right range, shared suffix.
    Containers::IVector<DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() override { return m_InputParams; }
    const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() const override
    {
        return m_InputParams;
    }
    /// Each filter gets its channel's part of the joined values, left first.
    void SetInputParams(const Containers::IConstValueVector<float>& values) override
    {
        CDynamicParamsVariations::Variations& orders = m_ChannelVariations.GetVariations();
        orders.SetSize(1, false);
        SplitLeftVariations(values, orders[0]);
        this->GetLeftFilter().SetInputParams(orders[0]);
        SplitRightVariations(values, orders[0]);
        this->GetRightFilter().SetInputParams(orders[0]);
    }
    /// Each filter runs with its channel's part of the variations; it gets a
    /// scratch variations object also when that holds no order.
    void Process(const CProcessContext& context) override
    {
        if constexpr (TPairsChannels<T>::value)
        {
            SplitVariations(context.variations, &SplitLeft<SParamsValuesView>, m_ChannelVariations);
            SplitVariations(context.variations, &SplitRight<SParamsValuesView>, m_RightVariations);
            this->ProcessChannels(context, &m_ChannelVariations, &m_RightVariations);
        }
        else
        {
            SplitVariations(context.variations, &SplitLeft<SParamsValuesView>, m_ChannelVariations);
            this->ProcessChannel(this->GetLeftFilter(), 0, context, &m_ChannelVariations);
            SplitVariations(context.variations, &SplitRight<SParamsValuesView>, m_ChannelVariations);
            this->ProcessChannel(this->GetRightFilter(), 1, context, &m_ChannelVariations);
        }
    }
    bool ProcessSilence(const CProcessContext& context) override
    {
        SplitVariations(context.variations, &SplitLeft<SParamsValuesView>, m_ChannelVariations);
        const bool left = this->ProcessChannelSilence(this->GetLeftFilter(), 0, context, &m_ChannelVariations);
        SplitVariations(context.variations, &SplitRight<SParamsValuesView>, m_ChannelVariations);
        const bool right = this->ProcessChannelSilence(this->GetRightFilter(), 1, context, &m_ChannelVariations);
        return left || right;
    }

    /// Turns a joined vector (the values of all stereo parameters, or one
    /// variation order) into the mono-ordered vector of the left channel:
    /// target[m] holds the joined entry that shows mono parameter m on the
    /// left. The target is resized to the mono parameter count (storage kept);
    /// entries missing from a short joined vector keep their value.
    void SplitLeftVariations(const Containers::IConstValueVector<float>& joined, CDynamicParamsValues& target)
    {
        SplitLeft(joined, GetRange(), target);
    }

    /// As `SplitLeftVariations` for the right channel.
    void SplitRightVariations(const Containers::IConstValueVector<float>& joined, CDynamicParamsValues& target)
    {
        SplitRight(joined, GetRange(), target);
    }

private:
    /// The orders a block's variations use at most.
    static constexpr int PreparedOrders = 3;

    /// `SplitLeftVariations` from any vector of values with `GetCount` and
    /// `GetValue`, for the channel range `range`.
    template <class Values>
    static void SplitLeft(const Values& joined, const SChannelRange& range, CDynamicParamsValues& target)
    {
        target.Resize(range.monoCount, false);
        CopyValues(joined, 0, target, 0, range.last + 1);
        CopyValues(joined, range.last + range.GetChannelCount() + 1, target, range.last + 1,
                   range.monoCount - range.last - 1);
    }

    /// `SplitRightVariations` as `SplitLeft` does the left channel's.
    template <class Values>
    static void SplitRight(const Values& joined, const SChannelRange& range, CDynamicParamsValues& target)
    {
        target.Resize(range.monoCount, false);
        CopyValues(joined, 0, target, 0, range.first);
        CopyValues(joined, range.last + 1, target, range.first, range.monoCount - range.first);
    }

    using Split = void (*)(const SParamsValuesView&, const SChannelRange&, CDynamicParamsValues&);

    int GetMonoParamsCount() { return this->GetLeftFilter().GetInputParamsInfo().GetCount(); }

    SChannelRange GetRange()
    {
        return SChannelRange::Of(GetMonoParamsCount(), m_InputParams.GetFirst(), m_InputParams.GetLast());
    }

    /// Fills `target` with one channel's part of every order of `variations`,
    /// then drops the trailing orders that are all zero. Without variations, or
    /// without orders, `target` holds no order.
    void SplitVariations(const IParamsVariations* variations, Split split, CDynamicParamsVariations& target)
    {
        CDynamicParamsVariations::Variations& orders = target.GetVariations();
        orders.SetSize(0, false);
        const int count = variations != nullptr ? variations->GetCount() : 0;
        if (count <= 0)
            return;
        orders.SetSize(count, false);
        const SChannelRange range = GetRange();
        target.SetParamsCount(range.monoCount, false);
        for (int order = 0; order < count; ++order)
            split(variations->GetVariationView(order), range, orders[order]);
        TrimParamsVariations(target);
    }

    /// Copies `count` values; never reads past `from` nor writes past `to`.
    template <class Values>
    static void CopyValues(const Values& from, int fromIndex, CDynamicParamsValues& to, int toIndex, int count)
    {
        // The bounds once, so that the loop is a plain copy: the stereo
        // equaliser splits every order of every block with values.
        const int copied = std::min({count, from.GetCount() - fromIndex, to.GetCount() - toIndex});
        for (int k = 0; k < copied; ++k)
            to.SetValue(toIndex + k, from.GetValue(fromIndex + k));
    }

    TMonoToStereoInfo<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo> m_InputParams;
    CDynamicParamsVariations m_ChannelVariations;
    /// The right channel's part while both channels run side by side.
    CDynamicParamsVariations m_RightVariations;
};

} // namespace Orvex::Audio::DSP
