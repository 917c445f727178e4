/*
 * Checks that separate holders of one type share a single object, made on first use and destroyed
 * with the last share or at exit. The counters are static and run on through the whole process, so
 * the tests compare creations with a starting value.
 */
#include "Orvex/Core/SingletonInstance.h"

#include "Orvex/Core/System/CriticalSection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

using Orvex::System::CCriticalSection;

namespace {

/// Counts how many of it were made and how many are alive.
struct SCounted
{
    SCounted() { ++created, ++alive; }
    ~SCounted() { --alive; }
    static inline std::atomic<int> created{0};
    static inline std::atomic<int> alive{0};
};

/// Tells its destruction on the error stream, for the exit test.
struct SExitWitness
{
    // Writes to stderr because that is the stream EXPECT_EXIT matches.
    ~SExitWitness() { std::fputs("left instance destroyed\n", stderr); }
};

} // namespace

TEST(SingletonInstanceTests, HoldersShareOneObjectUntilTheLastOneGoes)
{
    using CHolder = Orvex::Core::TSingletonInstance<SCounted, CCriticalSection>;
    const int createdBefore = SCounted::created;
    {
        auto first = std::make_unique<CHolder>();
        CHolder second;
        CHolder neverUsed; // takes no share
        SCounted* shared = first->GetInstance();
        EXPECT_EQ(shared, second.GetInstance());
        // Asking again must not add a share, or the object would outlive the block.
        EXPECT_EQ(shared, first->GetInstance());
        EXPECT_EQ(1, SCounted::created - createdBefore);

        first.reset();
        EXPECT_EQ(1, SCounted::alive) << "the second holder keeps it";
    }
    EXPECT_EQ(0, SCounted::alive);

    CHolder later;
    later.GetInstance();
    EXPECT_EQ(2, SCounted::created - createdBefore) << "a new first share makes a new one";
}

TEST(SingletonInstanceTests, HoldersOnManyThreadsGetTheSameObject)
{
    using CHolder = Orvex::Core::TSingletonInstance<SCounted, CCriticalSection>;
    const int createdBefore = SCounted::created;
    constexpr int Threads = 8;
    // Sized before the threads start, so each thread writes its own element and nothing is
    // reallocated.
    std::vector<CHolder> holders(Threads);
    std::vector<SCounted*> seen(Threads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < Threads; ++i)
        threads.emplace_back([&, i] { seen[i] = holders[i].GetInstance(); });
    // The joins make the writes to seen visible here. The holders live on past the checks, so no
    // share is given back meanwhile.
    for (std::thread& thread : threads)
        thread.join();
    for (SCounted* instance : seen)
        EXPECT_EQ(seen[0], instance);
    EXPECT_EQ(1, SCounted::created - createdBefore);
}

// GoogleTest runs suites named DeathTest first, before the other tests start threads.
TEST(SingletonInstanceDeathTest, AnExitHandlerDestroysWhatTheHoldersLeft)
{
    using CHolder = Orvex::Core::TSingletonInstance<SExitWitness, CCriticalSection>;
    // The statement runs in a child process, so std::exit ends only that one.
    EXPECT_EXIT(
        {
            // Destroyed after the exit handler: gives its share back harmlessly.
            static CHolder holder;
            holder.GetInstance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "left instance destroyed");
}
