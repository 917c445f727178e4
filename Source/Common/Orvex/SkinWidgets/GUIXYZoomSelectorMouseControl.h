#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/SkinWidgets/GUIXYZoomSelectorGraphics.h"
#include "Orvex/SkinWidgets/MouseCoordinatesMouseControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// The four parameters a zoom selection sets: the zoom and the offset of each
/// axis.
/// Ownership: the controls are borrowed.
struct SZoomControls
{
    Controls::IParamControl& xZoom;
    Controls::IParamControl& yZoom;
    Controls::IParamControl& xOffset;
    Controls::IParamControl& yOffset;
};

/// The mouse side of the XY zoom selector. A left drag shows the selection's
/// outline; its release zooms both axes so that the selected area fills the
/// view, centred. An Option-click or a right click puts the four zoom
/// parameters back to their defaults. Meanwhile X and Y follow the pointer
/// as on the XY pad.
///
/// The zooms are set on the parameters directly, so each applies its own
/// limits, and the offsets are computed from the zooms read back. The zoom
/// and scroll of the X and Y mappings are read, never written: a skin keeps
/// them in step with the four parameters. A selection captures the four
/// parameters from the press to the release.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the drawer and all six controls are borrowed (the selector holds
/// them) and outlive the handler.
class CGUIXYZoomSelectorMouseControl : public CMouseCoordinatesMouseControl
{
public:
    CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next, CGUIXYZoomSelectorGraphics& graphics,
                                   Controls::IParamControl& x, Controls::IParamControl& y,
                                   const SZoomControls& zoom);

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    /// Captures the four zoom parameters; not passed on.
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    /// Resets and releases the four zoom parameters; not passed on.
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseDrag(const GUI::IMouseEvent& event) override;

private:
    void CaptureZoom();
    void ResetZoom();
    void ReleaseZoom();
    /// Zooms and centres both axes on the selection that ends at `end`.
    void ApplySelection(Core::C2DPoint end);

    CGUIXYZoomSelectorGraphics& m_Graphics;
    SZoomControls m_Zoom;
    Core::C2DPoint m_StartPoint;
    bool m_Dragging = false;
};

} // namespace Orvex::DataModel::GUIWidgets
