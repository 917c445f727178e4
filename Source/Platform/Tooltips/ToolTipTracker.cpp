/*
 * Turns mouse events over one tooltip rectangle into a timed request for the owner's text.
 * Entering records the tooltip window's press count and goes on as a move; a move that passes the
 * checks starts the wait afresh, and leaving ends it and hides the tip. When the timer fires,
 * WaitEnded has ShowText ask the owner and pass a string answer to the tooltip window, then ends
 * the wait. While m_Timer is set, the tracker holds a reference to itself and one to its view,
 * which StopWaiting gives back.
 */
#include "Platform/Tooltips/ToolTipTracker.h"

#include "Platform/Events/Event.h"
#include "Platform/Objects/AutoreleasePool.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/String.h"
#include "Platform/RunLoops/Clock.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/RunLoops/Timer.h"
#include "Platform/Tooltips/ToolTipRects.h"
#include "Platform/Tooltips/ToolTipWindow.h"
#include "Platform/Views/TrackingArea.h"
#include "Platform/Views/View.h"

namespace Platform::Tooltips {

using namespace Objects;
using RunLoops::CRunLoopTimer;
using Views::CTrackingArea;

Class CToolTipTracker::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CToolTipTracker>(
        CObject::GetRootClass(), "NSToolTipTracker",
        {{"mouseEntered:", &MouseEntered}, {"mouseMoved:", &MouseMoved}, {"mouseExited:", &MouseExited}});
    return cls;
}

CToolTipTracker* CToolTipTracker::Create(Views::CView* view, int tag, const SRect& rect, id owner, void* userData)
{
    CToolTipTracker* tracker = static_cast<CToolTipTracker*>(CreateInstance(GetClass()));
    tracker->m_View = view;
    tracker->m_Tag = tag;
    tracker->m_Rect = rect;
    tracker->m_Owner = owner;
    tracker->m_UserData = userData;
    tracker->m_Area =
        CTrackingArea::Create(rect, CTrackingArea::MouseEnteredAndExited | CTrackingArea::MouseMoved, tracker);
    view->AddTrackingArea(tracker->m_Area);
    return tracker;
}

CToolTipTracker::~CToolTipTracker()
{
    StopWaiting();
    Release(m_Area);
}

// The caller needs a reference of its own, because StopWaiting drops the one a pending wait holds.
// A null m_Area afterwards tells ShowText that the rectangle is gone.
void CToolTipTracker::Detach()
{
    StopWaiting();
    CToolTipWindow::Get().HideTag(m_Tag);
    if (m_Area != nullptr)
        m_View->RemoveTrackingArea(m_Area);
    Release(m_Area);
    m_Area = nullptr;
}

CToolTipTracker* CToolTipTracker::FromId(id self)
{
    return IsKindOfClass(self, GetClass()) ? static_cast<CToolTipTracker*>(self) : nullptr;
}

void CToolTipTracker::MouseEntered(id self, SEL selector, id event)
{
    // With 3 presses counted on entry, m_PressCount becomes 3; a click raises the window's count
    // to 4, so moves start no wait until the next entry stores 4.
    if (CToolTipTracker* tracker = FromId(self))
        tracker->m_PressCount = CToolTipWindow::Get().GetPressCount();
    MouseMoved(self, selector, event);
}

void CToolTipTracker::MouseMoved(id self, SEL, id event)
{
    CToolTipTracker* tracker = FromId(self);
    if (tracker == nullptr || !IsKindOfClass(event, Events::CEvent::GetClass()))
        return;
    const CToolTipWindow& window = CToolTipWindow::Get();
    // Once shown, the tip stays while the mouse moves inside; after a press
    // inside, no tip comes back until the mouse came in again.
    if ((window.IsVisible() && window.GetTag() == tracker->m_Tag) || window.GetPressCount() != tracker->m_PressCount)
        return;
    tracker->StartWaiting(static_cast<Events::CEvent*>(event)->GetLocationInWindow());
}

void CToolTipTracker::MouseExited(id self, SEL, id)
{
    CToolTipTracker* tracker = FromId(self);
    if (tracker == nullptr)
        return;
    tracker->StopWaiting();
    CToolTipWindow::Get().HideTag(tracker->m_Tag);
}

void CToolTipTracker::StartWaiting(SPoint locationInWindow)
{
    m_Location = locationInWindow;
    // An accepted move restarts the full delay: one made 0.6 seconds into a wait puts the tip off
    // to 1.6 seconds after the first.
    StopWaiting();
    RunLoops::CRunLoop* loop = RunLoops::CRunLoop::GetCurrent();
    if (loop == nullptr)
        return;
    m_Timer = CRunLoopTimer::Create(RunLoops::GetAbsoluteTime() + InitialToolTipDelay, 0.0, &WaitEnded, this);
    if (m_Timer == nullptr)
        return;
    // Taken once the timer exists, so a non-null m_Timer comes with this pair of references for
    // StopWaiting to release.
    Retain(this);
    Retain(m_View);
    loop->AddTimer(m_Timer, RunLoops::DefaultRunLoopMode);
}

void CToolTipTracker::StopWaiting()
{
    if (m_Timer == nullptr)
        return;
    CRunLoopTimer* timer = m_Timer;
    // Cleared first, so a nested call, such as the destructor's when the last line drops the final
    // reference, returns at once. Release(this) comes last because the tracker may be gone after
    // it.
    m_Timer = nullptr;
    timer->Invalidate();
    timer->Release();
    Release(m_View);
    Release(this);
}

void CToolTipTracker::WaitEnded(CRunLoopTimer* timer, void* info)
{
    auto* tracker = static_cast<CToolTipTracker*>(info);
    if (tracker->m_Timer != timer)
        return;
    // The wait holds the tracker; keep it while the owner is asked.
    Retain(tracker);
    tracker->ShowText();
    tracker->StopWaiting();
    Release(tracker);
}

void CToolTipTracker::ShowText()
{
    // A press during the wait leaves the timer running, so the count is compared again here.
    if (m_Area == nullptr || m_View->GetWindow() == nullptr || CToolTipWindow::Get().GetPressCount() != m_PressCount)
        return;
    const SPoint point = m_View->ConvertPointFromView(m_Location, nullptr);
    // The owner answers an autoreleased string.
    const std::size_t pool = PushAutoreleasePool();
    id text = Send<id(id, int, SPoint, void*)>(m_Owner, RegisterSelector("view:stringForToolTip:point:userData:"),
                                               m_View, m_Tag, point, m_UserData);
    if (IsKindOfClass(text, CString::GetClass()))
        CToolTipWindow::Get().Show(m_View, m_Tag, static_cast<CString*>(text)->GetUTF8String(),
                                   Events::CEvent::GetMouseLocation());
    PopAutoreleasePool(pool);
}

} // namespace Platform::Tooltips
