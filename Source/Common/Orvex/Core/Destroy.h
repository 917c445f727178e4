#pragma once

namespace Orvex::Core {

/// Root of every interface whose objects are deleted through a base pointer.
class IDestroy
{
public:
    virtual ~IDestroy() = default;
};

} // namespace Orvex::Core
