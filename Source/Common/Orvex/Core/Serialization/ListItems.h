#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Serialization/DataStream.h"

#include <cstddef>
#include <string>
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

/// The count item of a list object as the list holds it. A count edited by
/// hand may say anything; what it says is told as it is written.
/// Thread: one at a time. Real-time safe: no (allocates).
class CListCount
{
public:
    /// Reads the count item `name` of the list object `list`.
    CListCount(const IReadDataStream& list, const char* name);

    /// Whether the list holds an item `name` of any kind.
    bool IsPresent() const { return m_Present; }
    /// Whether it is a finite decimal number, as `CFiniteNumbersReadStream`
    /// takes one ("-3", "2.5", "1e30", "9223372036854775808"), or a finite
    /// number that the stream keeps as one.
    bool IsNumber() const { return m_Number; }
    /// Whether it is a whole number of 0 or more ("3", "3.0", "-0", "1e30"):
    /// a number of items.
    bool IsWholeAndNotNegative() const;
    /// Whether it is a number that says `held` items.
    bool Says(std::size_t held) const { return m_Number && m_Value == static_cast<double>(held); }
    /// The number as written, without the white space around it; a number
    /// the stream keeps as one in its shortest decimal form.
    const std::string& GetText() const { return m_Text; }

private:
    bool m_Present = false;
    bool m_Number = false;
    double m_Value = 0.0;
    std::string m_Text;
};

/// What tells that the count of the list `list` differs from the number of
/// items it holds: "GUI/state/paramStates count 3 (holds 1 item)", the count
/// as written.
Core::CCharString NameListCount(const char* list, const CListCount& count, std::size_t held);

} // namespace Orvex::Serialization
