#pragma once

#include "Tools/zqhost/Editor/EditorScript.h"

#include <string>
#include <vector>

namespace ZQHost {

/// The lines of a script whose answers (`menu`, `alert`, `file`) wait for a
/// pop-up menu, an alert or a file panel to take them. An answer no one took
/// means the script missed what it meant to answer: the run must not pass as
/// if it had.
/// Thread: the GUI thread. Real-time safe: no.
class CScriptAnswers
{
public:
    /// Notes the answer a menu, alert or file step has just queued; any other
    /// step queues none.
    void Note(const SEditorStep& step);

    /// False, with `error` set ("line N: ..."), when an answer noted is still
    /// queued. Each kind is answered oldest first, so the newest of a kind are
    /// the ones left; the earliest line left is named.
    bool CheckAllTaken(std::string& error) const;

private:
    std::vector<int> m_MenuLines;
    std::vector<int> m_AlertLines;
    std::vector<int> m_FileLines;
};

} // namespace ZQHost
