/*
 * Reads the wheel delta and modifier keys on demand from the native event it refers to, keeping no
 * copy of either.
 */
#include "Orvex/GUI/Core/Private/OSXMouseWheelEvent.h"

#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Private/OSXInput.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Platform/Events/Event.h"

namespace Orvex::GUI::Private {

int COSXMouseWheelEvent::GetDelta() const
{
    const Platform::Events::CEvent* event = OSXGUIUtils::AsNSEvent(m_Native.GetNSEvent());
    // The fraction is dropped, not carried over: 0.7 gives 0 and -1.7 gives -1.
    return event != nullptr ? OSXGUIUtils::TruncateToInt(event->GetDeltaY()) : 0;
}

bool COSXMouseWheelEvent::IsModifierKeyDown(int key) const
{
    return OSXGUIUtils::IsModifierKeyDown(key, m_Native.GetNSEvent());
}

} // namespace Orvex::GUI::Private
