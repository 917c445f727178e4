#pragma once

#include "Orvex/Core/2DRectangle.h"
#include "Orvex/GUI/Core/Private/DummyEvent.h"
#include "Orvex/GUI/Core/WindowCreateEvent.h"

namespace Orvex::GUI::Private {

/// The opening of a native object, with the rectangle it was made with; its
/// native part is empty.
/// Thread: the GUI thread. Real-time safe: yes.
class COSXOpenEvent : public virtual IWindowCreateEvent
{
public:
    explicit COSXOpenEvent(const Core::C2DRectangle& rectangle) : m_Rectangle(rectangle) {}

    INativeEvent* GetNativeEvent() const override { return m_Empty.GetNativeEvent(); }
    Core::C2DRectangle GetRectangle() const { return m_Rectangle; }

private:
    CDummyEvent m_Empty;
    Core::C2DRectangle m_Rectangle;
};

} // namespace Orvex::GUI::Private
