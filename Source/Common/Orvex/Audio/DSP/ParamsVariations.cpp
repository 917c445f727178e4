/*
 * Shapes the per-block parameter ramps that filters follow. A composite filter can copy a slice of
 * its orders for a sub-filter or show the slice in place through a window; trailing zero orders
 * are dropped by the window itself, but from a copy only by a separate trim. Rate doubling
 * rewrites the increments in place, so it must run once per set of variations.
 */
#include "Orvex/Audio/DSP/ParamsVariations.h"

namespace Orvex::Audio::DSP {

CDynamicParamsVariations::CDynamicParamsVariations(int variationsCount, int paramsCount)
    : m_Variations(variationsCount, Core::CStepGrowthStrategy())
{
    for (int k = 0; k < m_Variations.GetCount(); ++k)
        m_Variations[k].Resize(paramsCount, true);
}

void CDynamicParamsVariations::SetParamsCount(int count, bool shrink)
{
    // Orders kept beyond the count come back with a later SetSize and must
    // then hold as many values as the others.
    for (int k = 0; k < m_Variations.GetCapacity(); ++k)
        m_Variations[k].Resize(count, shrink);
}

void CDynamicParamsVariations::CopySlice(const IParamsVariations& source, int first, int count, bool shrink)
{
    m_Variations.SetSize(source.GetCount(), shrink);
    for (int k = 0; k < m_Variations.GetCount(); ++k)
    {
        const SParamsValuesView from = source.GetVariationView(k);
        CDynamicParamsValues& to = m_Variations[k];
        to.Resize(count, shrink);
        // Read back after Resize, so the loop covers exactly the values the order now holds.
        const int values = to.GetCount();
        for (int j = 0; j < values; ++j)
            to.SetValue(j, from.GetValue(first + j));
    }
}

void CDynamicParamsVariations::CopyFrom(const IParamsVariations* source, int first, int count, bool shrink)
{
    // With a null source the orders and values from before stay as they are.
    if (source != nullptr)
        CopySlice(*source, first, count, shrink);
}

namespace {

/// True when the order holds a value other than 0; a NaN does not count.
bool HoldsNonZero(SParamsValuesView order)
{
    for (int j = 0; j < order.count; ++j)
    {
        const float value = order.GetValue(j);
        if (value < 0.0f || value > 0.0f)
            return true;
    }
    return false;
}

bool HoldsNonZero(const CDynamicParamsValues& order)
{
    return HoldsNonZero(SParamsValuesView{order.GetValues(), order.GetCount()});
}

} // namespace

void CParamsVariationsWindow::Show(const SParamsValuesView* source, int orders, int first, int count)
{
    m_Count = orders < MaxRampOrders ? orders : MaxRampOrders;
    for (int k = 0; k < m_Count; ++k)
        m_Orders[k].view = source[k].Slice(first, count);
    // Stops at the first order from the top with a non-zero value: an all-zero order 1 stays below
    // a non-zero order 2, which still feeds it.
    while (m_Count > 1 && !HoldsNonZero(m_Orders[m_Count - 1].view))
        --m_Count;
}

void TrimParamsVariations(CDynamicParamsVariations& variations, bool shrink)
{
    int count = variations.GetCount();
    while (count > 1 && !HoldsNonZero(variations.GetVariations()[count - 1]))
        --count;
    // Most blocks keep their orders; the audio path trims many times a block.
    if (count != variations.GetCount() || shrink)
        variations.GetVariations().SetSize(count, shrink);
}

void DoubleVariationsRate(CDynamicParamsVariations& variations)
{
    CDynamicParamsVariations::Variations& orders = variations.GetVariations();
    if (orders.GetCount() == 3)
    {
        CDynamicParamsValues& increments = orders[1];
        CDynamicParamsValues& accelerations = orders[2];
        const int count =
            accelerations.GetCount() < increments.GetCount() ? accelerations.GetCount() : increments.GetCount();
        for (int j = 0; j < count; ++j)
        {
            // The increment formula needs the quartered value, so this comes first. With increment
            // 2 and acceleration 4, one original sample adds 2 + 4 = 6; doubled, they become 1.5
            // and 1, and two samples add 2.5 + 3.5 = 6.
            const float acceleration = accelerations.GetValue(j) * 0.25f;
            accelerations.SetValue(j, acceleration);
            increments.SetValue(j, (increments.GetValue(j) + acceleration) * 0.5f);
        }
    }
    else if (orders.GetCount() == 2)
    {
        // Without acceleration halving is enough: an increment of 6 becomes two steps of 3.
        CDynamicParamsValues& increments = orders[1];
        for (int j = 0; j < increments.GetCount(); ++j)
            increments.SetValue(j, increments.GetValue(j) * 0.5f);
    }
}

} // namespace Orvex::Audio::DSP
