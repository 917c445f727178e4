#pragma once

#include "Orvex/Core/2DSize.h"
#include "Orvex/Core/EventProvider.h"

namespace Orvex::Graphics {

/// A size that can be read and watched. Units: pixels.
/// Thread: GUI. Real-time safe: no.
class IConst2DSize
{
public:
    virtual Core::C2DSize GetSize() const = 0;
    /// Notified after the size changed. Ownership: the object keeps it.
    virtual Core::IEventProvider& GetSizeEventProvider() = 0;
    virtual ~IConst2DSize() = default;
};

/// A size that can also be set.
class I2DSize : public virtual IConst2DSize
{
public:
    virtual void SetSize(const Core::C2DSize& size) = 0;
};

} // namespace Orvex::Graphics
