#pragma once

#include "Orvex/DataModel/Controls/ParamViewerConfig.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/GUIRulerGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// Value labels over the range of one parameter description (the skin's
/// RULER). It takes no input: the mouse goes to whatever lies beneath it.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the description is borrowed and must outlive the widget or be
/// replaced first (`GetConfig().SetParamInfo`); mapping and drawer are the
/// widget's.
class CGUIRuler : public GUI::CLightWidget
{
public:
    explicit CGUIRuler(Objects::IConstParamInfo& info);
    ~CGUIRuler() override;

    using CLightWidget::GetGraphics;
    CGUIRulerGraphics& GetGraphics() override { return m_Graphics; }
    /// The mapping that places the labels.
    Controls::CParamViewerConfig& GetConfig() { return m_Config; }

private:
    Controls::CParamViewerConfig m_Config;
    CGUIRulerGraphics m_Graphics{&m_Config};
};

} // namespace Orvex::DataModel::GUIWidgets
