#pragma once

#include "Orvex/Core/Holder.h"
#include "Orvex/DataModel/Controls/StringViewer.h"
#include "Orvex/GUI/Core/Widgets/TooltipBase.h"

namespace Orvex::DataModel::GUIWidgets {

/// A native tooltip that shows a string object's current text (the skin's
/// TOOLTIP with a "string_id"), read when the desktop is about to show it.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the string is borrowed and must outlive the tooltip or be
/// replaced first (`GetViewer().Connect`); the viewer is the tooltip's and
/// outlives its native part; the widget attached to is borrowed.
class CGUISysStringTooltip : public Core::THolder<Controls::CStringViewer, 0>, public GUI::Widgets::CTooltipBase
{
public:
    /// `balloon`: the skin's balloon style, which this desktop does not draw.
    CGUISysStringTooltip(ConstStringObject& string, bool balloon);
    ~CGUISysStringTooltip() override;

    Controls::CStringViewer& GetViewer() { return GetHeld(); }
};

} // namespace Orvex::DataModel::GUIWidgets
