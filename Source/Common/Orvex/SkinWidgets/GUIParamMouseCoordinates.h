#pragma once

#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/Graphics/Core/2DEmptyGraphics.h"
#include "Orvex/SkinWidgets/MouseCoordinatesMouseControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// An invisible pad whose two parameters follow the pointer as it moves over
/// the pad (`CMouseCoordinatesMouseControl`). It draws nothing, takes no keys
/// and never captures its parameters. Its size is its drawer's, 0 x 0 until
/// the skin sets it; a pad of 0 x 0 sets nothing.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: both parameters are borrowed; they outlive the pad or are
/// replaced through the controls' `Connect` first.
class CGUIParamMouseCoordinates : public GUI::CLightWidget
{
public:
    CGUIParamMouseCoordinates(Controls::ParamObject& x, Controls::ParamObject& y);
    ~CGUIParamMouseCoordinates() override;

    using CLightWidget::GetGraphics;
    Graphics::C2DEmptyGraphics& GetGraphics() override { return m_Graphics; }
    GUI::IMouseTarget& GetDefaultMouseTarget() override { return m_Mouse; }

    /// The bindings, also the skin's connections to the parameters it names.
    Controls::CParamControl& GetXControl() { return m_XControl; }
    Controls::CParamControl& GetYControl() { return m_YControl; }

private:
    Controls::CParamControl m_XControl;
    Controls::CParamControl m_YControl;
    Graphics::C2DEmptyGraphics m_Graphics;
    CMouseCoordinatesMouseControl m_Mouse{&CLightWidget::GetDefaultMouseTarget(), m_Graphics, m_XControl,
                                          m_YControl};
};

} // namespace Orvex::DataModel::GUIWidgets
