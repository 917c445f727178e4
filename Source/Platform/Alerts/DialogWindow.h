#pragma once

#include "Platform/Objects/Geometry.h"
#include "Platform/Windows/Window.h"

#include <functional>
#include <utility>
#include <vector>

namespace Platform::Controls {
class CButton;
class CScrollView;
class CTextField;
} // namespace Platform::Controls

namespace Platform::Alerts {

/// A dialog that a person answers on the display, built of the layer's own
/// controls: a titled, closable panel in the middle of the screen whose
/// content is the dialog's plain face, push buttons that each call a function
/// when clicked, a default button that Return presses, a cancel button that
/// Escape presses (also while a text field of the dialog is being edited),
/// Tab and Shift-Tab running through its fields and buttons in reading order,
/// and a modal run (Windows/Application.h) that ends with the code the dialog
/// finishes with, or with the close code when the window is closed.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: reference counted; Create hands the caller one reference. The
/// window is not released when closed. It holds its buttons' functions.
class CDialogWindow : public Windows::CWindow
{
public:
    /// The class "OrvexDialogWindow", under "NSPanel".
    static Objects::Class GetClass();
    /// A dialog titled `title` (null: untitled) whose content is
    /// `contentSize` pixels, centred on the main screen; not shown.
    static CDialogWindow* Create(const char* title, Objects::SSize contentSize);

    /// Adds `view` to the content; the content holds it.
    void AddView(Views::CView* view);
    /// A push button titled `title` in `frame` (content coordinates) that
    /// calls `pressed` when clicked while the dialog runs unanswered.
    /// Ownership: the content holds the button; the pointer is a back-link.
    Controls::CButton* AddButton(const char* title, const Objects::SRect& frame, std::function<void()> pressed);
    /// A bordered, editable text field in `frame`. Ownership: as AddButton.
    Controls::CTextField* AddTextField(const Objects::SRect& frame);
    /// A scroll view in `frame` that shows `document` from its top, with a
    /// vertical scroller while the document is taller, scrolled by lines of
    /// `lineHeight` pixels. Ownership: as AddButton; the scroll view holds
    /// the document.
    Controls::CScrollView* AddScrollView(const Objects::SRect& frame, Views::CView* document, float lineHeight);
    /// The button Return presses; null for none.
    void SetDefaultButton(Controls::CButton* button);
    /// The button Escape presses; null for none. Not held: one of the
    /// dialog's own buttons.
    void SetCancelButton(Controls::CButton* button) { m_CancelButton = button; }
    /// What the run answers when the window is closed (0 at first).
    void SetCloseCode(int code) { m_CloseCode = code; }

    /// Shows the dialog in front, runs it modally and hides it. Answers the
    /// code given to Finish, else (the window was closed, or the run ended
    /// without a person: a headless run whose steps ran out) the close code.
    int RunModal();
    /// Hides the dialog and ends the run with `code`; nothing outside
    /// RunModal.
    void Finish(int code);

private:
    CDialogWindow() = default;
    ~CDialogWindow() override;
    friend class Objects::CDesktopClassFactory;
    static void KeyDown(Objects::id self, Objects::SEL, Objects::id event);
    static void ButtonPressed(Objects::id self, Objects::SEL, Objects::id sender);
    static void WillClose(Objects::id self, Objects::SEL, Objects::id notification);

    std::vector<std::pair<Controls::CButton*, std::function<void()>>> m_Buttons;
    Controls::CButton* m_CancelButton = nullptr;
    int m_CloseCode = 0;
    int m_Code = 0;
    bool m_Running = false;
    bool m_Finished = false;
};

} // namespace Platform::Alerts
