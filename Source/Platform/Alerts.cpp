/*
 * Keeps a process-wide list of alerts instead of showing them: running one appends its style and
 * texts under a lock and returns, and taking the list empties it under the same lock.
 */
#include "Platform/Alerts.h"

#include <mutex>

namespace Platform {

namespace {

std::mutex s_ShownLock;
std::vector<SShownAlert> s_Shown;

} // namespace

void RunAlert(int style, const char* messageText, const char* informativeText)
{
    const std::lock_guard<std::mutex> guard(s_ShownLock);
    s_Shown.push_back(SShownAlert{style, messageText != nullptr ? messageText : "",
                                  informativeText != nullptr ? informativeText : ""});
}

std::vector<SShownAlert> TakeShownAlerts()
{
    const std::lock_guard<std::mutex> guard(s_ShownLock);
    std::vector<SShownAlert> shown;
    shown.swap(s_Shown);
    return shown;
}

} // namespace Platform
