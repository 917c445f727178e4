#pragma once

#include "Orvex/DataModel/Controls/ParamControl.h"

namespace Orvex::DataModel::GUIWidgets {

// How far the knob-type controls move a parameter, in normalised positions.
// Thread: the GUI thread. Real-time safe: yes.

/// What a pixel or a key counts for: 1, or 1 / fine ratio in fine mode.
inline float GetFineFactor(const Controls::IParamControl& control)
{
    const int ratio = control.GetFineRatio();
    return control.IsFineMode() && ratio >= 1 ? 1.0f / static_cast<float>(ratio) : 1.0f;
}

/// `units` steps of a stepped display (fine mode has multiplied its steps
/// already), none when it shows a single step; for a continuous one `units`
/// × factor / `pixelRange`, nothing with a zero range.
inline float GetStepMove(const Controls::IParamControl& control, float units, float pixelRange)
{
    const float steps = control.GetStepsCountInView();
    // A single step has no neighbour: dividing by its zero span would give an
    // infinite move, or a NaN position (the maximum) for no move at all.
    if (steps > 1.0f)
        return units / (steps - 1.0f);
    if (steps > 0.0f)
        return 0.0f;
    if (pixelRange != 0.0f)
        return units / pixelRange * GetFineFactor(control);
    return 0.0f;
}

} // namespace Orvex::DataModel::GUIWidgets
