#pragma once

#include "Orvex/Core/Holder.h"
#include "Orvex/DataModel/Controls/ParamTextViewer.h"
#include "Orvex/GUI/Core/Widgets/TooltipBase.h"

namespace Orvex::DataModel::GUIWidgets {

/// A native tooltip that shows a parameter's value as text (the skin's
/// PARAM_TOOLTIP), read when the desktop is about to show the tip, so it is
/// always the current one. The converter of the text is the viewer's
/// (`GetTextViewer().GetConverter()`).
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the parameter is borrowed and must outlive the tooltip or be
/// replaced first (`GetTextViewer().Connect`); the viewer is the tooltip's and
/// outlives its native part; the widget attached to is borrowed.
class CGUISysParamTooltip : public Core::THolder<Controls::CParamTextViewer, 0>, public GUI::Widgets::CTooltipBase
{
public:
    /// `balloon`: the skin's balloon style, which this desktop does not draw.
    CGUISysParamTooltip(ConstParamObject& param, bool balloon);
    ~CGUISysParamTooltip() override;

    Controls::CParamTextViewer& GetTextViewer() { return GetHeld(); }
};

} // namespace Orvex::DataModel::GUIWidgets
