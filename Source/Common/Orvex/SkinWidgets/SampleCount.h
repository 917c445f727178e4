#pragma once

#include <algorithm>

namespace Orvex::DataModel::GUIWidgets {

/// The most samples, cells or positions a drawer takes along one axis.
constexpr int MaxSamplesPerAxis = 16384;

/// A count of samples along an axis of `pixels` pixels as a drawer may use
/// it: skins and writable parameters set the counts, so a count is held to
/// 4 per pixel and `MaxSamplesPerAxis`; a count that is not a positive
/// number (NaN included) gives 0. Whole counts below the limit stay as they
/// are; fractions are truncated.
/// Thread: any. Real-time safe: yes.
inline int ClampSampleCount(float count, int pixels)
{
    // Compared before multiplying: a skin may give any size.
    const int limit = pixels >= MaxSamplesPerAxis / 4 ? MaxSamplesPerAxis : 4 * std::max(pixels, 0);
    if (!(count > 0.0f))
        return 0;
    return count >= static_cast<float>(limit) ? limit : static_cast<int>(count);
}

} // namespace Orvex::DataModel::GUIWidgets
