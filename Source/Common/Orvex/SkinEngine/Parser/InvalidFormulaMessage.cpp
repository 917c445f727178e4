/*
 * Builds one error line from the element, the parser's current place, the caller's text and the
 * first reason the formula builder gave, and sends it to the log.
 */
#include "Orvex/SkinEngine/Parser/InvalidFormulaMessage.h"

#include "Orvex/SkinEngine/Parser/SkinParser.h"

#include <string>

namespace Orvex::SkinEngine {

void LogInvalidFormula(Core::IMessageLog* log, const CSkinParser& parser, const char* element,
                       std::initializer_list<const char*> text, const CoreUtilities::CMemMessageLog& why)
{
    // Leaves before any text is put together, so a call without a log costs almost nothing.
    if (log == nullptr)
        return;
    Core::CCharString message(element);
    message.Append(" (");
    message.Append(parser.GetCurrentFile());
    message.Append(", line ");
    message.Append(std::to_string(parser.GetLineNumber()).c_str());
    message.Append("): ");
    for (const char* piece : text)
        message.Append(piece);
    const CoreUtilities::CMemMessageLog::CMessages& reasons = why.GetMessages();
    message.Append(" ");
    // The count is tested first because `reasons` may be empty.
    message.Append(reasons.GetCount() > 0 ? reasons[0].text.GetString() : "The formula does not build.");
    log->Log(Core::IMessageLog::Error, message, 0);
}

} // namespace Orvex::SkinEngine
