#pragma once

namespace Orvex::Core {

/// A lock that the owning thread may take again (every lock of the framework is
/// recursive). Taken through `CAutoLock` scope guards.
class ILock
{
public:
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual ~ILock() = default;
};

} // namespace Orvex::Core
