/*
 * Formats a formula's refusal or failure into one error for the caller's log; without a log, no
 * text is built.
 */
#include "Orvex/Math/Formula/FormulaRefusal.h"

#include "Orvex/Core/CharString.h"

namespace Orvex::SkinEngine {

void LogFormulaRefusal(Core::IMessageLog* log, EFormulaRefusal refusal, int limit)
{
    if (log == nullptr)
        return;
    // The limit is the deepest level still accepted: with 256, level 257 is refused.
    Core::CCharString text;
    if (refusal == EFormulaRefusal::Nesting)
        text.Format("Formula refused: nested more than %d levels deep.", limit);
    else
        text.Format("Formula refused: more than %d operations deep.", limit);
    log->Log(Core::IMessageLog::Error, text.GetString(), 0);
}

void LogFormulaFailure(Core::IMessageLog* log, const char* what, const char* why)
{
    if (log == nullptr)
        return;
    // Nothing is put between the parts, so `what` must end with its own separator.
    Core::CCharString text(what);
    text.Append(why);
    text.Append(".");
    log->Log(Core::IMessageLog::Error, text.GetString(), 0);
}

} // namespace Orvex::SkinEngine
