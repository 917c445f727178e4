#pragma once

#include "Orvex/GUI/Core/KeyEvent.h"
#include "Orvex/GUI/Core/Private/DummyEvent.h"
#include "Orvex/GUI/Core/Private/OSXNativeEvent.h"

namespace Orvex::GUI::Private {

/// A key event read from a native input event: the key code from the
/// characters without modifiers (or, for a change of the modifier keys, from
/// which of Option and Shift is down), the character from the characters with
/// modifiers.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: refers to the native event, which outlives it.
class COSXKeyEvent : public virtual IKeyEvent
{
public:
    explicit COSXKeyEvent(const COSXNativeNSEvent& native) : m_Native(native) {}

    INativeEvent* GetNativeEvent() const override { return m_Native.GetNativeEvent(); }
    int GetKeyCode() const override;
    int GetCharacter() const override;
    bool IsModifierKeyDown(int key) const override;
    int GetRepeatCount() const override { return 1; }

private:
    const COSXNativeNSEvent& m_Native;
};

/// One modifier key that went down or up in a change of the modifier keys
/// ("flagsChanged:"), with the key code the widget gives it (Shift or
/// Option). It carries no message of its own: its native part is empty.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: refers to the native event, which outlives it.
class COSXModifierKeyEvent : public virtual IKeyEvent
{
public:
    COSXModifierKeyEvent(const COSXNativeNSEvent& native, int keyCode) : m_Native(native), m_KeyCode(keyCode) {}

    INativeEvent* GetNativeEvent() const override { return m_Empty.GetNativeEvent(); }
    int GetKeyCode() const override { return m_KeyCode; }
    int GetCharacter() const override { return -1; }
    bool IsModifierKeyDown(int key) const override;
    int GetRepeatCount() const override { return 1; }

private:
    const COSXNativeNSEvent& m_Native;
    CDummyEvent m_Empty;
    int m_KeyCode;
};

} // namespace Orvex::GUI::Private
