#pragma once

#include "Orvex/Core/Containers/ConstValueIterator.h"
#include "Orvex/Core/Containers/Iterator.h"
#include "Orvex/Core/Runtime/DynamicObject.h"

namespace Orvex::Runtime {

/// Dynamic objects filed under identifiers (texts compared byte for byte), each
/// entry owning its object or only pointing at it.
/// Thread: one at a time (the thread of the dictionary's owner).
/// Real-time safe: no.
/// Ownership: an entry added as owned deletes its object when it is deleted,
/// cleared or refused; the others leave their objects alone. Iterators are
/// new objects the caller deletes; they stand past the end until rewound and
/// are valid while the dictionary does not change.
class IDynamicObjectsDictionary
{
public:
    /// Removes every entry.
    virtual void Clear() = 0;
    /// Files `object` under a copy of `id`; false when `id` is null or taken,
    /// and then an owned object is deleted at once.
    virtual bool Add(const char* id, IDynamicObject* object, bool owned) = 0;
    /// Takes the entry of `id` out and hands its object back, with its owned
    /// flag (0 or 1) in `owned`: with 1 the caller owns the object from now on.
    /// Null, with nothing stored and nothing taken out, for an unknown or null
    /// `id` and for a null `owned`.
    virtual IDynamicObject* Remove(const char* id, int* owned) = 0;
    /// Takes the entry of `id` out and deletes its object when it was owned.
    virtual void Delete(const char* id) = 0;
    /// The object of `id`; null for an unknown or null `id`.
    virtual IDynamicObject* Get(const char* id) const = 0;
    virtual Containers::IIterator<IDynamicObject>* NewIterator() = 0;
    virtual Containers::IConstIterator<IDynamicObject>* NewConstIterator() const = 0;
    /// The identifiers, in the order the object iterators walk the entries.
    virtual Containers::IConstValueIterator<const char*>* NewIdsIterator() const = 0;
    virtual ~IDynamicObjectsDictionary() = default;
};

} // namespace Orvex::Runtime
