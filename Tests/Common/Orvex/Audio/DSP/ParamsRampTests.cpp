/*
 * Compares three ways of moving a ramp of parameter values along the samples: one `Advance` per
 * sample, a run written at once, and two ramps written in one loop. Row 0 holds the current
 * values, row 1 what changes them and row 2 what changes row 1, while the mask picks the
 * components that multiply instead of add. The stepped ramp is the reference, so the batched forms
 * are held to exact equality with it, both in the positions and in the rows they leave. The last
 * test covers how a variations object turns into the order count that these calls take.
 */
#include "Orvex/Audio/DSP/ParamsRamp.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex::Audio::DSP {
namespace {

/// Row 0 of a one-component ramp over four samples, read before each advance.
template <unsigned Mask>
std::vector<float> Walk(float v0, float v1, float v2, int orders)
{
    TParamsRamp<1, Mask> ramp;
    ramp[0][0] = v0;
    ramp[1][0] = v1;
    ramp[2][0] = v2;
    std::vector<float> values;
    for (int i = 0; i < 4; ++i)
    {
        values.push_back(ramp[0][0]);
        ramp.Advance(orders);
    }
    return values;
}

TEST(ParamsRampTests, AdvancesFromTheHighestOrderDown)
{
    // With one order the non-zero rows 1 and 2 must have no effect, so the value stays at 1.
    EXPECT_EQ((std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}), Walk<0u>(1.0f, 0.5f, 0.25f, 1));
    // With two orders row 1 stays at 0.5 although row 2 holds 0.25: only the order count decides
    // which rows take part.
    EXPECT_EQ((std::vector<float>{1.0f, 1.5f, 2.0f, 2.5f}), Walk<0u>(1.0f, 0.5f, 0.25f, 2));
    // The increment is updated before it is added: v0 + i·v1 + i(i + 1)/2·v2.
    EXPECT_EQ((std::vector<float>{0.0f, 2.0f, 5.0f, 9.0f}), Walk<0u>(0.0f, 1.0f, 1.0f, 3));
    // Factors multiply: the exponents of 2 follow 0 + i·1 + i(i + 1)/2·2.
    EXPECT_EQ((std::vector<float>{1.0f, 8.0f, 256.0f, 32768.0f}), Walk<1u>(1.0f, 2.0f, 4.0f, 3));
}

TEST(ParamsRampTests, MixesAddedAndMultipliedComponents)
{
    // Bit 1 of the mask makes component 1 multiply; bit 0 is clear, so component 0 adds.
    TParamsRamp<2, 1u << 1> ramp;
    ramp[0][0] = 10.0f;
    ramp[0][1] = 1.0f;
    ramp[1][0] = 5.0f;
    ramp[1][1] = 2.0f;
    // Component 0 becomes 10 + 5 = 15 and component 1 becomes 1 · 2 = 2. Row 2 is left unset
    // because two orders do not reach it.
    ramp.Advance(2);
    EXPECT_EQ(15.0f, ramp[0][0]);
    EXPECT_EQ(2.0f, ramp[0][1]);
    EXPECT_TRUE((TParamsRamp<2, 1u << 1>::IsMultiplied(1)));
    EXPECT_FALSE((TParamsRamp<2, 1u << 1>::IsMultiplied(0)));
}

/// Runs of positions written at once against one `Advance` per position, for
/// every order count and every run length up to the array's: the same bits,
/// the ramp left where the advances leave it, nothing written past the run.
TEST(ParamsRampTests, WrittenPositionsAreThoseOfOneAdvanceEach)
{
    constexpr int Length = 16;
    // None of the three components comes near this value within 16 steps, so a position written
    // past the run cannot pass for an untouched one.
    constexpr float GuardValue = -123.0f;
    using CRamp = TParamsRamp<3, 1u << 1>;
    for (int orders = 1; orders <= 3; ++orders)
    {
        // A count of 0 is part of the contract: no position is written and the rows stay as they
        // were.
        for (int count = 0; count <= Length; ++count)
        {
            CRamp written;
            // Rows are orders and columns are components. The middle column multiplies, so its
            // entries in rows 1 and 2 are factors close to 1 rather than small increments.
            const float start[3][3] = {{1000.0f, 1.5f, 0.3f}, {3.25f, 1.0001f, -1e-3f}, {0.125f, 0.99999f, 2e-5f}};
            for (int k = 0; k < 3; ++k)
                for (int c = 0; c < 3; ++c)
                    written[k][c] = start[k][c];
            CRamp stepped = written;
            float positions[3][Length];
            for (auto& component : positions)
                for (float& value : component)
                    value = GuardValue;
            written.WritePositions(orders, count, positions);
            for (int i = 0; i < count; ++i)
            {
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(stepped[0][c], positions[c][i]) << orders << " orders, run " << count << ", " << i;
                stepped.Advance(orders);
            }
            for (int c = 0; c < 3; ++c)
            {
                for (int i = count; i < Length; ++i)
                    ASSERT_EQ(GuardValue, positions[c][i]) << orders << " orders, run " << count;
                // The rows are compared as well as the positions, since the next run would
                // continue from them.
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(stepped[k][c], written[k][c]) << orders << " orders, run " << count;
            }
        }
    }
}

/// Two ramps walked in one loop, each with its own order count, against each
/// written alone: the same positions and the same rows left behind.
TEST(ParamsRampTests, APairOfRampsWritesThePositionsOfEachAlone)
{
    constexpr int Length = 8;
    using CRamp = TParamsRamp<2, 1u << 1>;
    // The offset changes the start value and one factor, so rows or positions swapped between the
    // two ramps would show.
    const auto start = [](float offset) {
        CRamp ramp;
        const float rows[3][2] = {{100.0f + offset, 0.5f}, {1.25f, 1.001f + offset}, {-0.01f, 0.9999f}};
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 2; ++c)
                ramp[k][c] = rows[k][c];
        return ramp;
    };
    // Counts start at 0 here, so a ramp that holds its value is also paired with one that moves.
    for (int firstOrders = 0; firstOrders <= 3; ++firstOrders)
    {
        for (int secondOrders = 0; secondOrders <= 3; ++secondOrders)
        {
            CRamp first = start(0.0f);
            CRamp second = start(0.25f);
            CRamp firstAlone = first;
            CRamp secondAlone = second;
            float firstPositions[2][Length] = {};
            float secondPositions[2][Length] = {};
            float firstAlonePositions[2][Length] = {};
            float secondAlonePositions[2][Length] = {};
            CRamp::WritePositionsPair(first, firstOrders, firstPositions, second, secondOrders, secondPositions,
                                      Length - 1);
            firstAlone.WritePositions(firstOrders, Length - 1, firstAlonePositions);
            secondAlone.WritePositions(secondOrders, Length - 1, secondAlonePositions);
            for (int c = 0; c < 2; ++c)
            {
                // The run is one shorter than the arrays, so the last element compares the initial
                // 0 on both sides and reveals a write past the end by one of them.
                for (int i = 0; i < Length; ++i)
                {
                    ASSERT_EQ(firstAlonePositions[c][i], firstPositions[c][i]) << firstOrders << ", " << i;
                    ASSERT_EQ(secondAlonePositions[c][i], secondPositions[c][i]) << secondOrders << ", " << i;
                }
                for (int k = 0; k < 3; ++k)
                {
                    EXPECT_EQ(firstAlone[k][c], first[k][c]) << firstOrders << " orders";
                    EXPECT_EQ(secondAlone[k][c], second[k][c]) << secondOrders << " orders";
                }
            }
        }
    }
}

TEST(ParamsRampTests, FollowsAtMostThreeOrders)
{
    // Null and an object without orders both give 0, so a caller can loop over the result without
    // a null check. Four orders are cut to 3, the number of rows a ramp has.
    EXPECT_EQ(0, GetRampOrders(nullptr));
    const CDynamicParamsVariations none(0, 1);
    EXPECT_EQ(0, GetRampOrders(&none));
    const CDynamicParamsVariations two(2, 1);
    EXPECT_EQ(2, GetRampOrders(&two));
    const CDynamicParamsVariations four(4, 1);
    EXPECT_EQ(3, GetRampOrders(&four));
}

} // namespace
} // namespace Orvex::Audio::DSP
