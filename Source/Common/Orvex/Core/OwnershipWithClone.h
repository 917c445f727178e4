#pragma once

#include "Orvex/Core/Ownership.h"

namespace Orvex::Core {

/// The holder of a function member: copying it clones the held object (the copy
/// owns its clone whatever the source's flag), replacing the object deletes the
/// old one when it was owned. T is `I const` for an interface I with `Clone()`.
/// Thread: one at a time. Real-time safe: no (copies allocate).
template <class T>
class TOwnershipWithClone : public TOwnership<T>
{
public:
    TOwnershipWithClone(T* object = nullptr, int owned = TOwnership<T>::Owned) : TOwnership<T>(object, owned) {}

    TOwnershipWithClone(const TOwnershipWithClone& other) : TOwnership<T>(CloneOf(other.Get()), TOwnership<T>::Owned)
    {
    }

    TOwnershipWithClone& operator=(const TOwnershipWithClone& other)
    {
        if (this != &other)
            this->Reset(CloneOf(other.Get()), TOwnership<T>::Owned);
        return *this;
    }

private:
    static T* CloneOf(T* object) { return object != nullptr ? object->Clone() : nullptr; }
};

} // namespace Orvex::Core
