#pragma once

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

} // namespace Orvex::Core
