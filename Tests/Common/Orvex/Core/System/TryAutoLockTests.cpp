/*
 * Checks a guard that tries to take a critical section without waiting and gives back on scope
 * exit what it took. A second thread does the probing, because the section can be taken again by
 * the thread that already holds it.
 */
#include "Orvex/Core/System/TryAutoLock.h"
#include "Support/Core/ThreadProbe.h"

#include <gtest/gtest.h>

using Orvex::System::CCriticalSection;
using Orvex::System::CTryAutoLock;
using Orvex::Tests::CThreadedCall;

namespace {

/// Whether another thread can take the section at this moment.
bool IsFreeForAnotherThread(CCriticalSection& section)
{
    CThreadedCall other([&section] {
        const CTryAutoLock guard(section);
        return guard.IsLocked();
    });
    EXPECT_TRUE(other.FinishesWithin());
    return other.Result();
}

} // namespace

TEST(TryAutoLockTests, HoldsWhatItTookUntilItGoesAndTakesNothingHeldElsewhere)
{
    CCriticalSection section;
    {
        const CTryAutoLock outer(section);
        ASSERT_TRUE(outer.IsLocked());
        {
            const CTryAutoLock inner(section);
            EXPECT_TRUE(inner.IsLocked());
        }
        // The inner guard has already let go, yet the section must still be held: its exit undoes
        // its own nested lock and not the outer one.
        EXPECT_FALSE(IsFreeForAnotherThread(section));
    }
    EXPECT_TRUE(IsFreeForAnotherThread(section));

    // Held by this thread: another thread's guard gets nothing, without waiting.
    section.Lock();
    CThreadedCall refused([&section] {
        const CTryAutoLock guard(section);
        return guard.IsLocked();
    });
    ASSERT_TRUE(refused.FinishesWithin());
    EXPECT_FALSE(refused.Result());
    section.Unlock();
    EXPECT_TRUE(IsFreeForAnotherThread(section));
}
