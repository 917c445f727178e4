/*
 * Checks a two-channel cascade of biquad sections against separate sections run one after the
 * other on the same input. Each test keeps twin sets of sections with equal coefficients: one set
 * is handed to the cascade, the other is run alone as the reference. Outputs and delay lines are
 * compared for equality, without a tolerance, and the state carries over from block to block, so a
 * slip in one block also shows in later ones. Further checks cover inputs beyond the float range
 * and the limit on the number of stages.
 */
#include "Orvex/Audio/DSP/Algorithm/BiquadCascade.h"

#include "Support/GuardedBuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace Orvex::Audio::DSP::Algorithm {
namespace {

using Tests::CGuardedBuffer;

/// Eight different sections: resonant, damped, shelving and a plain gain, so
/// that every stage of a cascade changes the signal in its own way.
const std::array<SBiquadCoefficients, CBiquadCascade::MaxStages> StageDesigns = {{
    {0.001, 0.002, 0.001, 1.99, -0.998001},
    {0.5, -0.25, 0.125, 0.6, -0.3},
    {1.04, -1.89, 0.87, 1.89, -0.91},
    {0.9, -1.8, 0.9, 1.8, -0.81},
    {1.2, 0.0, 0.0, 0.0, 0.0},
    {0.02, 0.04, 0.02, 1.56, -0.64},
    {1.1, -1.7, 0.7, 1.65, -0.75},
    {0.7, 0.3, -0.1, 0.2, 0.05},
}};

float SignalAt(int i)
{
    // Every seventh sample keeps its full height and the others a quarter, so the sine gets
    // regular jumps: sample 7 is about 0.52, sample 1 about 0.09. The value depends on the index
    // alone, so an expected input can be computed again after its buffer was overwritten.
    return std::sin(0.37f * static_cast<float>(i)) * (i % 7 == 0 ? 1.0f : 0.25f);
}

/// The second channel falls silent in stretches, long enough for every stage
/// to decay to exact silence and clear its delay line while the first channel
/// rings on.
float QuietSignalAt(int i)
{
    // Samples 0 to 399 of each 3000 sound and the other 2600 are silent. Blocks hold at most 511
    // samples, so a silent stretch covers several whole blocks.
    return i % 3000 < 400 ? SignalAt(i) : 0.0f;
}

// Compares the four stored values exactly; a NaN in either section fails, as it equals nothing. A
// failed ASSERT here leaves only this helper, so the calling test goes on with its next check.
void ExpectSameDelayLine(const CBiquadSection& expected, const CBiquadSection& actual, const char* which, int stages,
                         int count)
{
    ASSERT_EQ(expected.GetState().x1, actual.GetState().x1)
        << which << ", " << stages << " stages, length " << count;
    ASSERT_EQ(expected.GetState().x2, actual.GetState().x2)
        << which << ", " << stages << " stages, length " << count;
    ASSERT_EQ(expected.GetState().y1, actual.GetState().y1)
        << which << ", " << stages << " stages, length " << count;
    ASSERT_EQ(expected.GetState().y2, actual.GetState().y2)
        << which << ", " << stages << " stages, length " << count;
}

// Every comparison with the reference runs once for each entry, so both register choices must give
// the same results as the plain sections.
const CBiquadCascade::ERegisters AllRegisters[] = {CBiquadCascade::ERegisters::Widest,
                                                   CBiquadCascade::ERegisters::Baseline};

/// Cascades of every size, in the widest registers and in the baseline ones,
/// against their sections' plain per-sample form, one section after the
/// other, over blocks of every length up to 511 in separate buffers, in place
/// and with strides: the same bits in the outputs and in every delay line,
/// nothing written outside the samples, the coefficients untouched.
TEST(BiquadCascadeTests, MatchesTheSectionsOneAfterTheOther)
{
    struct SLayout
    {
        int inStride;
        int outStride;
        bool inPlace;
    };
    // In place needs equal strides, as input and output share one buffer. The last layout uses
    // different strides, so that mixing up the two shows.
    const SLayout layouts[] = {{1, 1, true}, {1, 1, false}, {2, 3, false}};
    for (int stages = 1; stages <= CBiquadCascade::MaxStages; ++stages)
    {
        for (const CBiquadCascade::ERegisters registers : AllRegisters)
            for (const SLayout& layout : layouts)
            {
                // `first` and `second` go to the cascade, which must advance these very objects,
                // since their delay lines are read after each block. The "Alone" arrays are the
                // reference and never meet the cascade.
                std::array<CBiquadSection, CBiquadCascade::MaxStages> first;
                std::array<CBiquadSection, CBiquadCascade::MaxStages> second;
                std::array<CBiquadSection, CBiquadCascade::MaxStages> firstAlone;
                std::array<CBiquadSection, CBiquadCascade::MaxStages> secondAlone;
                CBiquadCascade cascade(registers);
                for (int s = 0; s < stages; ++s)
                {
                    const size_t i = static_cast<size_t>(s);
                    first[i].SetCoefficients(StageDesigns[i]);
                    firstAlone[i].SetCoefficients(StageDesigns[i]);
                    // The second channel gets the designs shifted by three, so a cascade that used
                    // one channel's coefficients for both would fail. With eight designs, stage 0
                    // takes design 3 and stage 5 wraps round to design 0.
                    second[i].SetCoefficients(StageDesigns[(i + 3) % StageDesigns.size()]);
                    secondAlone[i].SetCoefficients(StageDesigns[(i + 3) % StageDesigns.size()]);
                    ASSERT_TRUE(cascade.Add(first[i], second[i]));
                }
                // Position in the endless signal, carried across blocks: lengths 0 to 511 add up
                // to 130816 samples for each combination, filtered without a reset.
                int next = 0;
                // Starts at 0 so that an empty block is covered too: it must leave the delay lines
                // as they were.
                for (int count = 0; count < 512; ++count)
                {
                    // New buffers for each length, sized to it, so a write just past the last
                    // sample meets the guards.
                    CGuardedBuffer inA(count, layout.inStride);
                    CGuardedBuffer inB(count, layout.inStride);
                    CGuardedBuffer outA(count, layout.outStride);
                    CGuardedBuffer outB(count, layout.outStride);
                    for (int i = 0; i < count; ++i)
                    {
                        inA.Samples()[i * layout.inStride] = SignalAt(next + i);
                        inB.Samples()[i * layout.inStride] = QuietSignalAt(next + i);
                    }
                    // Samples and stride to read, then samples and stride to write; in place, both
                    // pointers are the input buffer's.
                    const SFirstChannel a{inA.Samples(), layout.inStride,
                                          layout.inPlace ? inA.Samples() : outA.Samples(), layout.outStride};
                    const SFirstChannel b{inB.Samples(), layout.inStride,
                                          layout.inPlace ? inB.Samples() : outB.Samples(), layout.outStride};
                    cascade.Process(a, b, count);
                    for (int i = 0; i < count; ++i)
                    {
                        // Taken from the generator, not the buffer, which in place already holds
                        // the output.
                        float expectedA = SignalAt(next + i);
                        float expectedB = QuietSignalAt(next + i);
                        for (size_t s = 0; s < static_cast<size_t>(stages); ++s)
                        {
                            // Each stage's output is the next stage's input. This also advances
                            // the reference delay lines compared below, so it must run exactly
                            // once per sample.
                            expectedA = firstAlone[s].Process(expectedA);
                            expectedB = secondAlone[s].Process(expectedB);
                        }
                        ASSERT_EQ(expectedA, a.out[i * layout.outStride])
                            << stages << " stages, length " << count << ", sample " << i;
                        ASSERT_EQ(expectedB, b.out[i * layout.outStride])
                            << stages << " stages, length " << count << ", sample " << i;
                    }
                    // In place the output buffers are never handed over, so only the input
                    // buffers' guards tell anything.
                    if (!layout.inPlace)
                    {
                        ASSERT_TRUE(outA.GuardsIntact(count, layout.outStride))
                            << stages << " stages, length " << count;
                        ASSERT_TRUE(outB.GuardsIntact(count, layout.outStride))
                            << stages << " stages, length " << count;
                    }
                    ASSERT_TRUE(inA.GuardsIntact(count, layout.inStride)) << stages << " stages, length " << count;
                    ASSERT_TRUE(inB.GuardsIntact(count, layout.inStride)) << stages << " stages, length " << count;
                    for (size_t s = 0; s < static_cast<size_t>(stages); ++s)
                    {
                        // Checked after every block, so a wrong delay line is reported at the
                        // length that caused it, before it can disturb the next output.
                        ExpectSameDelayLine(firstAlone[s], first[s], "first", stages, count);
                        ExpectSameDelayLine(secondAlone[s], second[s], "second", stages, count);
                        ASSERT_EQ(StageDesigns[s], first[s].GetCoefficients());
                    }
                    // Moves on only after the checks, as the expected values above still use the
                    // old position.
                    next += count;
                }
            }
    }
}

/// An input that overflows the sums, or is not finite, leaves the first
/// channel's delay lines as the sections' block forms leave them (a delay line
/// beyond the float range ends the block empty), while the second channel
/// filters on undisturbed.
TEST(BiquadCascadeTests, MatchesTheSectionsOnInputsBeyondTheFloatRange)
{
    constexpr int Stages = 4;
    constexpr int Count = 300;
    // The largest float is finite itself but can overflow once it is scaled or summed; the other
    // two are not finite from the start.
    const float faults[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    // Long enough for the passes; the fault falls where the stages run wide.
    for (const CBiquadCascade::ERegisters registers : AllRegisters)
        for (const float fault : faults)
        {
            std::array<CBiquadSection, Stages> first;
            std::array<CBiquadSection, Stages> second;
            std::array<CBiquadSection, Stages> firstAlone;
            std::array<CBiquadSection, Stages> secondAlone;
            CBiquadCascade cascade(registers);
            for (size_t s = 0; s < Stages; ++s)
            {
                // All four sets take designs 2 to 5, the plain gain among them. Both channels thus
                // filter alike and differ only by the fault.
                for (CBiquadSection* section : {&first[s], &second[s], &firstAlone[s], &secondAlone[s]})
                    section->SetCoefficients(StageDesigns[s + 2]);
                cascade.Add(first[s], second[s]);
            }
            // The first block holds the fault, the second is clean and starts from the delay lines
            // the first one left, which shows how the channel goes on afterwards.
            for (int block = 0; block < 2; ++block)
            {
                std::array<float, Count> a;
                std::array<float, Count> b;
                for (int i = 0; i < Count; ++i)
                    a[static_cast<size_t>(i)] = b[static_cast<size_t>(i)] = SignalAt(i);
                // Halfway through the 300 samples, so there is ordinary signal on both sides of
                // the fault.
                if (block == 0)
                    a[150] = fault;
                // Copied before the cascade runs, since it overwrites `a` and `b` in place.
                std::array<float, Count> aloneA = a;
                std::array<float, Count> aloneB = b;
                cascade.Process(SFirstChannel{a.data(), 1, a.data(), 1}, SFirstChannel{b.data(), 1, b.data(), 1},
                                Count);
                for (size_t s = 0; s < Stages; ++s)
                {
                    // The block form is the reference here, not the per-sample one, because what
                    // happens to an overflowed delay line is settled at the end of a block.
                    // Running a whole block through one stage before the next gives the order the
                    // cascade must match.
                    firstAlone[s].Process(aloneA.data(), 1, aloneA.data(), 1, Count);
                    secondAlone[s].Process(aloneB.data(), 1, aloneB.data(), 1, Count);
                    ExpectSameDelayLine(firstAlone[s], first[s], "first", Stages, Count);
                    ExpectSameDelayLine(secondAlone[s], second[s], "second", Stages, Count);
                }
                for (size_t i = 0; i < Count; ++i)
                {
                    // NaN equals nothing, itself included, so the places of the NaNs are compared
                    // first and values only where there is a number. Infinities compare as usual
                    // and must agree in sign.
                    ASSERT_EQ(std::isnan(aloneA[i]), std::isnan(a[i])) << "block " << block << ", sample " << i;
                    if (!std::isnan(aloneA[i]))
                    {
                        ASSERT_EQ(aloneA[i], a[i]) << "block " << block << ", sample " << i;
                    }
                    // Compared directly: a NaN leaking over from the first channel would fail
                    // here.
                    ASSERT_EQ(aloneB[i], b[i]) << "block " << block << ", sample " << i;
                }
            }
        }
}

// One section more than fits is made, so the last `Add` fails for lack of room alone. Passing the
// same section for both channels is enough here, as nothing is processed.
TEST(BiquadCascadeTests, HoldsAtMostItsStagesAndForgetsThemWhenCleared)
{
    std::array<CBiquadSection, CBiquadCascade::MaxStages + 1> sections;
    CBiquadCascade cascade;
    for (int s = 0; s < CBiquadCascade::MaxStages; ++s)
        EXPECT_TRUE(cascade.Add(sections[static_cast<size_t>(s)], sections[static_cast<size_t>(s)]));
    EXPECT_FALSE(cascade.Add(sections.back(), sections.back()));
    // The refused pair must not be counted.
    EXPECT_EQ(CBiquadCascade::MaxStages, cascade.GetCount());
    cascade.Clear();
    EXPECT_EQ(0, cascade.GetCount());
}

} // namespace
} // namespace Orvex::Audio::DSP::Algorithm
