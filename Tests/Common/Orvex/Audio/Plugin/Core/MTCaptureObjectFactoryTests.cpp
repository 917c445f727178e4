/*
 * Checks an object that keeps its own copy of a text or a curve and hands out further copies.
 * SetValue stores the value under the shared lock, if one is set, and calls the listeners after
 * releasing it; CreateValue copies under the same lock and leaves the result to the caller.
 * Capturing is a separate state with events of its own. Texts and curves differ in one way: an
 * equal text keeps the held copy, while a curve is cloned at every set.
 */
#include "Orvex/Audio/Plugin/Core/MTCaptureObjectFactory.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/StringInfo.h"
#include "Orvex/Math/ConstantFunction.h"

#include "Support/Core/CountingListener.h"
#include "Support/Core/TestCommand.h"
#include "Support/Core/ThreadProbe.h"
#include "Support/DataModel/NotificationCount.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Orvex::Audio::Plugin::TMTCaptureObjectFactory;
using Orvex::Core::ILock;
using Orvex::DataModel::Objects::CCurveInfo;
using Orvex::DataModel::Objects::CStringInfo;
using Orvex::DataModel::Objects::IConstCurveInfo;
using Orvex::DataModel::Objects::IConstStringInfo;
using Orvex::Math::CConstantFunction;
using Orvex::Math::IFunction;
using Orvex::Tests::CCountingListener;
using Orvex::Tests::CountNotifications;
using Orvex::Tests::CTestCommand;
using Orvex::Tests::CThreadedCall;

namespace {

using CStringFactory = TMTCaptureObjectFactory<const char*, IConstStringInfo>;
using CCurveFactory = TMTCaptureObjectFactory<const IFunction&, IConstCurveInfo>;

/// Records lock calls and the depth at which listeners ran.
class CRecordingLock : public ILock
{
public:
    // Only notes the call and never waits, so this lock suits tests on a single thread; the test
    // with a second thread uses a real critical section.
    void Lock() override
    {
        log += 'L';
        ++depth;
    }
    void Unlock() override
    {
        log += 'U';
        --depth;
    }

    // One letter per call in the order made: a single balanced hold reads "LU", a nested one would
    // read "LLUU".
    std::string log;
    // Zero while nobody holds the lock; a listener reads it to tell whether it runs inside a hold.
    int depth = 0;
};

// The caller owns the returned array, and unique_ptr<char[]> frees it with delete[]. A null value
// is turned into "(null)" so that it can be told from an empty text.
std::string CreatedText(CStringFactory& factory)
{
    std::unique_ptr<char[]> text(factory.CreateValue());
    return text ? std::string(text.get()) : std::string("(null)");
}

// -1 means that there is no curve; the tests store only positive constants, so the two cannot be
// mixed up. The argument 0 has no influence on a constant function.
float CreatedCurveValue(CCurveFactory& factory)
{
    std::unique_ptr<IFunction> curve(factory.CreateValue());
    return curve ? curve->Evaluate(0.0f) : -1.0f;
}

} // namespace

TEST(MTCaptureObjectFactoryTests, TextsAreStoredOnlyWhenTheyChangeButEveryCallNotifies)
{
    CStringFactory factory;
    EXPECT_EQ(CreatedText(factory), "(null)");

    EXPECT_EQ(CountNotifications(factory.GetValueChangedEventProvider(), [&] { factory.SetValue("peak"); }), 1);
    // PeekValue gives the held pointer itself, not a copy, so comparing addresses shows whether
    // the text was stored anew.
    const char* held = factory.GetValueMember().PeekValue();

    // The string has a buffer of its own, so the text is equal while its address is not: only a
    // comparison of the contents can find it unchanged.
    const std::string sameTextElsewhere = "peak";
    EXPECT_EQ(CountNotifications(factory.GetValueChangedEventProvider(),
                                 [&] { factory.SetValue(sameTextElsewhere.c_str()); }),
              1);
    EXPECT_EQ(factory.GetValueMember().PeekValue(), held) << "an equal text keeps the held copy";

    EXPECT_EQ(CountNotifications(factory.GetValueChangedEventProvider(), [&] { factory.SetValue(nullptr); }), 1);
    EXPECT_EQ(CreatedText(factory), "(null)");
    EXPECT_EQ(CountNotifications(factory.GetValueChangedEventProvider(), [&] { factory.SetValue(nullptr); }), 1);

    factory.SetValue("");
    EXPECT_EQ(CreatedText(factory), "") << "the empty text differs from null";
}

TEST(MTCaptureObjectFactoryTests, CurvesAreClonedOnEverySetAndEveryReadIsAnIndependentCopy)
{
    CCurveFactory factory;
    EXPECT_EQ(factory.CreateValue(), nullptr);

    const CConstantFunction curve(2.0f);
    factory.SetValue(curve);
    // Kept only to compare addresses; it must not be used to reach the curve after the next
    // SetValue, which replaces the clone.
    const IFunction* firstClone = factory.GetValueMember().PeekValue();
    EXPECT_NE(firstClone, &curve);
    EXPECT_EQ(CountNotifications(factory.GetValueChangedEventProvider(), [&] { factory.SetValue(curve); }), 1);
    EXPECT_NE(factory.GetValueMember().PeekValue(), firstClone) << "the same function is cloned again";

    std::unique_ptr<IFunction> first(factory.CreateValue());
    std::unique_ptr<IFunction> second(factory.CreateValue());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // The second copy is evaluated after the first is gone, which would fail if the two shared
    // anything.
    first.reset();
    EXPECT_FLOAT_EQ(second->Evaluate(0.0f), 2.0f);
    EXPECT_FLOAT_EQ(CreatedCurveValue(factory), 2.0f);
}

TEST(MTCaptureObjectFactoryTests, CopiesAreMadeUnderTheSharedLockAndListenersRunAfterIt)
{
    // Declared before the factory, so the lock outlives the object that keeps a pointer to it.
    CRecordingLock lock;
    CStringFactory factory;
    factory.Lock();
    factory.Unlock();
    EXPECT_EQ(lock.log, "") << "no shared lock yet: nothing to take";

    factory.SetSharedLock(&lock);
    // Stays at -1 if the listener never runs, so the 0 expected below proves both that it ran and
    // that the lock was free.
    int depthInListener = -1;
    CTestCommand listener([&] { depthInListener = lock.depth; });
    factory.GetValueChangedEventProvider().AddListener(&listener);
    factory.SetValue("clip");
    // The listener is declared after the factory and is destroyed first, so it has to be taken off
    // here.
    factory.GetValueChangedEventProvider().RemoveListener(&listener);
    EXPECT_EQ(lock.log, "LU");
    EXPECT_EQ(depthInListener, 0) << "listeners run after the lock is released";

    lock.log.clear();
    EXPECT_EQ(CreatedText(factory), "clip");
    EXPECT_EQ(lock.log, "LU");
}

TEST(MTCaptureObjectFactoryTests, AReaderWaitsWhileTheOwnerHoldsTheSharedLock)
{
    Orvex::System::CCriticalSection ownerLock;
    CStringFactory factory;
    factory.SetValue("before");
    factory.SetSharedLock(&ownerLock);

    ownerLock.Lock();
    // The result is true only for "after": a reader that got past the lock would copy "before" and
    // return false.
    CThreadedCall reader([&factory] { return CreatedText(factory) == "after"; });
    ASSERT_TRUE(reader.IsBlocked());
    // Written through the value member and not through the factory, because this thread already
    // holds the lock that the factory's SetValue takes.
    factory.GetValueMember().SetValue("after");
    ownerLock.Unlock();

    ASSERT_TRUE(reader.FinishesWithin());
    EXPECT_TRUE(reader.Result()) << "the reader sees the complete update";
}

TEST(MTCaptureObjectFactoryTests, CaptureAndReleaseNotifyOnlyOnAChangeOfState)
{
    CStringFactory factory;
    CCountingListener captured;
    CCountingListener released;
    factory.GetCaptureEventProvider().AddListener(&captured);
    factory.GetReleaseEventProvider().AddListener(&released);

    // Of the five calls only the first Capture and the Release after the second one change the
    // state. Releasing an object that was not captured, or capturing it twice, raises nothing.
    factory.Release();
    factory.Capture();
    factory.Capture();
    EXPECT_TRUE(factory.IsCaptured());
    factory.Release();
    factory.Release();
    EXPECT_FALSE(factory.IsCaptured());
    EXPECT_EQ(captured.count, 1);
    EXPECT_EQ(released.count, 1);

    factory.GetCaptureEventProvider().RemoveListener(&captured);
    factory.GetReleaseEventProvider().RemoveListener(&released);
}

TEST(MTCaptureObjectFactoryTests, AssignmentTakesDescriptionValueAndLockButKeepsListenersAndCapture)
{
    CRecordingLock lock;
    // The factories keep the address of the description, not a copy, as the comparison below
    // shows. It is declared before them and so outlives them.
    CCurveInfo info("Response");
    CCurveFactory source;
    source.SetInfo(&info);
    source.SetValue(CConstantFunction(3.0f));
    source.SetSharedLock(&lock);
    source.Capture();

    CCurveFactory target;
    CCountingListener targetListener;
    target.GetValueChangedEventProvider().AddListener(&targetListener);
    target = source;

    EXPECT_EQ(&target.GetConstInfo(), &info);
    EXPECT_NE(target.GetValueMember().PeekValue(), source.GetValueMember().PeekValue());
    source.SetValue(CConstantFunction(4.0f));
    EXPECT_FLOAT_EQ(CreatedCurveValue(target), 3.0f) << "the target holds a copy of its own";
    EXPECT_FALSE(target.IsCaptured());

    // Earlier calls on both factories have already used the shared lock, so the log starts afresh
    // for this one.
    lock.log.clear();
    target.SetValue(CConstantFunction(5.0f));
    EXPECT_EQ(lock.log, "LU") << "the target shares the source's lock";
    // The single event comes from the target's own SetValue; neither the assignment nor the later
    // change of the source reached this listener.
    EXPECT_EQ(targetListener.count, 1) << "the target keeps its own listeners";
    target.GetValueChangedEventProvider().RemoveListener(&targetListener);

    CCurveFactory empty;
    // Assigning from a factory without a value clears the value held so far.
    target = empty;
    EXPECT_EQ(target.CreateValue(), nullptr);
}

TEST(MTCaptureObjectFactoryTests, DestructionCallsNoListener)
{
    CCountingListener valueListener;
    CCountingListener captureListener;
    CCountingListener releaseListener;
    {
        CStringFactory factory;
        factory.SetValue("x");
        factory.Capture();
        // Attached only after the value is set and the factory captured, so any event counted
        // would come from the destructor. The factory is still captured when it goes, and even
        // that raises no release event.
        factory.GetValueChangedEventProvider().AddListener(&valueListener);
        factory.GetCaptureEventProvider().AddListener(&captureListener);
        factory.GetReleaseEventProvider().AddListener(&releaseListener);
    }
    EXPECT_EQ(valueListener.count + captureListener.count + releaseListener.count, 0);
}
