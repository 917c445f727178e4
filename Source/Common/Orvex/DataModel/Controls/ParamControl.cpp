#include "Orvex/DataModel/Controls/ParamControl.h"

#include "Orvex/DataModel/Controls/GestureCapture.h"

#include <climits>
#include <cmath>

namespace Orvex::DataModel::Controls {

CParamControl::CParamControl(ParamObject& object) : CBaseParamViewer(object), m_WritableObject(&object)
{
    Connect(object);
}

CParamControl::~CParamControl() = default;

void CParamControl::Connect(ParamObject& object)
{
    m_WritableObject = &object;
    CBaseParamViewer::Connect(object);
}

void CParamControl::Capture()
{
    CaptureGesture(GetCaptureState(), *m_WritableObject);
}

void CParamControl::Release()
{
    ReleaseGesture(GetCaptureState(), *m_WritableObject);
}

void CParamControl::SetPosition(float position)
{
    // A NaN comes from a division by a zero count of steps: there is no
    // position to go to.
    if (!IsEnabled() || std::isnan(position))
        return;
    if (position > 1.0f)
        position = 1.0f;
    if (position < 0.0f)
        position = 0.0f;
    m_WritableObject->SetValue(PositionToValue(position));
}

void CParamControl::ResetToDefault()
{
    if (IsEnabled())
        m_WritableObject->SetValue(GetParamInfo().GetDefault());
}

void CParamControl::SetFineMode(bool fineMode)
{
    if (fineMode == m_FineMode)
        return;
    m_FineMode = fineMode;
    if (fineMode)
        EnterFineMode();
    else
        LeaveFineMode();
}

void CParamControl::EnterFineMode()
{
    if (GetStoredStepsCount() == -1)
        return;
    const int steps = GetStepsCount();
    // Wide enough for any count times any ratio; a count beyond int is refused
    // below like any count the type does not allow.
    const long long fineSteps = static_cast<long long>(steps - 1) * m_FineRatio + 1;
    SetStepsCount(fineSteps > INT_MAX ? INT_MAX : static_cast<int>(fineSteps));
    if (GetStepsCount() != fineSteps)
    {
        SetStepsCount(steps);
        m_FineMode = false;
    }
}

void CParamControl::LeaveFineMode()
{
    if (GetStoredStepsCount() == -1)
        return;
    // Stored without notifying: the position shown keeps its fine
    // quantisation until the next change of value or configuration.
    ApplyStepsCount((GetStepsCount() - 1) / m_FineRatio + 1);
}

void CParamControl::SetFineRatio(int ratio)
{
    if (ratio < 1)
        ratio = 1;
    if (ratio == m_FineRatio)
        return;
    if (!m_FineMode)
    {
        m_FineRatio = ratio;
        return;
    }
    SetFineMode(false);
    m_FineRatio = ratio;
    SetFineMode(true);
}

} // namespace Orvex::DataModel::Controls
