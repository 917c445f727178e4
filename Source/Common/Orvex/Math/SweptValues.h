#pragma once

#include "Orvex/Math/Function.h"
#include "Orvex/Math/SweptTimes.h"

namespace Orvex::Math {

/// The recent past of one value as a curve: `Evaluate(x)` is the value x time
/// units before the newest sample (x at or below 0), linearly interpolated
/// between the samples; before the oldest sample, and while the history is
/// empty, it is the default value. Each new sample slides the history left; once
/// the ring is full it replaces the oldest one.
///
/// A new history has no storage: it evaluates to the default value and accepts
/// no sample until `SetPointsCount` sizes it. A failed `DeSerialize` leaves it so
/// as well.
///
/// Stream items: int "version" (1), object "values" (valueCount, value0...),
/// object "times" (timeCount, time0...), int "currentIndex", "mask",
/// "pointsCount", float "duration", "pointsPerSecond", "defaultValue"; the whole
/// ring is written in slot order.
///
/// Units: times and offsets in the owner's time unit (the data model uses
/// seconds); the duration in the same unit.
/// Thread: any for the const operations while nobody changes the object; one at
/// a time for changes. Real-time safe: Evaluate and AddValue are; SetPointsCount,
/// Clone and the serialization are not (allocate).
/// Ownership: Clone returns a copy that the caller owns.
class CSweptValues : public virtual IFunction
{
public:
    static const char* const TypeId;

    /// A history without storage, default value 0, duration 0.
    CSweptValues() = default;
    CSweptValues(const CSweptValues& other) = default;
    CSweptValues& operator=(const CSweptValues&) = delete;
    ~CSweptValues() override = default;

    /// Sizes the ring for `count` samples (`CSweptTimes::GetCapacityFor`: 100
    /// gives 128, 0 gives 1, a negative count counts as 0) and empties the
    /// history. The default value and the duration are kept.
    void SetPointsCount(int count);

    /// Appends a sample. False, changing nothing, without storage or when `time`
    /// is NaN or not later than the newest sample's time; any first time after
    /// sizing is taken.
    bool AddValue(float time, float value);

    /// The time span the owner shows; kept and stored, not used by the history.
    void SetDuration(float duration) { m_Times.SetDuration(duration); }
    void SetDefaultValue(float value) { m_DefaultValue = value; }

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    const char* GetTypeId() const override { return TypeId; }
    /// The value at the offset `x` from the newest sample; the newest value for
    /// any x at or above 0; the default value for a NaN x.
    float Evaluate(float x) const override;
    IFunction* Clone() const override { return new CSweptValues(*this); }
    /// Reads the items `Serialize` writes. A ring that does not hold together
    /// (vector sizes that differ from each other or from mask + 1, a capacity
    /// below 2 or not a power of two, a newest index or count outside the ring,
    /// times that do not increase) gives false and a history without storage
    /// with default value 0. Otherwise true when every item was read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    float m_DefaultValue = 0.0f;
    CSweptFloatVector m_Values;
    CSweptTimes m_Times;
};

} // namespace Orvex::Math
