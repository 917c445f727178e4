#include "PluginsFilters/HalfBandOversampler.h"

#include "PluginsFilters/HalfBandDesign.h"
#include "PluginsFilters/Spectrum.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace PluginsFilters {
namespace {

using Tests::Pi;
using Tests::ToDecibels;
using Tests::ToneAmplitude;

/// Analysis length at the lower rate; tones sit on its bins so that no
/// leakage blurs the small image levels.
constexpr int Bins = 4096;
/// Lower-rate samples run before the analysis, long enough for the slowest
/// stage (pole radius sqrt(0.924) a sample at the doubled rate) to settle.
constexpr int Settle = 4096;

std::vector<float> Cosine(int count, double radiansPerSample)
{
    std::vector<float> signal(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n)
        signal[static_cast<size_t>(n)] = static_cast<float>(std::cos(radiansPerSample * n));
    return signal;
}

std::vector<float> RoundTrip(CHalfBandOversampler& oversampler, const std::vector<float>& input)
{
    std::vector<float> doubled(2 * input.size());
    std::vector<float> output(input.size());
    oversampler.Upsample(input.data(), 1, static_cast<int>(input.size()), doubled.data());
    oversampler.Downsample(doubled.data(), static_cast<int>(output.size()), output.data(), 1);
    return output;
}

/// The equaliser's design: 3 stages per branch, gentle.
constexpr int EqualiserStages = 3;
constexpr bool EqualiserSteep = false;

CHalfBandOversampler MakeEqualiserOversampler()
{
    CHalfBandOversampler oversampler(HalfBandMaxStages);
    oversampler.SetDesign(EqualiserStages, EqualiserSteep);
    return oversampler;
}

/// The equaliser's design (3 stages, gentle) at tones f = k / 4096 of the lower
/// rate fs. The levels come from the transfer function of the polyphase
/// half-band at the doubled rate, H(w) = (A(e^j2w) + e^-jw B(e^j2w)) / 2 with
/// all-pass stages (a + z^-2) / (1 + a z^-2), evaluated in Python with the
/// design's coefficients:
/// - passband: |H(pi f / fs)|, the tone's level after upsampling;
/// - image: |H(pi - pi f / fs)|, the level of its mirror at fs - f after
///   upsampling, and equally the level at which a tone at fs - f of the
///   doubled rate folds onto f when downsampled;
/// - round trip: up, then down, is the time-invariant
///   T(W) = (A(e^jW)^2 + e^-jW B(e^jW)^2) / 2 at W = 2 pi f / fs.
/// Flat to 1e-6 dB and at least 80 dB of image rejection up to 0.45 fs; the
/// transition band lies above it.
struct SToneCase
{
    int bin;
    double passbandDb;
    double imageDb;
    double roundTripDb;
};

const SToneCase ToneCases[] = {
    {41, -0.0000000, -94.1449, -0.0000000},   // f = 0.0100 fs
    {410, -0.0000000, -81.0549, -0.0000001},  // f = 0.1001 fs
    {819, -0.0000000, -80.8953, -0.0000001},  // f = 0.2000 fs
    {1229, -0.0000000, -82.1647, -0.0000001}, // f = 0.3000 fs
    {1638, -0.0000000, -86.3077, -0.0000000}, // f = 0.3999 fs
    {1843, -0.0000000, -80.4408, -0.0000002}, // f = 0.4500 fs
    {2007, -0.3299031, -11.3579, -1.3738841}, // f = 0.4900 fs, in the transition band
};

TEST(HalfBandOversamplerTests, UpsamplingKeepsTheToneAndRejectsItsImage)
{
    for (const SToneCase& tone : ToneCases)
    {
        CHalfBandOversampler oversampler = MakeEqualiserOversampler();
        const std::vector<float> input = Cosine(Settle + Bins, 2.0 * Pi * tone.bin / Bins);
        std::vector<float> doubled(2 * input.size());
        oversampler.Upsample(input.data(), 1, static_cast<int>(input.size()), doubled.data());
        const double pass = ToneAmplitude(doubled, 2 * Settle, 2 * Bins, Pi * tone.bin / Bins);
        const double image = ToneAmplitude(doubled, 2 * Settle, 2 * Bins, Pi - Pi * tone.bin / Bins);
        EXPECT_NEAR(tone.passbandDb, ToDecibels(pass), 1e-5) << "bin " << tone.bin;
        EXPECT_NEAR(tone.imageDb, ToDecibels(image), 0.001) << "bin " << tone.bin;
    }
}

TEST(HalfBandOversamplerTests, DownsamplingRejectsWhatWouldFoldBack)
{
    for (const SToneCase& tone : ToneCases)
    {
        CHalfBandOversampler oversampler = MakeEqualiserOversampler();
        const std::vector<float> doubled = Cosine(2 * (Settle + Bins), Pi - Pi * tone.bin / Bins);
        std::vector<float> halved(doubled.size() / 2);
        oversampler.Downsample(doubled.data(), static_cast<int>(halved.size()), halved.data(), 1);
        const double folded = ToneAmplitude(halved, Settle, Bins, 2.0 * Pi * tone.bin / Bins);
        EXPECT_NEAR(tone.imageDb, ToDecibels(folded), 0.001) << "bin " << tone.bin;
    }
}

TEST(HalfBandOversamplerTests, TheRoundTripIsFlatBelowTheTransitionBand)
{
    for (const SToneCase& tone : ToneCases)
    {
        CHalfBandOversampler oversampler = MakeEqualiserOversampler();
        const std::vector<float> output = RoundTrip(oversampler, Cosine(Settle + Bins, 2.0 * Pi * tone.bin / Bins));
        const double level = ToneAmplitude(output, Settle, Bins, 2.0 * Pi * tone.bin / Bins);
        EXPECT_NEAR(tone.roundTripDb, ToDecibels(level), 1e-5) << "bin " << tone.bin;
    }
}

/// Without stages the upsampler holds each sample for two and the downsampler
/// averages each kept sample with the one before: the round trip averages
/// neighbours. A design reaching only one of the filters would show.
TEST(HalfBandOversamplerTests, TheDesignReachesBothFilters)
{
    CHalfBandOversampler oversampler(HalfBandMaxStages);
    oversampler.SetDesign(0, true);
    const std::vector<float> input = {0.5f, -0.25f, 1.0f, 0.75f, 0.0f};
    const std::vector<float> expected = {0.25f, 0.125f, 0.375f, 0.875f, 0.375f};
    EXPECT_EQ(expected, RoundTrip(oversampler, input));
}

TEST(HalfBandOversamplerTests, ClearingTheStateClearsBothFilters)
{
    const std::vector<float> noise = Cosine(300, 2.1);
    std::vector<float> impulse(300, 0.0f);
    impulse[0] = 1.0f;

    CHalfBandOversampler cleared = MakeEqualiserOversampler();
    RoundTrip(cleared, noise);
    cleared.ClearState();
    CHalfBandOversampler fresh = MakeEqualiserOversampler();
    EXPECT_EQ(RoundTrip(fresh, impulse), RoundTrip(cleared, impulse));
}

TEST(HalfBandOversamplerTests, ABlockWithANonFiniteSampleLeavesBothFiltersAtRest)
{
    const std::vector<float> next = Cosine(300, 0.7);
    for (const float fault : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        std::vector<float> faulty = Cosine(300, 2.1);
        faulty[150] = fault;
        CHalfBandOversampler oversampler = MakeEqualiserOversampler();
        RoundTrip(oversampler, faulty);
        CHalfBandOversampler fresh = MakeEqualiserOversampler();
        EXPECT_EQ(RoundTrip(oversampler, next), RoundTrip(fresh, next)) << fault;
    }
}

TEST(HalfBandOversamplerTests, TheAudioPathAllocatesNothing)
{
    CHalfBandOversampler oversampler(HalfBandMaxStages);
    const std::vector<float> input = Cosine(512, 0.3);
    std::vector<float> doubled(2 * input.size());
    std::vector<float> output(input.size());
    {
        Orvex::Tests::CNoAllocationScope scope("the oversampler");
        oversampler.SetDesign(EqualiserStages, EqualiserSteep);
        oversampler.Upsample(input.data(), 1, 512, doubled.data());
        oversampler.Downsample(doubled.data(), 512, output.data(), 1);
        oversampler.SetDesign(HalfBandMaxStages, true);
        oversampler.Upsample(input.data(), 1, 512, doubled.data());
        oversampler.Downsample(doubled.data(), 512, output.data(), 1);
        oversampler.ClearState();
    }
}

} // namespace
} // namespace PluginsFilters
