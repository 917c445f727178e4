/*
 * Turns mouse messages on the scroller's track into scrolling of the enclosing scroll view. The
 * registered class maps three selectors to static functions, which check the receiver and, for
 * presses and drags, the event before they call the members. A press decides between a page scroll
 * and a knob drag; drags then reuse the grab offset that the press stored, until the release
 * clears the flag. No scroll position is kept here: the superview is asked for the knob at each
 * press.
 */
#include "Platform/Controls/Scroller.h"

#include "Platform/Controls/AsInstance.h"
#include "Platform/Controls/ScrollView.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"

namespace Platform::Controls {

using namespace Objects;

struct SScrollerMethods
{
    static void MouseDown(id self, SEL, id event)
    {
        if (CScroller* scroller = AsInstance<CScroller>(self); scroller != nullptr && IsMouseEvent(event))
            scroller->MouseDown(static_cast<Events::CEvent*>(event)->GetLocationInWindow());
    }

    static void MouseDragged(id self, SEL, id event)
    {
        if (CScroller* scroller = AsInstance<CScroller>(self); scroller != nullptr && IsMouseEvent(event))
            scroller->MouseDragged(static_cast<Events::CEvent*>(event)->GetLocationInWindow());
    }

    static void MouseUp(id self, SEL, id)
    {
        if (CScroller* scroller = AsInstance<CScroller>(self))
            scroller->m_DraggingKnob = false;
    }

    static bool IsMouseEvent(id event) { return IsKindOfClass(event, Events::CEvent::GetClass()); }
};

Class CScroller::GetClass()
{
    static const Class cls =
        CDesktopClassFactory::Create<CScroller>(Views::CView::GetClass(), "NSScroller",
                                                {{"mouseDown:", &SScrollerMethods::MouseDown},
                                                 {"mouseDragged:", &SScrollerMethods::MouseDragged},
                                                 {"mouseUp:", &SScrollerMethods::MouseUp}});
    return cls;
}

CScroller* CScroller::Create(const SRect& frame)
{
    auto* scroller = static_cast<CScroller*>(CreateInstance(GetClass()));
    scroller->InitWithFrame(frame);
    return scroller;
}

// A null view means the window's base coordinates. Unflipped views count y from the bottom, hence
// the subtraction: in a height of 100, a local y of 90 is 10 from the top.
double CScroller::FromTop(SPoint location)
{
    const SPoint local = ConvertPointFromView(location, nullptr);
    return double{IsFlipped() ? local.y : GetFrame().size.height - local.y};
}

void CScroller::MouseDown(SPoint location)
{
    // Cleared before the early return, so that a press that misses the knob leaves no earlier drag
    // running.
    m_DraggingKnob = false;
    CScrollView* scrollView = AsInstance<CScrollView>(GetSuperview());
    if (scrollView == nullptr)
        return;
    const double y = FromTop(location);
    const CScrollView::SVerticalKnob knob = scrollView->GetVerticalKnob();
    // With the knob's top at 20 and length 30, y 19 pages back, 20 up to just under 50 grabs, and
    // 50 pages on.
    if (y < knob.top)
        scrollView->ScrollPages(-1);
    else if (y >= knob.top + knob.length)
        scrollView->ScrollPages(1);
    else
    {
        m_DraggingKnob = true;
        m_GrabOffset = y - knob.top;
    }
}

void CScroller::MouseDragged(SPoint location)
{
    CScrollView* scrollView = AsInstance<CScrollView>(GetSuperview());
    // Subtracting the offset keeps the grabbed spot under the mouse: grabbed at 32 on a knob at
    // 20, the offset is 12, so a drag to 45 asks for a top of 33.
    if (m_DraggingKnob && scrollView != nullptr)
        scrollView->ScrollToVerticalKnobTop(FromTop(location) - m_GrabOffset);
}

} // namespace Platform::Controls
