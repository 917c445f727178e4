/*
 * Handles keys, edit commands, focus and drawing for a text field whose text and selection live in
 * m_Editor. KeyDown sorts keys into focus moves, typing and shortcuts; typing goes to HandleKey,
 * and changes made by typing, deleting, cutting and pasting pass through Edit. The first such
 * change opens an editing session, marked by m_Editing, and EndEditing closes it on Return, Tab,
 * Escape or loss of focus. The notifications are messages to the field itself. Draw asks m_Scroll
 * which part of the text fits.
 */
#include "Platform/Controls/TextField.h"

#include "Platform/Colors/Color.h"
#include "Platform/Controls/ControlPainter.h"
#include "Platform/Controls/TextMeasure.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/String.h"
#include "Platform/Windows/Window.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace Platform::Controls {

using namespace Objects;

namespace {

// Pixels kept free at each side of the text.
constexpr double TextInset = 4.0;
constexpr const char* EscapeCharacters = "\x1b";
// Shift-Tab's character (Events::BackTabCharacter) as UTF-8.
constexpr const char* BackTabCharacters = "\x19";

// A null colour means that none was set, and the caller's default shade is used.
SShade ShadeOf(Colors::CColor* color, const SShade& fallback)
{
    if (color == nullptr)
        return fallback;
    return SShade{color->GetRedComponent(), color->GetGreenComponent(), color->GetBlueComponent()};
}

// Whether `characters` are what the key of the function-key character `key`
// types.
bool IsFunctionKey(const char* characters, char16_t key)
{
    // The event's characters are UTF-8, so the key is converted before comparing. The whole string
    // must match, not just its start.
    std::string typed;
    AppendUTF8(typed, key);
    return typed == characters;
}

// Where the key that typed `characters` moves the caret; none for a key that
// moves no caret.
std::optional<CFieldEditor::ECaretMove> CaretMoveOf(const char* characters)
{
    static constexpr struct
    {
        char16_t key;
        CFieldEditor::ECaretMove move;
    } caretKeys[] = {{Events::LeftArrowCharacter, CFieldEditor::ECaretMove::Left},
                     {Events::RightArrowCharacter, CFieldEditor::ECaretMove::Right},
                     {Events::HomeCharacter, CFieldEditor::ECaretMove::Start},
                     {Events::EndCharacter, CFieldEditor::ECaretMove::End}};
    for (const auto& caretKey : caretKeys)
        if (IsFunctionKey(characters, caretKey.key))
            return caretKey.move;
    return std::nullopt;
}

// Null when the view's window is not a CWindow, so callers test the result before they use it.
Windows::CWindow* WindowOf(Views::CView& view)
{
    id window = view.GetWindow();
    return IsKindOfClass(window, Windows::CWindow::GetClass()) ? static_cast<Windows::CWindow*>(window) : nullptr;
}

void Notify(CTextField& field, const char* selector)
{
    Send<void(id)>(&field, RegisterSelector(selector), &field);
}

/// Measures in the painter's font.
class CPainterMeasure : public ITextMeasure
{
public:
    // Keeps only a reference, so the painter must outlive the measure; in Draw both are locals,
    // with the painter declared first.
    explicit CPainterMeasure(const CControlPainter& painter) : m_Painter(painter) {}

    double GetWidth(const char* text, double maxWidth) const override
    {
        return m_Painter.GetTextWidth(text, maxWidth);
    }

private:
    const CControlPainter& m_Painter;
};

} // namespace

struct STextFieldMethods
{
    // Default for the three textDid messages, so that Notify finds a method even where a subclass
    // adds none.
    static void Nothing(id, SEL, id) {}

    static void KeyDown(id self, SEL selector, id event)
    {
        CTextField* field = AsInstance<CTextField>(self);
        auto* nsEvent =
            IsKindOfClass(event, Events::CEvent::GetClass()) ? static_cast<Events::CEvent*>(event) : nullptr;
        if (field == nullptr || nsEvent == nullptr || nsEvent->GetCharacters() == nullptr)
            return;
        // Other flags are masked out, since they would spoil the exact comparison with the Command
        // key below. Alternate does not count against a plain key, so characters typed with it
        // still reach HandleKey as text. Command with Shift fails the comparison and goes on to
        // the superclass.
        const unsigned int modifiers =
            nsEvent->GetModifierFlags() &
            (Events::CommandKeyMask | Events::ControlKeyMask | Events::AlternateKeyMask | Events::ShiftKeyMask);
        const char* characters = nsEvent->GetCharacters()->GetUTF8String();
        const bool plain = (modifiers & (Events::CommandKeyMask | Events::ControlKeyMask)) == 0;
        if (plain && MovesFocus(characters))
            // Tab hands the text over even where the focus comes back to
            // this field, the only one of its window.
            field->EndEditing();
        else if (plain)
        {
            // Every plain key but Escape stops here, even when the field is disabled and HandleKey
            // ignores it.
            field->HandleKey(characters, (modifiers & Events::ShiftKeyMask) != 0);
            if (std::strcmp(characters, EscapeCharacters) != 0)
                return;
        }
        else if (modifiers == Events::CommandKeyMask &&
                 SendEditCommand(*field, nsEvent->GetCharactersIgnoringModifiers()->GetUTF8String()))
            return;
        // The rest is the window's: Tab and Shift-Tab move the focus on,
        // Escape (once the text is put back) may close the window, and other
        // shortcuts may be its own. The field outlives a window that Escape
        // closes until the key is done with.
        Retain(field);
        SendSuper<void(id)>(self, CControl::GetClass(), selector, event);
        Release(field);
    }

    static bool MovesFocus(const char* characters)
    {
        return std::strcmp(characters, "\t") == 0 || std::strcmp(characters, BackTabCharacters) == 0;
    }

    // The field editor's own bindings of the clipboard commands, so that they
    // work in a window whose application shows no menu bar. False for any
    // other key.
    static bool SendEditCommand(CTextField& field, const char* key)
    {
        static const struct
        {
            const char* key;
            const char* selector;
        } commands[] = {{"x", "cut:"}, {"c", "copy:"}, {"v", "paste:"}, {"a", "selectAll:"}};
        for (const auto& command : commands)
            if (std::strcmp(key, command.key) == 0)
            {
                // Sent as a message rather than called directly, so that a subclass's own method
                // for the command is used. The key counts as handled even if the command changes
                // nothing, such as a paste into a field that is not editable.
                Send<void(id)>(&field, RegisterSelector(command.selector), nullptr);
                return true;
            }
        return false;
    }

    static void Cut(id self, SEL, id)
    {
        // Cut and Paste need an editable field and go through Edit for its notifications. Copy and
        // SelectAll leave the text alone, so they work on a read-only field too.
        if (CTextField* field = Editable(self))
            field->Edit([](CFieldEditor& editor) { return editor.Cut(); });
    }

    static void Copy(id self, SEL, id)
    {
        if (CTextField* field = AsInstance<CTextField>(self))
            field->m_Editor.Copy();
    }

    static void Paste(id self, SEL, id)
    {
        if (CTextField* field = Editable(self))
            field->Edit([](CFieldEditor& editor) { return editor.Paste(); });
    }

    static void SelectAll(id self, SEL, id)
    {
        if (CTextField* field = AsInstance<CTextField>(self))
        {
            field->m_Editor.SelectAll();
            field->SetNeedsDisplay(true);
        }
    }

    static void SelectText(id self, SEL selector, id sender)
    {
        CTextField* field = AsInstance<CTextField>(self);
        if (field == nullptr)
            return;
        // Asks for the focus as well, because Draw shows a selection only in the focused field.
        // Without a window the text is still selected.
        if (Windows::CWindow* window = WindowOf(*field))
            window->MakeFirstResponder(field);
        SelectAll(self, selector, sender);
    }

    static BOOL AcceptsFirstResponder(id self, SEL)
    {
        CTextField* field = AsInstance<CTextField>(self);
        return field != nullptr && field->IsEnabled() && field->m_Editable ? YES : NO;
    }

    static BOOL ResignFirstResponder(id self, SEL)
    {
        if (CTextField* field = AsInstance<CTextField>(self))
        {
            // Leaving the field commits the text: the session ends with its notification and the
            // new text stays. The redraw removes the caret, and the answer is always YES, so the
            // field never holds on to the focus.
            field->EndEditing();
            field->SetNeedsDisplay(true);
        }
        return YES;
    }

    // Applies the same test as AcceptsFirstResponder, but returns the field for use, or null.
    static CTextField* Editable(id self)
    {
        CTextField* field = AsInstance<CTextField>(self);
        return field != nullptr && field->IsEnabled() && field->m_Editable ? field : nullptr;
    }
};

Class CTextField::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CTextField>(
        CControl::GetClass(), "NSTextField",
        {{"keyDown:", &STextFieldMethods::KeyDown},
         {"cut:", &STextFieldMethods::Cut},
         {"copy:", &STextFieldMethods::Copy},
         {"paste:", &STextFieldMethods::Paste},
         {"selectAll:", &STextFieldMethods::SelectAll},
         {"selectText:", &STextFieldMethods::SelectText},
         {"acceptsFirstResponder", &STextFieldMethods::AcceptsFirstResponder},
         {"resignFirstResponder", &STextFieldMethods::ResignFirstResponder},
         {"textDidBeginEditing:", &STextFieldMethods::Nothing},
         {"textDidChange:", &STextFieldMethods::Nothing},
         {"textDidEndEditing:", &STextFieldMethods::Nothing},
         {"drawRect:", &CallOnInstance<CTextField, &CTextField::Draw, SRect>}});
    return cls;
}

CTextField* CTextField::Create(const SRect& frame)
{
    auto* field = static_cast<CTextField*>(CreateInstance(GetClass()));
    field->InitWithFrame(frame);
    return field;
}

CTextField::~CTextField()
{
    Release(m_TextColor);
    Release(m_BackgroundColor);
}

void CTextField::SetStringValue(const char* text)
{
    // Sends no notification, so a textDidChange: handler can set the value without starting
    // another round.
    m_Editor.SetText(text != nullptr ? text : "");
    SetNeedsDisplay(true);
}

void CTextField::SetBordered(bool bordered)
{
    m_Bordered = bordered;
    SetNeedsDisplay(true);
}

void CTextField::SetTextColor(Colors::CColor* color)
{
    // Retained before the release in case it is the same colour; null goes back to the default
    // shade. SetBackgroundColor works alike.
    Retain(color);
    Release(m_TextColor);
    m_TextColor = color;
    SetNeedsDisplay(true);
}

void CTextField::SetBackgroundColor(Colors::CColor* color)
{
    Retain(color);
    Release(m_BackgroundColor);
    m_BackgroundColor = color;
    SetNeedsDisplay(true);
}

void CTextField::SetSelectedRange(std::size_t start, std::size_t end)
{
    m_Editor.Select(start, end);
    SetNeedsDisplay(true);
}

bool CTextField::HasFocus()
{
    Windows::CWindow* window = WindowOf(*this);
    return window != nullptr && window->GetFirstResponder() == this;
}

void CTextField::Edit(const std::function<bool(CFieldEditor&)>& operation)
{
    // A copy, since the operation changes the editor's text in place. It becomes the text that
    // Escape restores, but only if this change opens the session.
    const std::string before = m_Editor.GetText();
    SetNeedsDisplay(true);
    // An operation that returns false ends here: no session opens and no notification goes out.
    if (!operation(m_Editor))
        return;
    // A notification handler may release the field, so it is held until both messages are sent.
    Retain(this);
    // Saved on the first change only. Typing c and then d into ab keeps ab here, so Escape goes
    // back to ab and not to abc.
    if (!m_Editing)
        m_TextAtBegin = before;
    if (!m_Editing)
    {
        // Set before the message, so that an edit made by the handler does not announce a second
        // beginning.
        m_Editing = true;
        Notify(*this, "textDidBeginEditing:");
    }
    Notify(*this, "textDidChange:");
    Release(this);
}

void CTextField::EndEditing()
{
    if (!m_Editing)
        return;
    // Cleared before the message: a handler that moves the focus comes back here through
    // ResignFirstResponder, and then returns at the test above. Each session so ends with one
    // notification.
    m_Editing = false;
    Notify(*this, "textDidEndEditing:");
}

// Tests the special keys first and inserts what is left if it is text. The last test drops control
// characters and an empty string, whose first byte is 0. It also drops characters starting with
// the bytes EF 9C, which are U+F700 to U+F73F in UTF-8, where AppKit puts arrow and function keys;
// without it an arrow with no caret move would be inserted. The casts matter because a plain char
// may be signed, which would make bytes from 0x80 up negative.
void CTextField::HandleKey(const char* characters, bool extending)
{
    if (!IsEnabled() || !m_Editable)
        return;
    Retain(this);
    if (std::strcmp(characters, "\r") == 0)
    {
        // The session ends before the action, so its target runs after textDidEndEditing:. Return
        // sends the action even if nothing was edited.
        EndEditing();
        SendAction();
    }
    else if (std::strcmp(characters, EscapeCharacters) == 0)
    {
        // Without an open session m_TextAtBegin is empty or left from an earlier one, so it must
        // not be put back.
        if (m_Editing)
        {
            m_Editor.SetText(m_TextAtBegin);
            Notify(*this, "textDidChange:");
        }
        // True only while EndEditing runs, which marks this end as a cancel for code called by the
        // notification.
        m_Cancelling = true;
        EndEditing();
        m_Cancelling = false;
    }
    else if (std::strcmp(characters, "\x7f") == 0 || std::strcmp(characters, "\b") == 0)
        Edit([](CFieldEditor& editor) { return editor.DeleteBackward(); });
    else if (IsFunctionKey(characters, Events::DeleteFunctionCharacter))
        Edit([](CFieldEditor& editor) { return editor.DeleteForward(); });
    else if (const std::optional<CFieldEditor::ECaretMove> move = CaretMoveOf(characters))
    {
        if (extending)
            m_Editor.ExtendSelection(*move);
        else
            m_Editor.Move(*move);
    }
    else if (static_cast<unsigned char>(characters[0]) >= 0x20 &&
             !(static_cast<unsigned char>(characters[0]) == 0xEF &&
               static_cast<unsigned char>(characters[1]) == 0x9C))
        Edit([characters](CFieldEditor& editor) { return editor.Insert(characters); });
    // Caret moves do not pass through Edit, so the redraw is requested here for every key.
    SetNeedsDisplay(true);
    Release(this);
}

void CTextField::Draw()
{
    CControlPainter painter(*this);
    const SArea size = painter.GetArea();
    painter.Fill(0.0, 0.0, size.width, size.height, ShadeOf(m_BackgroundColor, Shades::Field));
    if (m_Bordered)
        painter.Frame(0.0, 0.0, size.width, size.height, Shades::Edge);
    const std::string& text = m_Editor.GetText();
    const double baseline = painter.CentredBaseline(0.0, size.height);
    // A field 100 wide leaves 92 for text; below 8 the room stays 0 instead of going negative.
    const double room = std::max(0.0, size.width - 2.0 * TextInset);
    const CPainterMeasure measure(painter);
    // Comes before the GetX and GetFirstShown calls, which read the same m_Scroll. The result is
    // measured from the text inset, which is added when the caret is drawn.
    const double caretX = m_Scroll.ShowSelection(text, m_Editor.GetAnchor(), m_Editor.GetCaret(), room, measure);
    // The text scrolled out of view stays off the frame.
    painter.Clip(1.0, 1.0, std::max(0.0, size.width - 2.0), std::max(0.0, size.height - 2.0));
    const bool focused = HasFocus();
    const std::size_t selectionStart = m_Editor.GetSelectionStart();
    const std::size_t selectionEnd = m_Editor.GetSelectionEnd();
    if (focused)
    {
        const double startX = m_Scroll.GetX(text, selectionStart, room, measure);
        const double endX = m_Scroll.GetX(text, selectionEnd, room, measure);
        // Nothing is filled for an empty selection, or for one whose two ends fall on the same x.
        if (endX > startX)
            painter.Fill(TextInset + startX, 3.0, endX - startX, size.height - 6.0, Shades::Selection);
    }
    // Only what the field shows is laid out, so that a key costs the same in
    // a long text as in a short one.
    painter.Text(text.c_str() + m_Scroll.GetFirstShown(), TextInset, baseline,
                 IsEnabled() ? ShadeOf(m_TextColor, Shades::Text) : Shades::DisabledText, room);
    // The caret and the highlight exclude each other: a caret shows only for an empty selection in
    // the focused field.
    if (focused && selectionStart == selectionEnd)
    {
        // The half pixel puts the line on the middle of a pixel column: caretX 10 gives 14.5,
        // between 14 and 15. It spans the same height as the highlight, 3 to 19 in a field 22
        // high.
        const double x = TextInset + caretX + 0.5;
        painter.Line(x, 3.0, x, size.height - 3.0, Shades::Text);
    }
}

} // namespace Platform::Controls
