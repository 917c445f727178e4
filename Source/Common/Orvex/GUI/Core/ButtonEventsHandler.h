#pragma once

namespace Orvex::GUI {

/// What a check box tells the class built on it.
/// Thread: the GUI thread. Real-time safe: no.
class IButtonEventsHandler
{
public:
    /// The user clicked the check box; its new state is already set.
    virtual void OnClick() = 0;
    virtual ~IButtonEventsHandler() = default;
};

} // namespace Orvex::GUI
