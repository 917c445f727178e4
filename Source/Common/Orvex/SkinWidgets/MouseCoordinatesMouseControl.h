#pragma once

#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/MouseTarget.h"
#include "Orvex/Graphics/Interfaces/2DSize.h"

namespace Orvex::DataModel::GUIWidgets {

/// Makes two parameters follow the pointer while it moves over a pad with no
/// button held: X from 0 at the left edge to 1 at the right edge, Y from 0 at
/// the bottom edge to 1 at the top edge. The parameters are set as plain
/// edits, never captured. A move outside the pad, or along an axis of 1 pixel
/// or less, sets nothing for that axis; every event is passed on.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the size source and both controls are borrowed (the pad holds
/// them) and outlive the handler.
class CMouseCoordinatesMouseControl : public GUI::CMouseTarget
{
public:
    /// `size` gives the pad's size in pixels.
    CMouseCoordinatesMouseControl(GUI::IMouseTarget* next, const Graphics::IConst2DSize& size,
                                  Controls::IParamControl& x, Controls::IParamControl& y);

    void OnMouseMove(const GUI::IMouseEvent& event) override;

protected:
    const Graphics::IConst2DSize& GetSizeSource() const { return m_Size; }
    Controls::IParamControl& GetXTarget() const { return m_X; }
    Controls::IParamControl& GetYTarget() const { return m_Y; }

private:
    const Graphics::IConst2DSize& m_Size;
    Controls::IParamControl& m_X;
    Controls::IParamControl& m_Y;
};

} // namespace Orvex::DataModel::GUIWidgets
