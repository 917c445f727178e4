#pragma once

#include "Orvex/Core/Containers/Count.h"

namespace Orvex::Containers {

/// A read-only vector of objects seen as the interface I: parameter, pin, curve
/// and surface descriptions, audio streams, change flags.
/// `Get` takes an index from 0 to GetCount() - 1; implementations need not check
/// it. Thread: as the implementation says. Real-time safe: yes.
/// Ownership: the element stays the vector's (or its owner's).
template <class I>
class IConstVector : public virtual IConstCount
{
public:
    virtual const I& Get(int index) const = 0;
};

/// A vector whose elements may be changed through their interface.
template <class I>
class IVector : public virtual IConstVector<I>
{
public:
    using IConstVector<I>::Get;
    virtual I& Get(int index) = 0;
};

} // namespace Orvex::Containers
