#pragma once

#include "Orvex/Core/MessageLog.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/DataModel/PropagationStep.h"

namespace Orvex::SkinEngine {

/// The ways a skin is told that its changes stop.
enum class EStoppedChange
{
    /// Links, connections and formulas chain deeper than a value passes.
    TooDeep,
    /// They chain deeper than a gesture's capture passes, values going on.
    GestureTooDeep,
    /// One change passes more steps on than it may.
    PastBudget,
    /// The changes of one load, restore or gesture pass more steps on than
    /// they may.
    ActionPastBudget,
    /// A link would write a text or a curve larger than one may hold.
    Oversized,
    /// A link would write a curve nested deeper than one may be.
    NestedTooDeep
};

/// Warns in `log` (null logs nothing) of each way of `ways` whose count is
/// not 0 (of a gesture's capture only when values do not stop too). A value
/// too large or nested too deep to write is a warning too: the skin loads and
/// runs, the link's targets keep their values.
/// Thread: any. Real-time safe: no.
void LogStoppedChanges(Core::IMessageLog* log, const DataModel::SStoppedSteps& ways);

/// Whether `log` holds the warning of `kind`.
/// Thread: any. Real-time safe: yes.
bool HasStoppedChangeWarning(const CoreUtilities::CMemMessageLog& log, EStoppedChange kind);

} // namespace Orvex::SkinEngine
