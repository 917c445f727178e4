/*
 * Extends the number converter with placeholders filled from a parameter description. The base
 * class scans the template and calls AppendPlaceholder for each token, and the override answers
 * from m_ParamInfo, a private copy that SetParamInfo replaces.
 */
#include "Orvex/DataModel/Objects/ParamDataToText.h"

#include <memory>

namespace Orvex::DataModel::Objects {

using Core::CCharString;

CParamDataToText::CParamDataToText(const char* valueFormat, bool valueSuffix, const char* content)
    : IParamValueToText(), CParamValueToText(valueFormat, valueSuffix, content)
{
}

CParamDataToText::CParamDataToText(const CParamDataToText& other)
    : IParamValueToText(), CParamValueToText(other), m_ParamInfo(other.m_ParamInfo)
{
}

IParamValueToText* CParamDataToText::Clone() const
{
    return new CParamDataToText(*this);
}

void CParamDataToText::SetParamInfo(const IConstParamInfo& info)
{
    // Later changes to info do not show until this is called again, since only a copy is kept.
    m_ParamInfo.Copy(info);
    NotifyChanged();
}

bool CParamDataToText::AppendPlaceholder(CCharString& out, const CCharString& token, float value) const
{
    // The base goes first and handles "{value}"; a token neither knows returns false and is shown
    // as written.
    if (CParamValueToText::AppendPlaceholder(out, token, value))
        return true;
    if (token == "{unit}")
        out.Append(m_ParamInfo.GetUnit());
    else if (token == "{min}")
        FormatValue(out, m_ParamInfo.GetMin());
    else if (token == "{max}")
        FormatValue(out, m_ParamInfo.GetMax());
    else if (token == "{default}")
        FormatValue(out, m_ParamInfo.GetDefault());
    else if (token == "{comment}")
        out.Append(m_ParamInfo.GetComment());
    else if (token == "{name}")
        out.Append(m_ParamInfo.GetName());
    else if (token == "{text_value}")
    {
        const IParamValueToText* converter = m_ParamInfo.GetValueToText();
        // Without a converter the token still counts as handled, so it vanishes from the text.
        if (converter != nullptr)
        {
            // The converter hands over an array, which owned deletes after its text is appended.
            char* text = nullptr;
            converter->GetText(value, &text);
            const std::unique_ptr<char[]> owned(text);
            out.Append(text);
        }
    }
    else
        return false;
    return true;
}

} // namespace Orvex::DataModel::Objects
