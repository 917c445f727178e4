/*
 * Prints each alert on standard error as it opens and keeps the first failure for the run to ask
 * about.
 */
#include "Tools/zqhost/Process/ProcessAlertLog.h"

#include "Tools/zqhost/Host/QuotedText.h"
#include "Tools/zqhost/Host/UnreadableStateAlert.h"

#include "Platform/Alerts/Alert.h"

#include <cstdio>
#include <string>

namespace ZQHost {

CProcessAlertLog::CProcessAlertLog()
{
    Platform::Alerts::CAlert::SetShowObserver([this](const Platform::Alerts::SShownAlert& shown) {
        const char* const separator = shown.messageText.empty() || shown.informativeText.empty() ? "" : ": ";
        std::fprintf(stderr, "zqhost process: %s\n",
                     IndentLines(shown.messageText + separator + shown.informativeText).c_str());
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        if (m_Failure.empty() && shown.informativeText.rfind(UnreadableStateAlert, 0) == 0)
            m_Failure = std::string(UnreadableStateFailure) + "; " + NothingWritten;
    });
}

CProcessAlertLog::~CProcessAlertLog()
{
    // The observer captured `this`, so it must go before the object does.
    Platform::Alerts::CAlert::SetShowObserver(nullptr);
}

} // namespace ZQHost
