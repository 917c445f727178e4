#pragma once

#include "Orvex/Core/2DRectangle.h"
#include "Orvex/Core/2DSize.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/System/ThreadInvoker.h"
#include "Orvex/Core/System/TimerProvider.h"

namespace Orvex::GUI {

/// The native object (view or window) behind a native widget or window.
/// Thread: the GUI thread. Real-time safe: no.
class ISystemObject
{
public:
    /// Lets go of the native object; nothing when closed already.
    virtual void Close() = 0;
    /// Told once when the native object goes away.
    virtual Core::IEventProvider& GetCloseEventProvider() = 0;
    /// The native object exists.
    virtual bool IsOpen() const = 0;
    /// The native object's frame size in whole pixels (the stored size when
    /// closed).
    virtual Core::C2DSize GetNativeSize() const = 0;
    /// (0, 0) and the native size.
    virtual Core::C2DRectangle GetClientRect() const = 0;
    /// Run-loop timers on the object's thread.
    virtual System::ITimerProvider& GetTimerProvider() = 0;
    /// Runs commands on the object's thread.
    virtual System::IThreadInvoker& GetThreadInvoker() = 0;
    virtual ~ISystemObject() = default;
};

} // namespace Orvex::GUI
