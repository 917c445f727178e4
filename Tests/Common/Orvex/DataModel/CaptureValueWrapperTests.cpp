/*
 * Drives a capture value wrapper that presents an ordinary object's getter, setter and edit
 * members as one value with change, capture and release notifications. CSubject stands in for the
 * wrapped object, and its setters fire no event, so the tests decide when the object reports
 * something. A typical test binds a wrapper, attaches a log, acts through the wrapper or on the
 * subject, then compares the subject's fields and the logged letters: V for a value change, C for
 * a capture, R for a release. Taking the log also empties it, so each check covers only what
 * happened since the previous one.
 */
#include "Orvex/DataModel/CaptureValueWrapper.h"

#include "Support/Core/CaptureEventLog.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

using namespace Orvex;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;
using Tests::CEventLog;
using Tests::WatchCaptureObject;

namespace {

enum class EShape : unsigned char
{
    Round,
    Square,
    Star
};

/// An object with properties of every getter kind, providers it notifies when
/// a test says so, and a record of what its members received.
class CSubject
{
public:
    bool IsOn() const { return on; }
    void SetOn(bool value) { on = value; }
    int GetCount() const { return count; }
    void SetCount(int value) { count = value; }
    double GetLevel() const { return level; }
    void SetLevel(double value) { level = value; }
    EShape GetShape() const { return shape; }
    // Takes an int although GetShape returns EShape, which gives the wrapper a getter type and a
    // setter type that differ. The cast accepts whatever number arrives.
    void SetShape(int value) { shape = static_cast<EShape>(value); }
    // Counts its calls, so a test can tell a refused value from a call that stores the shape
    // already present.
    void SetShapeExactly(EShape value)
    {
        shape = value;
        ++shapeSets;
    }
    // Points into title's own buffer, so the pointer holds only while the subject lives and title
    // is unchanged.
    const char* GetTitle() const { return title.c_str(); }
    void BeginEdit() { edits += "B"; }
    void EndEdit() { edits += "E"; }

    bool on = false;
    int count = 0;
    double level = 0.0;
    EShape shape = EShape::Round;
    int shapeSets = 0;
    std::string title = "Title";
    std::string edits;
    Core::CEventProvider changed;
    Core::CEventProvider captured;
    Core::CEventProvider released;
};

// T is the type the getter returns and A the type the setter takes; they differ only in
// TParam<EShape, int>.
template <class T, class A>
using TParam = DataModel::TCaptureValueWrapper<CSubject, IConstParamInfo, CParamInfo, T, A>;
using CCountParam = TParam<int, int>;

/// A writable count wrapper bound to the subject's members and to the sources
/// a test chooses.
std::unique_ptr<CCountParam> MakeCountParam(CSubject& subject, bool valueSource, bool captureSources,
                                            bool captureMembers)
{
    // A null argument leaves that part out. The sources are addresses inside the subject, so a
    // test either declares the subject before the wrapper or disconnects the wrapper before
    // destroying the subject.
    return std::make_unique<CCountParam>(
        &subject, &CSubject::GetCount, &CSubject::SetCount, captureMembers ? &CSubject::BeginEdit : nullptr,
        captureMembers ? &CSubject::EndEdit : nullptr, valueSource ? &subject.changed : nullptr,
        captureSources ? &subject.captured : nullptr, captureSources ? &subject.released : nullptr);
}

} // namespace

TEST(CaptureValueWrapper, ConvertsBetweenTheGetterAndSetterTypesAndTheExposedFloat)
{
    CSubject subject;
    TParam<bool, bool> on(&subject, &CSubject::IsOn, &CSubject::SetOn, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Any nonzero float must count as true: truncating -0.5 to an integer first would give 0 and
    // switch the subject off. Only the bool is stored, so reading back gives 1, not -0.5.
    on.SetValue(-0.5f);
    EXPECT_TRUE(subject.on);
    EXPECT_EQ(on.GetValue(), 1.0f);
    on.SetValue(0.0f);
    EXPECT_FALSE(subject.on);
    EXPECT_EQ(on.GetValue(), 0.0f);

    CCountParam count(&subject, &CSubject::GetCount, &CSubject::SetCount, nullptr, nullptr, nullptr, nullptr,
                      nullptr);
    // Fractions are cut toward zero, so -2.99 becomes -2 and not -3. A plain cast of 1e10 or NaN
    // to int is undefined in C++, hence the fixed results expected here: the nearer end of the int
    // range for large values, the lowest int for NaN.
    const struct
    {
        float set;
        int received;
    } counts[] = {{2.99f, 2},
                  {-2.99f, -2},
                  {1e10f, std::numeric_limits<int>::max()},
                  {-1e10f, std::numeric_limits<int>::min()},
                  {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<int>::min()}};
    for (const auto& c : counts)
    {
        count.SetValue(c.set);
        EXPECT_EQ(subject.count, c.received) << c.set;
    }
    // Written past the wrapper, to show that GetValue asks the subject each time and does not
    // remember the last value set.
    subject.count = -7;
    EXPECT_EQ(count.GetValue(), -7.0f);

    TParam<double, double> level(&subject, &CSubject::GetLevel, &CSubject::SetLevel, nullptr, nullptr, nullptr,
                                 nullptr, nullptr);
    subject.level = 0.1;
    EXPECT_EQ(level.GetValue(), 0.1f) << "the double rounded to float";
    level.SetValue(0.1f);
    // Widening 0.1f gives roughly 0.1000000015, which is not the double 0.1, so the expectation
    // has to start from the float literal.
    EXPECT_EQ(subject.level, static_cast<double>(0.1f)) << "the float widened, not re-rounded";

    TParam<EShape, int> shape(&subject, &CSubject::GetShape, &CSubject::SetShape, nullptr, nullptr, nullptr, nullptr,
                              nullptr);
    // 2.7 is cut to 2 for the int setter, which casts it to Star; the getter's Star then reads
    // back as 2.
    shape.SetValue(2.7f);
    EXPECT_EQ(subject.shape, EShape::Star);
    EXPECT_EQ(shape.GetValue(), 2.0f);
}

TEST(CaptureValueWrapper, GivesAnEnumerationSetterOnlyEnumeratorsOfThePublishedRange)
{
    CSubject subject;
    TParam<EShape, EShape> shape(&subject, &CSubject::GetShape, &CSubject::SetShapeExactly, nullptr, nullptr,
                                 nullptr, nullptr, nullptr);
    // 2 is the number of Star, the last enumerator, so limiting to the published range keeps every
    // set value a real EShape.
    shape.GetInfo().SetMax(2.0f);
    CEventLog log;
    WatchCaptureObject(log, shape);
    // 1.9 is cut to 1, Square; 7 and infinity are limited to 2, Star; -3 is raised to 0, Round.
    // Each row expects a shape other than the one before it, so a setter that was not called
    // cannot go unnoticed.
    const struct
    {
        float set;
        EShape received;
    } cases[] = {{1.9f, EShape::Square},
                 {7.0f, EShape::Star},
                 {-3.0f, EShape::Round},
                 {std::numeric_limits<float>::infinity(), EShape::Star}};
    for (const auto& c : cases)
    {
        shape.SetValue(c.set);
        EXPECT_EQ(subject.shape, c.received) << c.set;
    }
    shape.SetValue(std::numeric_limits<float>::quiet_NaN());
    // Four rows made four calls. The shape alone would not prove the refusal, since a NaN turned
    // into 2 would also leave Star.
    EXPECT_EQ(subject.shapeSets, 4) << "a NaN calls no setter";
    EXPECT_EQ(subject.shape, EShape::Star);
    EXPECT_EQ(log.Take(), "VVVVV") << "the refused value is still reported, as any set without a source";
}

TEST(CaptureValueWrapper, NotifiesValueChangesItselfOnlyWithoutASource)
{
    CSubject subject;
    // Both wrappers share one subject but differ in their value source, so the logs also show that
    // a set through one stays unheard by the other.
    const auto alone = MakeCountParam(subject, false, false, false);
    const auto forwarding = MakeCountParam(subject, true, false, false);
    CEventLog aloneLog;
    CEventLog forwardingLog;
    WatchCaptureObject(aloneLog, *alone);
    WatchCaptureObject(forwardingLog, *forwarding);

    alone->SetValue(3.0f);
    alone->SetValue(3.0f);
    EXPECT_EQ(aloneLog.Take(), "VV") << "every set notifies, also an unchanged one";

    // SetCount does not fire changed, so an empty log means the wrapper added no V of its own. If
    // it did, an object that reports its own changes would be announced twice per set.
    forwarding->SetValue(4.0f);
    EXPECT_EQ(subject.count, 4);
    EXPECT_EQ(forwardingLog.Take(), "") << "the object's own event is awaited";
    subject.changed.Notify();
    subject.changed.Notify();
    EXPECT_EQ(forwardingLog.Take(), "VV") << "one notification per notification of the object";
    EXPECT_EQ(aloneLog.Take(), "");
}

TEST(CaptureValueWrapper, CaptureStateFollowsTheObjectOnlyWhenItReportsCaptures)
{
    CSubject subject;

    // No source: the wrapper keeps the flag, one notification per change.
    const auto own = MakeCountParam(subject, false, false, true);
    CEventLog ownLog;
    WatchCaptureObject(ownLog, *own);
    // The flag is already false, so this logs no R, yet EndEdit still runs and puts the leading E
    // into edits.
    own->Release();
    own->Capture();
    own->Capture();
    EXPECT_TRUE(own->IsCaptured());
    own->Release();
    // Release, Capture, Capture, Release change the flag only at the second and the fourth call,
    // hence one C and one R.
    EXPECT_EQ(ownLog.Take(), "CR");
    EXPECT_EQ(subject.edits, "EBBE") << "the members are called every time";
    subject.edits.clear();

    // Sources and members: only the object's events move the flag, each one
    // notified even when the flag already had that value.
    const auto followed = MakeCountParam(subject, false, true, true);
    CEventLog followedLog;
    WatchCaptureObject(followedLog, *followed);
    // BeginEdit is called, but the flag waits until the object confirms the capture through its
    // own event.
    followed->Capture();
    EXPECT_FALSE(followed->IsCaptured());
    EXPECT_EQ(subject.edits, "B");
    subject.captured.Notify();
    subject.captured.Notify();
    EXPECT_TRUE(followed->IsCaptured());
    subject.released.Notify();
    EXPECT_FALSE(followed->IsCaptured());
    EXPECT_EQ(followedLog.Take(), "CCR");

    // Sources without members: the wrapper's own calls and the object's events
    // both move the flag.
    const auto both = MakeCountParam(subject, false, true, false);
    CEventLog bothLog;
    WatchCaptureObject(bothLog, *both);
    both->Capture();
    EXPECT_TRUE(both->IsCaptured());
    subject.released.Notify();
    EXPECT_FALSE(both->IsCaptured());
    // The object's release has already cleared the flag, so this call adds no second R.
    both->Release();
    EXPECT_EQ(bothLog.Take(), "CR");
}

TEST(CaptureValueWrapper, DisconnectedWrapperStandsAloneAndOutlivesItsSources)
{
    // Held by pointer so that it can be destroyed while the wrapper is still in use.
    auto subject = std::make_unique<CSubject>();
    subject->count = 9;
    const auto param = MakeCountParam(*subject, true, true, true);
    // Differs from the count of 9, so the value read shows whether it came from the subject or
    // from the description.
    param->GetInfo().SetDefault(5.0f);
    CEventLog log;
    WatchCaptureObject(log, *param);
    // Sets the captured flag, so that the disconnect has something to clear.
    subject->captured.Notify();
    EXPECT_EQ(param->GetValue(), 9.0f);
    log.Take();

    param->Disconnect();
    EXPECT_FALSE(param->IsCaptured());
    param->Disconnect();
    EXPECT_EQ(log.Take(), "") << "neither disconnect notifies a release";

    // The sources may go now: the wrapper neither listens nor calls any more.
    subject.reset();
    // Calling the getter now would touch a destroyed object.
    EXPECT_EQ(param->GetValue(), 5.0f) << "the description's default";
    // With no source left, the wrapper reports sets and captures itself again: one V, then C for
    // the first Capture only, then R.
    param->SetValue(1.0f);
    param->Capture();
    param->Capture();
    param->Release();
    EXPECT_EQ(log.Take(), "VCR");
}

TEST(CaptureValueWrapper, StringFormGivesTheGettersTextOrTheDefaultText)
{
    CSubject subject;
    using CTitle = DataModel::TConstCaptureValueWrapper<CSubject, IConstStringInfo, CStringInfo, const char*>;
    // The read-only form takes no setter and no edit members, just the getter and the three
    // sources.
    CTitle title(&subject, &CSubject::GetTitle, &subject.changed, nullptr, nullptr);
    // Compares addresses, not text: the wrapper passes on the getter's pointer without copying the
    // string.
    EXPECT_EQ(title.GetValue(), subject.title.c_str());
    CEventLog log;
    WatchCaptureObject(log, title);
    subject.changed.Notify();
    EXPECT_EQ(log.Take(), "V");

    title.Disconnect();
    EXPECT_STREQ(title.GetValue(), "");
    title.GetInfo().SetDefaultValue("untitled");
    EXPECT_STREQ(title.GetValue(), "untitled");
    // The provider still exists here, so the empty log shows that the wrapper has really stopped
    // listening.
    subject.changed.Notify();
    EXPECT_EQ(log.Take(), "");
}
