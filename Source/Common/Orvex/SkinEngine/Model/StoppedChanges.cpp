#include "Orvex/SkinEngine/Model/StoppedChanges.h"

#include "Orvex/DataModel/PropagationStep.h"

#include <string>

namespace Orvex::SkinEngine {

namespace {

std::string WarningOf(EStoppedChange kind)
{
    using DataModel::CPropagationStep;
    if (kind == EStoppedChange::TooDeep)
        return "Links, connections and formulas chained more than " + std::to_string(CPropagationStep::MaxDepth) +
               " deep: changes stop there.";
    return "Links, connections and formulas pass one change on more than " +
           std::to_string(CPropagationStep::MaxSteps) + " times: changes stop there.";
}

} // namespace

void LogStoppedChanges(Core::IMessageLog* log, bool tooDeep, bool pastBudget)
{
    if (log == nullptr)
        return;
    if (tooDeep)
        log->Log(Core::IMessageLog::Warning, WarningOf(EStoppedChange::TooDeep).c_str(), 0);
    if (pastBudget)
        log->Log(Core::IMessageLog::Warning, WarningOf(EStoppedChange::PastBudget).c_str(), 0);
}

bool HasStoppedChangeWarning(const CoreUtilities::CMemMessageLog& log, EStoppedChange kind)
{
    const std::string warning = WarningOf(kind);
    const CoreUtilities::CMemMessageLog::CMessages& messages = log.GetMessages();
    for (int index = 0; index < messages.GetCount(); ++index)
    {
        if (messages[index].level == Core::IMessageLog::Warning && messages[index].text == warning.c_str())
            return true;
    }
    return false;
}

} // namespace Orvex::SkinEngine
