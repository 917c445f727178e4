#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Serialization/DataStream.h"

#include <cstddef>
#include <vector>

namespace Orvex::Serialization {

// How a list object of a state is read whatever its count says, and how what
// the read passes over is named. A list written under `base` holds its count
// (`base` + "Count") and its items `base` + index (MakeIndexedItemName); a
// state edited by hand may hold any of them, in any order, with any count.
// Thread: one at a time. Real-time safe: no (allocates).

/// Whether `name` is `base` followed by a plain decimal index (digits only,
/// no sign, no leading zero, "0" itself included) of at most 18 digits, and
/// then that index: the key of an item of a list written under `base`.
/// "param2" is one of "param"; "param02", "param+2", "param-0", "paramCount"
/// and "param2x" are none.
bool ReadListItemIndex(const char* name, const char* base, long long& index);

/// The indices of the items the list object `list` holds under `base`, in
/// ascending order, each once (reading finds the first item of a key held
/// twice), found by the names of its items: reading them costs what the
/// list holds, whatever its count says.
std::vector<long long> ReadHeldListIndices(const IReadDataStream& list, const char* base);

/// What tells of the places `first` to `last` of the list `list` (its path
/// in the file): "GUI/state/paramStates item 2", or "... items 4 to 63".
Core::CCharString NameListPlaces(const char* list, long long first, long long last);

/// What tells that the count of the list `list` differs from the number of
/// items it holds: "GUI/state/paramStates count 3 (holds 1 item)".
Core::CCharString NameListCount(const char* list, long long count, std::size_t held);

} // namespace Orvex::Serialization
