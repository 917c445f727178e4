#pragma once

#include "Orvex/DataModel/Controls/ParamViewerConfig.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/GridGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// A grid over the axes of two parameter descriptions (the skin's GRID). It
/// takes no input: the mouse goes to whatever lies beneath it.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the descriptions are borrowed and must outlive the widget or be
/// replaced first (`GetXConfig().SetParamInfo`); mappings and drawer are the
/// widget's.
class CGUIGrid : public GUI::CLightWidget
{
public:
    CGUIGrid(Objects::IConstParamInfo& xInfo, Objects::IConstParamInfo& yInfo);
    ~CGUIGrid() override;

    using CLightWidget::GetGraphics;
    /// Axes on or off, pens and subdivisions are set here.
    CGridGraphics& GetGraphics() override { return m_Graphics; }
    Controls::CParamViewerConfig& GetXConfig() { return m_XConfig; }
    Controls::CParamViewerConfig& GetYConfig() { return m_YConfig; }

private:
    Controls::CParamViewerConfig m_XConfig;
    Controls::CParamViewerConfig m_YConfig;
    CGridGraphics m_Graphics{&m_XConfig, &m_YConfig};
};

} // namespace Orvex::DataModel::GUIWidgets
