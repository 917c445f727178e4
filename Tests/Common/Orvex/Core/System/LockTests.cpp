/*
 * Checks that a scope guard pairs its Lock and Unlock calls, and that CCriticalSection can be
 * entered again by its owner while it keeps other threads out. The guard is tested against a lock
 * that only writes a log, the critical section with real threads. Each Lock or successful TryLock
 * needs its own Unlock on the same thread, and only the last one lets another thread in.
 */
#include "Orvex/Core/AutoLock.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Support/Core/ThreadProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using Orvex::Core::CAutoLock;
using Orvex::Core::ILock;
using Orvex::System::CCriticalSection;
using Orvex::Tests::CThreadedCall;

namespace {

// Blocks nobody; it appends one letter per call, so the log shows both the number and the order of
// the calls.
class CRecordingLock : public ILock
{
public:
    void Lock() override { log += 'L'; }
    void Unlock() override { log += 'U'; }

    std::string log;
};

} // namespace

TEST(AutoLockTests, LocksForTheLifetimeOfTheGuard)
{
    CRecordingLock lock;
    {
        CAutoLock outer(&lock);
        EXPECT_EQ(lock.log, "L");
        {
            CAutoLock inner(&lock);
            EXPECT_EQ(lock.log, "LL");
        }
        EXPECT_EQ(lock.log, "LLU");
    }
    EXPECT_EQ(lock.log, "LLUU");
}

TEST(CriticalSectionTests, OwnerReentersAndOthersWaitForTheLastUnlock)
{
    CCriticalSection section;
    section.Lock();
    // The owner's second Lock returns at once and raises the hold to two, which is why two Unlock
    // calls follow.
    section.Lock();

    CThreadedCall other([&section] {
        CAutoLock lock(&section);
        return true;
    });
    ASSERT_TRUE(other.IsBlocked());
    EXPECT_FALSE(other.FinishesWithin(std::chrono::milliseconds(0)));

    section.Unlock();
    // Still held once: the other thread must not get in. A broken count would
    // let it through well within this bound.
    EXPECT_FALSE(other.FinishesWithin(std::chrono::milliseconds(100)));

    section.Unlock();
    EXPECT_TRUE(other.FinishesWithin());
}

TEST(CriticalSectionTests, NestedGuardsOnOneThreadDoNotDeadlock)
{
    CCriticalSection section;
    // Runs on a thread of its own, so a deadlock shows up as a missed time limit and not as a
    // hanging test.
    CThreadedCall nested([&section] {
        CAutoLock outer(&section);
        CAutoLock inner(&section);
        return true;
    });
    ASSERT_TRUE(nested.FinishesWithin());

    // Fully released afterwards: another thread can take it.
    CThreadedCall after([&section] {
        CAutoLock lock(&section);
        return true;
    });
    EXPECT_TRUE(after.FinishesWithin());
}

TEST(CriticalSectionTests, TryLockTakesAFreeOrOwnLockAndNeverWaits)
{
    CCriticalSection section;
    ASSERT_TRUE(section.TryLock());
    ASSERT_TRUE(section.TryLock());

    // The section is held twice by the test thread, so this attempt must come back with false
    // instead of waiting.
    CThreadedCall other([&section] { return section.TryLock(); });
    ASSERT_TRUE(other.FinishesWithin());
    EXPECT_FALSE(other.Result());

    section.Unlock();
    section.Unlock();
    CThreadedCall after([&section] {
        const bool taken = section.TryLock();
        // The thread that took the lock must also release it, and only if it really got it.
        if (taken)
            section.Unlock();
        return taken;
    });
    ASSERT_TRUE(after.FinishesWithin());
    EXPECT_TRUE(after.Result());
}
