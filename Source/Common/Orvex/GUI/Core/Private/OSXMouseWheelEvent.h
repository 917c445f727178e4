#pragma once

#include "Orvex/GUI/Core/MouseWheelEvent.h"
#include "Orvex/GUI/Core/Private/OSXNativeEvent.h"

namespace Orvex::GUI::Private {

/// A wheel event read from a native input event: the vertical delta truncated
/// toward zero to whole lines.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: refers to the native event, which outlives it.
class COSXMouseWheelEvent : public virtual IMouseWheelEvent
{
public:
    explicit COSXMouseWheelEvent(const COSXNativeNSEvent& native) : m_Native(native) {}

    INativeEvent* GetNativeEvent() const override { return m_Native.GetNativeEvent(); }
    /// 0 without an input event.
    int GetDelta() const override;
    bool IsModifierKeyDown(int key) const override;

private:
    const COSXNativeNSEvent& m_Native;
};

} // namespace Orvex::GUI::Private
