/*
 * Folds the values of several float sources into one number and writes it to the targets. Update
 * takes that number from CombineSources, or from m_Judged when OnUpdateWaits kept one for a
 * waiting update. IsTriggered applies the trigger bounds to a changed source, through Answers, and
 * in a full update to the targets' own values.
 */
#include "Orvex/DataModel/Objects/MultipleCaptureParamLink.h"

#include "Orvex/Core/Containers/StdConstIterator.h"
#include "Orvex/DataModel/ResponseCurveFunctions.h"
#include "Orvex/Math/FunctionsLibrary.h"

#include <cstddef>
#include <list>
#include <utility>

namespace Orvex::DataModel::Objects {

namespace {

using CHeldValue = Core::TValue<float>;
using CHeldValues = std::list<CHeldValue>;

class CHeldValueAccess
{
public:
    static const CHeldValue* Convert(const CHeldValue& value) { return &value; }
};

template <class Item>
class CSourceValueAccess
{
public:
    static const Core::TIConstValue<float>* Convert(const Item& item) { return item.source; }
};

float Normalize(const CMultipleCaptureParamLink::Source& object)
{
    const IConstParamInfo& info = object.GetConstInfo();
    return Math::FunctionsLibrary::Normalize(object.GetValue(), info.GetMin(), info.GetMax());
}

} // namespace

CMultipleCaptureParamLink::CMultipleCaptureParamLink()
{
    // The inverse curve is dropped, as values only go from sources to targets. m_Response must be
    // set here: CombineSources uses it without a null test.
    const Math::IFunction* inverse = nullptr;
    GetResponseCurveFunctions(LinearResponseCurve, m_Response, inverse);
}

CMultipleCaptureParamLink::~CMultipleCaptureParamLink() = default;

void CMultipleCaptureParamLink::SetCombineFunction(CombineFunction function)
{
    m_Combine = function;
    UpdateAfterSettingChanged();
}

void CMultipleCaptureParamLink::SetNormalized(bool normalized)
{
    if (normalized == m_Normalized)
        return;
    // The trigger bounds keep their numbers when the scale switches, so callers must set them
    // again in the new scale.
    m_Normalized = normalized;
    UpdateAfterSettingChanged();
}

void CMultipleCaptureParamLink::SetReverse(bool reverse)
{
    if (reverse == m_Reverse)
        return;
    m_Reverse = reverse;
    UpdateAfterSettingChanged();
    m_ReverseChanged.Notify();
}

bool CMultipleCaptureParamLink::IsTriggered(const Source* object) const
{
    if (object == nullptr)
        return true;
    const float value = m_Normalized ? Normalize(*object) : object->GetValue();
    // Both bounds are inclusive. Written as a negated >= so that a NaN fails the minimum; with
    // only the maximum enabled a NaN passes.
    if (m_TriggerMinEnabled && !(value >= m_TriggerMin))
        return false;
    return !(m_TriggerMaxEnabled && value > m_TriggerMax);
}

float CMultipleCaptureParamLink::CombineSources() const
{
    float combined = 0.0f;
    if (m_Normalized)
    {
        // The normalised values exist in no source object, so this list holds them and must
        // outlive the walk.
        CHeldValues values;
        for (const CItem& item : GetSources())
            values.emplace_back(Normalize(*item.source));
        Containers::TStdConstIterator<Core::TIConstValue<float>, CHeldValues, CHeldValueAccess> walk(values);
        combined = m_Combine(walk);
    }
    else
    {
        Containers::TStdConstIterator<Core::TIConstValue<float>, CSources, CSourceValueAccess<CItem>> walk(
            GetSources());
        combined = m_Combine(walk);
    }
    float y = m_Response->Evaluate(combined);
    // Limiting comes before reversing: 1.3 becomes 1 and then 0, not -0.3.
    if (m_Normalized)
    {
        // A response that gives no number (NaN) reads as full.
        if (y > 1.0f || y != y)
            y = 1.0f;
        else if (y < 0.0f)
            y = 0.0f;
    }
    return m_Reverse ? 1.0f - y : y;
}

void CMultipleCaptureParamLink::OnUpdateWaits(Source* changed)
{
    const bool bounded = m_TriggerMinEnabled || m_TriggerMaxEnabled;
    if (changed != nullptr && bounded && !GetSources().empty() && m_Combine != nullptr)
        m_Judged = CombineSources();
    else
        m_Judged.reset();
}

void CMultipleCaptureParamLink::Update(Source* changed)
{
    // Taken out before the early return, so that a kept value serves one update at most.
    const std::optional<float> judged = std::exchange(m_Judged, std::nullopt);
    if (GetSources().empty() || m_Combine == nullptr)
        return;
    const float y = judged.has_value() ? *judged : CombineSources();
    const bool bounded = m_TriggerMinEnabled || m_TriggerMaxEnabled;
    const CTargets& targets = GetTargets();
    for (std::size_t index = 0; index < targets.size(); ++index)
    {
        Target* target = targets[index].object;
        const Source* asSource = target;
        // A single change skips only the changed object, if it is also a target. A full update
        // with bounds 0.2 to 0.8 keeps a target at 0.5 and writes one at 0.9.
        const bool skipped = changed != nullptr ? asSource == changed : bounded && IsTriggered(asSource);
        if (skipped)
            continue;
        const IConstParamInfo& info = target->GetConstInfo();
        target->SetValue(m_Normalized ? Math::FunctionsLibrary::Denormalize(y, info.GetMin(), info.GetMax()) : y);
    }
}

} // namespace Orvex::DataModel::Objects
