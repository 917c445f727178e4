#include "Orvex/DataModel/Controls/ParamTextControl.h"

#include "Orvex/Core/Utilities/StringFunctions.h"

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
    // The text the control shows, entered again, sets the value again: a link
    // that hands on every value set (the row of a settings page that sets all
    // the others) acts on it. When that text shows the value rounded, read
    // back it would move the value to the shown precision: it stays as it is.
    const bool shownRounded = std::strcmp(GetValue(), text != nullptr ? text : "") == 0 &&
                              static_cast<float>(number) != m_WritableObject->GetValue();
    StoreText(text);
    // "nan" reads as a number but names no value: it would otherwise pass
    // both limits below and end as the maximum.
    if (consumed > 0 && !std::isnan(number) && !shownRounded)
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
