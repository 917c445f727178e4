#include "Orvex/Audio/DSP/Filters/Gain.h"
#include "Orvex/Audio/DSP/Filters/PassFilters.h"
#include "Orvex/Audio/DSP/Filters/PeakFilter.h"
#include "Orvex/Audio/DSP/Filters/ShelfFilters.h"

#include "Common/Orvex/Audio/DSP/Filters/FilterSettings.h"
#include "Support/AllocationCounter.h"
#include "Support/DSP/DynamicsHarness.h"
#include "Support/LockCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Orvex::Audio::DSP::Filters {
namespace {

using Tests::MakeNew;
using Tests::SFilterSetting;

/// Orders 0 to `orders` − 1 of a ramp away from `values`: small increments of
/// every parameter, in its own unit.
CDynamicParamsVariations MakeRamp(const std::vector<float>& values, int orders)
{
    const int count = static_cast<int>(values.size());
    CDynamicParamsVariations ramp(orders, count);
    for (int k = 0; k < orders; ++k)
        for (int i = 0; i < count; ++i)
            ramp.GetVariations()[k].SetValue(i, k == 0 ? values[static_cast<size_t>(i)] : 0.001f / k);
    return ramp;
}

/// Everything the audio thread does with a generic filter (blocks with
/// constant values, linear and quadratic ramps or no variations, silence, the
/// output update and reading the curves) makes no heap call and takes no lock.
TEST(FiltersAudioPathTests, NeitherAllocatesNorLocks)
{
    const SFilterSetting settings[] = {
        {"gain", MakeNew<CGain>, {-6.0f}},
        {"high pass", MakeNew<CHighPassFilter>, {120.0f}},
        {"low pass", MakeNew<CLowPassFilter>, {9000.0f}},
        {"high shelf", MakeNew<CHighShelfFilter>, {6000.0f, 4.0f}},
        {"low shelf", MakeNew<CLowShelfFilter>, {90.0f, -3.0f}},
        {"peak", MakeNew<CPeakFilter>, {700.0f, 1.5f, 5.0f}},
    };
    for (const SFilterSetting& setting : settings)
    {
        const auto filter = Tests::MakeFilter(setting);
        for (int orders = 1; orders <= 3; ++orders)
        {
            const std::string what = std::string(setting.what) + ", " + std::to_string(orders) + " orders";
            Tests::RunAudioPathChecked(*filter, 1, 0.5f, MakeRamp(setting.params, orders), what);
        }
        const auto& curves = filter->GetOutputCurvesValues();
        const Tests::CNoAllocationScope noAllocation(setting.what);
        const Tests::CNoLockScope noLock(setting.what);
        float sum = 0.0f;
        for (int c = 0; c < curves.GetCount(); ++c)
            sum += curves.GetValue(c).Evaluate(1000.0f);
        EXPECT_TRUE(std::isfinite(sum)) << setting.what;
    }
}

} // namespace
} // namespace Orvex::Audio::DSP::Filters
