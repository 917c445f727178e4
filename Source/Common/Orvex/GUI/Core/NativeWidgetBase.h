#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/GUI/Core/OSXThreadInvoker.h"
#include "Orvex/GUI/Core/OSXTimerProvider.h"
#include "Orvex/GUI/Core/WidgetRoot.h"

#include <memory>

namespace Platform::Views {
class CTrackingArea;
}

namespace Orvex::GUI {

namespace Private {
class COSXNativeEvent;
class COSXNativeNSEvent;
class COSXNativeHitTestEvent;
class COSXNativeBoolReturnEvent;
class COSXNativeBoolEvent;
} // namespace Private

/// A widget root (WidgetRoot.h) with a live view: the run-time view class and
/// its methods, through which the desktop talks to the widget; the view's
/// frame changes, its window becoming key, and the mouse over it (through a
/// tracking area owned by a small tracker object); the focus flag kept in
/// step with the first-responder messages; the widget's run-loop timers and
/// thread invoker; redisplays posted once per burst of invalidations; and
/// closing and destroying the native side in a fixed order.
///
/// Views and widgets meet through the view's "m_GUIWidgetBaseMember" (or, for
/// a wrapped foreign view, the view-to-adapter map): every method added to a
/// view class looks the widget up first and behaves as the view's own class
/// when it finds none.
///
/// Closing: the view leaves its superview; when that frees it, its "dealloc"
/// closes the widget (OnViewDestroyed), else Close does (the close provider,
/// then OnClose, then the view forgets the widget). Destroying the widget
/// notifies neither.
///
/// Thread: the GUI thread that made the widget; its timers fire on that
/// thread's run loop and its invoker runs commands on the thread that opened
/// the view. Real-time safe: no.
/// Ownership: the widget owns its tracker, its tracking area, its timers and
/// its invoker; the view is held by its superview.
class CWidgetBase : public CWidgetRoot
{
public:
    CWidgetBase();
    /// Takes the widget off its view (which leaves its superview) and releases
    /// the tracker, the tracking area, the timers and the invoker.
    ~CWidgetBase() override;

    System::ITimerProvider& GetTimerProvider() override { return m_TimerProvider; }
    System::IThreadInvoker& GetThreadInvoker() override { return m_ThreadInvoker; }

    bool HasFocus() const override { return m_Focus; }
    /// Clamped to 0..1 and given to the view as its alpha.
    void SetOpacity(float opacity) override;
    /// Marks the rectangle of the view and posts a redisplay when asked to.
    void Invalidate(const Core::C2DRectangle& rectangle) override;
    void InvalidateAll() override;
    void AdjustRect(Core::C2DRectangle&, bool) override {}
    bool CanBecomeKeyView() const override;
    void SetCanBecomeKeyView(bool can) override { m_CanBecomeKeyView = can; }
    void SetDisplayAfterInvalidate(bool display) override { m_DisplayAfterInvalidate = display; }
    /// With no view: nothing. The close provider and OnClose are told once,
    /// by Close or by the view's "dealloc" when leaving its superview frees it.
    void Close() override;

    /// The recorded superclass's handling of the message, on its receiver;
    /// nothing without a view or a recorded superclass.
    void DefaultProcess(INativeEvent& event) override;

protected:
    /// The class of views of this widget's kind under `superclass`, named
    /// with the module prefix, `name`, "_" and the superclass's name: found
    /// by name, or else built (BuildViewClass) and registered. Records
    /// `superclass` as the class DefaultProcess calls.
    Platform::Objects::Class GetViewClass(Platform::Objects::Class superclass, const char* name);
    /// A new class `className` under `superclass` with the widget-base
    /// methods, not yet registered. Derived widgets add their own.
    virtual Platform::Objects::Class BuildViewClass(Platform::Objects::Class superclass, const char* className);
    /// Follows the view's frame changes, its window becoming and stopping
    /// being key, and the mouse over it.
    virtual void InstallNotifications();
    virtual void RemoveNotifications();
    /// The view's "dealloc": closes the widget, runs the superclass's
    /// "dealloc" and forgets the view.
    virtual void OnViewDestroyed(Private::COSXNativeEvent& event);
    virtual void OnNSEvent(Private::COSXNativeNSEvent& event);
    virtual void OnMouseTracking(Private::COSXNativeNSEvent& event);
    /// The widget is closing: pending invocations are dropped.
    virtual void OnClose(Private::COSXNativeEvent& event);
    virtual void OnFrameChanged() {}
    /// The view's window became the key window.
    virtual void OnWindowBecameKey() {}
    /// The view's window stopped being the key window.
    virtual void OnWindowResignedKey() {}
    virtual void OnHitTest(Private::COSXNativeHitTestEvent& event);
    virtual void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnEnableChanged(Private::COSXNativeBoolEvent&) {}

    Platform::Objects::Class GetRecordedSuperclass() const { return m_Superclass; }
    void SetRecordedSuperclass(Platform::Objects::Class superclass) { m_Superclass = superclass; }
    /// Binds the invoker to the calling thread (a view was made or wrapped).
    void BindInvokerToCurrentThread();
    /// The size seen at the last frame change.
    void SetLastSize(const Core::C2DSize& size) { m_LastSize = size; }
    /// Runs the frame-changed handling: children of an unflipped view keep
    /// their distance to its top edge, OnFrameChanged, the size provider on a
    /// new size, and a dummy event to the events listeners.
    void OnViewFrameChanged();
    /// Forgets the view, the recorded superclass and the should-not-move flag.
    void ForgetView();

private:
    friend struct CWidgetBaseMethods;

    void PostDisplay();
    void DisplayNow();
    void OnTrackingEvent(Private::COSXNativeNSEvent& event);
    static Platform::Objects::Class GetTrackerClass();

    Platform::Objects::Class m_Superclass = nullptr;
    COSXTimerProvider m_TimerProvider;
    COSXThreadInvoker m_ThreadInvoker;
    Platform::Views::CTrackingArea* m_TrackingArea = nullptr;
    Platform::Objects::id m_Tracker = nullptr;
    bool m_Focus = false;
    bool m_NotificationsInstalled = false;
    Core::C2DSize m_LastSize{0, 0};
    bool m_CanBecomeKeyView = false;
    bool m_ShouldNotMove = false;
    bool m_DisplayPending = false;
    bool m_DisplayAfterInvalidate = false;
    Core::TCommand<CWidgetBase> m_DisplayCommand;
    // False once the widget is destroyed: a view's "dealloc" may end a
    // widget that deletes itself with its view (an adapter) while Close runs.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace Orvex::GUI
