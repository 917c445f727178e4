#pragma once

#include <cstddef>
#include <string>

namespace Platform::Controls {

/// The text a text field edits: UTF-8 text with a caret and a selection that
/// runs from an anchor to the caret. Positions are byte offsets that never
/// fall inside a character. Every operation that changes the text answers
/// true; the others false.
/// Thread: the GUI thread. Real-time safe: no.
class CFieldEditor
{
public:
    /// Replaces the text and puts the caret after it, nothing selected.
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_Text; }

    std::size_t GetSelectionStart() const { return m_Anchor < m_Caret ? m_Anchor : m_Caret; }
    std::size_t GetSelectionEnd() const { return m_Anchor < m_Caret ? m_Caret : m_Anchor; }
    std::size_t GetCaret() const { return m_Caret; }
    /// The end of the selection that stays while the caret moves.
    std::size_t GetAnchor() const { return m_Anchor; }
    std::string GetSelectedText() const;
    /// Selects from `start` to `end`, both limited to the text and moved back
    /// to the start of the character they fall in. No end of a selection
    /// made at once moves: the caret goes to its start, so that a field
    /// shows it from there.
    void Select(std::size_t start, std::size_t end);
    void SelectAll() { Select(0, m_Text.size()); }

    /// Replaces the selection with `text`.
    bool Insert(const std::string& text);
    /// Deletes the selection, or the character before the caret.
    bool DeleteBackward();
    /// Deletes the selection, or the character after the caret.
    bool DeleteForward();

    /// Where a key moves the caret: a character left or right, or to the
    /// start or the end of the text.
    enum class ECaretMove
    {
        Left,
        Right,
        Start,
        End,
    };
    /// Moves the caret and collapses the selection: Left and Right take a
    /// selection away to its edge on their side, without moving further.
    void Move(ECaretMove move);
    /// Moves the caret and keeps the anchor, so that the selection grows or
    /// shrinks from it.
    void ExtendSelection(ECaretMove move);

    /// The selection to the clipboard (nothing for an empty selection), then
    /// deleted.
    bool Cut();
    void Copy() const;
    /// The clipboard's text in place of the selection.
    bool Paste();

private:
    std::size_t CharacterStart(std::size_t position) const;
    std::size_t CaretAfter(ECaretMove move) const;
    std::size_t PreviousCharacter(std::size_t position) const;
    std::size_t NextCharacter(std::size_t position) const;

    std::string m_Text;
    std::size_t m_Anchor = 0;
    std::size_t m_Caret = 0;
};

} // namespace Platform::Controls
