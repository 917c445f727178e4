#pragma once

#include "Orvex/Core/MessageLog.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"

namespace Orvex::SkinEngine {

/// The ways a skin is told that its changes stop.
enum class EStoppedChange
{
    /// Links, connections and formulas chain deeper than a change runs.
    TooDeep,
    /// One change passes more steps on than it may.
    PastBudget
};

/// Warns in `log` (null logs nothing) of each way, `tooDeep` and
/// `pastBudget`, that changes stop.
/// Thread: any. Real-time safe: no.
void LogStoppedChanges(Core::IMessageLog* log, bool tooDeep, bool pastBudget);

/// Whether `log` holds the warning of `kind`.
/// Thread: any. Real-time safe: yes.
bool HasStoppedChangeWarning(const CoreUtilities::CMemMessageLog& log, EStoppedChange kind);

} // namespace Orvex::SkinEngine
