#pragma once

#include "Orvex/Core/Copier.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/GrowthStrategy.h"
#include "Orvex/Core/Serialization/DataStream.h"

namespace Orvex::Math {

/// The float ring of a swept history (its values or its times).
using CSweptFloatVector = Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<float>>;

/// Gives `ring` (a `Core::TDynamicVector`) `capacity` slots, each set to
/// `value`, letting go of the old block first so that a smaller ring also frees
/// memory. Thread: one at a time. Real-time safe: no (allocates).
template <class V, class T>
void ResetSweptRing(V& ring, int capacity, const T& value)
{
    ring.SetSize(0, true);
    ring.SetSize(capacity, true);
    for (int slot = 0; slot < capacity; ++slot)
        ring[slot] = value;
}

/// The time axis shared by the swept histories (`CSweptValues`,
/// `CSweptCurvesFunction`): a ring of entry times whose capacity is a power of
/// two, the logical index of the newest entry, how many entries are stored, and
/// the average entry rate from which every search starts. A history keeps its
/// entries in a ring of its own, parallel to this one.
///
/// Logical index i lives in slot i & mask, negative indices included, so nothing
/// is ever moved inside the ring. The stored entries are the logical indices
/// currentIndex - pointsCount + 1 to currentIndex, with strictly increasing
/// times.
///
/// Units: times and offsets are in the owner's time unit (the data model uses
/// seconds, any increasing base works); the rate is entries per time unit.
/// Thread: one at a time for changes; any for the const operations while nobody
/// changes the object. Real-time safe: Advance and Locate are; SetCapacity and
/// DeSerialize are not (allocate).
class CSweptTimes
{
public:
    /// The largest ring: a larger count would not fit the int capacity.
    static constexpr int MaxCapacity = 1 << 30;

    /// What an offset from the newest entry refers to.
    enum class EPlace
    {
        Default, ///< before the oldest entry, or nothing stored: the owner's default
        Newest,  ///< the newest entry itself (slot `newerSlot`)
        Between  ///< `ratio` of the way from the entry in `olderSlot` to the one in `newerSlot`
    };

    struct SLocation
    {
        EPlace place = EPlace::Default;
        int olderSlot = 0;
        int newerSlot = 0;
        float ratio = 0.0f;
    };

    /// The ring capacity that holds `count` entries: count itself when it is a
    /// power of two of at least 2, 1 for 0, otherwise the smallest power of two
    /// above count (1 gives 2, 100 gives 128). A negative count is taken as 0;
    /// counts above `MaxCapacity` get `MaxCapacity`.
    static int GetCapacityFor(int count);

    /// A ring without storage: nothing may be added until `SetCapacity`.
    CSweptTimes() = default;

    /// Storage for `capacity` entries (a power of two from `GetCapacityFor`),
    /// none stored. The rate and the duration are kept.
    void SetCapacity(int capacity);

    /// Drops the storage and the entries, as a ring that failed to read:
    /// mask, currentIndex and pointsCount become 0. The rate and the duration
    /// are kept.
    void Drop();

    /// The number of slots; 0 without storage.
    int GetCapacity() const { return m_Times.GetCount(); }
    int GetPointsCount() const { return m_PointsCount; }

    /// The slot of the k-th oldest stored entry, k from 0 to pointsCount - 1.
    int GetStoredSlot(int k) const { return (m_CurrentIndex - m_PointsCount + 1 + k) & m_Mask; }

    /// The time span the owner shows, kept with the history and never used by it.
    void SetDuration(float duration) { m_Duration = duration; }

    /// Appends an entry at `time` and gives the slot where the owner stores it
    /// (the oldest entry's slot once the ring is full). False, changing nothing,
    /// without storage or when `time` is NaN or not later than the newest time.
    bool Advance(float time, int& slot);

    /// Where the offset `x` from the newest entry falls: the newest entry for x
    /// at or above 0, otherwise the two stored entries around newest time + x
    /// (the older one strictly before it). Default when nothing is stored, when
    /// one entry is, when the time is at or before the oldest entry's, and for a
    /// NaN offset.
    SLocation Locate(float x) const;

    /// True when the ring read matches an owner's ring of `entriesCount` slots
    /// and can be used as stored: equal sizes, a power-of-two capacity of at
    /// least 2 matching the mask, the newest index and the count inside the
    /// ring, and strictly increasing times over the stored entries.
    bool IsConsistentRing(int entriesCount) const;

    /// Writes the object "times" (item name "time"), then int "currentIndex",
    /// "mask" and "pointsCount", then float "duration" and "pointsPerSecond".
    /// Every write is made; true when all succeeded.
    bool Serialize(Serialization::IWriteDataStream& stream) const;

    /// Empties the ring, then reads the items `Serialize` writes; a field whose
    /// item is missing keeps its value. True when every read succeeded. The owner
    /// checks the result with `IsConsistentRing` before using it.
    bool DeSerialize(const Serialization::IReadDataStream& stream);

private:
    /// The logical index where the search starts, predicted from the rate and
    /// kept between the oldest stored entry and the newest.
    int GuessIndex(float x) const;
    float GetTime(int logicalIndex) const { return m_Times[logicalIndex & m_Mask]; }

    CSweptFloatVector m_Times;
    int m_CurrentIndex = -1;
    int m_Mask = 0;
    int m_PointsCount = 0;
    float m_Duration = 0.0f;
    float m_PointsPerSecond = 0.0f;
};

} // namespace Orvex::Math
