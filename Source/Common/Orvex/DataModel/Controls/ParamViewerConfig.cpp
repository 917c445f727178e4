/*
 * Converts parameter values to display positions and back. ValueToPosition normalises, bends,
 * reverses, quantises and then zooms; PositionToValue undoes these steps in the opposite order and
 * snaps the result to the parameter's type. Both rely on the range factors cached by
 * OnParamInfoChanged and on the zoom factors cached by SetZoom and SetScroll. These are renewed
 * before listeners are notified, because a listener may ask for a position at once.
 */
#include "Orvex/DataModel/Controls/ParamViewerConfig.h"

#include "Orvex/DataModel/ReplaceField.h"
#include "Orvex/DataModel/ResponseCurveFunctions.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Orvex::DataModel::Controls {

using Objects::IConstParamInfo;

namespace {

/// Truncates a count toward zero, saturated to the int range; not a number
/// counts as continuous (-1).
int TruncateCount(float count)
{
    if (std::isnan(count))
        return -1;
    // As a float, INT_MAX rounds up to 2147483648, so this test catches every large value the cast
    // below could not hold.
    if (count >= static_cast<float>(INT_MAX))
        return INT_MAX;
    if (count <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(count);
}

/// The index of the stop nearest to `value` among `steps` evenly spaced stops
/// over 0 to 1; halves go up.
double QuantizeToSteps(float value, int steps)
{
    // With 4 steps, 0.5 gives 1.5 + 0.5 = 2. The index is not limited to steps - 1, and a single
    // step gives 0 for any finite value.
    return std::trunc(static_cast<double>(value * static_cast<float>(steps - 1)) + 0.5);
}

} // namespace

CParamViewerConfig::CParamViewerConfig(IConstParamInfo& info) : m_Info(&info)
{
    GetResponseCurveFunctions(LinearResponseCurve, m_Forward, m_Inverse);
    SetParamInfo(info);
}

CParamViewerConfig::~CParamViewerConfig()
{
    m_Info->GetInfoChangedEventProvider().RemoveListener(&m_InfoListener);
}

void CParamViewerConfig::SetParamInfo(IConstParamInfo& info)
{
    // Removing first keeps the listener from being registered twice when the same description is
    // passed again.
    m_Info->GetInfoChangedEventProvider().RemoveListener(&m_InfoListener);
    m_Info = &info;
    m_Info->GetInfoChangedEventProvider().AddListener(m_InfoListener);
    OnParamInfoChanged();
    m_ParamInfoChanged.Notify();
}

void CParamViewerConfig::SetReverse(bool reverse)
{
    if (!ReplaceField(m_Reverse, reverse))
        return;
    m_ReverseChanged.Notify();
    m_ConfigChanged.Notify();
}

void CParamViewerConfig::SetResponseCurve(int code)
{
    GetResponseCurveFunctions(code, m_Forward, m_Inverse);
    m_ConfigChanged.Notify();
}

// Neither function may be null: the mappings call Evaluate on them unchecked.
void CParamViewerConfig::SetResponseCurveFunctions(const Math::IFunction* forward, const Math::IFunction* inverse)
{
    m_Forward = forward;
    m_Inverse = inverse;
    m_ConfigChanged.Notify();
}

void CParamViewerConfig::SetLogScale(bool logScale)
{
    if (ReplaceField(m_LogScale, logScale))
        m_ConfigChanged.Notify();
}

void CParamViewerConfig::SetZoom(float zoom)
{
    // An infinite zoom would turn every position into a NaN.
    if (zoom == m_Zoom || !std::isfinite(zoom))
        return;
    m_Zoom = zoom < 1.0f ? 1.0f : zoom;
    // Zoom 2 with scroll 0.5 gives an offset of 0.5, so normalised 0.25 lands on position 0 and
    // 0.75 on 1.
    m_ViewOffset = (m_Zoom - 1.0f) * m_Scroll;
    m_InverseZoom = 1.0f / m_Zoom;
    m_ZoomChanged.Notify();
    m_ConfigChanged.Notify();
}

void CParamViewerConfig::SetScroll(float scroll)
{
    if (scroll == m_Scroll || !std::isfinite(scroll))
        return;
    m_Scroll = scroll;
    // At zoom 1 the offset is 0 whatever the scroll; SetZoom applies the stored scroll later.
    m_ViewOffset = m_Scroll * (m_Zoom - 1.0f);
    m_ScrollChanged.Notify();
    m_ConfigChanged.Notify();
}

void CParamViewerConfig::SetFixedSteps(bool fixedSteps)
{
    if (ReplaceField(m_FixedSteps, fixedSteps))
        m_ConfigChanged.Notify();
}

void CParamViewerConfig::SetStepsCount(int count)
{
    const int previous = m_StepsCount;
    ApplyStepsCount(count);
    // Compared after limiting, so asking for 10 steps on an on/off parameter that has 2 notifies
    // nobody.
    if (m_StepsCount != previous)
        m_ConfigChanged.Notify();
}

void CParamViewerConfig::ApplyStepsCount(int count)
{
    if (m_Info->GetType() != IConstParamInfo::Continuous)
    {
        const int typeSteps = GetTypeStepsCount();
        // Integers from 0 to 10 allow 11 steps: 20 and -1 both become 11, while 5 stays. An
        // unknown type allows -1, which turns every count into continuous.
        if (count > typeSteps || count < 0)
            count = typeSteps;
    }
    if (count == 0)
        count = 1;
    else if (count < 0)
        count = -1;
    m_StepsCount = count;
}

int CParamViewerConfig::GetStepsCount() const
{
    if (m_FixedSteps)
        return m_StepsCount;
    // 11 stored steps at zoom 2.5 give 10 * 2.5 + 1 = 26. A stored -1 gives -1 or less, which
    // PositionToValue leaves unquantised.
    return TruncateCount(static_cast<float>(m_StepsCount - 1) * m_Zoom + 1.0f);
}

float CParamViewerConfig::GetStepsCountInView() const
{
    if (m_StepsCount < 0)
        return -1.0f;
    return static_cast<float>(GetStepsCount() - 1) * m_InverseZoom + 1.0f;
}

void CParamViewerConfig::ResetStepsCount()
{
    SetStepsCount(GetTypeStepsCount());
}

int CParamViewerConfig::GetTypeStepsCount() const
{
    switch (m_Info->GetType())
    {
    case IConstParamInfo::Integer:
        return TruncateCount((m_Info->GetMax() + 1.0f) - m_Info->GetMin());
    case IConstParamInfo::OnOff:
    case IConstParamInfo::Trigger:
        return 2;
    default:
        return -1;
    }
}

float CParamViewerConfig::GetDefaultPosition(bool clamp) const
{
    return ValueToPosition(m_Info->GetDefault(), clamp);
}

float CParamViewerConfig::GetStartPosition(bool clamp) const
{
    return ValueToPosition(m_Reverse ? m_Info->GetMax() : m_Info->GetMin(), clamp);
}

float CParamViewerConfig::GetEndPosition(bool clamp) const
{
    return ValueToPosition(m_Reverse ? m_Info->GetMin() : m_Info->GetMax(), clamp);
}

float CParamViewerConfig::Normalize(float value) const
{
    if (!m_LogScale)
        return (value - m_Min) * m_InverseRange;
    // A range the logarithm cannot span (minimum 0, ends of opposite signs, or
    // one point) keeps every value at its start. Values at or past zero lie
    // beyond the end of the range nearest to zero.
    if (m_InverseLog == 0.0f)
        return 0.0f;
    // In a range from 20 to 20000, the value 200 gives log(10) / log(1000), one third.
    return std::log(std::max(value / m_Min, 0.0f)) * m_InverseLog;
}

float CParamViewerConfig::Denormalize(float position) const
{
    if (!m_LogScale)
        return m_Min + (m_Max - m_Min) * position;
    if (m_InverseLog == 0.0f)
        return m_Min;
    return m_Min * std::pow(m_Ratio, position);
}

float CParamViewerConfig::ValueToPosition(float value, bool clamp) const
{
    const float curved = m_Inverse->Evaluate(Normalize(value));
    float position = m_Reverse ? 1.0f - curved : curved;
    if (m_StepsCount != -1)
    {
        // Value 3 of an integer range 0 to 10 on a linear curve is 0.3, stop 3 of 11 steps; zoom 2
        // with scroll 0.5 then shows it at 0.3 * 2 - 0.5 = 0.1.
        const int steps = GetStepsCount();
        const double stop = QuantizeToSteps(position, steps);
        position = static_cast<float>(steps > 1 ? stop / (steps - 1) : stop);
    }
    position = position * m_Zoom - m_ViewOffset;
    if (clamp)
    {
        // Written as "not below" and "not above" so that a NaN ends at 1.
        if (!(position < 1.0f))
            position = 1.0f;
        // This test has to come second: run first, it would send a NaN to 0.
        if (!(position > 0.0f))
            position = 0.0f;
    }
    return position;
}

float CParamViewerConfig::PositionToValue(float position) const
{
    // In the same example, position 0.1 returns to (0.1 + 0.5) * 0.5 = 0.3 and so to value 3. A
    // single step always gives the start of the display, which is the maximum when reversed.
    float normalized = (position + m_ViewOffset) * m_InverseZoom;
    const int steps = GetStepsCount();
    if (steps > 1)
        normalized = static_cast<float>(QuantizeToSteps(normalized, steps) / (steps - 1));
    else if (steps == 1)
        normalized = 0.0f;
    const float curved = m_Forward->Evaluate(m_Reverse ? 1.0f - normalized : normalized);
    return SnapToType(Denormalize(curved));
}

float CParamViewerConfig::SnapToType(float value) const
{
    switch (m_Info->GetType())
    {
    case IConstParamInfo::Continuous:
        return value;
    case IConstParamInfo::OnOff:
    case IConstParamInfo::Trigger:
    {
        const float min = m_Info->GetMin();
        const float max = m_Info->GetMax();
        // The exact middle gives the minimum.
        return value > min + (max - min) * 0.5f ? max : min;
    }
    default:
    {
        // The sum is taken in double because in float the largest value below 0.5 plus 0.5 rounds
        // up to 1.
        const double rounded = value > 0.0f ? std::trunc(static_cast<double>(value) + 0.5)
                                            : std::trunc(static_cast<double>(value) - 0.5);
        return static_cast<float>(rounded);
    }
    }
}

void CParamViewerConfig::OnParamInfoChanged()
{
    const int typeSteps = GetTypeStepsCount();
    int steps = m_StepsCount;
    // A stored 5 survives a change from 0..10 to 0..100, but drops to 4 when the range becomes
    // 0..3.
    if (m_StepsCount == -1 || (typeSteps != -1 && typeSteps < m_StepsCount))
        steps = typeSteps;
    ApplyStepsCount(steps);

    m_Min = m_Info->GetMin();
    m_Max = m_Info->GetMax();
    // Zero factors mark a range that cannot be divided by. With a minimum of 0, m_Ratio keeps its
    // earlier value, and the zero m_InverseLog stops Denormalize from using it.
    m_InverseRange = 0.0f;
    m_InverseLog = 0.0f;
    if (m_Max - m_Min != 0.0f)
        m_InverseRange = 1.0f / (m_Max - m_Min);
    if (m_Min != 0.0f)
    {
        m_Ratio = m_Max / m_Min;
        if (m_Ratio > 0.0f && m_Ratio != 1.0f)
            m_InverseLog = 1.0f / std::log(m_Ratio);
    }
    m_ConfigChanged.Notify();
}

} // namespace Orvex::DataModel::Controls
