#pragma once

#include "Orvex/DataModel/Controls/ParamViewer.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/GUISkinParamLinearMeterGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// A display-only bar graph of a parameter (level meters, gain reduction):
/// a track filled up to the parameter's position, in the enabled or the
/// disabled pictures. The mouse passes through it.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the parameter is borrowed; it outlives the meter or is replaced
/// through `GetViewer().Connect` first.
class CGUIImageParamLinearMeter : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamLinearMeter(Controls::ConstParamObject& param);
    ~CGUIImageParamLinearMeter() override;

    using CLightWidget::GetGraphics;
    CGUIImageParamLinearMeterGraphics& GetGraphics() override { return m_Graphics; }
    /// The binding, also the skin's connection to the parameter it names.
    Controls::CParamViewer& GetViewer() { return m_Viewer; }

private:
    Controls::CParamViewer m_Viewer;
    CGUIImageParamLinearMeterGraphics m_Graphics{m_Viewer, GetState()};
};

} // namespace Orvex::DataModel::GUIWidgets
