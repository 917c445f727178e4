#pragma once

namespace Orvex::DataModel {

/// Stores `value` in `field` and returns true when it differs from the stored
/// one (compared with ==), for setters that notify only on a change.
/// Thread: the field owner's. Real-time safe: as the assignment of the field.
template <class Field, class Value>
bool ReplaceField(Field& field, Value value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace Orvex::DataModel
