#include "Orvex/DataModel/Controls/ParamTextControl.h"

#include "Orvex/CoreUtilities/StringFunctions.h"

#include <cmath>
#include <cstring>

namespace Orvex::DataModel::Controls {

CParamTextControl::CParamTextControl(ParamObject& object) : CBaseParamTextViewer(object), m_WritableObject(&object)
{
    Connect(object);
}

CParamTextControl::~CParamTextControl() = default;

void CParamTextControl::Connect(ParamObject& object)
{
    m_WritableObject = &object;
    CBaseParamTextViewer::Connect(object);
}

void CParamTextControl::SetValue(const char* text)
{
    double number = 0.0;
    const int consumed = CoreUtilities::StrToDouble(text, number);
    // The text the value already shows names that value: read back, it would
    // round the value to the shown precision, as when a field puts back its
    // text on Escape.
    const bool shown = std::strcmp(GetValue(), text != nullptr ? text : "") == 0;
    StoreText(text);
    // "nan" reads as a number but names no value: it would otherwise pass
    // both limits below and end as the maximum.
    if (consumed > 0 && !std::isnan(number) && !shown)
    {
        // Limited while still a double, so that no number beyond the float
        // range is ever narrowed.
        const Objects::IConstParamInfo& info = m_WritableObject->GetConstInfo();
        if (number < static_cast<double>(info.GetMin()))
            number = info.GetMin();
        if (!(number <= static_cast<double>(info.GetMax())))
            number = info.GetMax();
        m_WritableObject->SetValue(static_cast<float>(number));
    }
    NotifyTextChanged();
    Update();
}

} // namespace Orvex::DataModel::Controls
