/*
 * Carries the value of one float parameter into another through a replaceable function and a range
 * mapping. The setters store an option and, unless the link is trigger-on-modify, call Update,
 * which does the writing. Update compares the source with m_PreviousValue, the value seen last,
 * which decides whether a difference-mode or trigger-on-modify link has a move to pass on.
 */
#include "Orvex/DataModel/Objects/CaptureParamLink.h"

#include "Orvex/DataModel/Objects/ParamValueMapping.h"
#include "Orvex/DataModel/ResponseCurveFunctions.h"
#include "Orvex/Math/LibraryFunction.h"

namespace Orvex::DataModel::Objects {

namespace {

using CFunctionHolder = Core::TOwnership<const Math::IFunction>;

const Math::IFunction* GetIdentity()
{
    return Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance();
}

} // namespace

CCaptureParamLink::CCaptureParamLink(Source* source, Destination* destination)
    : TCaptureObjectLink(source, destination), m_Function(GetIdentity(), CFunctionHolder::Borrowed)
{
}

CCaptureParamLink::~CCaptureParamLink() = default;

void CCaptureParamLink::SetFunction(const Math::IFunction* function, bool owned)
{
    // A formula that did not build arrives as null: the link then copies.
    if (function == nullptr)
        m_Function.Reset(GetIdentity(), CFunctionHolder::Borrowed);
    else
        m_Function.Reset(function, owned ? CFunctionHolder::Owned : CFunctionHolder::Borrowed);
    if (!IsTriggerOnModify())
        Update();
}

void CCaptureParamLink::SetResponseCurve(int code)
{
    // The lookup fills both directions; a one-way link needs only the forward function, which
    // stays borrowed.
    const Math::IFunction* forward = nullptr;
    const Math::IFunction* inverse = nullptr;
    GetResponseCurveFunctions(code, forward, inverse);
    SetFunction(forward, false);
}

void CCaptureParamLink::SetNormalized(bool normalized)
{
    if (normalized == m_Normalized)
        return;
    m_Normalized = normalized;
    if (!IsTriggerOnModify())
        Update();
}

void CCaptureParamLink::SetDiffMode(bool diffMode)
{
    if (diffMode == m_DiffMode)
        return;
    m_DiffMode = diffMode;
    if (!diffMode && !IsTriggerOnModify())
        Update();
}

void CCaptureParamLink::SetReverse(bool reverse)
{
    if (reverse == m_Reverse)
        return;
    m_Reverse = reverse;
    if (!IsTriggerOnModify())
        Update();
    m_ReverseChanged.Notify();
}

void CCaptureParamLink::Update()
{
    Source* source = GetSource();
    if (source == nullptr)
        return;
    const float value = source->GetValue();
    // A NaN on either side makes both comparisons false and so counts as unchanged.
    const bool unchanged = !(value < m_PreviousValue || value > m_PreviousValue);
    Destination* destination = GetDestination();
    // A difference of nothing writes nothing: written, it would round the
    // destination off its value at every resume.
    if (((IsTriggerOnModify() || m_DiffMode) && unchanged) || destination == nullptr)
    {
        // Recorded even without a destination, so one attached later does not receive a move made
        // before it was there.
        m_PreviousValue = value;
        return;
    }
    if (m_DiffMode)
    {
        // Both ends go through the current mapping, so changing the mapping alone moves nothing.
        // With the destination at 5 and the ends mapped to 2 and 3, it is set to 6.
        const float before = Transfer(m_PreviousValue);
        const float after = Transfer(value);
        destination->SetValue((destination->GetValue() + after) - before);
    }
    else
        destination->SetValue(Transfer(value));
    m_PreviousValue = value;
}

void CCaptureParamLink::OnEnabled()
{
    if (GetSource() != nullptr)
        m_PreviousValue = GetSource()->GetValue();
}

// Needs both objects set, which Update checks before calling. The function is not null, because
// SetFunction puts the identity in place of a null.
float CCaptureParamLink::Transfer(float x) const
{
    return MapParamValue(x, GetSource()->GetConstInfo(), GetDestination()->GetConstInfo(), *m_Function.Get(),
                         m_Normalized, m_Reverse);
}

} // namespace Orvex::DataModel::Objects
