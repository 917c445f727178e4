/*
 * Answers mouse event queries from the wrapped native event: the position is computed from the
 * input event and the receiving view, while button states come from stored flags.
 */
#include "Orvex/GUI/Core/Private/OSXMouseEvent.h"

#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Private/OSXInput.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Platform/Events/Event.h"
#include "Platform/Views/View.h"

namespace Orvex::GUI::Private {

using namespace Platform::Objects;

Core::C2DPoint COSXMouseEvent::GetPosition() const
{
    const Platform::Events::CEvent* event = OSXGUIUtils::AsNSEvent(m_Native.GetNSEvent());
    Platform::Views::CView* view = OSXGUIUtils::AsNSView(m_Native.GetObject());
    if (event == nullptr || view == nullptr)
        return Core::C2DPoint(0, 0);
    // The location is in window base coordinates, which the null source view stands for;
    // PointFromView then flips y if the view is unflipped and truncates to whole pixels.
    const SPoint inView = view->ConvertPointFromView(event->GetLocationInWindow(), nullptr);
    return OSXGUIUtils::PointFromView(view, inView);
}

bool COSXMouseEvent::IsModifierKeyDown(int key) const
{
    return OSXGUIUtils::IsModifierKeyDown(key, m_Native.GetNSEvent());
}

bool COSXMouseEvent::IsButtonDown(int button) const
{
    if (m_Native.GetNSEvent() == nullptr)
        return false;
    switch (button)
    {
    case LeftMouseButton:
        return m_LeftDown;
    case RightMouseButton:
        return m_RightDown;
    case MiddleMouseButton:
        return m_MiddleDown;
    default:
        return false;
    }
}

bool COSXMouseEvent::IsAnyButtonDown() const
{
    // Numbers that are no button constant fall to the default in IsButtonDown and count as up; a
    // button constant outside 0 to 3 would be missed.
    for (int button = 0; button <= 3; ++button)
        if (IsButtonDown(button))
            return true;
    return false;
}

} // namespace Orvex::GUI::Private
