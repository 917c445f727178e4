#pragma once

#include <string>

namespace ZQHost {

/// What the plug-in shows in alerts while `zqhost process` runs it: a state
/// it restored in part, for one. Nobody sees an alert off the screen, so each
/// goes to standard error as it opens ("zqhost process: <title>: <text>",
/// each further line of the text indented below); none waits for an answer.
/// An alert that says a state given could not be read fails the run.
/// Thread: the thread the alerts run on. Real-time safe: no.
/// Ownership: one log at a time; it watches the alerts from construction to
/// destruction.
class CProcessAlertLog
{
public:
    CProcessAlertLog();
    ~CProcessAlertLog();
    CProcessAlertLog(const CProcessAlertLog&) = delete;
    CProcessAlertLog& operator=(const CProcessAlertLog&) = delete;

    /// Why the run failed, after the first alert that fails it; "" when none
    /// did.
    const std::string& GetFailure() const { return m_Failure; }

private:
    std::string m_Failure;
};

} // namespace ZQHost
