/*
 * Binds a C++ widget to a desktop view whose class is derived at run time. Methods added to that
 * class look the widget up from the view, wrap the message in a native event and pass it to an
 * overridable operation, whose usual default is a call of the view's superclass. Mouse moves,
 * entries and exits take another path, through a small tracker object that points back to the
 * widget. View and widget can each go first, so handlers cope with a missing partner and a shared
 * alive flag marks destruction. Notifications are removed before the view is forgotten, since
 * removal needs the view.
 */
#include "Orvex/GUI/Core/NativeWidgetBase.h"

#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/GUI/Core/Cursor.h"
#include "Orvex/GUI/Core/CursorKind.h"
#include "Orvex/GUI/Core/Private/AutoreleasePool.h"
#include "Orvex/GUI/Core/Private/DummyEvent.h"
#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Private/OSXCursors.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXNativeEvent.h"
#include "Orvex/GUI/Core/Private/OSXRuntimeClasses.h"
#include "Orvex/GUI/Core/Private/OSXViews.h"
#include "Orvex/GUI/Core/Private/OSXWidgetObjects.h"
#include "Orvex/GUI/Core/Private/OSXWindows.h"
#include "Platform/Cursors/Cursor.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/NotificationCenter.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/RunLoops/Thread.h"
#include "Platform/Views/TrackingArea.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Window.h"

#include <algorithm>
#include <vector>

namespace Orvex::GUI {

using namespace Platform::Objects;
using namespace OSXGUIUtils;
using Platform::Views::CTrackingArea;
using Platform::Views::CView;
using Private::COSXNativeBoolEvent;
using Private::COSXNativeBoolReturnEvent;
using Private::COSXNativeEvent;
using Private::COSXNativeHitTestEvent;
using Private::COSXNativeNSEvent;

namespace {

constexpr const char* TrackerIvar = "m_GUIWidgetBaseDataMember";
constexpr const char* FrameChangedSelector = "CWidgetBase_OnFrameChanged:";
constexpr const char* WindowBecameKeySelector = "CWidgetBase_OnWindowBecameKey:";
constexpr const char* WindowResignedKeySelector = "CWidgetBase_OnWindowResignedKey:";
// Entered and exited, moved, active in the active application, in the visible
// rectangle, enabled during drags.
constexpr unsigned int TrackingOptions = 0x643;

// The tracker holds a plain pointer, not ownership. Null once the widget's destructor has cleared
// it.
CWidgetBase* TrackerWidget(id tracker)
{
    return static_cast<CWidgetBase*>(GetPointerVariable(tracker, TrackerIvar));
}

} // namespace

// The methods the widget-base set adds to view classes, and the tracker's.
struct CWidgetBaseMethods
{
    static void OnInputEvent(id self, SEL selector, id event)
    {
        CWidgetBase* widget = GetWidgetBaseFromView(self);
        if (widget == nullptr)
            return;
        // The selector travels with the event, so one handler serves mouse, key and scroll methods
        // and the superclass call still reaches the right one. Without an event object the message
        // is dropped, superclass included.
        COSXNativeNSEvent native(self, selector, event);
        if (native.GetNSEvent() == nullptr)
            return;
        // A key may close the widget's window (Escape), which may destroy the
        // widget before its listeners would hear of the event.
        const std::shared_ptr<bool> alive = widget->m_Alive;
        // What a person's one event sets off, however many objects it writes
        // and however many listeners they have, is one bounded action.
        const DataModel::CPropagationAction gesture;
        // The widget acts before its listeners, and both run while `gesture` is in scope.
        widget->OnNSEvent(native);
        if (*alive)
            widget->GetEvents().Notify(native);
    }

    // A view whose widget is gone answers null, so it takes no mouse hits.
    static id HitTest(id self, SEL selector, SPoint point)
    {
        CWidgetBase* widget = GetWidgetBaseFromView(self);
        if (widget == nullptr)
            return nullptr;
        COSXNativeHitTestEvent native(self, selector, point);
        widget->OnHitTest(native);
        return native.GetResult();
    }

    static BOOL AcceptsFirstResponder(id self, SEL selector)
    {
        CWidgetBase* widget = GetWidgetBaseFromView(self);
        if (widget == nullptr)
            return NO;
        COSXNativeBoolReturnEvent native(self, selector);
        widget->OnAcceptsFirstResponder(native);
        return native.GetResult();
    }

    static BOOL BecomeFirstResponder(id self, SEL selector) { return ChangeFocus(self, selector, true); }

    static BOOL ResignFirstResponder(id self, SEL selector) { return ChangeFocus(self, selector, false); }

    // Both focus directions end here. A view without widget agrees to the change, so it can't hold
    // the focus back.
    static BOOL ChangeFocus(id self, SEL selector, bool gained)
    {
        CWidgetBase* widget = GetWidgetBaseFromView(self);
        if (widget == nullptr)
            return YES;
        COSXNativeBoolReturnEvent native(self, selector);
        if (gained)
            widget->OnBecomeFirstResponder(native);
        else
            widget->OnResignFirstResponder(native);
        // Listeners hear only of real changes: when the view refuses to resign, the result is NO
        // and `m_Focus` stays true, and a second "become" while focused notifies nobody. The flag
        // is set before the notification so that listeners read the new state.
        if (native.GetResult() != NO && widget->m_Focus != gained)
        {
            widget->m_Focus = gained;
            widget->GetFocusProvider().Notify();
        }
        return native.GetResult();
    }

    // The widget's flag alone decides; the superclass is not asked.
    static BOOL CanBecomeKeyView(id self, SEL)
    {
        CWidgetBase* widget = GetWidgetBaseFromView(self);
        return widget == nullptr || widget->m_CanBecomeKeyView ? YES : NO;
    }

    static void Dealloc(id self, SEL selector)
    {
        COSXNativeEvent native(self, selector);
        // The superclass's "dealloc" has to run on both paths. With a widget, OnViewDestroyed
        // calls it through DefaultProcess; without one, it is found from the object's own class.
        if (CWidgetBase* widget = GetWidgetBaseFromView(self))
            widget->OnViewDestroyed(native);
        else
            native.CallSuper(GetSuperclass(GetObjectClass(self)));
    }

    static void FrameChanged(id self, SEL, id)
    {
        if (CWidgetBase* widget = GetWidgetBaseFromView(self))
            widget->OnViewFrameChanged();
    }

    // Every window's notification reaches every view: the view may move
    // between windows, and only the one in the new key window acts.
    static void WindowBecameKey(id self, SEL, id)
    {
        CWidgetBase* widget = GetWidgetBaseFromView(self);
        if (widget != nullptr && IsKeyWindow(GetViewWindow(self)))
            widget->OnWindowBecameKey();
    }

    // Matched by the window that posted the notification, as it is the one losing key state;
    // asking which window is key now would not identify it.
    static void WindowResignedKey(id self, SEL, id notification)
    {
        CWidgetBase* widget = GetWidgetBaseFromView(self);
        const auto* posted = static_cast<const CNotification*>(notification);
        if (widget != nullptr && posted != nullptr && posted->GetObject() == GetViewWindow(self))
            widget->OnWindowResignedKey();
    }

    static void HiddenChanged(id self, SEL)
    {
        CView* view = AsNSView(self);
        // The desktop also sends these messages when an ancestor is hidden or shown. The value
        // passed on is the view's own hidden flag, so hiding a parent does not mark this widget
        // hidden.
        if (CWidgetBase* widget = view != nullptr ? GetWidgetBaseFromView(self) : nullptr)
            widget->SyncVisible(!view->IsHidden());
    }

    static void SetEnabled(id self, SEL selector, bool enabled)
    {
        CWidgetBase* widget = GetWidgetBaseFromView(self);
        if (widget == nullptr)
            return;
        COSXNativeBoolEvent native(self, selector, enabled ? YES : NO);
        // The superclass applies the state first, so OnEnableChanged sees a view already switched;
        // the widget's stored state follows last.
        widget->DefaultProcess(native);
        widget->OnEnableChanged(native);
        widget->SyncEnabled(enabled);
    }

    static void SetShouldNotMoveWhileResize(id self, SEL, BOOL shouldNotMove)
    {
        if (CWidgetBase* widget = GetWidgetBaseFromView(self))
            widget->m_ShouldNotMove = shouldNotMove != NO;
    }

    static BOOL ShouldNotMoveWhileResize(id self, SEL)
    {
        CWidgetBase* widget = GetWidgetBaseFromView(self);
        return widget == nullptr || widget->m_ShouldNotMove ? YES : NO;
    }

    static void OnTracking(id self, SEL selector, id event)
    {
        CWidgetBase* widget = TrackerWidget(self);
        if (widget == nullptr)
            return;
        // `self` is the tracker here, so the event is given the widget's view as receiver; a
        // superclass call must go to the view, not to the tracker.
        COSXNativeNSEvent native(widget->GetView(), selector, event);
        widget->OnTrackingEvent(native);
    }
};

// The timers use the run loop of the constructing thread. The invoker starts with no thread and
// gets one from BindInvokerToCurrentThread.
CWidgetBase::CWidgetBase()
    : m_TimerProvider(Platform::RunLoops::CRunLoop::GetCurrent()), m_ThreadInvoker(nullptr),
      m_DisplayCommand(this, &CWidgetBase::DisplayNow)
{
    m_Tracker = CreateInstance(GetTrackerClass());
    SetInstanceVariable(m_Tracker, TrackerIvar, this);
}

CWidgetBase::~CWidgetBase()
{
    *m_Alive = false;
    if (id view = GetView())
    {
        // Cut the link first: whatever the view is sent during the teardown, "dealloc" included,
        // then finds no widget instead of a half-destroyed one. Neither OnClose nor the close
        // provider is called on this path.
        SetWidgetObject(view, nullptr);
        if (m_NotificationsInstalled)
        {
            CNotificationCenter::GetDefaultCenter().RemoveObserver(
                view, Platform::Views::ViewFrameDidChangeNotification, view);
            CNotificationCenter::GetDefaultCenter().RemoveObserver(
                view, Platform::Windows::WindowDidBecomeKeyNotification, nullptr);
            CNotificationCenter::GetDefaultCenter().RemoveObserver(
                view, Platform::Windows::WindowDidResignKeyNotification, nullptr);
            if (CView* checked = AsNSView(view))
                checked->RemoveTrackingArea(m_TrackingArea);
        }
        Release(m_TrackingArea);
        m_TrackingArea = nullptr;
        // Forgotten before it leaves its superview, because that step may free the view.
        SetView(nullptr);
        RemoveViewFromSuperview(view);
    }
    // Null if the branch above ran, so the area is not released twice.
    Release(m_TrackingArea);
    // Something else may still retain the tracker; with the pointer cleared, a late tracking event
    // returns at once.
    SetInstanceVariable(m_Tracker, TrackerIvar, nullptr);
    Release(m_Tracker);
}

Class CWidgetBase::GetTrackerClass()
{
    Core::CCharString name;
    name.Attach(MakeUniqueClassName("CWidgetBase_ObjCAreaTrackerClass"));
    // The runtime refuses a second class of the same name, so one registered by an earlier widget
    // is reused.
    if (Class found = GetClass(name.GetString()))
        return found;
    Class cls = AllocateObjCClass(name.GetString(), GetClassName(CObject::GetRootClass()));
    for (const char* selector : {"mouseMoved:", "mouseEntered:", "mouseExited:", "cursorUpdate:"})
        AddObjectArgMethod(cls, RegisterSelector(selector), &CWidgetBaseMethods::OnTracking);
    // Instance variables can only be added between allocating and registering a class, so this has
    // to stay above RegisterObjCClass.
    AddPointerIvar(cls, TrackerIvar, "^{CWidgetBase=}");
    RegisterObjCClass(cls);
    return cls;
}

Class CWidgetBase::GetViewClass(Class superclass, const char* name)
{
    // Stored outside the builder, as DefaultProcess needs it even when an existing class is found
    // and nothing is built.
    m_Superclass = superclass;
    return FindOrBuildSubclass(name, superclass, [this, superclass](const char* className) {
        return BuildViewClass(superclass, className);
    });
}

// Returns the class without registering it, so an override can call this first and then add its
// own methods. Null when the class can't be allocated, for instance because the name is taken.
Class CWidgetBase::BuildViewClass(Class superclass, const char* className)
{
    Class cls = AllocateObjCClass(className, GetClassName(superclass));
    if (cls == nullptr)
        return nullptr;
    for (const char* selector : {"mouseDown:", "mouseDragged:", "mouseUp:", "rightMouseDown:", "rightMouseDragged:",
                                 "rightMouseUp:", "otherMouseDown:", "otherMouseDragged:", "otherMouseUp:"})
        AddObjectArgMethod(cls, RegisterSelector(selector), &CWidgetBaseMethods::OnInputEvent);
    AddPointToObjectMethod(cls, RegisterSelector("hitTest:"), &CWidgetBaseMethods::HitTest);
    AddBoolMethod(cls, RegisterSelector("acceptsFirstResponder"), &CWidgetBaseMethods::AcceptsFirstResponder);
    AddBoolMethod(cls, RegisterSelector("becomeFirstResponder"), &CWidgetBaseMethods::BecomeFirstResponder);
    AddBoolMethod(cls, RegisterSelector("resignFirstResponder"), &CWidgetBaseMethods::ResignFirstResponder);
    AddBoolMethod(cls, RegisterSelector("canBecomeKeyView"), &CWidgetBaseMethods::CanBecomeKeyView);
    for (const char* selector : {"keyDown:", "keyUp:", "flagsChanged:", "scrollWheel:"})
        AddObjectArgMethod(cls, RegisterSelector(selector), &CWidgetBaseMethods::OnInputEvent);
    AddVoidMethod(cls, RegisterSelector("dealloc"), &CWidgetBaseMethods::Dealloc);
    AddObjectArgMethod(cls, RegisterSelector(FrameChangedSelector), &CWidgetBaseMethods::FrameChanged);
    AddObjectArgMethod(cls, RegisterSelector(WindowBecameKeySelector), &CWidgetBaseMethods::WindowBecameKey);
    AddObjectArgMethod(cls, RegisterSelector(WindowResignedKeySelector), &CWidgetBaseMethods::WindowResignedKey);
    AddVoidMethod(cls, RegisterSelector("viewDidHide"), &CWidgetBaseMethods::HiddenChanged);
    AddVoidMethod(cls, RegisterSelector("viewDidUnhide"), &CWidgetBaseMethods::HiddenChanged);
    AddBoolArgMethod(cls, RegisterSelector("setEnabled:"), &CWidgetBaseMethods::SetEnabled);
    AddCharArgMethod(cls, RegisterSelector("vlmExtSetShouldNotMoveWhileResize:"),
                     &CWidgetBaseMethods::SetShouldNotMoveWhileResize);
    AddBoolMethod(cls, RegisterSelector("vlmExtShouldNotMoveWhileResize"),
                  &CWidgetBaseMethods::ShouldNotMoveWhileResize);
    return cls;
}

void CWidgetBase::InstallNotifications()
{
    CView* view = AsNSView(GetView());
    if (view == nullptr)
        return;
    // Frame changes are observed for this view alone, while the two window notifications below
    // pass null and so arrive from every window. RemoveNotifications and the destructor must pass
    // the same objects to undo this.
    CNotificationCenter::GetDefaultCenter().AddObserver(view, RegisterSelector(FrameChangedSelector),
                                                        Platform::Views::ViewFrameDidChangeNotification, view);
    CNotificationCenter::GetDefaultCenter().AddObserver(view, RegisterSelector(WindowBecameKeySelector),
                                                        Platform::Windows::WindowDidBecomeKeyNotification, nullptr);
    CNotificationCenter::GetDefaultCenter().AddObserver(view, RegisterSelector(WindowResignedKeySelector),
                                                        Platform::Windows::WindowDidResignKeyNotification, nullptr);
    view->SetPostsFrameChangedNotifications(true);
    Release(m_TrackingArea);
    // The tracker, not the view, receives the area's events, so they arrive in OnTracking. The
    // area follows the visible rectangle by its options, so a resize needs no new one. A tracking
    // area does not retain its receiver, which is why the widget keeps the tracker until its
    // destructor.
    m_TrackingArea = CTrackingArea::Create(view->GetBounds(), TrackingOptions, m_Tracker);
    view->AddTrackingArea(m_TrackingArea);
    m_NotificationsInstalled = true;
}

// Can be called repeatedly: the first call clears the flag and the area, and later ones find
// nothing to remove.
void CWidgetBase::RemoveNotifications()
{
    CView* view = AsNSView(GetView());
    if (m_NotificationsInstalled && view != nullptr)
    {
        CNotificationCenter::GetDefaultCenter().RemoveObserver(view, Platform::Views::ViewFrameDidChangeNotification,
                                                               view);
        CNotificationCenter::GetDefaultCenter().RemoveObserver(
            view, Platform::Windows::WindowDidBecomeKeyNotification, nullptr);
        CNotificationCenter::GetDefaultCenter().RemoveObserver(
            view, Platform::Windows::WindowDidResignKeyNotification, nullptr);
        view->RemoveTrackingArea(m_TrackingArea);
    }
    Release(m_TrackingArea);
    m_TrackingArea = nullptr;
    m_NotificationsInstalled = false;
}

// Runs inside the view's "dealloc". Listeners are told while the view still exists, and the
// superclass call, which frees it, comes after everything that touches the view. ForgetView must
// be last, since DefaultProcess does nothing once the view or superclass is cleared.
void CWidgetBase::OnViewDestroyed(COSXNativeEvent& event)
{
    GetCloseProvider().Notify();
    OnClose(event);
    RemoveNotifications();
    GetEvents().Notify(event);
    DefaultProcess(event);
    ForgetView();
}

// Starts at the superclass the view class was derived from; starting at the view's own class would
// come back to the same handler without end. With no view or superclass the event keeps whatever
// result it had.
void CWidgetBase::DefaultProcess(INativeEvent& event)
{
    if (GetView() != nullptr && m_Superclass != nullptr)
        event.CallSuper(m_Superclass);
}

void CWidgetBase::OnNSEvent(COSXNativeNSEvent& event)
{
    DefaultProcess(event);
}

void CWidgetBase::OnMouseTracking(COSXNativeNSEvent&)
{
}

void CWidgetBase::OnClose(COSXNativeEvent&)
{
    m_ThreadInvoker.SetThread(nullptr);
    m_ThreadInvoker.CancelAll();
    // A cancelled DisplayNow never clears this flag; left set, it would block PostDisplay after
    // the widget is opened again.
    m_DisplayPending = false;
}

void CWidgetBase::OnHitTest(COSXNativeHitTestEvent& event)
{
    DefaultProcess(event);
}

void CWidgetBase::OnAcceptsFirstResponder(COSXNativeBoolReturnEvent& event)
{
    DefaultProcess(event);
}

void CWidgetBase::OnBecomeFirstResponder(COSXNativeBoolReturnEvent& event)
{
    DefaultProcess(event);
}

void CWidgetBase::OnResignFirstResponder(COSXNativeBoolReturnEvent& event)
{
    DefaultProcess(event);
}

// OnClose clears the thread, so a widget that is opened again has to be bound again.
void CWidgetBase::BindInvokerToCurrentThread()
{
    m_ThreadInvoker.SetThread(Platform::RunLoops::CThread::GetCurrent());
}

void CWidgetBase::SetOpacity(float opacity)
{
    // Clamped to 0 through 1: 1.5 becomes 1 and -0.2 becomes 0. The clamped value is stored even
    // while there is no view.
    opacity = std::max(std::min(opacity, 1.0f), 0.0f);
    if (CView* view = AsNSView(GetView()))
        view->SetAlphaValue(opacity);
    CWidgetRoot::SetOpacity(opacity);
}

// Only marks the area; the drawing comes later, when the posted DisplayNow runs.
void CWidgetBase::Invalidate(const Core::C2DRectangle& rectangle)
{
    InvalidateViewRect(GetView(), rectangle);
    PostDisplay();
}

void CWidgetBase::InvalidateAll()
{
    InvalidateView(GetView());
    PostDisplay();
}

bool CWidgetBase::CanBecomeKeyView() const
{
    CView* view = AsNSView(GetView());
    return view != nullptr && view->CanBecomeKeyView();
}

// Joins requests: three invalidations before the command runs post it once. If Post fails the flag
// stays false, so the next invalidation tries again.
void CWidgetBase::PostDisplay()
{
    if (!m_DisplayPending && m_DisplayAfterInvalidate)
        m_DisplayPending = m_ThreadInvoker.Post(&m_DisplayCommand, false);
}

void CWidgetBase::DisplayNow()
{
    // Cleared before drawing, so an invalidation made while drawing can post another display.
    m_DisplayPending = false;
    if (CView* view = AsNSView(GetView()))
        view->DisplayIfNeeded();
}

void CWidgetBase::Close()
{
    id view = GetView();
    if (view == nullptr)
        return;
    // Copied because the removal below may destroy the widget, after which no member may be read.
    // For the same reason `*alive` is tested before GetView.
    const std::shared_ptr<bool> alive = m_Alive;
    RemoveViewFromSuperview(view);
    if (!*alive || GetView() == nullptr)
        return; // leaving its superview freed the view, whose "dealloc" closed the widget
    // Reached when something else still retains the view. Its "dealloc" has not run, so the
    // closing steps are done here, and the view is unlinked so that its later messages find no
    // widget.
    GetCloseProvider().Notify();
    COSXNativeEvent closing(nullptr, nullptr);
    OnClose(closing);
    SetWidgetObject(view, nullptr);
    RemoveNotifications();
    ForgetView();
}

void CWidgetBase::ForgetView()
{
    SetView(nullptr);
    m_Superclass = nullptr;
    m_ShouldNotMove = false;
}

void CWidgetBase::OnViewFrameChanged()
{
    const Core::C2DSize size = GetSize();
    const bool changed = size != m_LastSize;
    // Heights 0 and 1 count alike: growing from 100 to 130 gives 129 - 99 = 30, but from 0 to 50
    // gives 49 - 0 = 49.
    const int delta = std::max(size.height - 1, 0) - std::max(m_LastSize.height - 1, 0);
    CView* view = AsNSView(GetView());
    // An unflipped view measures y from its bottom edge, so subviews are shifted to keep their
    // distance from the top. With a delta of 30, a subview at y = 10 moves to 40. A flipped view
    // needs no shift.
    if (delta != 0 && view != nullptr && !view->IsFlipped())
    {
        const std::vector<CView*> subviews = view->GetSubviews();
        for (CView* subview : subviews)
        {
            const SPoint origin = subview->GetFrame().origin;
            subview->SetFrameOrigin(SPoint{origin.x, origin.y + static_cast<float>(delta)});
        }
    }
    // Updated before anyone is told, so a further resize made by a listener is measured from this
    // size.
    m_LastSize = GetSize();
    OnFrameChanged();
    // A pure move skips the size provider but still reaches OnFrameChanged and the event
    // listeners.
    if (changed)
        GetSizeProvider().Notify();
    Private::CDummyEvent dummy;
    GetEvents().Notify(dummy);
}

void CWidgetBase::OnTrackingEvent(COSXNativeNSEvent& event)
{
    CView* view = AsNSView(GetView());
    Platform::Events::CEvent* nsEvent = AsNSEvent(event.GetNSEvent());
    if (view == nullptr || nsEvent == nullptr)
        return;
    // Climbs to the topmost view, so that the hit test covers the whole window and finds any view
    // lying over this one.
    CView* top = view->GetSuperview();
    while (top != nullptr && top->GetSuperview() != nullptr)
        top = top->GetSuperview();
    const Platform::Events::EEventType type = nsEvent->GetType();
    const bool movedOrEntered = type == Platform::Events::MouseMoved || type == Platform::Events::MouseEntered;
    if (movedOrEntered)
    {
        // A view without superview takes hit-test points in base coordinates.
        CView* hit = top != nullptr ? top->HitTest(nsEvent->GetLocationInWindow()) : nullptr;
        // Another view is under the pointer, possibly a subview of this one. An entry is ignored;
        // a move while the widget counts as hovered ends the hover, and the event listeners aren't
        // told in either case.
        if (hit != view)
        {
            if (type == Platform::Events::MouseMoved && IsMouseOver())
            {
                OnMouseTracking(event);
                // OnMouseTracking may have ended the hover itself; checking again avoids a second
                // notification.
                if (IsMouseOver())
                {
                    SetMouseOverFlag(false);
                    GetMouseOverProvider().Notify();
                }
            }
            return;
        }
        ICursor* cursor = GetCursor();
        id native = cursor != nullptr ? ToNativeObject(cursor->GetNativeHandle()) : nullptr;
        // A widget without a cursor, or whose cursor has no native handle, gets the normal one.
        OSXGUIUtils::SetCursor(native != nullptr ? native : static_cast<id>(GetCursorForKind(NormalCursor)));
    }
    // Exits arrive here without a hit test, as the pointer may already be outside the view.
    OnMouseTracking(event);
    GetEvents().Notify(event);
}

} // namespace Orvex::GUI
