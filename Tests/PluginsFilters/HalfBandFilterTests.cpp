#include "PluginsFilters/HalfBandFilter.h"

#include "PluginsFilters/HalfBandDesign.h"
#include "PluginsFilters/Spectrum.h"
#include "Support/GuardedBuffer.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <complex>
#include <vector>

namespace PluginsFilters {
namespace {

using Orvex::Tests::CGuardedBuffer;
using Tests::Pi;
using Tests::SpectrumAt;

/// A repeatable, broadband test signal.
float Noise(int i)
{
    const unsigned hash = static_cast<unsigned>(i) * 2654435761u;
    return static_cast<float>(hash >> 8) / static_cast<float>(1u << 24) - 0.5f;
}

/// The transfer function of a polyphase half-band filter at `w` radians per
/// sample: H = (A(z^2) + z^-1 B(z^2)) / 2 at z = e^(jw), where each branch is
/// the product of its all-pass stages (a + z^-2) / (1 + a z^-2).
std::complex<double> PolyphaseResponse(const double* branchA, const double* branchB, int stages, double w)
{
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    std::complex<double> a = 1.0;
    std::complex<double> b = 1.0;
    for (int k = 0; k < stages; ++k)
    {
        a *= (branchA[k] + z2) / (1.0 + branchA[k] * z2);
        b *= (branchB[k] + z2) / (1.0 + branchB[k] * z2);
    }
    return 0.5 * (a + z1 * b);
}

std::vector<double> ImpulseResponse(CHalfBandFilter& filter, int length)
{
    std::vector<double> response(static_cast<size_t>(length));
    for (int n = 0; n < length; ++n)
        response[static_cast<size_t>(n)] = filter.ProcessSample(n == 0 ? 1.0 : 0.0);
    return response;
}

void Feed(CHalfBandFilter& filter, int count, float (*signal)(int))
{
    for (int i = 0; i < count; ++i)
        filter.ProcessSample(static_cast<double>(signal(i)));
}

/// The filter's impulse response measured at several frequencies against the
/// transfer function of the coefficients it should use: those of its design,
/// cut to its capacity.
TEST(HalfBandFilterTests, RealisesThePolyphaseResponseOfItsDesignCutToItsCapacity)
{
    struct SCase
    {
        int capacity;
        int code;
        bool steep;
        int stagesUsed;
    };
    std::vector<SCase> cases;
    for (int code = 0; code <= 6; ++code)
    {
        cases.push_back({6, code, false, GetHalfBandDesign(code, false).stageCount});
        cases.push_back({6, code, true, GetHalfBandDesign(code, true).stageCount});
    }
    cases.push_back({2, 3, false, 2});
    cases.push_back({0, 3, false, 0});
    cases.push_back({-5, 5, true, 0});

    // Long enough for the slowest stage (pole radius sqrt(0.988)) to fade far
    // below single precision.
    constexpr int Length = 16384;
    const double frequencies[] = {0.0, 0.1, 0.25, 0.45, 0.5, 0.55, 0.75, 0.9, 1.0};
    for (const SCase& c : cases)
    {
        CHalfBandFilter filter(c.capacity);
        filter.SetDesign(c.code, c.steep);
        const std::vector<double> response = ImpulseResponse(filter, Length);
        const SHalfBandDesign design = GetHalfBandDesign(c.code, c.steep);
        for (double fraction : frequencies)
        {
            const double w = fraction * Pi;
            const std::complex<double> expected = PolyphaseResponse(design.branchA, design.branchB, c.stagesUsed, w);
            const std::complex<double> measured = SpectrumAt(response, 0, Length, w);
            EXPECT_NEAR(expected.real(), measured.real(), 1e-6) << "capacity " << c.capacity << ", code " << c.code
                                                                << ", steep " << c.steep << ", w/pi " << fraction;
            EXPECT_NEAR(expected.imag(), measured.imag(), 1e-6) << "capacity " << c.capacity << ", code " << c.code
                                                                << ", steep " << c.steep << ", w/pi " << fraction;
        }
    }
}

TEST(HalfBandFilterTests, WithoutStagesEachSampleIsAveragedWithThePreviousOneInSinglePrecision)
{
    CHalfBandFilter filter(6);
    filter.SetDesign(0, true);
    const double inputs[] = {0.1, 1.0 / 3.0, -2.0 / 7.0, 1e-3};
    double previous = 0.0;
    for (double u : inputs)
    {
        const double expected = (static_cast<double>(static_cast<float>(u)) + previous) * 0.5;
        EXPECT_EQ(expected, filter.ProcessSample(u)) << u;
        previous = static_cast<double>(static_cast<float>(u));
    }
}

TEST(HalfBandFilterTests, ConstantsSettleToThemselvesOnBothPhases)
{
    CHalfBandFilter upsampler(6);
    upsampler.SetDesign(3, false);
    const std::vector<float> ones(2048, 1.0f);
    std::vector<float> doubled(2 * ones.size());
    upsampler.Upsample(ones.data(), 1, static_cast<int>(ones.size()), doubled.data());
    for (size_t i = doubled.size() - 64; i < doubled.size(); ++i)
        EXPECT_NEAR(1.0f, doubled[i], 1e-6f) << "sample " << i;

    CHalfBandFilter downsampler(6);
    downsampler.SetDesign(3, false);
    const std::vector<float> constant(4096, 0.75f);
    std::vector<float> halved(constant.size() / 2);
    downsampler.Downsample(constant.data(), static_cast<int>(halved.size()), halved.data(), 1);
    for (size_t i = halved.size() - 64; i < halved.size(); ++i)
        EXPECT_NEAR(0.75f, halved[i], 1e-6f) << "sample " << i;
}

TEST(HalfBandFilterTests, ReselectingTheDesignInUseKeepsTheRunningState)
{
    CHalfBandFilter reselected(6);
    CHalfBandFilter untouched(6);
    reselected.SetDesign(3, false);
    untouched.SetDesign(3, false);
    Feed(reselected, 500, Noise);
    Feed(untouched, 500, Noise);
    reselected.SetDesign(3, false);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(untouched.ProcessSample(Noise(i)), reselected.ProcessSample(Noise(i))) << "sample " << i;
}

/// Stages left out of a smaller design keep their old state in their records;
/// a larger design later must not bring it back.
TEST(HalfBandFilterTests, StagesThatComeIntoUseStartFromZeroState)
{
    CHalfBandFilter grown(6);
    grown.SetDesign(6, false);
    Feed(grown, 1000, Noise);
    grown.SetDesign(3, false);
    // Long enough for the three stages still in use to decay to exact zeros.
    for (int i = 0; i < 60000; ++i)
        grown.ProcessSample(0.0);
    grown.SetDesign(6, false);

    CHalfBandFilter fresh(6);
    fresh.SetDesign(6, false);
    EXPECT_EQ(ImpulseResponse(fresh, 2000), ImpulseResponse(grown, 2000));
}

TEST(HalfBandFilterTests, ClearingTheStateKeepsTheDesign)
{
    CHalfBandFilter cleared(6);
    cleared.SetDesign(3, true);
    Feed(cleared, 1000, Noise);
    cleared.ClearState();

    CHalfBandFilter fresh(6);
    fresh.SetDesign(3, true);
    EXPECT_EQ(ImpulseResponse(fresh, 2000), ImpulseResponse(cleared, 2000));
}

bool IsZeroOrNormal(float x)
{
    return x == 0.0f || std::fabs(x) >= FLT_MIN;
}

/// A loud burst, then a burst of subnormal floats, then silence, through both
/// directions: no output is ever subnormal, the tail ends in exact zeros, and
/// afterwards no state is left over.
TEST(HalfBandFilterTests, ADecayEndsInExactZerosWithoutSubnormals)
{
    struct SDesign
    {
        int code;
        bool steep;
    };
    for (const SDesign design : {SDesign{3, false}, SDesign{6, true}})
    {
        // The slowest stage of design 6, steep, needs about 120000 steps at the
        // filter's rate to fall from 1 to below 2^-1021.
        constexpr int Count = 160000;
        std::vector<float> input(static_cast<size_t>(Count), 0.0f);
        for (int i = 0; i < 64; ++i)
            input[static_cast<size_t>(i)] = Noise(i);
        for (int i = 64; i < 128; ++i)
            input[static_cast<size_t>(i)] = FLT_MIN * 0.25f * Noise(i);

        CHalfBandFilter upsampler(6);
        upsampler.SetDesign(design.code, design.steep);
        std::vector<float> doubled(2 * input.size());
        upsampler.Upsample(input.data(), 1, Count, doubled.data());
        for (size_t i = 0; i < doubled.size(); ++i)
            ASSERT_TRUE(IsZeroOrNormal(doubled[i])) << "code " << design.code << ", sample " << i;
        EXPECT_EQ(0.0f, doubled.back());

        CHalfBandFilter downsampler(6);
        downsampler.SetDesign(design.code, design.steep);
        std::vector<float> halved(static_cast<size_t>(Count / 2));
        downsampler.Downsample(input.data(), Count / 2, halved.data(), 1);
        for (size_t i = 0; i < halved.size(); ++i)
            ASSERT_TRUE(IsZeroOrNormal(halved[i])) << "code " << design.code << ", sample " << i;
        EXPECT_EQ(0.0f, halved.back());

        // Once the tail has ended the state holds exact zeros: running on
        // silence computes no tiny value at all (a state stuck at the smallest
        // subnormal would underflow at every step).
        std::feclearexcept(FE_UNDERFLOW);
        upsampler.Upsample(input.data() + Count - 1000, 1, 1000, doubled.data());
        downsampler.Downsample(input.data() + Count - 2000, 1000, halved.data(), 1);
        EXPECT_FALSE(std::fetestexcept(FE_UNDERFLOW)) << "code " << design.code;

        CHalfBandFilter fresh(6);
        fresh.SetDesign(design.code, design.steep);
        const std::vector<double> expected = ImpulseResponse(fresh, 500);
        EXPECT_EQ(expected, ImpulseResponse(upsampler, 500)) << "code " << design.code;
        EXPECT_EQ(expected, ImpulseResponse(downsampler, 500)) << "code " << design.code;
    }
}

/// Blocks of every length from 0 to 511, one after the other, against the
/// same stream filtered one sample at a time: the same bits, written where
/// they belong and nowhere else.
TEST(HalfBandFilterTests, BlocksOfEveryLengthMatchTheSampleFormAndStayInTheirBuffers)
{
    for (const int stride : {1, 3, 0})
    {
        CHalfBandFilter upsampler(6);
        CHalfBandFilter downsampler(6);
        CHalfBandFilter upReference(6);
        CHalfBandFilter downReference(6);
        for (CHalfBandFilter* filter : {&upsampler, &downsampler, &upReference, &downReference})
            filter->SetDesign(3, false);
        int next = 0;
        for (int count = 0; count < 512; ++count)
        {
            CGuardedBuffer upIn(count, stride);
            CGuardedBuffer upOut(2 * count, 1);
            for (int i = 0; i < count; ++i)
                upIn.Samples()[i * stride] = Noise(next + i);
            upsampler.Upsample(upIn.Samples(), stride, count, upOut.Samples());
            for (int i = 0; i < count; ++i)
            {
                const float x = upIn.Samples()[i * stride];
                const float even = 2.0f * static_cast<float>(upReference.ProcessSample(x));
                const float odd = 2.0f * static_cast<float>(upReference.ProcessSample(0.0));
                ASSERT_EQ(even, upOut.Samples()[2 * i]) << "stride " << stride << ", length " << count << ", " << i;
                ASSERT_EQ(odd, upOut.Samples()[2 * i + 1])
                    << "stride " << stride << ", length " << count << ", " << i;
            }
            ASSERT_TRUE(upOut.GuardsIntact(2 * count, 1)) << "stride " << stride << ", length " << count;
            ASSERT_TRUE(upIn.GuardsIntact(count, stride)) << "stride " << stride << ", length " << count;

            CGuardedBuffer downIn(2 * count, 1);
            CGuardedBuffer downOut(count, stride);
            for (int i = 0; i < 2 * count; ++i)
                downIn.Samples()[i] = Noise(2 * next + i);
            downsampler.Downsample(downIn.Samples(), count, downOut.Samples(), stride);
            for (int i = 0; i < count; ++i)
            {
                const float kept = static_cast<float>(downReference.ProcessSample(downIn.Samples()[2 * i]));
                downReference.ProcessSample(downIn.Samples()[2 * i + 1]);
                // With stride 0 every sample lands on the same float; the last one stays.
                if (stride != 0 || i == count - 1)
                {
                    ASSERT_EQ(kept, downOut.Samples()[i * stride])
                        << "stride " << stride << ", length " << count << ", " << i;
                }
            }
            ASSERT_TRUE(downOut.GuardsIntact(count, stride)) << "stride " << stride << ", length " << count;
            ASSERT_TRUE(downIn.GuardsIntact(2 * count, 1)) << "stride " << stride << ", length " << count;
            next += count;
        }
    }
}

TEST(HalfBandFilterTests, NegativeCountsAndMissingBuffersWriteNothing)
{
    CHalfBandFilter filter(6);
    CHalfBandFilter reference(6);
    float input[4] = {0.5f, 0.25f, -0.5f, 1.0f};
    constexpr float GuardValue = CGuardedBuffer::GuardValue;
    float output[4] = {GuardValue, GuardValue, GuardValue, GuardValue};
    filter.Upsample(input, 1, -2, output);
    filter.Downsample(input, -1, output, 1);
    filter.Upsample(nullptr, 1, 2, output);
    filter.Downsample(input, 2, nullptr, 1);
    for (float sample : output)
        EXPECT_EQ(GuardValue, sample);
    // Nor did they move the filter on.
    EXPECT_EQ(ImpulseResponse(reference, 100), ImpulseResponse(filter, 100));
}

} // namespace
} // namespace PluginsFilters
