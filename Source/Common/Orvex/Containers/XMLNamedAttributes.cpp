#include "Orvex/Containers/XMLNamedAttributes.h"

#include <xercesc/util/TransService.hpp>

namespace Orvex::SkinEngine {

void CXMLNamedAttributes::SetXMLValue(const XMLCh* name, const XMLCh* value)
{
    if (name == nullptr)
        return;
    // UTF-8 by name rather than the local code page, which depends on the
    // environment and loses every character outside it.
    static const XMLCh EmptyText[] = {0};
    const xercesc::TranscodeToStr name8(name, "UTF-8");
    const xercesc::TranscodeToStr value8(value != nullptr ? value : EmptyText, "UTF-8");
    SetValue(reinterpret_cast<const char*>(name8.str()), reinterpret_cast<const char*>(value8.str()));
}

} // namespace Orvex::SkinEngine
