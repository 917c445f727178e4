#pragma once

#include "Orvex/GUI/Core/MouseEvent.h"

namespace Orvex::GUI::Private {

/// A mouse event seen from a child: the wrapped event's position moved by an
/// offset (the negated position of the child in the native view), everything
/// else the wrapped event's. It lives only for the call it is made for.
/// Thread: the GUI thread. Real-time safe: yes.
/// Ownership: the wrapped event is borrowed.
class CTranslatedMouseEvent : public virtual IMouseEvent
{
public:
    explicit CTranslatedMouseEvent(const IMouseEvent& wrapped) : m_Wrapped(&wrapped) {}

    void SetOffset(const Core::C2DPoint& offset) { m_Offset = offset; }

    INativeEvent* GetNativeEvent() const override { return m_Wrapped->GetNativeEvent(); }
    Core::C2DPoint GetPosition() const override
    {
        Core::C2DPoint position = m_Wrapped->GetPosition();
        position += m_Offset;
        return position;
    }
    bool IsModifierKeyDown(int key) const override { return m_Wrapped->IsModifierKeyDown(key); }
    bool IsButtonDown(int button) const override { return m_Wrapped->IsButtonDown(button); }
    bool IsAnyButtonDown() const override { return m_Wrapped->IsAnyButtonDown(); }

private:
    Core::C2DPoint m_Offset{0, 0};
    const IMouseEvent* m_Wrapped;
};

} // namespace Orvex::GUI::Private
