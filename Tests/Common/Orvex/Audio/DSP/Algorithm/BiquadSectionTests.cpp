#include "Orvex/Audio/DSP/Algorithm/BiquadSection.h"

#include "Support/GuardedBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace Orvex::Audio::DSP::Algorithm {
namespace {

// A resonant low-frequency section (poles at radius 0.999) that keeps ringing
// long enough to carry the delay line through every block boundary.
const SBiquadCoefficients Resonant{0.001, 0.002, 0.001, 1.99, -0.998001};

using Tests::CGuardedBuffer;

float Input(int i)
{
    return std::sin(0.37f * static_cast<float>(i)) * (i % 7 == 0 ? 1.0f : 0.25f);
}

/// The block form against the per-sample form, from the same state, for every
/// block length up to 511 and several strides: the same bits, nothing written
/// outside the samples.
TEST(BiquadSectionTests, BlockFormMatchesSampleFormForEveryLength)
{
    struct SStrides
    {
        int in;
        int out;
    };
    const SStrides strideCases[] = {{1, 1}, {2, 1}, {1, 3}};
    for (const SStrides& strides : strideCases)
    {
        CBiquadSection block;
        CBiquadSection reference;
        block.SetCoefficients(Resonant);
        reference.SetCoefficients(Resonant);
        int next = 0;
        for (int count = 0; count < 512; ++count)
        {
            CGuardedBuffer in(count, strides.in);
            CGuardedBuffer out(count, strides.out);
            for (int i = 0; i < count; ++i)
                in.Samples()[i * strides.in] = Input(next + i);
            block.Process(in.Samples(), strides.in, out.Samples(), strides.out, count);
            for (int i = 0; i < count; ++i)
            {
                const float expected = reference.Process(Input(next + i));
                ASSERT_EQ(expected, out.Samples()[i * strides.out]) << "length " << count << ", sample " << i;
            }
            next += count;
            ASSERT_TRUE(out.GuardsIntact(count, strides.out)) << "length " << count;
            ASSERT_TRUE(in.GuardsIntact(count, strides.in)) << "length " << count;
        }
        EXPECT_EQ(reference.GetState().y1, block.GetState().y1);
        EXPECT_EQ(reference.GetState().x1, block.GetState().x1);
    }
}

/// A run of coefficients, one set per sample, against setting each set before
/// its sample: the same bits for every length up to the run's and beyond it
/// (only the run's length is filtered), nothing written outside the samples,
/// the section's own coefficients untouched.
TEST(BiquadSectionTests, RunFormMatchesSettingTheCoefficientsBeforeEverySample)
{
    constexpr int Length = SBiquadCoefficientsRun::Length;
    SBiquadCoefficientsRun run;
    for (int i = 0; i < Length; ++i)
    {
        // A resonance that drifts and changes its gain from sample to sample.
        const double r = 0.999 - 0.0001 * i;
        const double c = std::cos(0.02 + 0.001 * i);
        run.Set(i, SBiquadCoefficients{0.001 * (1 + i % 3), 0.002, 0.001, 2.0 * r * c, -r * r});
    }
    for (const int stride : {1, 2})
    {
        CBiquadSection block;
        CBiquadSection reference;
        block.SetCoefficients(Resonant);
        int next = 0;
        for (int count = 0; count <= Length + 3; ++count)
        {
            CGuardedBuffer in(count, stride);
            CGuardedBuffer out(count, 1);
            for (int i = 0; i < count; ++i)
                in.Samples()[i * stride] = Input(next + i);
            block.Process(in.Samples(), stride, out.Samples(), 1, count, run);
            const int filtered = count < Length ? count : Length;
            for (int i = 0; i < filtered; ++i)
            {
                reference.SetCoefficients(run.Get(i));
                const float expected = reference.Process(Input(next + i));
                ASSERT_EQ(expected, out.Samples()[i]) << "length " << count << ", sample " << i;
            }
            next += filtered;
            ASSERT_TRUE(out.GuardsIntact(filtered, 1)) << "length " << count;
            ASSERT_TRUE(in.GuardsIntact(count, stride)) << "length " << count;
            ASSERT_EQ(Resonant, block.GetCoefficients());
        }
        EXPECT_EQ(reference.GetState().y1, block.GetState().y1);
        EXPECT_EQ(reference.GetState().x2, block.GetState().x2);
    }
}

/// Two sections at once against each alone, over blocks of every length up to
/// 511 in separate buffers, in place and with strides: the same bits, nothing
/// written outside the samples. The second section decays fast and is fed
/// silence in stretches, so that it reaches exact silence and restarts while
/// the first one rings on.
TEST(BiquadSectionTests, PairFormMatchesEachSectionAlone)
{
    const SBiquadCoefficients Damped{0.5, -0.25, 0.125, 0.6, -0.3};
    struct SLayout
    {
        int inStride;
        int outStride;
        bool inPlace;
    };
    const SLayout layouts[] = {{1, 1, false}, {1, 1, true}, {2, 3, false}, {3, 3, true}};
    for (const SLayout& layout : layouts)
    {
        CBiquadSection first;
        CBiquadSection second;
        CBiquadSection firstAlone;
        CBiquadSection secondAlone;
        first.SetCoefficients(Resonant);
        firstAlone.SetCoefficients(Resonant);
        second.SetCoefficients(Damped);
        secondAlone.SetCoefficients(Damped);
        int next = 0;
        for (int count = 0; count < 512; ++count)
        {
            const auto secondInput = [next](int i) { return (next + i) % 900 < 300 ? Input(next + i) : 0.0f; };
            CGuardedBuffer inA(count, layout.inStride);
            CGuardedBuffer inB(count, layout.inStride);
            CGuardedBuffer outA(count, layout.outStride);
            CGuardedBuffer outB(count, layout.outStride);
            for (int i = 0; i < count; ++i)
            {
                inA.Samples()[i * layout.inStride] = Input(next + i);
                inB.Samples()[i * layout.inStride] = secondInput(i);
            }
            SFirstChannel a{inA.Samples(), layout.inStride, layout.inPlace ? inA.Samples() : outA.Samples(),
                            layout.outStride};
            SFirstChannel b{inB.Samples(), layout.inStride, layout.inPlace ? inB.Samples() : outB.Samples(),
                            layout.outStride};
            CBiquadSection::ProcessPair(first, a, second, b, count);
            for (int i = 0; i < count; ++i)
            {
                ASSERT_EQ(firstAlone.Process(Input(next + i)), a.out[i * layout.outStride])
                    << "length " << count << ", sample " << i;
                ASSERT_EQ(secondAlone.Process(secondInput(i)), b.out[i * layout.outStride])
                    << "length " << count << ", sample " << i;
            }
            if (!layout.inPlace)
            {
                ASSERT_TRUE(outA.GuardsIntact(count, layout.outStride)) << "length " << count;
                ASSERT_TRUE(outB.GuardsIntact(count, layout.outStride)) << "length " << count;
            }
            ASSERT_TRUE(inA.GuardsIntact(count, layout.inStride)) << "length " << count;
            ASSERT_TRUE(inB.GuardsIntact(count, layout.inStride)) << "length " << count;
            // A cleared delay line shows only here: the outputs are 0 either way.
            for (const auto& pair : {std::make_pair(&first, &firstAlone), std::make_pair(&second, &secondAlone)})
            {
                ASSERT_EQ(pair.second->GetState().x1, pair.first->GetState().x1) << "length " << count;
                ASSERT_EQ(pair.second->GetState().x2, pair.first->GetState().x2) << "length " << count;
                ASSERT_EQ(pair.second->GetState().y1, pair.first->GetState().y1) << "length " << count;
                ASSERT_EQ(pair.second->GetState().y2, pair.first->GetState().y2) << "length " << count;
            }
            next += count;
        }
    }
}

/// The run form of two sections at once against each section's run form
/// alone, over every length up to a run and a little past, with a stride on
/// the input and in place: the same bits, nothing written past the run, the
/// sections' own coefficients untouched. The second run's section decays into
/// exact silence in the middle of the runs while the first one rings on.
TEST(BiquadSectionTests, PairRunFormMatchesEachRunAlone)
{
    constexpr int Length = SBiquadCoefficientsRun::Length;
    SBiquadCoefficientsRun ringing;
    SBiquadCoefficientsRun damped;
    for (int i = 0; i < Length; ++i)
    {
        const double r = 0.999 - 0.0001 * i;
        const double c = std::cos(0.02 + 0.001 * i);
        ringing.Set(i, SBiquadCoefficients{0.001 * (1 + i % 3), 0.002, 0.001, 2.0 * r * c, -r * r});
        damped.Set(i, SBiquadCoefficients{0.5, -0.25 + 0.001 * i, 0.125, 0.6, -0.3});
    }
    for (const bool inPlace : {false, true})
    {
        CBiquadSection first;
        CBiquadSection second;
        CBiquadSection firstAlone;
        CBiquadSection secondAlone;
        first.SetCoefficients(Resonant);
        int next = 0;
        for (int count = 0; count <= Length + 3; ++count)
        {
            const int stride = inPlace ? 1 : 2;
            const auto secondInput = [next](int i) { return (next + i) % 400 < 50 ? Input(next + i) : 0.0f; };
            CGuardedBuffer inA(count, stride);
            CGuardedBuffer inB(count, stride);
            CGuardedBuffer outA(count, 1);
            CGuardedBuffer outB(count, 1);
            std::vector<float> aloneA(static_cast<size_t>(count));
            std::vector<float> aloneB(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
            {
                inA.Samples()[i * stride] = aloneA[static_cast<size_t>(i)] = Input(next + i);
                inB.Samples()[i * stride] = aloneB[static_cast<size_t>(i)] = secondInput(i);
            }
            const SFirstChannel a{inA.Samples(), stride, inPlace ? inA.Samples() : outA.Samples(), 1};
            const SFirstChannel b{inB.Samples(), stride, inPlace ? inB.Samples() : outB.Samples(), 1};
            CBiquadSection::ProcessPair(first, a, ringing, second, b, damped, count);
            firstAlone.Process(aloneA.data(), 1, aloneA.data(), 1, count, ringing);
            secondAlone.Process(aloneB.data(), 1, aloneB.data(), 1, count, damped);
            const int filtered = count < Length ? count : Length;
            for (int i = 0; i < filtered; ++i)
            {
                ASSERT_EQ(aloneA[static_cast<size_t>(i)], a.out[i]) << "length " << count << ", sample " << i;
                ASSERT_EQ(aloneB[static_cast<size_t>(i)], b.out[i]) << "length " << count << ", sample " << i;
            }
            if (!inPlace)
            {
                ASSERT_TRUE(outA.GuardsIntact(filtered, 1)) << "length " << count;
                ASSERT_TRUE(outB.GuardsIntact(filtered, 1)) << "length " << count;
                ASSERT_TRUE(inA.GuardsIntact(count, stride)) << "length " << count;
            }
            ASSERT_EQ(Resonant, first.GetCoefficients());
            for (const auto& pair : {std::make_pair(&first, &firstAlone), std::make_pair(&second, &secondAlone)})
            {
                ASSERT_EQ(pair.second->GetState().x1, pair.first->GetState().x1) << "length " << count;
                ASSERT_EQ(pair.second->GetState().y1, pair.first->GetState().y1) << "length " << count;
                ASSERT_EQ(pair.second->GetState().y2, pair.first->GetState().y2) << "length " << count;
            }
            next += filtered;
        }
    }
}

TEST(BiquadSectionTests, FiltersInPlaceAndIntoOneScratchFloat)
{
    CBiquadSection inPlace;
    CBiquadSection scratch;
    CBiquadSection reference;
    for (CBiquadSection* section : {&inPlace, &scratch, &reference})
        section->SetCoefficients(Resonant);
    std::vector<float> buffer(64);
    for (int i = 0; i < 64; ++i)
        buffer[static_cast<size_t>(i)] = Input(i);
    const std::vector<float> input = buffer;
    float last = 0.0f;
    inPlace.Process(buffer.data(), 1, buffer.data(), 1, 64);
    scratch.Process(input.data(), 1, &last, 0, 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(reference.Process(input[static_cast<size_t>(i)]), buffer[static_cast<size_t>(i)]);
    EXPECT_EQ(buffer.back(), last);
}

TEST(BiquadSectionTests, SubnormalOutputsBecomeZeroAndResetTheFeedback)
{
    CBiquadSection section;
    section.SetCoefficients({1.0, 0.0, 0.0, 0.5, 0.0});
    const float subnormal = std::numeric_limits<float>::denorm_min();
    const float y = section.Process(subnormal);
    EXPECT_EQ(0.0f, y);
    EXPECT_FALSE(std::signbit(y));
    EXPECT_EQ(0.0, section.GetState().y1);
    EXPECT_EQ(static_cast<double>(subnormal), section.GetState().x1);
    EXPECT_EQ(0.0f, section.Process(-std::numeric_limits<float>::min() * 0.5f));
    EXPECT_EQ(0.0, section.GetState().y1);
    // The smallest normal float passes.
    section.ClearState();
    EXPECT_EQ(std::numeric_limits<float>::min(), section.Process(std::numeric_limits<float>::min()));
}

TEST(BiquadSectionTests, ADecayEndsInAnEmptyDelayLine)
{
    CBiquadSection section;
    section.SetCoefficients(Resonant);
    float y = section.Process(1.0f);
    bool sawSound = y != 0.0f;
    for (int i = 0; i < 200000; ++i)
    {
        y = section.Process(0.0f);
        ASSERT_TRUE(y == 0.0f || std::fabs(y) >= std::numeric_limits<float>::min()) << "sample " << i << ": " << y;
        sawSound = sawSound || y != 0.0f;
    }
    EXPECT_TRUE(sawSound);
    EXPECT_EQ(0.0, section.GetState().x1);
    EXPECT_EQ(0.0, section.GetState().x2);
    EXPECT_EQ(0.0, section.GetState().y1);
    EXPECT_EQ(0.0, section.GetState().y2);
}

TEST(BiquadSectionTests, ClearingTheStateKeepsTheCoefficients)
{
    CBiquadSection section;
    section.SetCoefficients(Resonant);
    section.Process(1.0f);
    section.Process(0.5f);
    section.ClearState();
    EXPECT_EQ(0.0, section.GetState().x1);
    EXPECT_EQ(0.0, section.GetState().x2);
    EXPECT_EQ(0.0, section.GetState().y1);
    EXPECT_EQ(0.0, section.GetState().y2);
    EXPECT_EQ(Resonant, section.GetCoefficients());
}

} // namespace
} // namespace Orvex::Audio::DSP::Algorithm
