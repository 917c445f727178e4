#pragma once

#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/GUIXYZoomSelectorGraphics.h"
#include "Orvex/SkinWidgets/GUIXYZoomSelectorMouseControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// A transparent pad on which the user zooms a two-dimensional view by
/// drawing a rectangle: its release sets the x and y zooms and offsets so
/// that the selected area fills the view, centred; an Option-click or a right
/// click resets them (`CGUIXYZoomSelectorMouseControl`). X and Y follow the
/// pointer over the pad as on the XY pad. Its size is its drawer's, 0 x 0
/// until the skin sets it.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the six parameters are borrowed; they outlive the selector or
/// are replaced through the controls' `Connect` first.
class CGUIXYZoomSelector : public GUI::CLightWidget
{
public:
    CGUIXYZoomSelector(Controls::ParamObject& x, Controls::ParamObject& y, Controls::ParamObject& xZoom,
                       Controls::ParamObject& xOffset, Controls::ParamObject& yZoom, Controls::ParamObject& yOffset);
    ~CGUIXYZoomSelector() override;

    using CLightWidget::GetGraphics;
    CGUIXYZoomSelectorGraphics& GetGraphics() override { return m_Graphics; }
    GUI::IMouseTarget& GetDefaultMouseTarget() override { return m_Mouse; }

    /// The bindings, also the skin's connections to the parameters it names.
    Controls::CParamControl& GetXControl() { return m_XControl; }
    Controls::CParamControl& GetYControl() { return m_YControl; }
    Controls::CParamControl& GetXZoomControl() { return m_XZoomControl; }
    Controls::CParamControl& GetYZoomControl() { return m_YZoomControl; }
    Controls::CParamControl& GetXOffsetControl() { return m_XOffsetControl; }
    Controls::CParamControl& GetYOffsetControl() { return m_YOffsetControl; }

private:
    Controls::CParamControl m_XControl;
    Controls::CParamControl m_YControl;
    Controls::CParamControl m_XZoomControl;
    Controls::CParamControl m_YZoomControl;
    Controls::CParamControl m_XOffsetControl;
    Controls::CParamControl m_YOffsetControl;
    CGUIXYZoomSelectorGraphics m_Graphics;
    CGUIXYZoomSelectorMouseControl m_Mouse{
        &CLightWidget::GetDefaultMouseTarget(), m_Graphics, m_XControl, m_YControl,
        SZoomControls{m_XZoomControl, m_YZoomControl, m_XOffsetControl, m_YOffsetControl}};
};

} // namespace Orvex::DataModel::GUIWidgets
