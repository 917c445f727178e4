/*
 * Edits a UTF-8 string through two byte offsets, the anchor and the caret, which may stand in
 * either order; the selection is what lies between them. Once SetText has given the text, Insert
 * alone changes it: deleting, cutting and pasting come down to an Insert over the selection. Steps
 * by character skip continuation bytes, so a caret moved by them does not split a character.
 */
#include "Platform/Controls/FieldEditor.h"

#include "Platform/Controls/Clipboard.h"
#include "Platform/Text/UTF8.h"

#include <algorithm>

namespace Platform::Controls {

using Text::IsContinuationByte;

void CFieldEditor::SetText(const std::string& text)
{
    m_Text = text;
    m_Anchor = m_Caret = m_Text.size();
}

std::string CFieldEditor::GetSelectedText() const
{
    return m_Text.substr(GetSelectionStart(), GetSelectionEnd() - GetSelectionStart());
}

void CFieldEditor::Select(std::size_t start, std::size_t end)
{
    // The anchor takes the later end and the caret the earlier, whatever order the arguments have:
    // Select(0, 5) leaves the caret at 0 and the anchor at 5, so extending to the right then
    // shrinks the selection from its start.
    m_Anchor = CharacterStart(std::max(start, end));
    m_Caret = CharacterStart(std::min(start, end));
}

bool CFieldEditor::Insert(const std::string& text)
{
    const std::size_t start = GetSelectionStart();
    const std::size_t end = GetSelectionEnd();
    // Reports no change only when nothing is removed and nothing added; an empty `text` over a
    // selection is a deletion.
    if (start == end && text.empty())
        return false;
    m_Text.replace(start, end - start, text);
    m_Anchor = m_Caret = start + text.size();
    return true;
}

bool CFieldEditor::DeleteBackward()
{
    if (GetSelectionStart() == GetSelectionEnd())
    {
        if (m_Caret == 0)
            return false;
        // Selects the character before the caret so that Insert removes it. In "aé" (3 bytes) with
        // the caret at 3, the anchor goes to 1 and both bytes of the last character go.
        m_Anchor = PreviousCharacter(m_Caret);
    }
    return Insert(std::string());
}

bool CFieldEditor::DeleteForward()
{
    if (GetSelectionStart() == GetSelectionEnd())
    {
        if (m_Caret == m_Text.size())
            return false;
        m_Anchor = NextCharacter(m_Caret);
    }
    return Insert(std::string());
}

void CFieldEditor::Move(ECaretMove move)
{
    const bool selected = GetSelectionStart() != GetSelectionEnd();
    if (selected && move == ECaretMove::Left)
        m_Caret = GetSelectionStart();
    else if (selected && move == ECaretMove::Right)
        m_Caret = GetSelectionEnd();
    else
        m_Caret = CaretAfter(move);
    m_Anchor = m_Caret;
}

void CFieldEditor::ExtendSelection(ECaretMove move)
{
    m_Caret = CaretAfter(move);
}

bool CFieldEditor::Cut()
{
    if (GetSelectionStart() == GetSelectionEnd())
        return false;
    // Copied first, as Insert collapses the selection that Copy reads.
    Copy();
    return Insert(std::string());
}

void CFieldEditor::Copy() const
{
    if (GetSelectionStart() != GetSelectionEnd())
        CClipboard::GetGeneral().SetString(GetSelectedText());
}

bool CFieldEditor::Paste()
{
    return Insert(CClipboard::GetGeneral().GetString());
}

std::size_t CFieldEditor::CharacterStart(std::size_t position) const
{
    position = std::min(position, m_Text.size());
    // The text's end counts as a boundary and is not read as a byte.
    while (position > 0 && position < m_Text.size() && IsContinuationByte(m_Text[position]))
        --position;
    return position;
}

std::size_t CFieldEditor::CaretAfter(ECaretMove move) const
{
    switch (move)
    {
    case ECaretMove::Left:
        return PreviousCharacter(m_Caret);
    case ECaretMove::Right:
        return NextCharacter(m_Caret);
    case ECaretMove::Start:
        return 0;
    case ECaretMove::End:
        return m_Text.size();
    }
    return m_Caret;
}

std::size_t CFieldEditor::PreviousCharacter(std::size_t position) const
{
    return position == 0 ? 0 : CharacterStart(position - 1);
}

std::size_t CFieldEditor::NextCharacter(std::size_t position) const
{
    if (position >= m_Text.size())
        return m_Text.size();
    ++position;
    while (position < m_Text.size() && IsContinuationByte(m_Text[position]))
        ++position;
    return position;
}

} // namespace Platform::Controls
