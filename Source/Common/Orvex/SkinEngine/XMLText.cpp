#include "Orvex/SkinEngine/XMLText.h"

#include <xercesc/util/TransService.hpp>

namespace Orvex::SkinEngine {

Core::CCharString TranscodeToUTF8(const XMLCh* text)
{
    if (text == nullptr)
        return Core::CCharString();
    // UTF-8 by name rather than the local code page, which depends on the
    // environment and loses every character outside it.
    const xercesc::TranscodeToStr converted(text, "UTF-8");
    return Core::CCharString(reinterpret_cast<const char*>(converted.str()));
}

} // namespace Orvex::SkinEngine
