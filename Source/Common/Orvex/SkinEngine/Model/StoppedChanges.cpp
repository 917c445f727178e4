/*
 * Turns the counts of stopped propagation steps into warnings and finds such warnings again in a
 * memory log. Both directions take their text from `MessageOf`, so a warning is recognised by its
 * wording, with the limits written into it. One call logs a kind at most once, however high its
 * count is.
 */
#include "Orvex/SkinEngine/Model/StoppedChanges.h"

#include "Orvex/DataModel/Objects/MultipleCaptureCurveLink.h"

#include <string>

namespace Orvex::SkinEngine {

namespace {

using DataModel::CPropagationStep;

// The limits come from the constants that define them, so a changed limit changes the logged and
// the searched text together.
std::string MessageOf(EStoppedChange kind)
{
    // Shared start of the two depth messages; the other kinds leave it unused.
    const std::string deep = "Links, connections and formulas chained more than " +
                             std::to_string(CPropagationStep::MaxDepth) + " deep: ";
    switch (kind)
    {
    case EStoppedChange::TooDeep:
        return deep + "changes stop there.";
    case EStoppedChange::GestureTooDeep:
        return deep + "a gesture's capture stops there.";
    case EStoppedChange::PastBudget:
        return "Links, connections and formulas pass one change on more than " +
               std::to_string(CPropagationStep::MaxSteps) + " times: changes stop there.";
    case EStoppedChange::ActionPastBudget:
        return "Links, connections and formulas pass the changes of one load, restore or gesture on more than " +
               std::to_string(CPropagationStep::MaxActionSteps) + " times: what follows stops there.";
    case EStoppedChange::NestedTooDeep:
        return "A multiple link would write a curve nested more than " +
               std::to_string(DataModel::Objects::CMultipleCaptureCurveLink::MaxOperationNesting) +
               " operations deep: its targets keep their curves.";
    // Leaves the switch for the return below, which also gives a result for a value outside the
    // enumerators.
    case EStoppedChange::Oversized:
        break;
    }
    return "A multiple link would write a text or a curve larger than one may hold: its targets keep their "
           "values.";
}

} // namespace

void LogStoppedChanges(Core::IMessageLog* log, const DataModel::SStoppedSteps& ways)
{
    // Returns before a message is built, so a caller without a log pays for no text.
    if (log == nullptr)
        return;
    const auto tell = [log](EStoppedChange kind) {
        log->Log(Core::IMessageLog::Warning, MessageOf(kind).c_str(), 0);
    };
    // One chain can raise both counts. With `tooDeep` 3 and `gestureTooDeep` 2, only the first is
    // told, while the checks below are independent and may each add a warning.
    if (ways.tooDeep != 0)
        tell(EStoppedChange::TooDeep);
    else if (ways.gestureTooDeep != 0)
        tell(EStoppedChange::GestureTooDeep);
    if (ways.pastBudget != 0)
        tell(EStoppedChange::PastBudget);
    if (ways.actionPastBudget != 0)
        tell(EStoppedChange::ActionPastBudget);
    if (ways.oversized != 0)
        tell(EStoppedChange::Oversized);
    if (ways.nestedTooDeep != 0)
        tell(EStoppedChange::NestedTooDeep);
}

bool HasStoppedChangeWarning(const CoreUtilities::CMemMessageLog& log, EStoppedChange kind)
{
    const std::string message = MessageOf(kind);
    const CoreUtilities::CMemMessageLog::CMessages& messages = log.GetMessages();
    for (int index = 0; index < messages.GetCount(); ++index)
    {
        // Level and whole text must both match: the same words logged at another level don't
        // count, nor does a message that merely contains them.
        if (messages[index].level == Core::IMessageLog::Warning && messages[index].text == message.c_str())
            return true;
    }
    return false;
}

} // namespace Orvex::SkinEngine
