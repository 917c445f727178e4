#pragma once

#include "Orvex/Core/MessageLog.h"

namespace Orvex::SkinEngine {

/// The bounds for which a formula is refused although its text may be sound:
/// they keep the parser, the builders and the function object built off the
/// end of the thread's stack.
enum class EFormulaRefusal
{
    /// Parentheses, calls or unary operators nested beyond the bound.
    Nesting,
    /// More operations on one path from the result down to a value than the
    /// function object may hold: a long chain of operators, as a rule.
    Depth
};

/// Writes to `log` (when not null) an error saying that a formula was refused
/// for going beyond `limit` levels of `refusal`. The callers of the formula
/// entries report the formula itself in their own words.
/// Thread: any. Real-time safe: no (formats a text).
/// Ownership: `log` is borrowed.
void LogFormulaRefusal(Core::IMessageLog* log, EFormulaRefusal refusal, int limit);

/// Writes to `log` (when not null) an error made of `what` and `why` and a
/// closing full stop: why a formula that is within the bounds failed.
/// Thread: any. Real-time safe: no (formats a text).
/// Ownership: `log` is borrowed.
void LogFormulaFailure(Core::IMessageLog* log, const char* what, const char* why);

} // namespace Orvex::SkinEngine
