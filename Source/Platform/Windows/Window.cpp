/*
 * Ties a view tree to a backing store, the shared presenter and the keyboard. Drawing runs from
 * the content view through a display pass into the store, and the drawn box goes to the presenter
 * under the window's number. Input enters through SendEvent, which passes keys to the first
 * responder and mouse events to the view that was hit or pressed. A global pointer names the key
 * window, a number recalls the one before it, and a list of live windows turns numbers back into
 * pointers. Changes of frame, title, level or parent reach the display through ShowOnScreen, which
 * does nothing while the window is hidden.
 */
#include "Platform/Windows/Window.h"

#include "Platform/Events/Event.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/NotificationCenter.h"
#include "Platform/Presenter/Presenter.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/DisplayPass.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/ScreenInputPump.h"
#include "Platform/Windows/TrackingUpdate.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace Platform::Windows {

using namespace Objects;
using Views::CView;

const char* const WindowDidResizeNotification = "NSWindowDidResizeNotification";
const char* const WindowWillCloseNotification = "NSWindowWillCloseNotification";
const char* const WindowDidBecomeKeyNotification = "NSWindowDidBecomeKeyNotification";
const char* const WindowDidResignKeyNotification = "NSWindowDidResignKeyNotification";

namespace {

float TitleBarHeightOf(unsigned int styleMask)
{
    // Without the titled bit there is no bar, whatever the utility bit says, so frame and content
    // are the same rectangle.
    if ((styleMask & TitledWindowMask) == 0)
        return 0.0f;
    return (styleMask & UtilityWindowMask) != 0 ? CWindow::UtilityTitleBarHeight : CWindow::TitleBarHeight;
}

// The window that receives keys; null when none does.
CWindow* g_KeyWindow = nullptr;
// The number of the window that was key before it; 0 for none.
int g_FormerKeyWindow = 0;

constexpr int ScreenSaverLevelKey = 13;

// The message a view gets for each kind of mouse event.
const char* MouseSelectorName(Events::EEventType type)
{
    switch (type)
    {
    case Events::LeftMouseDown:
        return "mouseDown:";
    case Events::LeftMouseUp:
        return "mouseUp:";
    case Events::LeftMouseDragged:
        return "mouseDragged:";
    case Events::RightMouseDown:
        return "rightMouseDown:";
    case Events::RightMouseUp:
        return "rightMouseUp:";
    case Events::RightMouseDragged:
        return "rightMouseDragged:";
    case Events::OtherMouseDown:
        return "otherMouseDown:";
    case Events::OtherMouseUp:
        return "otherMouseUp:";
    case Events::OtherMouseDragged:
        return "otherMouseDragged:";
    case Events::ScrollWheel:
        return "scrollWheel:";
    default:
        // Kinds without a selector here, such as plain moves, end in SendMouseEvent before a
        // target view is looked for.
        return nullptr;
    }
}

bool IsPress(Events::EEventType type)
{
    return type == Events::LeftMouseDown || type == Events::RightMouseDown || type == Events::OtherMouseDown;
}

bool IsRelease(Events::EEventType type)
{
    return type == Events::LeftMouseUp || type == Events::RightMouseUp || type == Events::OtherMouseUp;
}

bool IsDrag(Events::EEventType type)
{
    return type == Events::LeftMouseDragged || type == Events::RightMouseDragged ||
           type == Events::OtherMouseDragged;
}

} // namespace

Class CWindow::GetClass()
{
    // Built on the first call and kept. The window code reaches displayIfNeeded, becomeKeyWindow,
    // resignKeyWindow and canBecomeKeyWindow by sending messages, not by direct calls, so a class
    // derived from this one can answer them differently.
    static const Class cls =
        CDesktopClassFactory::Create<CWindow>(CObject::GetRootClass(), "NSWindow",
                                              {{"displayIfNeeded", &DisplayIfNeededImplementation},
                                               {"becomeKeyWindow", &Nothing},
                                               {"resignKeyWindow", &Nothing},
                                               {"keyDown:", &MoveThroughKeyViews},
                                               {"canBecomeKeyWindow", &AnswerYes}});
    return cls;
}

void CWindow::DisplayIfNeededImplementation(id self, SEL)
{
    if (CWindow* window = IsKindOfClass(self, GetClass()) ? static_cast<CWindow*>(self) : nullptr)
        window->DisplayIfNeeded();
}

Class CWindow::GetPanelClass()
{
    static const Class cls = CDesktopClassFactory::Create<CWindow>(GetClass(), "NSPanel");
    return cls;
}

void CWindow::Nothing(id, SEL)
{
}

void CWindow::MoveThroughKeyViews(id self, SEL, id event)
{
    CWindow* window = IsKindOfClass(self, GetClass()) ? static_cast<CWindow*>(self) : nullptr;
    const auto* key =
        IsKindOfClass(event, Events::CEvent::GetClass()) ? static_cast<Events::CEvent*>(event) : nullptr;
    const CString* characters = key != nullptr ? key->GetCharacters() : nullptr;
    // Exactly one character counts, and Command or Alternate with Tab is left alone.
    if (window == nullptr || characters == nullptr || characters->GetLength() != 1 ||
        (key->GetModifierFlags() & (Events::CommandKeyMask | Events::AlternateKeyMask)) != 0)
        return;
    const char16_t character = characters->GetCharacterAt(0);
    const bool shift = (key->GetModifierFlags() & Events::ShiftKeyMask) != 0;
    // Going backwards can arrive as the back-tab character or as a tab with Shift held; both are
    // taken. The back-tab test comes first and needs no Shift.
    if (character == Events::BackTabCharacter || (character == u'\t' && shift))
        window->SelectPreviousKeyView();
    else if (character == u'\t')
        window->SelectNextKeyView();
}

BOOL CWindow::AnswerYes(id, SEL)
{
    return YES;
}

namespace {

// The windows alive, for finding one by its number.
std::vector<CWindow*>& LiveWindows()
{
    static std::vector<CWindow*> windows;
    return windows;
}

} // namespace

CWindow::CWindow()
{
    // The first window gets number 1, so 0 stays free to mean "no window" in the owner, former key
    // and similar fields.
    static std::atomic<int> s_LastNumber{0};
    m_Number = ++s_LastNumber;
    LiveWindows().push_back(this);
}

// Code that must outlast a window keeps its number instead of a pointer: once the window is
// destroyed the number finds nothing and the answer is null.
CWindow* CWindow::GetWindowWithNumber(int number)
{
    for (CWindow* window : LiveWindows())
        if (window->m_Number == number)
            return window;
    return nullptr;
}

CWindow* CWindow::Create(const SRect& contentRect, unsigned int styleMask)
{
    CWindow* window = static_cast<CWindow*>(CreateInstance(GetClass()));
    window->InitWithContentRect(contentRect, styleMask);
    return window;
}

// A title or content view that is already set is kept. The view made here is released after
// SetContentView, which holds its own reference.
void CWindow::InitWithContentRect(const SRect& contentRect, unsigned int styleMask)
{
    m_StyleMask = styleMask;
    m_Frame = FrameRectForContentRect(contentRect, styleMask);
    if (m_Title == nullptr)
        m_Title = CString::Create("");
    if (m_ContentView == nullptr)
    {
        CView* view = CView::Create(SRect{{0.0f, 0.0f}, contentRect.size});
        SetContentView(view);
        Release(view);
    }
}

CWindow::~CWindow()
{
    // Leaving its parent must not show it on its own.
    m_Visible = false;
    std::vector<CWindow*>& live = LiveWindows();
    live.erase(std::find(live.begin(), live.end(), this));
    // A dying window is dropped as key window without the resign message or notification, since
    // handlers must not receive an object that is being destroyed.
    if (g_KeyWindow == this)
        g_KeyWindow = nullptr;
    if (m_Parent != nullptr)
        m_Parent->RemoveChildWindow(this);
    // Children are not owned: they lose their parent pointer and live on.
    for (CWindow* child : m_Children)
        child->m_Parent = nullptr;
    // The view may outlive the window if someone else retains it, so its pointer back to the
    // window is cleared before the release.
    if (m_ContentView != nullptr)
        m_ContentView->SetWindow(nullptr);
    Release(m_ContentView);
    Release(m_FirstResponder);
    Release(m_MouseDownView);
    Release(m_Title);
    Release(m_DefaultButtonCell);
    if (Presenter::CPresenter* presenter = Presenter::CPresenter::GetShared())
        presenter->Forget(m_Number);
}

// Callers check for a content view first, as this reads it without a test. The answer is the box
// that was drawn, in view coordinates with y upwards.
SRect CWindow::Draw()
{
    const SSize size = m_ContentView->GetFrame().size;
    // Sizes round up, so content 100.5 wide gets 101 pixels. When Resize reports a change, the
    // whole view is marked, because the pixels of the old size can't be reused.
    if (m_BackingStore.Resize(static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height))))
        m_ContentView->SetNeedsDisplay(true);
    // Drawing runs view code that may replace the content view; the extra reference and the local
    // pointer keep this one alive until the pass ends.
    Retain(m_ContentView);
    CView* content = m_ContentView;
    const SRect drawn = RunDisplayPass(*content, m_BackingStore);
    Release(content);
    return drawn;
}

void CWindow::DisplayIfNeeded()
{
    if (m_ContentView == nullptr)
        return;
    const SRect drawn = Draw();
    Presenter::CPresenter* presenter = Presenter::CPresenter::GetShared();
    if (presenter == nullptr || IsEmptyRect(drawn))
        return;
    // Whole pixels around the drawn box, top row first as the store keeps them.
    const int left = static_cast<int>(std::floor(drawn.origin.x));
    const int right = static_cast<int>(std::ceil(drawn.origin.x + drawn.size.width));
    // Views count y from the bottom, the store's rows from the top. With a store 100 high and a
    // box from y 10 to 30.5, top is 100 - 31 = 69 and bottom is 100 - 10 = 90, so 21 rows are
    // sent.
    const int top = m_BackingStore.GetHeight() - static_cast<int>(std::ceil(drawn.origin.y + drawn.size.height));
    const int bottom = m_BackingStore.GetHeight() - static_cast<int>(std::floor(drawn.origin.y));
    presenter->Present(m_Number, m_BackingStore.GetPixels(), m_BackingStore.GetWidth(), m_BackingStore.GetHeight(),
                       left, top, right - left, bottom - top);
}

// Sends the window's whole description to the display again after a change. A hidden window
// returns at once, so setters may call this at any time and OrderFront sends the result later.
void CWindow::ShowOnScreen()
{
    Presenter::CPresenter* presenter = Presenter::CPresenter::GetShared();
    if (presenter == nullptr || !m_Visible)
        return;
    using Presenter::SScreenWindow;
    const SRect content = ContentRectForFrameRect(m_Frame);
    const bool borderless = (m_StyleMask & TitledWindowMask) == 0;
    SScreenWindow shown;
    shown.title = m_Title != nullptr ? m_Title->GetUTF8String() : "";
    shown.width = static_cast<int>(std::ceil(content.size.width));
    shown.height = static_cast<int>(std::ceil(content.size.height));
    shown.embedded = IsEmbedded();
    shown.floating = borderless && m_Level > NormalWindowLevel && !shown.embedded;
    shown.modal = m_ShownModal;
    // A parent outranks the owner found when the window was shown; 0 means neither exists.
    shown.owner = m_Parent != nullptr ? m_Parent->m_Number : m_Owner;
    shown.positioned = m_Positioned;
    // The order matters: a floating window is a tool tip or pop-up menu even with the utility bit
    // set, and a utility window stays one even when it has an owner or runs modally.
    if (shown.floating)
        shown.kind = m_Level >= ToolTipWindowLevel ? SScreenWindow::ToolTip : SScreenWindow::PopUpMenu;
    else if ((m_StyleMask & UtilityWindowMask) != 0)
        shown.kind = SScreenWindow::Utility;
    else if (shown.modal || shown.owner != 0)
        shown.kind = SScreenWindow::Dialog;
    // The display counts from the top-left corner, y down: of the screen, or
    // of the parent's content for a window that lies inside it.
    SRect outer{{0.0f, 0.0f}, CScreen::GetScreens().front()->GetFrame().size};
    if (shown.embedded)
        outer = m_Parent->ContentRectForFrameRect(m_Parent->m_Frame);
    shown.x = static_cast<int>(std::lround(content.origin.x - outer.origin.x));
    // On a screen 1080 high with its origin at 0, content at y 200 and 300 high gets 1080 - 200 -
    // 300 = 580 as the distance from the top.
    shown.y =
        static_cast<int>(std::lround(outer.origin.y + outer.size.height - content.origin.y - content.size.height));
    presenter->Show(m_Number, shown);
    // The display shows a window with its first picture: one new there
    // gets it now, all of it.
    if (!presenter->HasPicture(m_Number) && m_ContentView != nullptr)
    {
        Draw();
        presenter->Present(m_Number, m_BackingStore.GetPixels(), m_BackingStore.GetWidth(),
                           m_BackingStore.GetHeight(), 0, 0, m_BackingStore.GetWidth(), m_BackingStore.GetHeight());
    }
    // The GUI thread's loop wakes for the display's input and hands it on.
    RunLoops::CRunLoop::GetCurrent()->SetInputSource(presenter->GetConnectionNumber(), &CScreenInputPump::Pump);
}

bool CWindow::IsEmbedded() const
{
    // True implies a parent, so callers may follow m_Parent without another test. Adding a title
    // bar or raising the level above normal makes the child a window of its own on the display.
    return m_Parent != nullptr && (m_StyleMask & TitledWindowMask) == 0 && m_Level <= NormalWindowLevel;
}

// Climbs while the window is embedded and stops at the first that is not, which may itself have a
// parent, for instance a titled child window. A window that is not embedded answers itself.
CWindow& CWindow::GetOutermostWindow()
{
    CWindow* outermost = this;
    while (outermost->IsEmbedded())
        outermost = outermost->m_Parent;
    return *outermost;
}

CWindow& CWindow::GetFrontEmbeddedWindow()
{
    // Children are kept oldest first: the newest shown is in front.
    for (auto child = m_Children.rbegin(); child != m_Children.rend(); ++child)
        if ((*child)->m_Visible && (*child)->IsEmbedded())
            return (*child)->GetFrontEmbeddedWindow();
    return *this;
}

void CWindow::DisplayShownWindowsIfNeeded()
{
    // By number: drawing one window may free another.
    std::vector<int> shown;
    for (const CWindow* window : LiveWindows())
        if (window->m_Visible)
            shown.push_back(window->m_Number);
    for (const int number : shown)
    {
        CWindow* window = GetWindowWithNumber(number);
        // An earlier window's drawing may have destroyed or hidden this one since the numbers were
        // collected.
        if (window == nullptr || !window->m_Visible)
            continue;
        Retain(window);
        Send<void()>(window, RegisterSelector("displayIfNeeded"));
        Release(window);
    }
}

void CWindow::Display()
{
    if (m_ContentView != nullptr)
        m_ContentView->SetNeedsDisplay(true);
    DisplayIfNeeded();
}

void CWindow::SendEvent(Events::CEvent* event)
{
    // An event that names another window is dropped, while one that names none is accepted.
    if (event == nullptr || (event->GetWindow() != nullptr && event->GetWindow() != this))
        return;
    // A handler may close this window or let go of the event, so both are held until the switch is
    // done.
    Retain(this);
    Retain(event);
    switch (event->GetType())
    {
    case Events::KeyDown:
        Send<void(id)>(GetFirstResponder(), RegisterSelector("keyDown:"), event);
        // The default button is tried after the first responder has had the key, whatever the
        // responder did with it. The button is looked up afterwards, so one the responder has just
        // set or cleared counts.
        PressDefaultButton(*event);
        break;
    case Events::KeyUp:
        Send<void(id)>(GetFirstResponder(), RegisterSelector("keyUp:"), event);
        break;
    case Events::FlagsChanged:
        Send<void(id)>(GetFirstResponder(), RegisterSelector("flagsChanged:"), event);
        break;
    default:
        SendMouseEvent(*event);
        break;
    }
    Release(event);
    Release(this);
}

void CWindow::PressDefaultButton(const Events::CEvent& event)
{
    const unsigned int keyEquivalentMask =
        Events::CommandKeyMask | Events::ControlKeyMask | Events::AlternateKeyMask;
    const CString* characters = event.GetCharacters();
    // Shift is not in the mask, so Shift with Return still presses the button, while Command,
    // Control or Alternate prevents it.
    if (m_DefaultButtonCell == nullptr || characters == nullptr ||
        (event.GetModifierFlags() & keyEquivalentMask) != 0 || std::strcmp(characters->GetUTF8String(), "\r") != 0)
        return;
    // The click's action may set another default button, which releases this cell; the local
    // reference keeps it alive through the call.
    id cell = Retain(m_DefaultButtonCell);
    Send<void(id)>(cell, RegisterSelector("performClick:"), this);
    Release(cell);
}

void CWindow::SetDefaultButtonCell(id cell)
{
    // Retaining before releasing keeps the cell alive when the same one is set again.
    Retain(cell);
    Release(m_DefaultButtonCell);
    m_DefaultButtonCell = cell;
}

// Works in a fixed order: the global mouse location, the key window, the tracking areas, then the
// target view. Without a content view the first two steps still happen.
void CWindow::SendMouseEvent(Events::CEvent& event)
{
    const Events::EEventType type = event.GetType();
    const SPoint location = event.GetLocationInWindow();
    Events::CEvent::SetMouseLocation(ConvertBaseToScreen(location));
    // Windows above the normal level, such as menus and tool tips, leave the key window as it is
    // when pressed.
    if (IsPress(type) && m_Level <= NormalWindowLevel)
    {
        // A click in a window brings the keyboard to it, also back from a
        // window of another program.
        if (IsKeyWindow())
            GiveScreenKeyboard();
        else
            MakeKeyWindow();
    }
    if (m_ContentView == nullptr)
        return;
    if (type == Events::MouseMoved || IsDrag(type))
        UpdateTrackingAreas(*m_ContentView, event, IsDrag(type));
    const char* selector = MouseSelectorName(type);
    if (selector == nullptr)
        return;

    // Drags and releases stay with the view that took the press, even when the mouse has left it.
    // If there was no press, the view under the mouse gets them.
    CView* target = (IsDrag(type) || IsRelease(type)) ? m_MouseDownView : nullptr;
    if (target == nullptr)
        target = m_ContentView->HitTest(location);
    if (target == nullptr)
        return;
    Retain(target);
    if (IsPress(type))
    {
        // The view is asked before MakeFirstResponder runs, because that makes the present
        // responder resign first. Clicking a view that refuses thus leaves the keyboard focus
        // alone.
        if (target != m_FirstResponder && Send<BOOL()>(target, RegisterSelector("acceptsFirstResponder")) != NO)
            MakeFirstResponder(target);
        // The pressed view gets a reference of its own and is recorded before the message goes
        // out, so a release delivered from inside the press handler already finds it.
        Retain(target);
        Release(m_MouseDownView);
        m_MouseDownView = target;
    }
    Send<void(id)>(target, RegisterSelector(selector), &event);
    // The handler may have led to another press, so the field is cleared only if it still names
    // this view. This release drops the field's reference; the one after it drops the reference
    // taken above.
    if (IsRelease(type) && m_MouseDownView == target)
    {
        m_MouseDownView = nullptr;
        Release(target);
    }
    Release(target);
}

void CWindow::SetFrame(const SRect& frame, bool)
{
    // Compared before MoveFrame overwrites the old frame.
    const bool resized = frame.size.width != m_Frame.size.width || frame.size.height != m_Frame.size.height;
    // Only a shift of the left or top edge marks the window as positioned; a resize that keeps
    // both does not.
    if (MoveFrame(frame))
        m_Positioned = true;
    // The content view gets its size before ShowOnScreen, which may draw the first picture from
    // it. Observers are told last, when view and display already have the new size.
    SizeContentView();
    ShowOnScreen();
    if (resized)
        CNotificationCenter::GetDefaultCenter().PostNotification(WindowDidResizeNotification, this);
}

// The display already has this frame, so unlike SetFrame this neither sends it back nor marks the
// window as positioned. Children still move along through MoveFrame.
void CWindow::TakeFrameFromScreen(const SRect& frame)
{
    const bool resized = frame.size.width != m_Frame.size.width || frame.size.height != m_Frame.size.height;
    MoveFrame(frame);
    SizeContentView();
    if (resized)
        CNotificationCenter::GetDefaultCenter().PostNotification(WindowDidResizeNotification, this);
}

void CWindow::SetContentSize(SSize size)
{
    // The bottom-left corner stays, so the top edge moves: content growing from 200 to 300 high
    // raises it by 100, and child windows rise with it.
    SetFrame(FrameRectForContentRect(SRect{m_Frame.origin, size}, m_StyleMask), true);
}

void CWindow::SetFrameOrigin(SPoint origin)
{
    if (MoveFrame(SRect{origin, m_Frame.size}))
        m_Positioned = true;
    ShowOnScreen();
}

bool CWindow::MoveFrame(const SRect& frame)
{
    // The frame's origin is its bottom-left corner; what a person sees stays
    // put when a window grows is its top edge, so children follow that.
    const float dx = frame.origin.x - m_Frame.origin.x;
    // Going from y 100 and height 200 to y 50 and height 250 leaves the top at 300, so dTop is 0
    // and children stay where they are.
    const float dTop = frame.origin.y + frame.size.height - (m_Frame.origin.y + m_Frame.size.height);
    m_Frame = frame;
    // SetFrameOrigin comes back here for the child's own children, so the whole family shifts by
    // the same amount.
    for (CWindow* child : m_Children)
        child->SetFrameOrigin(SPoint{child->m_Frame.origin.x + dx, child->m_Frame.origin.y + dTop});
    return dx != 0.0f || dTop != 0.0f;
}

void CWindow::Center()
{
    const SRect screen = CScreen::GetScreens().front()->GetFrame();
    // Rounds down to whole units: 1080 - 301 leaves 779, half of that is 389.5, and the origin
    // becomes 389.
    SetFrameOrigin(SPoint{std::floor(screen.origin.x + (screen.size.width - m_Frame.size.width) / 2.0f),
                          std::floor(screen.origin.y + (screen.size.height - m_Frame.size.height) / 2.0f)});
}

SRect CWindow::ContentRectForFrameRect(const SRect& frame) const
{
    return ContentRectForFrameRect(frame, m_StyleMask);
}

SRect CWindow::ContentRectForFrameRect(const SRect& frame, unsigned int styleMask)
{
    SRect content = frame;
    // Frame and content share their bottom-left corner because the bar lies on top, so just the
    // height differs. A frame lower than its bar gives content of height 0, never a negative one.
    content.size.height = std::max(frame.size.height - TitleBarHeightOf(styleMask), 0.0f);
    return content;
}

SRect CWindow::FrameRectForContentRect(const SRect& content, unsigned int styleMask)
{
    SRect frame = content;
    frame.size.height += TitleBarHeightOf(styleMask);
    return frame;
}

void CWindow::SetContentView(CView* view)
{
    if (view == m_ContentView)
        return;
    if (view != nullptr)
    {
        // Retained first, since the old superview may hold the last reference and removal would
        // free the view.
        Retain(view);
        view->RemoveFromSuperview();
    }
    if (m_ContentView != nullptr)
    {
        // The old view is detached before the new one is attached. Passing null leaves the window
        // without content, and drawing and mouse delivery then stop early.
        m_ContentView->SetWindow(nullptr);
        Release(m_ContentView);
    }
    m_ContentView = view;
    if (view != nullptr)
    {
        view->SetWindow(this);
        SizeContentView();
    }
}

void CWindow::SizeContentView()
{
    if (m_ContentView != nullptr)
        m_ContentView->SetFrame(SRect{{0.0f, 0.0f}, ContentRectForFrameRect(m_Frame).size});
}

SPoint CWindow::ConvertBaseToScreen(SPoint point) const
{
    // Base coordinates start at the frame's bottom-left corner, so conversion is a plain shift.
    return SPoint{point.x + m_Frame.origin.x, point.y + m_Frame.origin.y};
}

SPoint CWindow::ConvertScreenToBase(SPoint point) const
{
    return SPoint{point.x - m_Frame.origin.x, point.y - m_Frame.origin.y};
}

void CWindow::OrderWindow(EWindowOrderingMode mode, int relativeTo)
{
    if (mode == WindowOut)
    {
        m_OrderedAbove = 0;
        OrderOut();
        return;
    }
    m_OrderedAbove = relativeTo;
    OrderFront();
}

void CWindow::OrderFront()
{
    const bool shown = m_Visible;
    m_Visible = true;
    // Read once, because m_ShownModal changes right after. A window that is already shown and now
    // starts to run modally is sent to the display again with its new owner.
    const bool becomesModal = !m_ShownModal && CApplication::GetModalWindow() == this;
    if (becomesModal)
        m_ShownModal = true;
    // A modal window blocks the window it was opened from, and a panel
    // belongs to it: the key window's own window on the display.
    if (becomesModal || (!shown && m_Parent == nullptr && (m_StyleMask & UtilityWindowMask) != 0))
        m_Owner = FindOwnerOnScreen();
    if (shown)
    {
        if (becomesModal)
            ShowOnScreen();
        return;
    }
    ShowOnScreen();
    // A window made key while hidden could not take the keyboard then, as GiveScreenKeyboard needs
    // it visible; it takes it now.
    GiveScreenKeyboard();
}

int CWindow::FindOwnerOnScreen() const
{
    // A window made key before it shows was opened from the one key before.
    const CWindow* owner = g_KeyWindow != this ? g_KeyWindow : GetWindowWithNumber(g_FormerKeyWindow);
    // Climbs to the topmost parent, so an owner is never itself a child window. If that turns out
    // to be this window, the answer is 0.
    while (owner != nullptr && owner->m_Parent != nullptr)
        owner = owner->m_Parent;
    return owner != nullptr && owner != this ? owner->m_Number : 0;
}

void CWindow::OrderOut()
{
    if (m_Visible)
    {
        if (Presenter::CPresenter* presenter = Presenter::CPresenter::GetShared())
            presenter->Hide(m_Number);
    }
    // Cleared before the key status is given up, so handlers told of it see the window as hidden.
    m_Visible = false;
    m_ShownModal = false;
    m_Owner = 0;
    if (g_KeyWindow != this)
        return;
    // Resigning does not touch g_FormerKeyWindow, so the number can still be looked up afterwards.
    ResignKeyWindow();
    // The window behind takes the keys, as on the desktop: the one that was
    // key before, when it is still shown.
    CWindow* former = GetWindowWithNumber(g_FormerKeyWindow);
    if (former != nullptr && former != this && former->m_Visible)
        former->MakeKeyWindow();
}

bool CWindow::IsKeyWindow() const
{
    return g_KeyWindow == this;
}

CWindow* CWindow::GetKeyWindow()
{
    return g_KeyWindow;
}

bool CWindow::CanBecomeKeyWindow()
{
    return Send<BOOL()>(this, RegisterSelector("canBecomeKeyWindow")) != NO;
}

// Does nothing if the window is key already or its class refuses. A hidden window may become key;
// it gets the display's keyboard once it is shown.
void CWindow::MakeKeyWindow()
{
    if (g_KeyWindow == this || !CanBecomeKeyWindow())
        return;
    CWindow* previous = g_KeyWindow;
    // The pointer changes before anyone is told, so the resigning window's handlers already see
    // the new key window, and a nested call for this window returns at once.
    g_KeyWindow = this;
    g_FormerKeyWindow = previous != nullptr ? previous->m_Number : 0;
    // The outermost window remembers which window inside it had the keys, so TakeDesktopFocus can
    // return to it.
    if (IsEmbedded())
        GetOutermostWindow().m_KeyInside = m_Number;
    if (previous != nullptr)
        previous->TellResignedKey();
    Send<void()>(this, RegisterSelector("becomeKeyWindow"));
    GiveScreenKeyboard();
    CNotificationCenter::GetDefaultCenter().PostNotification(WindowDidBecomeKeyNotification, this);
}

void CWindow::TakeDesktopFocus()
{
    CWindow* key = GetWindowWithNumber(m_KeyInside);
    // The remembered window counts only if it is still alive, shown and embedded in this one.
    // Otherwise the front embedded window is tried, and this window itself if that one refuses the
    // keys.
    if (key == nullptr || !key->m_Visible || !key->IsEmbedded() || &key->GetOutermostWindow() != this)
        key = &GetFrontEmbeddedWindow();
    if (!key->CanBecomeKeyWindow())
        key = this;
    if (!key->IsKeyWindow())
        key->MakeKeyWindow();
    else if (key != this)
        // The display's keyboard arrived here, around the key window: the
        // keys go on to where they were going.
        key->GiveScreenKeyboard();
}

void CWindow::TakeBackDesktopFocus()
{
    // Any descendant counts here, also a titled child window that the display shows on its own.
    // LoseDesktopFocus is narrower and covers only this window and those embedded in it.
    if (g_KeyWindow != nullptr && g_KeyWindow->IsWithin(*this))
        g_KeyWindow->GiveScreenKeyboard();
    else
        MakeKeyWindow();
}

void CWindow::LoseDesktopFocus()
{
    CWindow* key = g_KeyWindow;
    if (key != nullptr && (key == this || (key->IsEmbedded() && &key->GetOutermostWindow() == this)))
        key->ResignKeyWindow();
}

void CWindow::ResignKeyWindow()
{
    if (g_KeyWindow != this)
        return;
    // Cleared before telling, so handlers find no key window and may choose one themselves.
    g_KeyWindow = nullptr;
    TellResignedKey();
}

void CWindow::TellResignedKey()
{
    Send<void()>(this, RegisterSelector("resignKeyWindow"));
    CNotificationCenter::GetDefaultCenter().PostNotification(WindowDidResignKeyNotification, this);
}

void CWindow::GiveScreenKeyboard() const
{
    Presenter::CPresenter* presenter = Presenter::CPresenter::GetShared();
    // Only the visible key window may ask, which lets callers call this without checking first.
    if (presenter != nullptr && m_Visible && g_KeyWindow == this)
        presenter->GiveKeyboard(m_Number);
}

void CWindow::MakeKeyAndOrderFront()
{
    // Showing comes first: a panel or modal window looks up its owner while the window that opened
    // it is still key, and the keyboard can be requested only once this one is visible.
    OrderFront();
    MakeKeyWindow();
}

id CWindow::GetFirstResponder()
{
    // With no first responder the window takes the keys itself, which is how Tab reaches
    // MoveThroughKeyViews.
    return m_FirstResponder != nullptr ? m_FirstResponder : this;
}

bool CWindow::MakeFirstResponder(id responder)
{
    // The window as its own responder is stored as null, so it never holds a reference to itself.
    if (responder == this)
        responder = nullptr;
    if (responder == m_FirstResponder)
        return true;
    if (m_FirstResponder != nullptr)
    {
        // A refusal to resign changes nothing and answers false.
        if (Send<BOOL()>(m_FirstResponder, RegisterSelector("resignFirstResponder")) == NO)
            return false;
        Release(m_FirstResponder);
        m_FirstResponder = nullptr;
    }
    if (responder == nullptr)
        return true;
    // By now the old responder has resigned. If the new one refuses, the answer is false and the
    // window itself is left receiving the keys.
    if (Send<BOOL()>(responder, RegisterSelector("acceptsFirstResponder")) == NO ||
        Send<BOOL()>(responder, RegisterSelector("becomeFirstResponder")) == NO)
        return false;
    m_FirstResponder = Retain(responder);
    return true;
}

void CWindow::SetAutorecalculatesKeyViewLoop(bool autorecalculates)
{
    m_KeyViewLoop.SetAutorecalculates(autorecalculates);
}

void CWindow::RecalculateKeyViewLoop()
{
    m_KeyViewLoop.Recalculate(m_ContentView);
}

void CWindow::SelectNextKeyView()
{
    SelectKeyView(1);
}

void CWindow::SelectPreviousKeyView()
{
    SelectKeyView(-1);
}

void CWindow::SelectKeyView(int direction)
{
    // Held while the first responder changes: a view that resigns may change
    // what the window shows, and so the loop.
    const std::vector<CView*> loop = m_KeyViewLoop.Get(m_ContentView);
    for (CView* view : loop)
        Retain(view);
    const int count = static_cast<int>(loop.size());
    const auto current = std::find(loop.begin(), loop.end(), m_FirstResponder);
    // With no current view in the loop, the start lies just outside it: -1 going forwards, so the
    // first step lands on index 0, or count going backwards, so it lands on the last.
    const int start =
        current != loop.end() ? static_cast<int>(current - loop.begin()) : (direction > 0 ? -1 : count);
    for (int step = 1; step <= count; ++step)
    {
        // Adding count before the second remainder keeps the index from going negative: with 3
        // views, from index 0 one step back is -1, which becomes 2. After count steps each view
        // was tried once, the current one last.
        CView* view = loop[static_cast<std::size_t>(((start + direction * step) % count + count) % count)];
        // A refusal known beforehand leaves the first responder where it is.
        if (view->GetWindow() != this || view->IsHiddenOrHasHiddenAncestor() ||
            Send<BOOL()>(view, RegisterSelector("acceptsFirstResponder")) == NO || !MakeFirstResponder(view))
            continue;
        // Views that can select their text do so on arrival; the others are left with the focus
        // alone.
        if (RespondsToSelector(view, RegisterSelector("selectText:")))
            Send<void(id)>(view, RegisterSelector("selectText:"), this);
        break;
    }
    for (CView* view : loop)
        Release(view);
}

void CWindow::AddChildWindow(CWindow* child)
{
    // A window can't become the child of itself or of its own descendant. The loops that climb
    // m_Parent rely on this to reach an end.
    if (child == nullptr || child->m_Parent == this || IsWithin(*child))
        return;
    // A window has one parent at most, so it leaves the old one's list first.
    if (child->m_Parent != nullptr)
        child->m_Parent->RemoveChildWindow(child);
    child->m_Parent = this;
    m_Children.push_back(child);
    child->ShowOnScreen();
}

bool CWindow::IsWithin(const CWindow& window) const
{
    // The climb starts at the window itself, so each window counts as within itself.
    for (const CWindow* reached = this; reached != nullptr; reached = reached->m_Parent)
        if (reached == &window)
            return true;
    return false;
}

void CWindow::RemoveChildWindow(CWindow* child)
{
    const auto found = std::find(m_Children.begin(), m_Children.end(), child);
    if (found == m_Children.end())
        return;
    m_Children.erase(found);
    // The parent pointer is cleared before ShowOnScreen, so a visible child is described as a
    // window on its own and no longer in the parent's coordinates.
    child->m_Parent = nullptr;
    child->ShowOnScreen();
}

void CWindow::SetTitle(CString* title)
{
    // The new title is retained before the old one is released, in case both are the same string.
    // Null becomes an empty title, so the field stays set.
    CString* kept = title != nullptr ? static_cast<CString*>(Retain(title)) : CString::Create("");
    Release(m_Title);
    m_Title = kept;
    ShowOnScreen();
}

void CWindow::SetLevel(int level)
{
    m_Level = level;
    // The level decides whether the window is embedded, floating or neither, so the display needs
    // the whole description again.
    ShowOnScreen();
}

int CWindow::GetLevelForKey(int key)
{
    return key == ScreenSaverLevelKey ? ScreenSaverWindowLevel : NormalWindowLevel;
}

void CWindow::Close()
{
    // Observers or the resign handlers may drop the last outside reference; this one keeps the
    // object alive until its fields have been read.
    Retain(this);
    CNotificationCenter::GetDefaultCenter().PostNotification(WindowWillCloseNotification, this);
    OrderOut();
    // Copied while the reference is still held, because the release that follows may free the
    // window. When set, closing also gives up one more reference on the owner's behalf.
    const bool released = m_ReleasedWhenClosed;
    Release(this);
    if (released)
        Release(this);
}

void CWindow::SetStandardButtonHidden(int button, bool hidden)
{
    // Other numbers are ignored, which keeps the shift within the eight bits used. Button 2, for
    // example, has bit 1 << 2 = 4.
    if (button < 0 || button >= 8)
        return;
    const unsigned int bit = 1u << static_cast<unsigned int>(button);
    m_HiddenButtons = hidden ? (m_HiddenButtons | bit) : (m_HiddenButtons & ~bit);
}

bool CWindow::IsStandardButtonHidden(int button) const
{
    return button >= 0 && button < 8 && (m_HiddenButtons & (1u << static_cast<unsigned int>(button))) != 0;
}

} // namespace Platform::Windows
