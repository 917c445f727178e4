#include "Orvex/DataModel/Objects/MultipleCaptureCurveLink.h"

#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/FunctionsOperation.h"

#include <cstddef>

namespace Orvex::DataModel::Objects {

namespace {

constexpr int OwnsOperands = 1;

} // namespace

CMultipleCaptureCurveLink::CMultipleCaptureCurveLink()
    : m_Operation(new Math::TFunctionsOperation<&Math::FunctionsLibrary::Sum>(0, OwnsOperands))
{
}

CMultipleCaptureCurveLink::~CMultipleCaptureCurveLink() = default;

void CMultipleCaptureCurveLink::SetOperation(const Operation& operation)
{
    // A clone always owns its operands.
    m_Operation.reset(operation.CloneAggregate());
    m_Operation->SetCount(0);
    UpdateAfterSettingChanged();
}

void CMultipleCaptureCurveLink::Update(Source* changed)
{
    const CSources& sources = GetSources();
    m_Operation->SetCount(static_cast<int>(sources.size()));
    int operand = 0;
    for (const CItem& item : sources)
        m_Operation->SetFunction(operand++, item.source->GetValue().Clone());
    const CTargets& targets = GetTargets();
    for (std::size_t index = 0; index < targets.size(); ++index)
    {
        Target* target = targets[index].object;
        if (static_cast<Source*>(target) != changed)
            target->SetValue(*m_Operation);
    }
    m_Operation->SetCount(0);
}

} // namespace Orvex::DataModel::Objects
