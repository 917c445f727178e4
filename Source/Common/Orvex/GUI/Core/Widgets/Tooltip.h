#pragma once

#include "Orvex/Core/Holder.h"
#include "Orvex/DataModel/CaptureText.h"
#include "Orvex/GUI/Core/Widgets/TooltipBase.h"

namespace Orvex::GUI::Widgets {

/// A capture text that starts empty, so that a holder can make it.
class CEmptyCaptureText : public DataModel::CCaptureText
{
public:
    CEmptyCaptureText() : CCaptureText("") {}
};

/// A tooltip that owns its text.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the text is the tooltip's; it outlives the tooltip part.
class CTooltip : public Core::THolder<CEmptyCaptureText, 0>, public CTooltipBase
{
public:
    CTooltip() : CTooltipBase(GetHeld()) {}

    /// Copies `text` (null reads as empty); the tip shows it the next time the
    /// desktop asks.
    void SetText(const char* text) { GetHeld().SetValue(text); }
};

} // namespace Orvex::GUI::Widgets
