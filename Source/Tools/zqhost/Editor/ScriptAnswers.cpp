/*
 * Finds the script answers left untaken by counting, without matching an answer to its taker.
 * `Note` keeps the line numbers of each kind in script order, and `CheckAllTaken` sets them
 * against the number still queued for that kind.
 */
#include "Tools/zqhost/Editor/ScriptAnswers.h"

#include "Platform/Alerts/Alert.h"
#include "Platform/Menus/PopUpMenuCell.h"
#include "Platform/Panels/SavePanel.h"

#include <algorithm>
#include <climits>

namespace ZQHost {

namespace {

/// The first line of `lines` whose answer is among the `left` still queued;
/// INT_MAX when none is left.
int FirstLineLeft(const std::vector<int>& lines, std::size_t left)
{
    left = std::min(left, lines.size());
    return left == 0 ? INT_MAX : lines[lines.size() - left];
}

} // namespace

void CScriptAnswers::Note(const SEditorStep& step)
{
    switch (step.action)
    {
    case EEditorAction::Menu:
        m_MenuLines.push_back(step.line);
        break;
    case EEditorAction::Alert:
        m_AlertLines.push_back(step.line);
        break;
    case EEditorAction::File:
        m_FileLines.push_back(step.line);
        break;
    default:
        break;
    }
}

bool CScriptAnswers::CheckAllTaken(std::string& error) const
{
    const struct
    {
        int line;
        const char* what;
    } left[] = {{FirstLineLeft(m_MenuLines, Platform::Menus::CPopUpMenuCell::CountQueuedChoices()), "pop-up menu"},
                {FirstLineLeft(m_AlertLines, Platform::Alerts::CAlert::CountQueuedResponses()), "alert"},
                {FirstLineLeft(m_FileLines, Platform::Panels::CSavePanel::CountQueuedAnswers()), "file panel"}};
    const auto first = std::min_element(std::begin(left), std::end(left),
                                        [](const auto& a, const auto& b) { return a.line < b.line; });
    if (first->line == INT_MAX)
        return true;
    error = "line " + std::to_string(first->line) + ": no " + first->what + " came to take this answer";
    return false;
}

} // namespace ZQHost
