#pragma once

#include "Platform/Controls/Control.h"
#include "Platform/Controls/FieldEditor.h"
#include "Platform/Controls/FieldScroll.h"

#include <functional>
#include <string>

namespace Platform::Colors {
class CColor;
}

namespace Platform::Controls {

/// A text field ("NSTextField"): one line of text that the user edits while
/// the field is its window's first responder, through its field editor
/// (caret, selection, typing, the process-wide clipboard).
///
/// Editing: the first change of the text after the field became first
/// responder sends the field "textDidBeginEditing:", every change
/// "textDidChange:"; Return, Escape (which first puts back the text the
/// editing began with) and giving up the first responder end it with
/// "textDidEndEditing:"; Return then sends the action, and Escape goes on to
/// the window's "keyDown:". These three messages carry the field as argument
/// and do nothing in this class: run-time subclasses override them.
///
/// Keys ("keyDown:"): printable characters are typed over the selection;
/// BackSpace deletes the selection or the character before the caret, Delete
/// the selection or the character after it; the left and right arrows move
/// the caret a character, Home and End to the start and the end of the text,
/// and the selection collapses (an arrow takes it away to its edge on that
/// side); with Shift these four move the caret alone, so that the selection
/// grows or shrinks from its anchor; Return and Escape as above; Command
/// with X, C, V or A (and no other modifier) sends the field "cut:",
/// "copy:", "paste:" or "selectAll:". Tab and Shift-Tab end the editing as
/// Return does, without the action. Tab, Shift-Tab, Escape (after it ended
/// the edit) and other keys with Command or Control go on to the next
/// responder (Views/View.h), so that the window moves the focus or closes.
/// "cut:", "copy:", "paste:" and "selectAll:" work on the selection;
/// "selectText:" makes the field first responder with all its text
/// selected.
///
/// Drawn plainly: the background colour, a frame while bordered, the text in
/// the text colour, and, while first responder, the selection and the caret.
/// A text wider than the field scrolls so that the caret stays in view, by
/// as little as it takes; the caret sits at the end of a text just set, so a
/// long path shows its file name. While a selection grows, the end that
/// moves stays in view the same way, and a selection that fits shows whole.
/// A selection made at once ("selectAll:", "selectText:", a selected range)
/// has its caret at its start and, wider than the field, shows from there: a
/// number selected whole shows its leading digits.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as every view; the field holds its colours.
class CTextField : public CControl
{
public:
    /// The class "NSTextField".
    static Objects::Class GetClass();
    static CTextField* Create(const Objects::SRect& frame);

    const char* GetStringValue() const { return m_Editor.GetText().c_str(); }
    /// Null sets an empty text; the caret goes to its end.
    void SetStringValue(const char* text);
    bool IsBordered() const { return m_Bordered; }
    void SetBordered(bool bordered);
    bool IsEditable() const { return m_Editable; }
    void SetEditable(bool editable) { m_Editable = editable; }
    /// Null puts back the system colour.
    void SetTextColor(Colors::CColor* color);
    void SetBackgroundColor(Colors::CColor* color);
    Colors::CColor* GetTextColor() const { return m_TextColor; }
    Colors::CColor* GetBackgroundColor() const { return m_BackgroundColor; }

    bool IsEditing() const { return m_Editing; }
    /// True while the field sends "textDidEndEditing:" for an edit that
    /// Escape ended: the text it shows again is the one the edit began with.
    bool IsCancellingEdit() const { return m_Cancelling; }
    const CFieldEditor& GetFieldEditor() const { return m_Editor; }
    /// The byte offset of the first character the field showed when it was
    /// last drawn: 0 while it shows its text from the start.
    std::size_t GetFirstShownCharacter() const { return m_Scroll.GetFirstShown(); }
    void SetSelectedRange(std::size_t start, std::size_t end);

protected:
    CTextField() = default;
    ~CTextField() override;

private:
    friend struct STextFieldMethods;
    friend class Objects::CDesktopClassFactory;

    bool HasFocus();
    /// Runs an operation of the field editor that answers whether it changed
    /// the text, and sends the editing messages a change calls for.
    void Edit(const std::function<bool(CFieldEditor&)>& operation);
    void EndEditing();
    /// A key without Command or Control; `extending` (Shift held) makes the
    /// keys that move the caret move it alone, the anchor staying.
    void HandleKey(const char* characters, bool extending);
    void Draw();

    CFieldEditor m_Editor;
    std::string m_TextAtBegin;
    CFieldScroll m_Scroll;
    Colors::CColor* m_TextColor = nullptr;
    Colors::CColor* m_BackgroundColor = nullptr;
    bool m_Bordered = true;
    bool m_Editable = true;
    bool m_Editing = false;
    bool m_Cancelling = false;
};

} // namespace Platform::Controls
