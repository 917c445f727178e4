#pragma once

#include "Orvex/DataModel/Controls/ParamViewerConfig.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/ColorScaleGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// A display-only colour legend of a parameter (`CColorScaleGraphics`); the
/// mouse passes through it to what lies beneath.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the parameter description is borrowed; it outlives the widget or
/// is replaced through `GetConfig().SetParamInfo` first.
class CGUIColorScaleViewer : public GUI::CLightWidget
{
public:
    explicit CGUIColorScaleViewer(Objects::IConstParamInfo& info);
    ~CGUIColorScaleViewer() override;

    using CLightWidget::GetGraphics;
    CColorScaleGraphics& GetGraphics() override { return m_Graphics; }
    /// The mapping along the bar, also the skin's connection to the parameter
    /// description it names.
    Controls::CParamViewerConfig& GetConfig() { return m_Config; }

private:
    Controls::CParamViewerConfig m_Config;
    CColorScaleGraphics m_Graphics{m_Config};
};

} // namespace Orvex::DataModel::GUIWidgets
