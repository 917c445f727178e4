/*
 * Hands out widget places one at a time, and refuses once none is left.
 */
#include "Orvex/SkinEngine/UI/WidgetBudget.h"

#include "Orvex/SkinEngine/Parser/LogMessage.h"

namespace Orvex::SkinEngine {

bool CWidgetBudget::Take(Core::IMessageLog* log)
{
    // A refusal leaves the count at 0, so places given back later can be used at once.
    if (m_Left > 0)
    {
        --m_Left;
        return true;
    }
    if (!m_Reported)
        LogMessage(log, Core::IMessageLog::Error, {"Too many widgets: no more are built."});
    m_Reported = true;
    return false;
}

} // namespace Orvex::SkinEngine
