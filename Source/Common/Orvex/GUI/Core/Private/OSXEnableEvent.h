#pragma once

#include "Orvex/GUI/Core/EnableEvent.h"
#include "Orvex/GUI/Core/Private/OSXNativeEvent.h"

namespace Orvex::GUI::Private {

/// The enabled state that a "setEnabled:" message carries.
/// Thread: the GUI thread. Real-time safe: yes.
/// Ownership: refers to the native event, which outlives it.
class COSXEnableEvent : public virtual IEnableEvent
{
public:
    explicit COSXEnableEvent(const COSXNativeBoolEvent& native) : m_Native(native) {}

    INativeEvent* GetNativeEvent() const override { return m_Native.GetNativeEvent(); }
    bool IsEnabled() const override { return m_Native.GetValue() != Platform::Objects::NO; }

private:
    const COSXNativeBoolEvent& m_Native;
};

} // namespace Orvex::GUI::Private
