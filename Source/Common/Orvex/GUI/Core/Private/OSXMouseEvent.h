#pragma once

#include "Orvex/GUI/Core/MouseEvent.h"
#include "Orvex/GUI/Core/Private/OSXNativeEvent.h"

namespace Orvex::GUI::Private {

/// A mouse event read from a native input event: the position in the
/// receiving view (framework coordinates, truncated to whole pixels), the
/// modifier keys of the input event, and the button states the widget keeps
/// for its view.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: refers to the native event, which outlives it.
class COSXMouseEvent : public virtual IMouseEvent
{
public:
    COSXMouseEvent(const COSXNativeNSEvent& native, bool left, bool middle, bool right)
        : m_Native(native), m_RightDown(right), m_LeftDown(left), m_MiddleDown(middle)
    {
    }

    INativeEvent* GetNativeEvent() const override { return m_Native.GetNativeEvent(); }
    /// (0, 0) without an input event or when the receiver is no view.
    Core::C2DPoint GetPosition() const override;
    bool IsModifierKeyDown(int key) const override;
    /// False for every button without an input event.
    bool IsButtonDown(int button) const override;
    bool IsAnyButtonDown() const override;

private:
    const COSXNativeNSEvent& m_Native;
    bool m_RightDown;
    bool m_LeftDown;
    bool m_MiddleDown;
};

} // namespace Orvex::GUI::Private
