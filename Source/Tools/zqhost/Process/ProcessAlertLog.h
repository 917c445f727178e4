#pragma once

namespace ZQHost {

/// What the plug-in shows in alerts while `zqhost process` runs it: a state
/// it restored in part, for one. Nobody sees an alert off the screen, so each
/// goes to standard error as it opens ("zqhost process: <title>: <text>",
/// each further line of the text indented below); none waits for an answer.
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
};

} // namespace ZQHost
