#pragma once

#include "Platform/Objects/Geometry.h"
#include "Platform/Objects/Object.h"

namespace Platform::RunLoops {
class CRunLoopTimer;
}

namespace Platform::Views {
class CTrackingArea;
class CView;
} // namespace Platform::Views

namespace Platform::Tooltips {

/// Follows the mouse over one tooltip rectangle through a tracking area of its
/// view, waits for the mouse to rest and shows the owner's text
/// (ToolTipRects.h). After a press of a mouse button or a key while the mouse
/// is in the rectangle it shows nothing until the mouse left and came back.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: reference counted; the rectangle list holds one reference. The
/// tracker holds its tracking area, and its view while a wait is pending.
class CToolTipTracker : public Objects::CObject
{
public:
    static Objects::Class GetClass();
    /// Adds the tracking area to the view.
    static CToolTipTracker* Create(Views::CView* view, int tag, const Objects::SRect& rect, Objects::id owner,
                                   void* userData);

    Views::CView* GetView() const { return m_View; }
    int GetTag() const { return m_Tag; }
    /// Takes the tracking area out of the view, stops a pending wait and hides
    /// the tip when it is this rectangle's.
    void Detach();

private:
    CToolTipTracker() = default;
    ~CToolTipTracker() override;
    friend class Objects::CDesktopClassFactory;
    static CToolTipTracker* FromId(Objects::id self);
    static void MouseEntered(Objects::id self, Objects::SEL, Objects::id event);
    static void MouseMoved(Objects::id self, Objects::SEL, Objects::id event);
    static void MouseExited(Objects::id self, Objects::SEL, Objects::id event);
    static void WaitEnded(RunLoops::CRunLoopTimer* timer, void* info);

    void StartWaiting(Objects::SPoint locationInWindow);
    void StopWaiting();
    void ShowText();

    Views::CView* m_View = nullptr; // held while the wait is pending
    int m_Tag = 0;
    Objects::SRect m_Rect{{0.0f, 0.0f}, {0.0f, 0.0f}};
    Objects::id m_Owner = nullptr;
    void* m_UserData = nullptr;
    Views::CTrackingArea* m_Area = nullptr;
    RunLoops::CRunLoopTimer* m_Timer = nullptr;
    Objects::SPoint m_Location{0.0f, 0.0f}; // the mouse in window coordinates
    int m_PressCount = 0;                   // the tooltip window's count when the mouse came in
};

} // namespace Platform::Tooltips
