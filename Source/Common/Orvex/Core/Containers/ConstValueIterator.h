#pragma once

namespace Orvex::Containers {

/// The framework's read-only iterator. A new iterator stands at the end: the
/// caller calls Begin, loops with GetValue and Next until IsEnd, and deletes the
/// iterator. Next and GetValue are defined only while IsEnd is false.
/// Thread: one at a time, while the walked collection stays unchanged.
/// Real-time safe: yes.
template <class V>
class IConstValueIterator
{
public:
    /// True when there is no current element.
    virtual bool IsEnd() const = 0;
    /// Drops the current element.
    virtual void End() = 0;
    /// Moves to the first element, or to the end when there is none.
    virtual void Begin() = 0;
    /// Moves to the following element, or to the end.
    virtual void Next() = 0;
    virtual V GetValue() const = 0;
    virtual ~IConstValueIterator() = default;
};

} // namespace Orvex::Containers
