#pragma once

#include <string>

namespace ZQHost {

/// The log of the alerts an editor run shows. It notes the alerts that fail
/// the run, on the screen as off it: a file the editor could not save (the
/// user's work did not reach it), no skin built at all (the editor showed
/// nothing) and a skin state given that could not be read (the restore
/// failed). A save that the editor says it tries again fails the run only
/// when its last try fails, which the editor shows in an alert of its own.
/// Off the screen nobody sees the alerts, so there each alert's title and
/// text also go to standard error as it opens ("zqhost editor: <title>:
/// <text>", each further line of the text indented below), whatever answers
/// it.
/// Thread: the GUI thread (the alerts run there). Real-time safe: no.
/// Ownership: one log at a time; it watches the alerts from construction to
/// destruction.
class CEditorAlertLog
{
public:
    /// `print`: each alert goes to standard error as it opens.
    explicit CEditorAlertLog(bool print);
    ~CEditorAlertLog();
    CEditorAlertLog(const CEditorAlertLog&) = delete;
    CEditorAlertLog& operator=(const CEditorAlertLog&) = delete;

    /// Why the run failed, after the first alert that fails it; "" when none
    /// did. What the run wrote is not part of it: the command adds that.
    const std::string& GetFailure() const { return m_Failure; }

private:
    std::string m_Failure;
};

} // namespace ZQHost
