#pragma once

#include <atomic>
#include <utility>

namespace Orvex::Core {

/// Stores `value` in `field` when the two differ; true when it did. A setter
/// calls it so that it redraws only after a real change.
/// Thread: the caller's. Real-time safe: as the type's comparison and copy.
template <class Field, class Value>
bool AssignIfChanged(Field& field, const Value& value)
{
    if (value == field)
        return false;
    field = value;
    return true;
}

/// Stores `value` in `field` and then calls `changed()` (a redraw, a layout,
/// a notification), only when the two differed; true when they did.
/// Thread: the caller's. Real-time safe: as the comparison, the copy and
/// `changed`.
template <class Field, class Value, class Changed>
bool SetIfChanged(Field& field, const Value& value, Changed&& changed)
{
    if (!AssignIfChanged(field, value))
        return false;
    std::forward<Changed>(changed)();
    return true;
}

/// The same for a field other threads read: one exchange, so that of two
/// threads storing one value only one calls `changed()`.
/// Thread: any. Real-time safe: as `changed`.
template <class T, class Changed>
bool SetIfChanged(std::atomic<T>& field, T value, Changed&& changed)
{
    if (field.exchange(value, std::memory_order_relaxed) == value)
        return false;
    std::forward<Changed>(changed)();
    return true;
}

} // namespace Orvex::Core
