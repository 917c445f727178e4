#include "Orvex/SkinEngine/Parser/LogMessage.h"

#include "Orvex/Core/CharString.h"

#include <cstring>

namespace Orvex::SkinEngine {

void LogMessage(Core::IMessageLog* log, int level, std::initializer_list<const char*> pieces)
{
    if (log == nullptr)
        return;
    // A piece may be a huge expanded value; the log keeps no more than its
    // longest text, and one byte past it tells the log to cut the message.
    Core::CCharString message;
    std::size_t room = Core::IMessageLog::MaxTextLength + 1;
    for (const char* piece : pieces)
    {
        if (piece == nullptr)
            continue;
        const std::size_t length = strnlen(piece, room);
        message.AppendChars(piece, static_cast<int>(length));
        room -= length;
        if (room == 0)
            break;
    }
    log->Log(level, message, 0);
}

} // namespace Orvex::SkinEngine
