#pragma once

namespace Orvex::Core {

/// The period of something that refreshes regularly. Units: milliseconds.
/// Thread and real-time safety: as the implementer states.
class IRefreshTime
{
public:
    virtual void SetRefreshTime(int ms) = 0;
    virtual int GetRefreshTime() const = 0;
    virtual ~IRefreshTime() = default;
};

} // namespace Orvex::Core
