/*
 * Covers the per-order parameter values a filter follows during a block, and the operations that
 * prepare them: slicing, windowing, resizing, trimming and doubling the rate. Order 0 holds start
 * values and the higher orders their changes, with one value per parameter in each order.
 * `OneParam` builds the input and `Follow` plays it through a ramp, so several tests compare the
 * resulting sample values instead of the stored numbers alone.
 */
#include "Orvex/Audio/DSP/ParamsRamp.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Orvex::Audio::DSP;
using Orvex::Tests::CNoAllocationScope;

namespace {

/// Variations of one parameter per order, as given.
CDynamicParamsVariations OneParam(const std::vector<float>& orders)
{
    // Each element becomes an order of its own that holds a single parameter.
    CDynamicParamsVariations variations(static_cast<int>(orders.size()), 1);
    for (size_t k = 0; k < orders.size(); ++k)
        variations.GetVariations()[static_cast<int>(k)].SetValue(0, orders[k]);
    return variations;
}

/// The values parameter 0 takes over `samples` samples when a filter follows
/// `variations` from `current`.
std::vector<float> Follow(const IParamsVariations* variations, int samples, float current = 0.0f)
{
    TParamsRamp<1> ramp;
    // The current value goes in first and order 0 overwrites it if there is one. Without orders it
    // is what the ramp holds.
    ramp[0][0] = current;
    // The count is 0 for a null pointer, so the loop below does not touch `variations` in that
    // case, and it is at most 3, the number of rows in the ramp.
    const int orders = GetRampOrders(variations);
    for (int k = 0; k < orders; ++k)
        ramp[k][0] = variations->GetVariation(k).GetValue(0);
    std::vector<float> values;
    for (int i = 0; i < samples; ++i)
    {
        values.push_back(ramp[0][0]);
        ramp.Advance(orders);
    }
    return values;
}

// One entry per order, so comparing the result checks the number of orders along with the length
// of each.
std::vector<int> Counts(const CDynamicParamsVariations& variations)
{
    std::vector<int> counts;
    for (int k = 0; k < variations.GetCount(); ++k)
        counts.push_back(variations.GetVariation(k).GetCount());
    return counts;
}

} // namespace

TEST(ParamsVariationsTests, OrdersDescribeConstantLinearAndQuadraticRamps)
{
    struct Case
    {
        std::vector<float> orders;
        std::vector<float> values;
    };
    // value(i) = v0 + i * v1 + i * (i + 1) / 2 * v2; orders beyond the third are
    // ignored; without orders the parameter keeps its current value (3 here).
    const Case cases[] = {
        {{1.0f, 0.5f}, {1.0f, 1.5f, 2.0f, 2.5f}},
        {{0.0f, 1.0f, 1.0f}, {0.0f, 2.0f, 5.0f, 9.0f}},
        {{0.0f, 1.0f, 1.0f, 100.0f}, {0.0f, 2.0f, 5.0f, 9.0f}},
        {{4.0f}, {4.0f, 4.0f, 4.0f, 4.0f}},
        {{}, {3.0f, 3.0f, 3.0f, 3.0f}},
    };
    for (const Case& c : cases)
    {
        const CDynamicParamsVariations variations = OneParam(c.orders);
        EXPECT_EQ(Follow(&variations, 4, 3.0f), c.values) << c.orders.size() << " orders";
    }
    EXPECT_EQ(Follow(nullptr, 2, 3.0f), (std::vector<float>{3.0f, 3.0f}));
}

TEST(ParamsVariationsTests, ASliceTakesTheSameValuesOfEveryOrder)
{
    CDynamicParamsVariations source(2, 6);
    // Each value names its own place: 14 can only be order 1, parameter 4.
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 6; ++j)
            source.GetVariations()[k].SetValue(j, static_cast<float>(10 * k + j));
    // Starts with the wrong shape on purpose, three orders of one value, so the copy has to change
    // both the order count and the parameter count.
    CDynamicParamsVariations slice(3, 1);
    // Takes parameters 3 and 4 of both orders: 3 and 4 from order 0, 13 and 14 from order 1.
    slice.CopySlice(source, 3, 2, false);
    ASSERT_EQ(Counts(slice), (std::vector<int>{2, 2}));
    EXPECT_EQ(slice.GetVariation(0).GetValue(0), 3.0f);
    EXPECT_EQ(slice.GetVariation(1).GetValue(1), 14.0f);

    slice.CopyFrom(nullptr, 0, 6, true);
    EXPECT_EQ(Counts(slice), (std::vector<int>{2, 2})) << "no source changes nothing";
}

TEST(ParamsVariationsTests, AWindowShowsWhatATrimmedSliceWouldHold)
{
    // Parameters 2 and 3 ramp, 4 and 5 ramp in the second order only, 0 and 1
    // hold; a NaN counts as 0 when trimming.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each inner list is one order, and its columns are parameters 0 to 5.
    const std::vector<std::vector<float>> orders = {
        {1, 2, 3, 4, 5, 6}, {0, nan, 0.5f, -1, 0, 0}, {0, 0, 0, 0.25f, 0, -2}};
    CDynamicParamsVariations source(3, 6);
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 6; ++j)
            source.GetVariations()[k].SetValue(j, orders[static_cast<size_t>(k)][static_cast<size_t>(j)]);
    struct Case
    {
        int orders;
        int first;
        int count;
    };
    // The views are taken while all three orders exist. The loop then passes `Show` the number of
    // orders to consider, which may be smaller.
    const SParamsValuesView views[] = {source.GetVariationView(0), source.GetVariationView(1),
                                       source.GetVariationView(2)};
    // Parameters 0 and 1 leave one order, since 0 and NaN both count as zero. Parameter 2 alone
    // keeps two because of its 0.5. Parameters 4 and 5 keep three: order 1 is zero for both, but
    // the -2 above it holds it in place.
    const Case cases[] = {{3, 0, 2}, {3, 2, 1}, {3, 2, 2}, {3, 4, 1}, {3, 4, 2}, {2, 3, 3}, {1, 1, 4}, {0, 0, 6}};
    for (const Case& c : cases)
    {
        // The cases run from three orders down to none, so the source never grows inside the loop.
        source.GetVariations().SetSize(c.orders, false);
        CDynamicParamsVariations slice(3, 1);
        slice.CopySlice(source, c.first, c.count, false);
        TrimParamsVariations(slice);
        CParamsVariationsWindow window;
        window.Show(views, c.orders, c.first, c.count);
        ASSERT_EQ(window.GetCount(), slice.GetCount()) << c.orders << " orders from " << c.first;
        for (int k = 0; k < window.GetCount(); ++k)
        {
            ASSERT_EQ(window.GetVariationView(k).GetCount(), c.count);
            ASSERT_EQ(window.GetVariation(k).GetCount(), c.count);
            for (int j = 0; j < c.count; ++j)
            {
                const float expected = slice.GetVariation(k).GetValue(j);
                // NaN is unequal even to itself, so its presence is compared first and the values
                // only when they are numbers.
                EXPECT_EQ(std::isnan(window.GetVariationView(k).GetValue(j)), std::isnan(expected));
                if (!std::isnan(expected))
                {
                    EXPECT_EQ(window.GetVariationView(k).GetValue(j), expected) << k << ", " << j;
                    EXPECT_EQ(window.GetVariation(k).GetValue(j), expected) << k << ", " << j;
                }
            }
        }
    }
}

TEST(ParamsVariationsTests, ResizingParamsKeepsTheValuesThatRemain)
{
    CDynamicParamsVariations variations(2, 5);
    for (int j = 0; j < 5; ++j)
        variations.GetVariations()[1].SetValue(j, static_cast<float>(j + 1));
    // Order 1 is now beyond the count but still stored. The two parameter resizes that follow must
    // reach it too, or it would come back below with a different length.
    variations.GetVariations().SetSize(1, false);
    variations.SetParamsCount(3, false);
    variations.SetParamsCount(5, false);
    variations.GetVariations().SetSize(2, false);
    EXPECT_EQ(Counts(variations), (std::vector<int>{5, 5})) << "also the order kept beyond the count";
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(variations.GetVariation(1).GetValue(j), static_cast<float>(j + 1));
}

TEST(ParamsVariationsTests, TrimmingDropsTrailingAllZeroOrdersAndNeverOrderZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        std::vector<std::vector<float>> orders;
        int remaining;
    };
    // Only zero orders at the end go: {1, 2}, {0, 0}, {-1, 0} keeps all three because the last one
    // is not zero. An order without values counts as zero, and order 0 stays even when it is all
    // zero.
    const Case cases[] = {
        {{{1, 2}, {0, 0}, {0, 0}}, 1},
        {{{1, 2}, {0, 0.5f}, {0, 0}}, 2},
        {{{1, 2}, {0, 0}, {-1, 0}}, 3},
        {{{0, 0}, {0, 0}}, 1},
        {{{1, 2}, {0, nan}}, 1},
        {{{1, 2}, {}}, 1},
        {{{1, 2}}, 1},
        {{}, 0},
    };
    for (const Case& c : cases)
    {
        // The orders start without parameters and are sized one by one, which allows a case whose
        // orders differ in length.
        CDynamicParamsVariations variations(static_cast<int>(c.orders.size()), 0);
        for (size_t k = 0; k < c.orders.size(); ++k)
        {
            CDynamicParamsValues& order = variations.GetVariations()[static_cast<int>(k)];
            order.Resize(static_cast<int>(c.orders[k].size()), true);
            for (size_t j = 0; j < c.orders[k].size(); ++j)
                order.SetValue(static_cast<int>(j), c.orders[k][j]);
        }
        const int capacity = variations.GetVariations().GetCapacity();
        TrimParamsVariations(variations);
        EXPECT_EQ(variations.GetCount(), c.remaining) << "case of " << c.orders.size() << " orders";
        EXPECT_EQ(variations.GetVariations().GetCapacity(), capacity) << "the storage stays";
    }
}

TEST(ParamsVariationsTests, DoublingTheRateMeetsTheOriginalAtEverySecondSample)
{
    struct Case
    {
        std::vector<float> orders;
        std::vector<float> doubled;
    };
    // Two orders: d / 2. Three orders: s / 4 and (d + s / 4) / 2. Other counts
    // are left as they are.
    const Case cases[] = {
        {{1.0f, 0.5f}, {1.0f, 0.25f}},
        {{0.0f, 1.0f, 1.0f}, {0.0f, 0.625f, 0.25f}},
        {{2.0f}, {2.0f}},
        {{0.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        const CDynamicParamsVariations original = OneParam(c.orders);
        CDynamicParamsVariations doubled = OneParam(c.orders);
        DoubleVariationsRate(doubled);
        std::vector<float> values;
        for (int k = 0; k < doubled.GetCount(); ++k)
            values.push_back(doubled.GetVariation(k).GetValue(0));
        EXPECT_EQ(values, c.doubled) << c.orders.size() << " orders";
        // Four orders are left unchanged, so that ramp still runs at the old rate and has no
        // matching samples to compare.
        if (c.orders.size() <= 3)
        {
            // Eight slow samples and sixteen fast ones span the same time, so fast sample 2k meets
            // slow sample k.
            const std::vector<float> slow = Follow(&original, 8);
            const std::vector<float> fast = Follow(&doubled, 16);
            for (int k = 0; k < 8; ++k)
                EXPECT_FLOAT_EQ(fast[static_cast<size_t>(2 * k)], slow[static_cast<size_t>(k)]) << "sample " << k;
        }
    }
}

TEST(ParamsVariationsTests, PreparingABlocksVariationsAllocatesNothing)
{
    CDynamicParamsVariations variations(2, 64);
    CDynamicParamsVariations slice(2, 32);
    // Construction may allocate, so the scope opens after both objects have their full size.
    CNoAllocationScope scope("variations of a block");
    variations.GetVariations().SetSize(2, false);
    variations.GetVariations()[1].SetValue(5, 0.5f);
    DoubleVariationsRate(variations);
    // The 0.5 at parameter 5 was halved to 0.25 by the doubling, so order 1 is not zero and this
    // trim keeps both orders.
    TrimParamsVariations(variations);
    slice.CopySlice(variations, 32, 32, false);
    // Clears the last non-zero value of order 1, so the next trim drops it. Growing back to two
    // orders afterwards has to reuse the storage that trimming left in place.
    variations.GetVariations()[1].SetValue(5, 0.0f);
    TrimParamsVariations(variations);
    variations.GetVariations().SetSize(2, false);
}
