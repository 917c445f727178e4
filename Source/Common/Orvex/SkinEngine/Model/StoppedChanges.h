#pragma once

#include "Orvex/Core/MessageLog.h"

namespace Orvex::SkinEngine {

/// Warns in `log` (null logs nothing) that changes stop: where the links,
/// connections and formulas chain deeper than a change runs (`tooDeep`), and
/// where one change passes more steps on than it may (`pastBudget`).
/// Thread: any. Real-time safe: no.
void LogStoppedChanges(Core::IMessageLog* log, bool tooDeep, bool pastBudget);

} // namespace Orvex::SkinEngine
