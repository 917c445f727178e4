#pragma once

namespace Orvex::GUI {

class INativeEvent;

/// The default processing of a native message: the native superclass's own
/// handling of it.
/// Thread: the GUI thread. Real-time safe: no.
class IWindowProc
{
public:
    virtual void DefaultProcess(INativeEvent& event) = 0;
    virtual ~IWindowProc() = default;
};

} // namespace Orvex::GUI
