#pragma once

#include "Orvex/GUI/Core/PositionEvent.h"
#include "Orvex/GUI/Core/Private/DummyEvent.h"

namespace Orvex::GUI::Private {

/// A position the framework reports itself; its native part is empty.
/// Thread: the GUI thread. Real-time safe: yes.
class COSXPositionEvent : public virtual IPositionEvent
{
public:
    explicit COSXPositionEvent(const Core::C2DPoint& position) : m_Position(position) {}

    INativeEvent* GetNativeEvent() const override { return m_Empty.GetNativeEvent(); }
    Core::C2DPoint GetPosition() const override { return m_Position; }

private:
    CDummyEvent m_Empty;
    Core::C2DPoint m_Position;
};

} // namespace Orvex::GUI::Private
