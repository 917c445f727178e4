/*
 * Tests two histories that keep timed samples in a ring, one of numbers and one of curves. A
 * sample goes in with a time later than the newest one, and evaluation takes an offset from that
 * newest time: 0 and above give the newest sample, negative offsets interpolate back towards the
 * oldest. Sizing must come before adding, since an unsized history has no slots. The stream tests
 * write a filled history, in some cases overwrite an item, and read it back, expecting a damaged
 * ring to leave no storage behind.
 */
#include "NonFiniteValues.h"

#include "Orvex/Core/Runtime/ObjectsFactory.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/TypeSerializer.h"
#include "Orvex/Core/Serialization/VectorSerializer.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Orvex/Math/SweptCurvesFunction.h"
#include "Orvex/Math/SweptTimes.h"
#include "Orvex/Math/SweptValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace Orvex::Math {
namespace {

using Serialization::CMemDataObject;
using Testing::NaN;

/// The offsets at which two histories are compared: inside, on and outside the
/// stored range.
const std::vector<float> Offsets = {0.0f, 3.0f, -0.25f, -0.5f, -1.0f, -1.5f, -1.75f, -2.0f, -2.5f, -10.0f};

/// (1, 10), (2, 20), (3, 30) with default value -1.
void FillThreeSamples(CSweptValues& history)
{
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would go
    // on with a partly filled history.
    history.SetPointsCount(4);
    history.SetDefaultValue(-1.0f);
    ASSERT_TRUE(history.AddValue(1.0f, 10.0f));
    ASSERT_TRUE(history.AddValue(2.0f, 20.0f));
    ASSERT_TRUE(history.AddValue(3.0f, 30.0f));
}

void ExpectSameValues(const IFunction& expected, const IFunction& actual)
{
    // Offsets count from each history's own newest time. With samples at 1, 2 and 3, -0.5 and -1.5
    // fall between samples, -2 on the oldest and -10 far before it.
    for (float x : Offsets)
        EXPECT_FLOAT_EQ(expected.Evaluate(x), actual.Evaluate(x)) << "at " << x;
}

void ExpectEverywhere(float expected, const IFunction& history)
{
    for (float x : Offsets)
        EXPECT_FLOAT_EQ(expected, history.Evaluate(x)) << "at " << x;
}

/// The item `name` of what `object` writes.
template <class T>
T WrittenItem(const Serialization::ISerialize& object, const char* name)
{
    CMemDataObject stream;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. If the read fails, the test has already failed and goes on with what
    // `value` holds.
    EXPECT_TRUE(object.Serialize(stream));
    T value{};
    EXPECT_TRUE(stream.Read(name, value)) << name;
    return value;
}

/// Writes only the count item of a vector: a count that no element backs.
class CCountOnlyVector : public Serialization::ISerialize
{
public:
    CCountOnlyVector(const char* countName, int count) : m_CountName(countName), m_Count(count) {}
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        return stream.Write(m_CountName, m_Count);
    }

private:
    // Borrowed, not copied: the name must outlive the object, as a string literal does.
    const char* m_CountName;
    int m_Count;
};

/// Overwrites the item "times" with the given times.
void WriteTimes(CMemDataObject& stream, const std::vector<float>& times)
{
    CSweptFloatVector vector;
    for (float time : times)
        vector.Append(time);
    // "time" names the elements inside the item "times"; it has to match the name the histories
    // read by.
    const Serialization::TVectorSerializer<CSweptFloatVector> writer(vector, "time");
    stream.Write("times", writer);
}

TEST(SweptTimes, CapacityIsThePowerOfTwoThatHoldsTheCount)
{
    // The capacity is not always the smallest fitting power of two: count 1 gives 2, not 1. Zero
    // and negative counts give 1, and counts above 1 << 30 stay at 1 << 30, because the next power
    // of two does not fit in an int.
    const struct
    {
        int count;
        int capacity;
    } cases[] = {{100, 128}, {64, 64}, {1, 2},       {0, 1},  {2, 2},
                 {3, 4},     {5, 8},   {1000, 1024}, {-7, 1}, {(1 << 30) + 1, 1 << 30}};
    for (const auto& c : cases)
        EXPECT_EQ(c.capacity, CSweptTimes::GetCapacityFor(c.count)) << "count " << c.count;
}

TEST(SweptValues, SizingWritesTheRingOfTheCapacity)
{
    CSweptValues history;
    history.SetPointsCount(100);
    // A count of 100 is rounded up to 128 slots, and the mask is one less, 127. A current index of
    // -1 says that no sample has been stored yet.
    EXPECT_EQ(127, WrittenItem<int>(history, "mask"));
    EXPECT_EQ(-1, WrittenItem<int>(history, "currentIndex"));

    CMemDataObject stream;
    ASSERT_TRUE(history.Serialize(stream));
    CSweptValues copy;
    ASSERT_TRUE(copy.DeSerialize(stream)) << "an empty sized ring reads back";
    // The empty ring that was read has no newest time to compare with, so even a negative time is
    // accepted as the first.
    EXPECT_TRUE(copy.AddValue(-5.0f, 1.0f));
}

TEST(SweptValues, EmptyHistoriesGiveTheDefaultValue)
{
    CSweptValues unsized;
    unsized.SetDefaultValue(4.0f);
    ExpectEverywhere(4.0f, unsized);
    EXPECT_FALSE(unsized.AddValue(1.0f, 10.0f)) << "no storage to add to";
    ExpectEverywhere(4.0f, unsized);

    CSweptValues sized;
    sized.SetDefaultValue(4.0f);
    sized.SetPointsCount(8);
    ExpectEverywhere(4.0f, sized);
}

TEST(SweptValues, OneSampleIsTheValueFromItsTimeOn)
{
    CSweptValues history;
    history.SetPointsCount(4);
    history.SetDefaultValue(-1.0f);
    ASSERT_TRUE(history.AddValue(1.0f, 10.0f));
    EXPECT_FLOAT_EQ(10.0f, history.Evaluate(0.0f));
    EXPECT_FLOAT_EQ(10.0f, history.Evaluate(5.0f));
    // A single sample has no older neighbour to interpolate with, so any offset below 0 falls
    // straight to the default.
    EXPECT_FLOAT_EQ(-1.0f, history.Evaluate(-0.1f));
}

TEST(SweptValues, InterpolatesBetweenSamplesAndGivesTheDefaultBeforeTheOldest)
{
    CSweptValues history;
    FillThreeSamples(history);
    // The newest time is 3, so offset -0.5 means time 2.5, halfway between 20 and 30: 25. Offset
    // -2 lands exactly on the oldest time, 1, and already gives the default, so the oldest value
    // itself is never returned here. NaN gives the default too, and -1e-7 is too small to move the
    // result away from 30.
    const struct
    {
        float x;
        float value;
    } cases[] = {{0.0f, 30.0f},  {2.0f, 30.0f},  {-0.5f, 25.0f}, {-1.0f, 20.0f},  {-1.5f, 15.0f},
                 {-2.0f, -1.0f}, {-5.0f, -1.0f}, {NaN, -1.0f},   {-1e30f, -1.0f}, {-1e-7f, 30.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.value, history.Evaluate(c.x)) << "at " << c.x;
    // The samples lie one second apart, hence a rate of 1.
    EXPECT_FLOAT_EQ(1.0f, WrittenItem<float>(history, "pointsPerSecond"));
}

TEST(SweptValues, AcceptsOnlyLaterTimes)
{
    CSweptValues history;
    history.SetPointsCount(4);
    EXPECT_TRUE(history.AddValue(-3.0f, 1.0f)) << "any first time after sizing";
    EXPECT_TRUE(history.AddValue(-2.0f, 2.0f));
    // An equal time, an earlier one and NaN are all refused. The evaluations below show that a
    // refused call stores nothing: the newest value is still 2, and time -2.5 gives 1.5.
    for (float time : {-2.0f, -2.5f, NaN})
        EXPECT_FALSE(history.AddValue(time, 99.0f)) << "time " << time;
    EXPECT_FLOAT_EQ(2.0f, history.Evaluate(0.0f));
    EXPECT_FLOAT_EQ(1.5f, history.Evaluate(-0.5f));

    CSweptValues fresh;
    fresh.SetPointsCount(4);
    // Comparisons with NaN are false, so no later time could ever count as greater than a stored
    // NaN.
    EXPECT_FALSE(fresh.AddValue(NaN, 1.0f)) << "a NaN first time would block every later one";
    EXPECT_TRUE(fresh.AddValue(0.0f, 1.0f));
}

TEST(SweptValues, AFullRingReplacesItsOldestSample)
{
    CSweptValues history;
    history.SetPointsCount(4);
    history.SetDefaultValue(-1.0f);
    // Five samples go into four slots, so the fifth overwrites the first and times 2 to 5 remain.
    // Offset -2.5 then means time 2.5, between 20 and 30: 25. The stored count stays at 4.
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(history.AddValue(static_cast<float>(i), 10.0f * static_cast<float>(i)));

    EXPECT_FLOAT_EQ(50.0f, history.Evaluate(0.0f));
    EXPECT_FLOAT_EQ(25.0f, history.Evaluate(-2.5f));
    EXPECT_FLOAT_EQ(-1.0f, history.Evaluate(-3.0f)) << "the second sample is now the oldest";
    EXPECT_FLOAT_EQ(-1.0f, history.Evaluate(-3.5f)) << "the first sample is gone";
    EXPECT_EQ(4, WrittenItem<int>(history, "pointsCount"));
}

TEST(SweptValues, SizingAgainEmptiesTheHistory)
{
    CSweptValues history;
    FillThreeSamples(history);
    // Sizing to the same count still drops the samples and the newest time, but keeps the default
    // value of -1.
    history.SetPointsCount(4);
    ExpectEverywhere(-1.0f, history);
    EXPECT_TRUE(history.AddValue(0.0f, 7.0f)) << "an earlier time than before is a first time again";
}

TEST(SweptValues, ClonesAreIndependent)
{
    CSweptValues history;
    FillThreeSamples(history);
    std::unique_ptr<IFunction> clone(history.Clone());
    ExpectSameValues(history, *clone);

    // The new sample makes 0 the newest value of the original, while the clone must still end at
    // 30.
    ASSERT_TRUE(history.AddValue(4.0f, 0.0f));
    EXPECT_FLOAT_EQ(30.0f, clone->Evaluate(0.0f));
    EXPECT_FLOAT_EQ(0.0f, history.Evaluate(0.0f));
}

TEST(SweptValues, RoundTripsThroughAStream)
{
    CSweptValues history;
    FillThreeSamples(history);
    // The uneven step from 3 to 4.5 means that a slot cannot be found from a constant rate alone.
    // The next sample, at time 5, overwrites the one at time 1.
    ASSERT_TRUE(history.AddValue(4.5f, 0.0f));
    ASSERT_TRUE(history.AddValue(5.0f, 8.0f)) << "the ring has wrapped";
    history.SetDuration(5.0f);

    CMemDataObject stream;
    ASSERT_TRUE(history.Serialize(stream));
    CSweptValues copy;
    // The copy starts with a ring of another size, to show that reading replaces it with the four
    // slots of the stream.
    copy.SetPointsCount(16);
    ASSERT_TRUE(copy.DeSerialize(stream));
    ExpectSameValues(history, copy);

    // Adding the same sample to both shows that the copy also took over the write position: each
    // must now drop the sample at time 2.
    ASSERT_TRUE(history.AddValue(6.0f, 1.0f));
    ASSERT_TRUE(copy.AddValue(6.0f, 1.0f)) << "the copy keeps its ring, newest time and rate";
    ExpectSameValues(history, copy);
    EXPECT_FLOAT_EQ(5.0f, WrittenItem<float>(copy, "duration"));
}

/// A stream of a good history (three samples, capacity 4) with one flaw.
struct SFlaw
{
    const char* name;
    // Changes an already written stream in place, so it must run after Serialize.
    std::function<void(CMemDataObject&)> apply;
};

const std::vector<SFlaw>& RingFlaws()
{
    // Built once and shared by the tests of both histories. The flaws rely on a capacity of 4,
    // which both fill helpers use. -1 is a valid newest index only for an empty ring, so the list
    // has it beside stored samples, and -2 as an index that is never valid.
    static const std::vector<SFlaw> flaws = {
        {"mask of another ring", [](CMemDataObject& s) { s.Write("mask", 7); }},
        {"negative mask", [](CMemDataObject& s) { s.Write("mask", -1); }},
        {"newest index beyond the ring", [](CMemDataObject& s) { s.Write("currentIndex", 1000); }},
        {"negative newest index", [](CMemDataObject& s) { s.Write("currentIndex", -2); }},
        {"more samples than slots", [](CMemDataObject& s) { s.Write("pointsCount", 5); }},
        {"negative sample count", [](CMemDataObject& s) { s.Write("pointsCount", -1); }},
        {"samples without newest index", [](CMemDataObject& s) { s.Write("currentIndex", -1); }},
        {"times out of order",
         [](CMemDataObject& s) {
             // The wrong order shows in the first two entries, 3 then 1, so the flaw also holds
             // for the curve history, which stores only two samples.
             WriteTimes(s, {3.0f, 1.0f, 2.0f, 0.0f});
         }},
        {"repeated time",
         [](CMemDataObject& s) {
             WriteTimes(s, {1.0f, 1.0f, 3.0f, 0.0f});
         }},
        {"NaN time",
         [](CMemDataObject& s) {
             WriteTimes(s, {1.0f, NaN, 3.0f, 0.0f});
         }},
        {"fewer times than values",
         [](CMemDataObject& s) {
             // Two times stand against the four slots that "values" still has.
             WriteTimes(s, {1.0f, 2.0f});
         }},
        {"no times", [](CMemDataObject& s) { s.Remove("times"); }},
        {"no values", [](CMemDataObject& s) { s.Remove("values"); }},
        {"count without elements",
         [](CMemDataObject& s) { s.Write("values", CCountOnlyVector("valueCount", 1 << 30)); }},
    };
    return flaws;
}

/// Fills a history with `fill`, writes it, applies `flaw` to the stream and
/// reads the stream into `history`, itself filled first: DeSerialize's result.
template <class H>
bool ReadFlawed(const SFlaw& flaw, void (*fill)(H&), H& history)
{
    H source;
    fill(source);
    CMemDataObject stream;
    EXPECT_TRUE(source.Serialize(stream));
    flaw.apply(stream);
    // Filling the target first makes leftovers visible: a failed read must not keep the old
    // samples or the old default.
    fill(history);
    return history.DeSerialize(stream);
}

TEST(SweptValues, AFlawedRingReadsAsAHistoryWithoutStorage)
{
    for (const SFlaw& flaw : RingFlaws())
    {
        SCOPED_TRACE(flaw.name);
        CSweptValues history;
        EXPECT_FALSE(ReadFlawed(flaw, FillThreeSamples, history));
        // The default is 0 here, not the -1 that both the stream and the filled target held.
        ExpectEverywhere(0.0f, history);
        EXPECT_FALSE(history.AddValue(10.0f, 1.0f)) << "no storage to add to";
    }
}

TEST(SweptValues, AOneSlotRingIsNotReadBack)
{
    CSweptValues source;
    // A count of 0 gives a capacity of 1, so this ring can hold and evaluate one sample, yet
    // reading it back is refused.
    source.SetPointsCount(0);
    ASSERT_TRUE(source.AddValue(1.0f, 10.0f));
    EXPECT_FLOAT_EQ(10.0f, source.Evaluate(0.0f));
    CMemDataObject stream;
    ASSERT_TRUE(source.Serialize(stream));

    CSweptValues history;
    EXPECT_FALSE(history.DeSerialize(stream));
    ExpectEverywhere(0.0f, history);
}

// Swept curves

/// A constant-0 curve at time 0 and a constant-10 curve at time 1, default
/// curve constant -1.
void FillTwoCurves(CSweptCurvesFunction& history)
{
    history.SetPointsCount(4);
    // The temporary curve dies at the end of this statement, which works because the history keeps
    // a clone.
    history.SetDefaultCurve(CConstantFunction(-1.0f));
    ASSERT_TRUE(history.AddCurve(0.0f, CConstantFunction(0.0f)));
    ASSERT_TRUE(history.AddCurve(1.0f, CConstantFunction(10.0f)));
}

void ExpectSameSurface(const IBinaryFunction& expected, const IBinaryFunction& actual)
{
    for (float t : Offsets)
        for (float v : {-1.0f, 0.0f, 2.0f})
            EXPECT_FLOAT_EQ(expected.Evaluate(t, v), actual.Evaluate(t, v)) << "at " << t << ", " << v;
}

void ExpectSurfaceEverywhere(float expected, const IBinaryFunction& history)
{
    for (float t : Offsets)
        EXPECT_FLOAT_EQ(expected, history.Evaluate(t, 1.0f)) << "at " << t;
}

TEST(SweptCurvesFunction, InterpolatesBetweenCurvesInTime)
{
    CSweptCurvesFunction history;
    FillTwoCurves(history);
    // The newest curve is at time 1, so offset -0.25 means time 0.75 and gives 0.75 * 10 = 7.5.
    // Offset -1 lands on the oldest curve and gives the default curve, -1.
    const struct
    {
        float t;
        float value;
    } cases[] = {{0.0f, 10.0f},  {1.0f, 10.0f},  {-0.25f, 7.5f}, {-0.5f, 5.0f},
                 {-1.0f, -1.0f}, {-3.0f, -1.0f}, {NaN, -1.0f}};
    for (const auto& c : cases)
        for (float v : {-2.0f, 0.0f, 3.0f})
            EXPECT_FLOAT_EQ(c.value, history.Evaluate(c.t, v)) << "at " << c.t << ", " << v;
}

TEST(SweptCurvesFunction, EmptyHistoriesGiveTheDefaultCurve)
{
    CSweptCurvesFunction unsized;
    ExpectSurfaceEverywhere(0.0f, unsized);
    EXPECT_FALSE(unsized.AddCurve(1.0f, CConstantFunction(5.0f))) << "no storage to add to";

    CSweptCurvesFunction history;
    FillTwoCurves(history);
    // Clear removes the storage but keeps the default curve, so the history must be sized again
    // before a curve can be added.
    history.Clear();
    ExpectSurfaceEverywhere(-1.0f, history);
    EXPECT_FALSE(history.AddCurve(2.0f, CConstantFunction(5.0f))) << "cleared: no storage";

    history.SetPointsCount(2);
    ExpectSurfaceEverywhere(-1.0f, history);
    EXPECT_TRUE(history.AddCurve(-4.0f, CConstantFunction(5.0f)));
    // The repeated time is refused, and the evaluation below still finds 5 rather than 6.
    EXPECT_FALSE(history.AddCurve(-4.0f, CConstantFunction(6.0f)));
    EXPECT_FLOAT_EQ(5.0f, history.Evaluate(0.0f, 0.0f));
}

TEST(SweptCurvesFunction, KeepsClonesOfWhatItIsGiven)
{
    CSweptCurvesFunction history;
    history.SetPointsCount(4);
    {
        CConstantFunction curve(3.0f);
        CConstantFunction fallback(-2.0f);
        ASSERT_TRUE(history.AddCurve(0.0f, curve));
        history.SetDefaultCurve(fallback);
        // Both originals are changed and then destroyed with this scope, so the values checked
        // below can only come from the history's own clones.
        curve.SetValue(100.0f);
        fallback.SetValue(100.0f);
    }
    EXPECT_FLOAT_EQ(3.0f, history.Evaluate(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(-2.0f, history.Evaluate(-1.0f, 0.0f));
}

TEST(SweptCurvesFunction, AFullRingReplacesItsOldestCurve)
{
    CSweptCurvesFunction history;
    history.SetPointsCount(2);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(history.AddCurve(static_cast<float>(i), CConstantFunction(10.0f * static_cast<float>(i))));
    // The curves at times 1 and 2 remain, and time 1.5 gives 15. Time 0.5 would give 5 if the
    // first curve were still stored; instead it gives the default curve, 0.
    EXPECT_FLOAT_EQ(15.0f, history.Evaluate(-0.5f, 0.0f));
    EXPECT_FLOAT_EQ(0.0f, history.Evaluate(-1.5f, 0.0f)) << "the first curve is gone";
}

TEST(SweptCurvesFunction, ClonesAreDeepAndIndependent)
{
    auto history = std::make_unique<CSweptCurvesFunction>();
    FillTwoCurves(*history);
    std::unique_ptr<IBinaryFunction> clone(history->Clone());
    ExpectSameSurface(*history, *clone);

    ASSERT_TRUE(history->AddCurve(2.0f, CConstantFunction(50.0f)));
    EXPECT_FLOAT_EQ(10.0f, clone->Evaluate(0.0f, 0.0f));
    // Destroying the original before evaluating the clone shows that the clone shares no curves
    // with it.
    history.reset();
    EXPECT_FLOAT_EQ(7.5f, clone->Evaluate(-0.25f, 0.0f)) << "the clone owns its own curves";
    EXPECT_FLOAT_EQ(-1.0f, clone->Evaluate(-2.0f, 0.0f));
}

TEST(SweptCurvesFunction, RoundTripsThroughAStream)
{
    CSweptCurvesFunction history;
    FillTwoCurves(history);
    ASSERT_TRUE(history.AddCurve(1.5f, CConstantFunction(4.0f)));
    history.SetDuration(2.0f);

    CMemDataObject stream;
    ASSERT_TRUE(history.Serialize(stream));
    CSweptCurvesFunction copy;
    ASSERT_TRUE(copy.DeSerialize(stream));
    ExpectSameSurface(history, copy);
    ASSERT_TRUE(copy.AddCurve(2.0f, CConstantFunction(1.0f)));
    // Offset -0.25 means time 1.75, halfway between the curve of 4 at 1.5 and the curve of 1 at 2:
    // 2.5.
    EXPECT_FLOAT_EQ(2.5f, copy.Evaluate(-0.25f, 0.0f));

    // The interface asked for must be the one cast to. The object is created by its type
    // identifier alone and then reads the same stream a second time.
    std::unique_ptr<IBinaryFunction> created(static_cast<IBinaryFunction*>(
        Runtime::CreateObject(CSweptCurvesFunction::TypeId, IBinaryFunction::InterfaceId)));
    ASSERT_NE(nullptr, created);
    ASSERT_TRUE(created->DeSerialize(stream));
    ExpectSameSurface(history, *created);
}

/// Overwrites the item "values" with one member item per slot (null: a slot
/// never filled).
void WriteCurves(CMemDataObject& stream, const std::vector<const Serialization::ITypeSerializable*>& curves)
{
    Core::TDynamicVector<Serialization::CTypeSerializer> members;
    for (const Serialization::ITypeSerializable* curve : curves)
        members.Append(Serialization::CTypeSerializer(curve));
    const Serialization::TVectorSerializer<decltype(members)> writer(members, "value");
    stream.Write("values", writer);
}

TEST(SweptCurvesFunction, AFlawedRingReadsAsAHistoryWithoutStorage)
{
    const CConstantFunction curve(5.0f);
    const CSweptCurvesFunction surface;
    // A copy, so the two flaws added below do not reach the shared list. They capture `curve` and
    // `surface` by reference, so both must be declared before the list and outlive it.
    std::vector<SFlaw> flaws = RingFlaws();
    flaws.push_back({"stored entry without curve", [&curve](CMemDataObject& s) {
                         // Two curves are stored, so the first two slots must hold one. The null
                         // in the second slot is the flaw; those in the last two stand for slots
                         // never filled.
                         WriteCurves(s, {&curve, nullptr, nullptr, nullptr});
                     }});
    flaws.push_back({"stored entry that is no curve", [&curve, &surface](CMemDataObject& s) {
                         // `surface` takes two arguments, so it is a valid serializable object but
                         // not a curve.
                         WriteCurves(s, {&curve, &surface, nullptr, nullptr});
                     }});
    for (const SFlaw& flaw : flaws)
    {
        SCOPED_TRACE(flaw.name);
        CSweptCurvesFunction history;
        EXPECT_FALSE(ReadFlawed(flaw, FillTwoCurves, history));
        ExpectSurfaceEverywhere(0.0f, history);
        EXPECT_FALSE(history.AddCurve(10.0f, curve)) << "no storage to add to";
    }
}

TEST(SweptCurvesFunction, ADefaultCurveThatIsNoCurveBecomesAConstantZero)
{
    CSweptCurvesFunction source;
    FillTwoCurves(source);
    CMemDataObject stream;
    ASSERT_TRUE(source.Serialize(stream));
    const CSweptCurvesFunction surface;
    // Only the default is replaced; the ring stays as written. The read reports failure, yet keeps
    // the two curves and puts a constant 0 in place of the default.
    stream.Write("defaultValue", Serialization::CTypeSerializer(&surface));

    CSweptCurvesFunction history;
    EXPECT_FALSE(history.DeSerialize(stream));
    EXPECT_FLOAT_EQ(0.0f, history.Evaluate(-5.0f, 1.0f));
    EXPECT_FLOAT_EQ(7.5f, history.Evaluate(-0.25f, 1.0f)) << "the ring itself was read";
}

} // namespace
} // namespace Orvex::Math
