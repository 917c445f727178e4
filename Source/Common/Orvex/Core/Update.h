#pragma once

namespace Orvex::Core {

/// Something that can be told to bring itself up to date with its sources.
/// Thread and real-time safety: as the implementation says.
class IUpdate
{
public:
    virtual void Update() = 0;
    virtual ~IUpdate() = default;
};

} // namespace Orvex::Core
