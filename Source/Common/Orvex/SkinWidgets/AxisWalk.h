#pragma once

#include "Orvex/SkinWidgets/SampleCount.h"

#include <cmath>

namespace Orvex::DataModel::GUIWidgets {

/// Grids and rulers walk an axis from the position of its default value, one
/// step at a time, both ways. A default far outside the view, or a step too
/// small to move a float position, would make such a walk endless; these two
/// keep it to the view.

/// The first position of a walk from `origin` by `step` (positive: upward,
/// negative: downward) that does not lie beyond the far end of the view from
/// `low` to `high`: origin + step, or, when that lies beyond, the first
/// position origin + k × step from there on (worked out in double precision).
/// Thread: any. Real-time safe: yes.
inline float FirstWalkPosition(float origin, float step, float low, float high)
{
    const float next = origin + step;
    const bool beyond = step > 0.0f ? next < low : next > high;
    if (!beyond)
        return next;
    const double end = step > 0.0f ? double(low) : double(high);
    const double steps = std::ceil((end - double(origin)) / double(step));
    return static_cast<float>(double(origin) + steps * double(step));
}

/// The most steps one walk takes over an axis of `pixels` pixels with `count`
/// positions in view: the cells in view and two, at most 4 a pixel (and
/// `MaxSamplesPerAxis`).
/// Thread: any. Real-time safe: yes.
inline int WalkLimit(float count, int pixels)
{
    return ClampSampleCount(std::ceil(count - 1.0f), pixels) + 2;
}

} // namespace Orvex::DataModel::GUIWidgets
