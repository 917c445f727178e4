/*
 * Builds a modal dialog from classes registered at run time and turns button presses, Escape and
 * closing into the one code its run returns. The buttons all send the same action to the dialog,
 * which finds the sender in its list and calls the function stored with it. Such a function, or
 * the close notification, calls Finish, which keeps the first code and stops the modal loop. The
 * running and finished flags decide whether an event still counts, so they are set before the loop
 * starts.
 */
#include "Platform/Alerts/DialogWindow.h"

#include "Platform/Controls/AsInstance.h"
#include "Platform/Controls/Button.h"
#include "Platform/Controls/ClipView.h"
#include "Platform/Controls/ControlPainter.h"
#include "Platform/Controls/ScrollView.h"
#include "Platform/Controls/TextField.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/NotificationCenter.h"
#include "Platform/Windows/Application.h"

#include <cstring>

namespace Platform::Alerts {

using namespace Objects;
using Controls::CButton;
using Controls::CTextField;

namespace {

constexpr const char* EscapeCharacters = "\x1b";

bool IsEscape(id event)
{
    // The class check must come before the cast, since the key handler receives an untyped object.
    if (!IsKindOfClass(event, Events::CEvent::GetClass()))
        return false;
    const CString* characters = static_cast<Events::CEvent*>(event)->GetCharacters();
    // The whole string is compared, so Escape counts only as the event's sole character.
    return characters != nullptr && std::strcmp(characters->GetUTF8String(), EscapeCharacters) == 0;
}

void DrawFace(id self, SEL, SRect)
{
    if (Views::CView* view = Controls::AsInstance<Views::CView>(self))
    {
        Controls::CControlPainter painter(*view);
        painter.Fill(0.0, 0.0, painter.GetArea().width, painter.GetArea().height, Controls::Shades::Face);
    }
}

// A class under `superclass` that overrides one method.
template <class R, class... A>
Class Subclass(Class superclass, const char* name, const char* selector, R (*method)(id, SEL, A...))
{
    Class made = AllocateClassPair(superclass, name);
    AddTypedMethod(made, RegisterSelector(selector), method);
    RegisterClassPair(made);
    return made;
}

// The content of every dialog: its plain face.
Class FaceClass()
{
    // The static limits the registration to one per process, however many dialogs are created.
    static const Class cls = Subclass(Views::CView::GetClass(), "OrvexDialogFace", "drawRect:", &DrawFace);
    return cls;
}

BOOL AnswerYes(id, SEL)
{
    return YES;
}

// A clip view that shows its document's top first.
Class TopFirstClipClass()
{
    static const Class cls =
        Subclass(Controls::CClipView::GetClass(), "OrvexDialogClipView", "isFlipped", &AnswerYes);
    return cls;
}

SEL ButtonPressedSelector()
{
    // Shared by the class's method table and the buttons' action: if the two differed, clicks
    // would not reach ButtonPressed.
    return RegisterSelector("orvexDialogButtonPressed:");
}

} // namespace

Class CDialogWindow::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CDialogWindow>(
        CWindow::GetPanelClass(), "OrvexDialogWindow",
        {{"keyDown:", &KeyDown}, {ButtonPressedSelector(), &ButtonPressed}, {"orvexDialogWillClose:", &WillClose}});
    return cls;
}

CDialogWindow* CDialogWindow::Create(const char* title, SSize contentSize)
{
    auto* dialog = static_cast<CDialogWindow*>(CreateInstance(GetClass()));
    dialog->InitWithContentRect(SRect{{0.0f, 0.0f}, contentSize},
                                Windows::TitledWindowMask | Windows::ClosableWindowMask);
    auto* face = static_cast<Views::CView*>(CreateInstance(FaceClass()));
    face->InitWithFrame(SRect{{0.0f, 0.0f}, contentSize});
    dialog->SetContentView(face);
    Release(face);
    CString* text = CString::Create(title != nullptr ? title : "");
    dialog->SetTitle(text);
    Release(text);
    // RunModal still uses the dialog after its window has closed, and the caller drops the
    // reference later, so closing must not release it.
    dialog->SetReleasedWhenClosed(false);
    // Tab runs through the controls the dialog has when it is pressed.
    dialog->SetAutorecalculatesKeyViewLoop(true);
    dialog->Center();
    // The last argument limits the observation to this dialog's own closing; another window that
    // closes must not end this run.
    CNotificationCenter::GetDefaultCenter().AddObserver(dialog, RegisterSelector("orvexDialogWillClose:"),
                                                        Windows::WindowWillCloseNotification, dialog);
    return dialog;
}

CDialogWindow::~CDialogWindow()
{
    // Unregistered here so that no later close notification is sent to a destroyed dialog.
    CNotificationCenter::GetDefaultCenter().RemoveObserver(this);
}

void CDialogWindow::AddView(Views::CView* view)
{
    GetContentView()->AddSubview(view);
}

CButton* CDialogWindow::AddButton(const char* title, const SRect& frame, std::function<void()> pressed)
{
    CButton* button = CButton::Create(frame);
    button->SetTitle(title);
    button->SetTarget(this);
    button->SetAction(ButtonPressedSelector());
    AddView(button);
    Release(button);
    // The list keeps a plain pointer, used only to compare with the sender of a click; the content
    // view keeps the button alive.
    m_Buttons.emplace_back(button, std::move(pressed));
    return button;
}

CTextField* CDialogWindow::AddTextField(const SRect& frame)
{
    CTextField* field = CTextField::Create(frame);
    AddView(field);
    Release(field);
    return field;
}

Controls::CScrollView* CDialogWindow::AddScrollView(const SRect& frame, Views::CView* document, float lineHeight)
{
    Controls::CScrollView* scroll = Controls::CScrollView::Create(frame);
    auto* clip = static_cast<Controls::CClipView*>(CreateInstance(TopFirstClipClass()));
    clip->InitWithFrame(scroll->GetBounds());
    // The top-first clip view is put in place before the document is set, so that the document
    // lands in it and a long text opens at its beginning.
    scroll->SetContentView(clip);
    Release(clip);
    scroll->SetHasVerticalScroller(true);
    scroll->SetAutohidesScrollers(true);
    scroll->SetVerticalLineScroll(lineHeight);
    scroll->SetDocumentView(document);
    AddView(scroll);
    Release(scroll);
    return scroll;
}

void CDialogWindow::SetDefaultButton(CButton* button)
{
    SetDefaultButtonCell(button);
}

int CDialogWindow::RunModal()
{
    m_Running = true;
    // Reset for each run: a flag left from an earlier run would make Finish ignore the new answer,
    // and the old code would be returned.
    m_Finished = false;
    Display();
    Windows::CApplication::RunModalForWindow(this);
    // Cleared before hiding, so a close notification that arrives from here on finds no run to
    // finish.
    m_Running = false;
    OrderOut();
    return m_Finished ? m_Code : m_CloseCode;
}

void CDialogWindow::Finish(int code)
{
    // The first answer wins. If a button finished with 1000 and the window then closes with close
    // code 1001, the second call is dropped and the run returns 1000. Outside a run nothing
    // happens, so another window's modal loop is not stopped by mistake.
    if (!m_Running || m_Finished)
        return;
    // Set before the window is hidden, so an event caused by hiding it cannot replace the code.
    m_Finished = true;
    m_Code = code;
    // An answered dialog goes at once, not when its run has unwound.
    OrderOut();
    Windows::CApplication::StopModal();
}

void CDialogWindow::KeyDown(id self, SEL selector, id event)
{
    auto* dialog = Controls::AsInstance<CDialogWindow>(self);
    // Escape goes through the cancel button's own click, so it passes the same checks and calls
    // the same function as the mouse. Other keys, and Escape without a cancel button, go on to the
    // panel class.
    if (dialog != nullptr && dialog->m_CancelButton != nullptr && IsEscape(event))
        dialog->m_CancelButton->PerformClick();
    else
        SendSuper<void(id)>(self, Windows::CWindow::GetPanelClass(), selector, event);
}

void CDialogWindow::ButtonPressed(id self, SEL, id sender)
{
    // A click that arrives after the dialog was answered (a quick second
    // click) calls nothing: what the functions use may be gone by then.
    auto* dialog = Controls::AsInstance<CDialogWindow>(self);
    if (dialog == nullptr || !dialog->m_Running || dialog->m_Finished)
        return;
    for (const auto& [button, pressed] : dialog->m_Buttons)
        if (button == sender)
        {
            // The function may finish the dialog; it runs from a copy in
            // case it adds a button.
            const std::function<void()> call = pressed;
            call();
            // Leaves the loop at once, because the function may have added a button and so moved
            // the list's elements, which would invalidate the loop's position.
            return;
        }
}

// Closing the window counts as an answer. Without this the modal loop would go on with no window
// left to end it.
void CDialogWindow::WillClose(id self, SEL, id)
{
    if (auto* dialog = Controls::AsInstance<CDialogWindow>(self))
        dialog->Finish(dialog->m_CloseCode);
}

} // namespace Platform::Alerts
