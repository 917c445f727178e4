#include "Orvex/SkinEngine/Model/StoppedChanges.h"

#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/SkinEngine/Parser/LogMessage.h"

#include <string>

namespace Orvex::SkinEngine {

void LogStoppedChanges(Core::IMessageLog* log, bool tooDeep, bool pastBudget)
{
    using DataModel::CPropagationStep;
    if (tooDeep)
    {
        const std::string depth = std::to_string(CPropagationStep::MaxDepth);
        LogMessage(
            log, Core::IMessageLog::Warning,
            {"Links, connections and formulas chained more than ", depth.c_str(), " deep: changes stop there."});
    }
    if (pastBudget)
    {
        const std::string steps = std::to_string(CPropagationStep::MaxSteps);
        LogMessage(log, Core::IMessageLog::Warning,
                   {"Links, connections and formulas pass one change on more than ", steps.c_str(),
                    " times: changes stop there."});
    }
}

} // namespace Orvex::SkinEngine
