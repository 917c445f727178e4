/*
 * Connects native windows to C++ window objects through a run-time class whose methods look the
 * object up and pass each message on. Creating a window converts the stored frame, makes the
 * instance, links both sides, asks the events target for consent and then applies the stored
 * visibility, title and opacity. What is not handled here goes back to the recorded superclass
 * through DefaultProcess, which works only while the native window and that superclass are still
 * recorded. Closing is reported either from the native "dealloc" or from Close itself, and
 * clearing the link keeps it from being reported twice.
 */
#include "Orvex/GUI/Core/NativeWindow.h"

#include "Orvex/GUI/Core/Button.h"
#include "Orvex/GUI/Core/KeyEvent.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/Private/AutoreleasePool.h"
#include "Orvex/GUI/Core/Private/DummyEvent.h"
#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Private/OSXKeyEvent.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXNativeEvent.h"
#include "Orvex/GUI/Core/Private/OSXObjects.h"
#include "Orvex/GUI/Core/Private/OSXOpenEvent.h"
#include "Orvex/GUI/Core/Private/OSXRuntimeClasses.h"
#include "Orvex/GUI/Core/Private/OSXWidgetObjects.h"
#include "Orvex/GUI/Core/Private/OSXWindows.h"
#include "Orvex/GUI/Core/WidgetAdapter.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/NotificationCenter.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/RunLoops/Thread.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/Window.h"

namespace Orvex::GUI {

using namespace Platform::Objects;
using namespace OSXGUIUtils;
using Platform::Windows::CApplication;
using Private::COSXNativeBoolReturnEvent;
using Private::COSXNativeEvent;
using Private::COSXNativeNSEvent;
using NativeWindow = Platform::Windows::CWindow;

namespace {

// Both names are registered as methods in BuildWindowClass and given to the notification center in
// InstallNotifications. The final colon is part of the selector and stands for the one argument,
// the notification.
constexpr const char* ResizedSelector = "CWindowBase_OnResized:";
constexpr const char* WillCloseSelector = "CWindowBase_OnWillClose:";
constexpr int ZoomButton = 2;
constexpr int MiniaturizeButton = 1;

} // namespace

// The methods the window classes add; each finds its window object first.
struct CWindowBaseMethods
{
    static void KeyDown(id self, SEL selector, id event)
    {
        CWindowBase* window = GetWindowObject(self);
        if (window == nullptr)
            return;
        COSXNativeNSEvent native(self, selector, event);
        window->OnKeyMessage(native);
    }

    static BOOL AcceptsFirstResponder(id self, SEL selector)
    {
        CWindowBase* window = GetWindowObject(self);
        if (window == nullptr)
            return NO;
        COSXNativeBoolReturnEvent native(self, selector);
        window->OnAcceptsFirstResponder(native);
        return native.GetResult();
    }

    static BOOL CanBecomeKeyWindow(id self, SEL selector)
    {
        CWindowBase* window = GetWindowObject(self);
        if (window == nullptr)
            return NO;
        COSXNativeBoolReturnEvent native(self, selector);
        window->OnCanBecomeKeyWindow(native);
        return native.GetResult();
    }

    // Serves both "becomeKeyWindow" and "resignKeyWindow". The superclass runs first, object or
    // not, so focus listeners see the change already made; the object is looked up only
    // afterwards, in case that handling ended it.
    static void KeyWindowChanged(id self, SEL selector)
    {
        if (self == nullptr)
            return;
        COSXNativeEvent native(self, selector);
        native.CallSuper(GetSuperclass(GetObjectClass(self)));
        if (CWindowBase* window = GetWindowObject(self))
            window->GetFocusProvider().Notify();
    }

    // Ends a modal run first, then detaches the window from its parent so that the parent keeps no
    // closed child.
    static void WillClose(id self, SEL, id)
    {
        CWindowBase* window = GetWindowObject(self);
        if (window == nullptr)
            return;
        window->OnWillClose();
        NativeWindow* native = AsNSWindow(self);
        if (NativeWindow* parent = native != nullptr ? native->GetParentWindow() : nullptr)
            parent->RemoveChildWindow(native);
    }

    // The superclass's "dealloc" must run exactly once: through OnNativeDestroy, which calls
    // DefaultProcess, or directly when no object is linked. An override of OnNativeDestroy has to
    // keep that call.
    static void Dealloc(id self, SEL selector)
    {
        COSXNativeEvent native(self, selector);
        if (CWindowBase* window = GetWindowObject(self))
            window->OnNativeDestroy(native);
        else
            native.CallSuper(GetSuperclass(GetObjectClass(self)));
    }

    static void Resized(id self, SEL, id)
    {
        if (CWindowBase* window = GetWindowObject(self))
            window->OnResize();
    }
};

// Timers stay on the run loop of the constructing thread. The invoker's thread is only a first
// value: OnClosing clears it and CreateNativeWindow sets it again.
CWindowBase::CWindowBase()
    : m_TimerProvider(Platform::RunLoops::CRunLoop::GetCurrent()),
      m_ThreadInvoker(Platform::RunLoops::CThread::GetCurrent())
{
}

CWindowBase::~CWindowBase()
{
    if (id window = GetNativeWindowObject())
    {
        // Unlinking comes first so that messages sent while the window closes find no object, and
        // no provider is told. RemoveNotifications must precede ForgetNativeWindow because it
        // reads the stored window.
        SetWindowObject(window, nullptr);
        RemoveNotifications();
        ForgetNativeWindow();
        CloseWindow(window);
    }
}

void CWindowBase::DefaultProcess(INativeEvent& event)
{
    if (IsOpen() && m_Superclass != nullptr)
        event.CallSuper(m_Superclass);
}

Class CWindowBase::GetWindowClass(Class superclass, const char* name)
{
    // Recorded even when the class already exists, since DefaultProcess needs it in each object.
    // The builder is virtual, so window kinds that add different methods under one superclass need
    // different names.
    m_Superclass = superclass;
    return FindOrBuildSubclass(name, superclass, [this, superclass](const char* className) {
        return BuildWindowClass(superclass, className);
    });
}

Class CWindowBase::BuildWindowClass(Class superclass, const char* className)
{
    Class cls = AllocateObjCClass(className, GetClassName(superclass));
    if (cls == nullptr)
        return nullptr;
    AddObjectArgMethod(cls, RegisterSelector("keyDown:"), &CWindowBaseMethods::KeyDown);
    AddBoolMethod(cls, RegisterSelector("acceptsFirstResponder"), &CWindowBaseMethods::AcceptsFirstResponder);
    AddBoolMethod(cls, RegisterSelector("canBecomeKeyWindow"), &CWindowBaseMethods::CanBecomeKeyWindow);
    AddVoidMethod(cls, RegisterSelector("becomeKeyWindow"), &CWindowBaseMethods::KeyWindowChanged);
    AddVoidMethod(cls, RegisterSelector("resignKeyWindow"), &CWindowBaseMethods::KeyWindowChanged);
    AddObjectArgMethod(cls, RegisterSelector(WillCloseSelector), &CWindowBaseMethods::WillClose);
    AddVoidMethod(cls, RegisterSelector("dealloc"), &CWindowBaseMethods::Dealloc);
    AddObjectArgMethod(cls, RegisterSelector(ResizedSelector), &CWindowBaseMethods::Resized);
    return cls;
}

void CWindowBase::InstallNotifications()
{
    id window = GetNativeWindowObject();
    CNotificationCenter& center = CNotificationCenter::GetDefaultCenter();
    // The window is both the observer and the sender filter, so it hears only its own
    // notifications.
    center.AddObserver(window, RegisterSelector(ResizedSelector), Platform::Windows::WindowDidResizeNotification,
                       window);
    center.AddObserver(window, RegisterSelector(WillCloseSelector), Platform::Windows::WindowWillCloseNotification,
                       window);
    m_NotificationsInstalled = true;
}

void CWindowBase::RemoveNotifications()
{
    // Lets the closing paths call this freely, for example after a refused opening, when nothing
    // was installed yet.
    if (!m_NotificationsInstalled)
        return;
    id window = GetNativeWindowObject();
    CNotificationCenter& center = CNotificationCenter::GetDefaultCenter();
    center.RemoveObserver(window, Platform::Windows::WindowDidResizeNotification, window);
    center.RemoveObserver(window, Platform::Windows::WindowWillCloseNotification, window);
    m_NotificationsInstalled = false;
}

void CWindowBase::Close()
{
    id window = GetNativeWindowObject();
    if (window == nullptr)
        return;
    CloseWindow(window);
    // Closing may free the window at once. Its "dealloc" then ran OnNativeDestroy, which told the
    // listeners and cleared the stored window, so going on would tell them a second time.
    if (GetNativeWindowObject() == nullptr)
        return; // its "dealloc" closed the object already
    GetCloseProvider().Notify();
    COSXNativeEvent closing(nullptr, nullptr);
    OnClosing(closing);
    // Read again because the listeners just told may have changed it. With the link cleared, a
    // "dealloc" that comes later goes straight to the superclass.
    if (id still = GetNativeWindowObject())
    {
        SetWindowObject(still, nullptr);
        RemoveNotifications();
    }
    ForgetNativeWindow();
}

// The order matters: RemoveNotifications needs the stored window, and DefaultProcess needs both
// the window and the recorded superclass, so forgetting them comes last. After DefaultProcess the
// native window must not be used.
void CWindowBase::OnNativeDestroy(COSXNativeEvent& event)
{
    GetCloseProvider().Notify();
    OnClosing(event);
    RemoveNotifications();
    GetEvents().Notify(event);
    DefaultProcess(event);
    ForgetNativeWindow();
}

void CWindowBase::OnKeyMessage(COSXNativeNSEvent& event)
{
    if (event.GetNSEvent() != nullptr)
        OnNativeEvent(event);
}

void CWindowBase::OnClosing(const IEvent&)
{
    // A closed window has no thread to run commands on, so the thread is taken away and waiting
    // commands are dropped. Opening again binds the creating thread.
    m_ThreadInvoker.SetThread(nullptr);
    m_ThreadInvoker.CancelAll();
}

void CWindowBase::OnNativeEvent(const IEvent& event)
{
    DefaultProcess(*event.GetNativeEvent());
}

void CWindowBase::OnAcceptsFirstResponder(COSXNativeBoolReturnEvent& event)
{
    DefaultProcess(event);
}

void CWindowBase::OnCanBecomeKeyWindow(COSXNativeBoolReturnEvent& event)
{
    DefaultProcess(event);
}

void CWindowBase::SetThread(id thread)
{
    m_ThreadInvoker.SetThread(thread);
}

void CWindowBase::AttachNativeWindow(id window)
{
    SetNativeWindowObject(window);
}

void CWindowBase::OnResize()
{
    // Stored before anyone is told, so OnResized and the size listeners already read the new size.
    StoreSize(GetSize());
    OnResized();
    GetSizeProvider().Notify();
    Private::CDummyEvent resized;
    GetEvents().Notify(resized);
}

void CWindowBase::ForgetNativeWindow()
{
    SetNativeWindowObject(nullptr);
    m_Superclass = nullptr;
}

CWindow::CWindow() : m_EventsHandler(*this), m_KeyboardTarget(*this)
{
}

CWindow::~CWindow() = default;

bool CWindow::Create(ILightWidget& parent)
{
    IWidget* host = parent.GetHost();
    if (host == nullptr)
        return false;
    // The stored position counts from the light widget: stored (10, 20) with the widget at (100,
    // 50) gives (110, 70). The host is checked first, so a failure leaves the position alone.
    const Core::C2DPoint offset = parent.GetAbsolutePosition();
    const Core::C2DRectangle stored = GetStoredFrame();
    SetPosition(Core::C2DPoint(stored.x + offset.x, stored.y + offset.y));
    return Create(*host);
}

bool CWindow::Create(IWindow& parent)
{
    return CreateNative(ToNativeObject(parent.GetNativeHandle()));
}

bool CWindow::Create(IWidget& parent)
{
    return CreateNative(ToNativeObject(parent.GetNativeWindow()));
}

IWidget* CWindow::GetContentWidget()
{
    NativeWindow* window = AsNSWindow(GetNativeWindowObject());
    // Asks the native window for its present content view instead of returning the stored content;
    // null while closed.
    return window != nullptr ? WrapNativeView(window->GetContentView()) : nullptr;
}

void CWindow::SetContentWidget(IWidget* widget, bool owned)
{
    Core::TOwnership<IWidget>& content = GetContent();
    const int flag = owned ? Core::TOwnership<IWidget>::Owned : Core::TOwnership<IWidget>::Borrowed;
    if (widget == content.Get())
    {
        // The same widget again keeps it (and its view) and takes the new flag only.
        content.Reset(widget, flag);
        return;
    }
    if (content.Get() != nullptr)
        FollowContentSize(false);
    content.Reset(widget, flag);
    NativeWindow* window = AsNSWindow(GetNativeWindowObject());
    Platform::Views::CView* view = AsNSView(ToNativeObject(widget->GetNativeHandle()));
    if (window != nullptr && view != nullptr)
    {
        // Read before the view goes in, because the native window stretches a new content view to
        // its own content area. A 300 by 200 view put into a 500 by 400 window thus shrinks the
        // window's content to 300 by 200.
        const SSize size = view->GetFrame().size;
        window->SetContentView(view);
        window->SetContentSize(size);
    }
    FollowContentSize(true);
}

bool CWindow::CreateNativeWindow(id parentWindow, Class windowClass, const char* name, unsigned int styleMask)
{
    if (IsOpen())
        Close();
    const Core::C2DRectangle requested = GetStoredFrame();
    Class cls = GetWindowClass(windowClass, name);
    if (cls == nullptr)
        return false;
    const SRect frame = RectToFrame(GetMainScreen(), requested);
    NativeWindow* window = AsNSWindow(CreateInstance(cls));
    if (window == nullptr)
        return false;
    // The stored size is that of the whole frame, while the initialiser takes the content area, so
    // the room for the title bar is taken off first.
    window->InitWithContentRect(NativeWindow::ContentRectForFrameRect(frame, styleMask), styleMask);
    SetWindowObject(window, this);
    // Tab runs through the widgets the window holds when it is pressed.
    window->SetAutorecalculatesKeyViewLoop(true);
    if (NativeWindow* parent = AsNSWindow(parentWindow))
    {
        parent->AddChildWindow(window);
        // Only ever raises the level: under a parent at level 3, a window at 0 moves to 3 and one
        // at 5 stays.
        if (window->GetLevel() < parent->GetLevel())
            window->SetLevel(parent->GetLevel());
    }
    // Must come before OnOpen: the target then sees an open window, and Close has a window to act
    // on if the target refuses.
    AttachNativeWindow(window);
    SetThread(Platform::RunLoops::CThread::GetCurrent());

    const Private::COSXOpenEvent opening(requested);
    if (!GetEventsTarget().OnOpen(opening))
    {
        Close();
        return false;
    }
    // Fetched again because the target may have closed the window while accepting; the result
    // below is then false.
    if (NativeWindow* open = AsNSWindow(GetNativeWindowObject()))
    {
        InstallNotifications();
        open->SetReleasedWhenClosed(true);
        open->RecalculateKeyViewLoop();
        // Its buttons are in the new native window now.
        CDefaultButtonManager& buttons = GetDefaultButtonManager();
        if (IButton* current = buttons.GetDefaultButton())
            buttons.SetDefaultButton(current);
        ShowWindow(open, IsVisible());
        SetWindowTitle(open, GetStoredTitle());
        open->SetAlphaValue(GetOpacity());
    }
    return IsOpen();
}

bool CWindow::CreatePanel(id parentWindow)
{
    if (!CreateNativeWindow(parentWindow, NativeWindow::GetPanelClass(), "CWindow", PanelStyle))
        return false;
    NativeWindow* panel = AsNSWindow(GetNativeWindowObject());
    panel->SetStandardButtonHidden(ZoomButton, true);
    panel->SetStandardButtonHidden(MiniaturizeButton, true);
    // The parent was needed only to match its level. Once detached, the panel no longer moves
    // along with it.
    if (NativeWindow* parent = panel->GetParentWindow())
        parent->RemoveChildWindow(panel);
    return true;
}

bool CWindow::CreateDocumentWindow(id parentWindow)
{
    return CreateNativeWindow(parentWindow, NativeWindow::GetClass(), "CWindow", DocumentStyle);
}

void CWindow::RunModal()
{
    OSXGUIUtils::CAutoreleasePool pool;
    NativeWindow* window = AsNSWindow(GetNativeWindowObject());
    if (window == nullptr)
        return;
    m_InModalRun = true;
    // The window is released when it closes, which happens inside the modal loop; this extra
    // reference keeps it valid until the loop has returned.
    Retain(window);
    CApplication::RunModalForWindow(window);
    m_InModalRun = false;
    Release(window);
}

Class CWindow::BuildWindowClass(Class superclass, const char* className)
{
    Class cls = CWindowBase::BuildWindowClass(superclass, className);
    // The runtime accepts new instance variables only before a class is registered, so this
    // belongs in the build step. The variable holds the link to the window object.
    if (cls != nullptr)
        AddPointerIvar(cls, WindowBaseIvar, "^{CWindowBase=}");
    return cls;
}

void CWindow::OnClosing(const IEvent& event)
{
    // The target hears of the closing while the invoker still has its thread and its waiting
    // commands; the base then drops both.
    GetEventsTarget().OnClose(event);
    CWindowBase::OnClosing(event);
}

void CWindow::OnNativeEvent(const IEvent& event)
{
    INativeEvent* native = event.GetNativeEvent();
    const auto* message = dynamic_cast<const COSXNativeNSEvent*>(native);
    const Platform::Events::CEvent* input = message != nullptr ? AsNSEvent(message->GetNSEvent()) : nullptr;
    // A non-null input implies a non-null message, so the key code is read only from a real key
    // press. After Close the event is not passed on, as its window may be gone.
    if (input != nullptr && input->GetType() == Platform::Events::KeyDown && GetOption() &&
        Private::COSXKeyEvent(*message).GetKeyCode() == EscapeKeyCode)
    {
        Close();
        return;
    }
    DefaultProcess(*native);
}

void CWindow::OnCanBecomeKeyWindow(COSXNativeBoolReturnEvent& event)
{
    // Answered without the superclass, since the platform by default refuses key status to windows
    // without a title bar.
    event.SetResult(YES);
}

void CWindow::OnWillClose()
{
    // StopModal acts on the application, so without this test closing an ordinary window would end
    // another window's modal run.
    if (m_InModalRun)
        CApplication::StopModal();
}

} // namespace Orvex::GUI
