#pragma once

#include "Orvex/GUI/Core/Private/DummyEvent.h"
#include "Orvex/GUI/Core/SizeEvent.h"

namespace Orvex::GUI::Private {

/// A size the framework reports itself; its native part is empty.
/// Thread: the GUI thread. Real-time safe: yes.
class COSXSizeEvent : public virtual ISizeEvent
{
public:
    explicit COSXSizeEvent(const Core::C2DSize& size) : m_Size(size) {}

    INativeEvent* GetNativeEvent() const override { return m_Empty.GetNativeEvent(); }
    Core::C2DSize GetSize() const override { return m_Size; }

private:
    CDummyEvent m_Empty;
    Core::C2DSize m_Size;
};

} // namespace Orvex::GUI::Private
