/*
 * Converts the pointer's pixel inside a pad into two parameter positions, then passes the event
 * along the chain of mouse targets.
 */
#include "Orvex/SkinWidgets/MouseCoordinatesMouseControl.h"

#include "Orvex/GUI/Core/MouseEvent.h"

namespace Orvex::DataModel::GUIWidgets {

CMouseCoordinatesMouseControl::CMouseCoordinatesMouseControl(GUI::IMouseTarget* next,
                                                             const Graphics::IConst2DSize& size,
                                                             Controls::IParamControl& x, Controls::IParamControl& y)
    : CMouseTarget(next), m_Size(size), m_X(x), m_Y(y)
{
}

void CMouseCoordinatesMouseControl::OnMouseMove(const GUI::IMouseEvent& event)
{
    // The size is read anew for each move, so a resized pad needs no notice here. In a pad of 101
    // by 101, the point (25, 100) gives X = 25 / 100 = 0.25 and Y = (101 - 100 - 1) / 100 = 0.
    const Core::C2DSize size = m_Size.GetSize();
    const Core::C2DPoint point = event.GetPosition();
    if (point.x >= 0 && point.x < size.width && point.y >= 0 && point.y < size.height)
    {
        // The first and the last pixel are the ends of the range.
        if (size.width > 1)
            m_X.SetPosition(static_cast<float>(point.x) / static_cast<float>(size.width - 1));
        if (size.height > 1)
            m_Y.SetPosition(static_cast<float>(size.height - point.y - 1) / static_cast<float>(size.height - 1));
    }
    CMouseTarget::OnMouseMove(event);
}

} // namespace Orvex::DataModel::GUIWidgets
