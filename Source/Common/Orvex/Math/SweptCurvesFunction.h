#pragma once

#include "Orvex/Core/Copier.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/GrowthStrategy.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/SweptTimes.h"

namespace Orvex::Math {

/// The recent past of a whole curve as a surface: `Evaluate(t, v)` is the curve
/// as it was t time units before the newest entry (t at or below 0), evaluated
/// at v and linearly interpolated in time between the two stored curves around
/// that moment; before the oldest entry, and while the history is empty, it is
/// the default curve at v. Each new curve slides the history left; once the
/// ring is full it replaces the oldest one.
///
/// A new history has no storage: it evaluates to the default curve (a constant
/// 0 unless set) and accepts no curve until `SetPointsCount` sizes it. A failed
/// `DeSerialize` leaves it so as well.
///
/// Stream items: int "version" (1), object "values" (valueCount and one
/// function member item value0... per slot, a slot never filled written as
/// null), object "times" (timeCount, time0...), int "currentIndex", "mask",
/// "pointsCount", float "duration", "pointsPerSecond", and the default curve as
/// the function member item "defaultValue".
///
/// Units: times and offsets in the owner's time unit (the data model uses
/// seconds); the duration in the same unit; v in the curves' own unit.
/// Thread: any for the const operations while nobody changes the object; one at
/// a time for changes. Real-time safe: Evaluate is; the other operations are not
/// (AddCurve clones the curve and deletes the one it replaces).
/// Ownership: the history owns its default curve and one clone per stored
/// curve; it never keeps a curve it is given. Clone returns a deep copy that the
/// caller owns.
class CSweptCurvesFunction : public virtual IBinaryFunction
{
public:
    static const char* const TypeId;

    /// A history without storage whose default curve is a constant 0.
    CSweptCurvesFunction();
    /// Clones the default curve and every stored curve.
    CSweptCurvesFunction(const CSweptCurvesFunction& other);
    CSweptCurvesFunction& operator=(const CSweptCurvesFunction&) = delete;
    ~CSweptCurvesFunction() override;

    /// Deletes every stored curve and sizes the ring for `count` curves, as
    /// `CSweptValues::SetPointsCount` does: the history is then empty.
    void SetPointsCount(int count);

    /// Deletes every stored curve and leaves the history without storage.
    void Clear();

    /// Appends a clone of `curve`, taken at `time`. False, changing nothing,
    /// without storage or when `time` is NaN or not later than the newest
    /// entry's time; any first time after sizing is taken.
    /// Ownership: `curve` stays the caller's.
    bool AddCurve(float time, const IFunction& curve);

    /// The time span the owner shows; kept and stored, not used by the history.
    void SetDuration(float duration) { m_Times.SetDuration(duration); }
    /// Replaces the default curve by a clone of `curve`.
    /// Ownership: `curve` stays the caller's.
    void SetDefaultCurve(const IFunction& curve);

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    const char* GetTypeId() const override { return TypeId; }
    /// The curve at the time offset `t` from the newest entry, evaluated at `v`;
    /// the newest curve for any t at or above 0; the default curve for a NaN t.
    float Evaluate(float t, float v) const override;
    IBinaryFunction* Clone() const override { return new CSweptCurvesFunction(*this); }
    /// Reads the items `Serialize` writes, creating each curve again through the
    /// object registry; a default curve that cannot be read becomes a constant
    /// 0. A ring that does not hold together (as `CSweptValues::DeSerialize`
    /// checks it, and also a stored entry without curve) gives false and a
    /// history without storage whose default curve is a constant 0. Otherwise
    /// true when the curves, the times and the default curve were all read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    using CCurveVector =
        Core::TDynamicVector<IFunction*, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<IFunction*>>;

    /// Holds `curve` (owned) as the default curve from now on.
    void ReplaceDefaultCurve(IFunction* curve);
    bool HasEveryStoredCurve() const;

    IFunction* m_DefaultCurve;
    CCurveVector m_Curves;
    CSweptTimes m_Times;
};

} // namespace Orvex::Math
