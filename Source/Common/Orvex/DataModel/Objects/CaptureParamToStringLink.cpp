/*
 * Formats a float parameter's value with the link's own converter and writes the text to a string
 * object. The converter reports its changes back to the link, which then runs Update.
 */
#include "Orvex/DataModel/Objects/CaptureParamToStringLink.h"

#include <memory>

namespace Orvex::DataModel::Objects {

CCaptureParamToStringLink::CCaptureParamToStringLink(Source* source, Destination* destination)
    : TBaseCaptureObjectLink(source, destination)
{
    m_Converter.GetChangedEventProvider().AddListener(m_ConverterListener);
}

CCaptureParamToStringLink::~CCaptureParamToStringLink()
{
    // The listener is declared after the converter and so destroyed before it; it has to leave the
    // provider while both exist.
    m_Converter.GetChangedEventProvider().RemoveListener(&m_ConverterListener);
}

void CCaptureParamToStringLink::Update()
{
    if (GetSource() == nullptr || GetDestination() == nullptr)
        return;
    char* text = nullptr;
    m_Converter.GetText(GetSource()->GetValue(), &text);
    // Takes over the array from GetText, which is freed once SetValue has returned.
    const std::unique_ptr<char[]> owned(text);
    GetDestination()->SetValue(owned.get());
}

void CCaptureParamToStringLink::OnSourceChanged()
{
    if (GetSource() != nullptr)
        m_Converter.SetParamInfo(GetSource()->GetConstInfo());
    else
        m_Converter.SetParamInfo(CParamInfo());
}

void CCaptureParamToStringLink::OnConverterChanged()
{
    if (!IsTriggerOnModify())
        Update();
}

} // namespace Orvex::DataModel::Objects
