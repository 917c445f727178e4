#include "Orvex/SkinEngine/Parser/LogMessage.h"

#include "Orvex/Core/CharString.h"

namespace Orvex::SkinEngine {

void LogMessage(Core::IMessageLog* log, int level, std::initializer_list<const char*> pieces)
{
    if (log == nullptr)
        return;
    Core::CCharString message;
    for (const char* piece : pieces)
        message.Append(piece);
    log->Log(level, message, 0);
}

} // namespace Orvex::SkinEngine
