#pragma once

#include "Orvex/Audio/DSP/DynamicParamsValues.h"
#include "Orvex/Core/Containers/ValueVector.h"
#include "Orvex/Core/Copier.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/GrowthStrategy.h"

namespace Orvex::Audio::DSP {

/// The most orders of a block's variations that a ramp follows: the values,
/// their first-order increment and its increment.
constexpr int MaxRampOrders = 3;

/// One order of a block's variations as its values side by side: what the
/// audio path reads many times a block, a plain load per value where the
/// order's vector costs a virtual call each. Variations that do not keep their
/// values side by side are read through the order's vector instead, from
/// value `first` on. `GetValue` does not check the index.
/// Ownership: the values (or the vector) stay the variations'; the view is
/// valid while they are not changed.
struct SParamsValuesView
{
    const float* values = nullptr;
    int count = 0;
    const Containers::IConstValueVector<float>* vector = nullptr;
    int first = 0;

    /// The values of `order` read through its vector.
    static SParamsValuesView Through(const Containers::IConstValueVector<float>& order)
    {
        return SParamsValuesView{nullptr, order.GetCount(), &order, 0};
    }

    int GetCount() const { return count; }
    float GetValue(int index) const { return values != nullptr ? values[index] : vector->GetValue(first + index); }

    /// Values `from` to `from` + `length` − 1 of this view; not checked against
    /// its count.
    SParamsValuesView Slice(int from, int length) const
    {
        if (values != nullptr)
            return SParamsValuesView{values + from, length};
        return SParamsValuesView{nullptr, length, vector, first + from};
    }
};

/// The parameter changes of one audio block, as orders of value vectors indexed
/// by input parameter: order 0 holds each value at the first sample, order 1 the
/// increment per sample, order 2 the second-order increment per sample. After
/// each sample a consumer updates from the highest order down (order 1 +=
/// order 2, then order 0 += order 1). No orders: nothing changes in the block;
/// one: constant new values; two: a linear ramp; three: a quadratic ramp.
/// Orders beyond the third are ignored.
/// `GetVariation` does not check the index.
/// Thread: audio. Real-time safe: yes.
/// Ownership: vectors returned stay the variations'.
class IParamsVariations
{
public:
    virtual int GetCount() const = 0;
    virtual const Containers::IConstValueVector<float>& GetVariation(int order) const = 0;
    /// The values of `GetVariation(order)`: read through the vector unless an
    /// implementation that keeps them side by side hands them out as they lie.
    virtual SParamsValuesView GetVariationView(int order) const
    {
        return SParamsValuesView::Through(GetVariation(order));
    }
    virtual ~IParamsVariations() = default;
};

/// The variations a producer fills every block (the host adapter, composite
/// filters slicing theirs for sub-filters). The producer sets the number of
/// orders through `GetVariations().SetSize` without shrinking, so orders beyond
/// the count keep their storage and values for later blocks; every order holds
/// the same number of values.
/// Thread: one at a time. Real-time safe: getters, value writes, `CopySlice`
/// into sizes seen before; growing allocates.
class CDynamicParamsVariations : public virtual IParamsVariations
{
public:
    using Variations = Core::TDynamicVector<CDynamicParamsValues, Core::CStepGrowthStrategy,
                                            Core::TEqualOperatorCopier<CDynamicParamsValues>>;

    /// `variationsCount` orders of `paramsCount` values each (0 until written),
    /// storage sized exactly.
    CDynamicParamsVariations(int variationsCount, int paramsCount);
    ~CDynamicParamsVariations() override = default;

    int GetCount() const override { return m_Variations.GetCount(); }
    const Containers::IConstValueVector<float>& GetVariation(int order) const override
    {
        return m_Variations[order];
    }
    SParamsValuesView GetVariationView(int order) const override
    {
        const CDynamicParamsValues& values = m_Variations[order];
        return SParamsValuesView{values.GetValues(), values.GetCount()};
    }

    Variations& GetVariations() { return m_Variations; }
    const Variations& GetVariations() const { return m_Variations; }

    /// Every order, also those kept beyond the count, holds `count` values;
    /// kept values keep their value. Storage is released only with `shrink`.
    void SetParamsCount(int count, bool shrink);

    /// Takes as many orders as `source`, each holding `count` values: value j of
    /// order k is value first + j of the source's order k. Storage is released
    /// only with `shrink`.
    void CopySlice(const IParamsVariations& source, int first, int count, bool shrink);
    /// `CopySlice` from `source`; nothing when it is null.
    void CopyFrom(const IParamsVariations* source, int first, int count, bool shrink);

private:
    Variations m_Variations;
};

/// Consecutive parameters of a block's variations read where they are: order
/// k shows values `first` to `first` + `count` − 1 of the source's order k,
/// and trailing orders that are all 0 there are left out, as
/// `TrimParamsVariations` leaves them out of a copy. What a composite filter
/// hands a sub-filter whose parameters are its own side by side, without
/// copying them for every sub-filter of every block.
/// Thread: one at a time (audio). Real-time safe: yes.
/// Ownership: the source's values are borrowed; the window shows them while
/// they stay where they are.
class CParamsVariationsWindow final : public IParamsVariations
{
public:
    /// Shows the `orders` orders (at most MaxRampOrders) whose values are `source`, each
    /// holding values up to index `first` + `count` − 1.
    void Show(const SParamsValuesView* source, int orders, int first, int count);

    int GetCount() const override { return m_Count; }
    const Containers::IConstValueVector<float>& GetVariation(int order) const override { return m_Orders[order]; }
    SParamsValuesView GetVariationView(int order) const override { return m_Orders[order].view; }

private:
    /// One order's values, also as a vector.
    class COrder final : public virtual Containers::IConstValueVector<float>
    {
    public:
        int GetCount() const override { return view.count; }
        float GetValue(int index) const override { return view.GetValue(index); }

        SParamsValuesView view;
    };

    COrder m_Orders[MaxRampOrders];
    int m_Count = 0;
};

/// Drops trailing orders whose values are all 0 (an order without values counts
/// as all 0, so does a NaN) down to the first order that holds a non-zero
/// value; order 0 always stays. The number of orders is then set with
/// `shrink` (false keeps the storage, as the audio path needs).
/// Thread: audio. Real-time safe: yes with `shrink` false.
void TrimParamsVariations(CDynamicParamsVariations& variations, bool shrink = false);

/// Converts variations to twice the sample rate, so that sample 2k of the
/// doubled block reaches the value that sample k of the original reaches: with
/// three orders s becomes s / 4 and d becomes (d + s / 4) / 2; with two orders
/// d becomes d / 2; otherwise nothing changes. Order 0 is never touched.
/// Thread: audio. Real-time safe: yes.
void DoubleVariationsRate(CDynamicParamsVariations& variations);

} // namespace Orvex::Audio::DSP
