/*
 * Words the error of a failed lookup: a null `kindWord` means that no object has the identifier,
 * otherwise the word names the interface its object lacks.
 */
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"

#include "Orvex/SkinEngine/Parser/LogMessage.h"

namespace Orvex::SkinEngine {

void LogLookupFailure(Core::IMessageLog* log, const char* id, const char* kindWord)
{
    if (kindWord == nullptr)
        LogMessage(log, Core::IMessageLog::Error, {id, ": Unknown identifier (object does not exist)."});
    else
        LogMessage(log, Core::IMessageLog::Error, {id, ": Unknown ", kindWord, " identifier (wrong object type)."});
}

} // namespace Orvex::SkinEngine
