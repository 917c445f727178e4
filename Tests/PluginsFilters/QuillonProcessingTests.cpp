#include "PluginsFilters/Quillon.h"

#include "PluginsFilters/QuillonHarness.h"
#include "PluginsFilters/QuillonParams.h"
#include "PluginsFilters/Spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace PluginsFilters {
namespace {

using namespace QuillonParams;
using Tests::MakeQuillon;
using Tests::MakeSettings;
using Tests::ProcessInBlocks;
using Tests::Sine;

TEST(QuillonProcessing, FlatPassesAudioThroughOnceTheFirstCrossfadesEnd)
{
    for (const double rate : {44100.0, 96000.0})
    {
        auto quillon = MakeQuillon(rate);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> uniform(-0.9f, 0.9f);
        std::vector<float> input(static_cast<size_t>(rate / 2));
        for (float& sample : input)
            sample = uniform(random);
        const auto flat = Tests::ConstantValues(MakeSettings());
        const std::vector<float> output = ProcessInBlocks(*quillon, input, &flat);
        // A new equaliser fades every stage out of the path over 60 ms.
        const size_t settled = static_cast<size_t>(0.07 * rate);
        for (size_t n = settled; n < input.size(); ++n)
            ASSERT_EQ(output[n], input[n]) << "at " << rate << " Hz, sample " << n;
    }
}

} // namespace
} // namespace PluginsFilters
