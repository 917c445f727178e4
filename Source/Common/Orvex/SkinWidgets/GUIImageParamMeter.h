#pragma once

#include "Orvex/DataModel/Controls/ParamViewer.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/GUIImageParamMeterGraphics.h"
#include "Orvex/SkinWidgets/InactiveWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// A display-only film strip bound read-only to a parameter (needle meters,
/// LED chains): the frame follows the parameter's position, the strip whether
/// the widget is enabled. The mouse passes through it to what lies beneath.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the parameter is borrowed; it outlives the widget or is replaced
/// through `GetViewer().Connect` first.
class CGUIImageParamMeter : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamMeter(Controls::ConstParamObject& param);
    ~CGUIImageParamMeter() override;

    using CLightWidget::GetGraphics;
    CGUIImageParamMeterGraphics& GetGraphics() override { return m_Graphics; }
    /// The binding, also the skin's connection to the parameter it names.
    Controls::CParamViewer& GetViewer() { return m_Viewer; }

private:
    Controls::CParamViewer m_Viewer;
    CInactiveWidgetState m_InactiveState{*this};
    CGUIImageParamMeterGraphics m_Graphics{m_Viewer, m_InactiveState};
};

} // namespace Orvex::DataModel::GUIWidgets
