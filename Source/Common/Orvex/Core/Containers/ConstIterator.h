#pragma once

namespace Orvex::Containers {

/// A read-only iterator over objects seen as the interface T. A new iterator
/// stands past the end: the caller calls First, loops with Get and Next until
/// IsEnd, and deletes the iterator. Get is defined only while IsEnd is false.
/// Thread: one at a time, while the walked collection stays unchanged.
/// Real-time safe: yes.
/// Ownership: the element stays the collection's.
template <class T>
class IConstIterator
{
public:
    /// True when the position is past the last element.
    virtual bool IsEnd() const = 0;
    virtual void MoveToEnd() = 0;
    /// Moves to the first element, or past the end when there is none.
    virtual void First() = 0;
    /// Moves to the following element; stays past the end once there.
    virtual void Next() = 0;
    virtual const T& Get() const = 0;
    virtual ~IConstIterator() = default;
};

} // namespace Orvex::Containers
