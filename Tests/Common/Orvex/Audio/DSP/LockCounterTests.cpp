#include "Support/LockCounter.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <mutex>

namespace {

/// Read at run time, so the static below cannot be built by the compiler.
volatile int g_Seed = 7;

void LockAMutex()
{
    Orvex::Tests::CNoLockScope scope("the test");
    std::mutex mutex;
    const std::lock_guard<std::mutex> lock(mutex);
}

int BuildAStatic()
{
    Orvex::Tests::CNoLockScope scope("the test");
    static const int built = g_Seed;
    return built;
}

} // namespace

TEST(LockCounterTests, FailsOnAMutexLockOrTheFirstUseOfAFunctionLocalStatic)
{
    EXPECT_NONFATAL_FAILURE(LockAMutex(), "the test took a lock");
    EXPECT_NONFATAL_FAILURE(BuildAStatic(), "the test built a function-local static");
    // Once built, a function-local static is read without the guard.
    Orvex::Tests::CNoLockScope quiet("reading a built static");
    EXPECT_EQ(7, BuildAStatic());
}
