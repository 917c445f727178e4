#pragma once

namespace Orvex::GUI {

class ILightWidget;
class IWidget;
class IWindow;

/// Making a native object under a parent. Each operation answers whether the
/// native object was made.
/// Thread: the GUI thread. Real-time safe: no.
class IChildCreate
{
public:
    /// Inside the native widget that hosts the light widget, at its position.
    virtual bool Create(ILightWidget& parent) = 0;
    /// As a child view of the parent's view.
    virtual bool Create(IWidget& parent) = 0;
    /// In the window's content view.
    virtual bool Create(IWindow& parent) = 0;
    virtual ~IChildCreate() = default;
};

} // namespace Orvex::GUI
