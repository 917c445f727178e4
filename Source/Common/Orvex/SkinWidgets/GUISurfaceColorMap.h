#pragma once

#include "Orvex/DataModel/Controls/SurfaceViewer.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/GUISurfaceColorMapDrawer.h"

namespace Orvex::DataModel::GUIWidgets {

/// A display-only colour map of a surface (`CGUISurfaceColorMapDrawer`); the
/// mouse passes through it to what lies beneath.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the surface is borrowed; it outlives the widget or is replaced
/// through `GetViewer().Connect` first.
class CGUISurfaceColorMap : public GUI::CLightWidget
{
public:
    explicit CGUISurfaceColorMap(Controls::ConstSurfaceObject& surface);
    ~CGUISurfaceColorMap() override;

    using CLightWidget::GetGraphics;
    CGUISurfaceColorMapDrawer& GetGraphics() override { return m_Drawer; }
    /// The binding with its x, y and z configurations, also the skin's
    /// connection to the surface it names.
    Controls::CSurfaceViewer& GetViewer() { return m_Viewer; }

private:
    Controls::CSurfaceViewer m_Viewer;
    CGUISurfaceColorMapDrawer m_Drawer{m_Viewer};
};

} // namespace Orvex::DataModel::GUIWidgets
