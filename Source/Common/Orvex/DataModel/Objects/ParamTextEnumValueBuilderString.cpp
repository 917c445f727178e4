#include "Orvex/DataModel/Objects/ParamTextEnumValueBuilderString.h"

#include <cmath>
#include <limits>

namespace Orvex::DataModel::Objects {

namespace {

/// The value of the first entry: the minimum rounded half up, truncated toward
/// zero, kept within the int range (a NaN minimum gives 0).
int FirstEntryValue(float min)
{
    const float first = std::trunc(min + 0.5f);
    if (std::isnan(first))
        return 0;
    if (first <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (first >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(first);
}

} // namespace

CParamTextEnumValueBuilderString::CParamTextEnumValueBuilderString(IParamInfo* target)
    : m_Enumeration(nullptr, 0), m_Target(target)
{
}

void CParamTextEnumValueBuilderString::StoreValue(const char* text)
{
    CCaptureString::StoreValue(text);
    if (m_Target == nullptr)
        return;
    m_Enumeration.SetList(GetValue(), FirstEntryValue(m_Target->GetMin()));
    // The target gets a copy of its own: lending ours would leave it holding a
    // freed converter once the builder is destroyed.
    m_Target->SetValueToText(m_Enumeration.Clone(), true);
}

} // namespace Orvex::DataModel::Objects
