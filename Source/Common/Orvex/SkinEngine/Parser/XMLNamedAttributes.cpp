/*
 * Converts a 16-bit name and value into two reused UTF-8 buffers, then stores them as one
 * attribute.
 */
#include "Orvex/SkinEngine/Parser/XMLNamedAttributes.h"

#include "Orvex/SkinEngine/Parser/XMLText.h"

namespace Orvex::SkinEngine {

void CXMLNamedAttributes::SetXMLValue(const XMLCh* name, const XMLCh* value)
{
    if (name == nullptr)
        return;
    EncodeUTF8(name, m_Name);
    EncodeUTF8(value, m_Value);
    SetValue(m_Name.c_str(), m_Value.c_str());
}

} // namespace Orvex::SkinEngine
