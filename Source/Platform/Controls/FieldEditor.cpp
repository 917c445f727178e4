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
    m_Anchor = CharacterStart(std::max(start, end));
    m_Caret = CharacterStart(std::min(start, end));
}

bool CFieldEditor::Insert(const std::string& text)
{
    const std::size_t start = GetSelectionStart();
    const std::size_t end = GetSelectionEnd();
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
        m_Anchor = PreviousCharacter(m_Caret);
    }
    return Insert(std::string());
}

void CFieldEditor::MoveLeft()
{
    const std::size_t start = GetSelectionStart();
    m_Anchor = m_Caret = start != GetSelectionEnd() ? start : PreviousCharacter(m_Caret);
}

void CFieldEditor::MoveRight()
{
    const std::size_t end = GetSelectionEnd();
    m_Anchor = m_Caret = end != GetSelectionStart() ? end : NextCharacter(m_Caret);
}

bool CFieldEditor::Cut()
{
    if (GetSelectionStart() == GetSelectionEnd())
        return false;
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
    while (position > 0 && position < m_Text.size() && IsContinuationByte(m_Text[position]))
        --position;
    return position;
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
