/*
 * Passes the connected string's current text to the platform's opener, or does nothing while
 * disconnected.
 */
#include "Orvex/SkinEngine/Model/OpenUrlFunctionWrapperCommand.h"

#include "Orvex/GUI/Core/PlatformUtils.h"

namespace Orvex::SkinEngine {

void COpenUrlFunctionWrapperCommand::Execute()
{
    if (m_String != nullptr)
        GUI::OpenFileOrURL(m_String->GetValue());
}

} // namespace Orvex::SkinEngine
