#pragma once

#include "Orvex/Containers/Count.h"

namespace Orvex::Containers {

/// A read-only vector whose elements are handed out as T (a value, or a const
/// reference to an object the vector or its owner keeps).
/// `GetValue` takes an index from 0 to GetCount() - 1; implementations need not
/// check it. Thread: as the implementation says. Real-time safe: yes.
/// Ownership: a reference handed out stays the vector's (or its owner's).
template <class T>
class IConstValueVector : public virtual IConstCount
{
public:
    virtual T GetValue(int index) const = 0;
};

} // namespace Orvex::Containers
