/*
 * Checks which threads a role admits before it is taken, after it is taken and after it is
 * dropped. Each state is looked at from the test's own thread and from a fresh one, since the
 * answer depends on the caller.
 */
#include "Orvex/Core/System/ThreadRole.h"

#include <gtest/gtest.h>

#include <future>

using Orvex::System::CThreadRole;
using Orvex::System::CThreadRoleScope;

namespace {

// The two answers differ for a role that nobody has taken: it admits every caller, yet no caller
// plays it.
struct SSeen
{
    bool admitted;
    bool plays;
};

SSeen SeenFrom(const CThreadRole& role)
{
    return {role.AdmitsCaller(), role.IsCaller()};
}

SSeen SeenFromAnotherThread(const CThreadRole& role)
{
    // The async policy forces a new thread; a deferred call would run inside get() on the caller's
    // thread and prove nothing. Waiting in get() also keeps the captured reference valid.
    return std::async(std::launch::async, [&role] { return SeenFrom(role); }).get();
}

TEST(ThreadRole, AdmitsEveryCallerUntilAThreadTakesItThenOnlyThatOne)
{
    CThreadRole role;
    EXPECT_TRUE(SeenFrom(role).admitted);
    EXPECT_FALSE(SeenFrom(role).plays) << "nobody plays a role nobody took";
    EXPECT_TRUE(SeenFromAnotherThread(role).admitted);

    role.Take();
    EXPECT_TRUE(SeenFrom(role).admitted);
    EXPECT_TRUE(SeenFrom(role).plays);
    EXPECT_FALSE(SeenFromAnotherThread(role).admitted);
    EXPECT_FALSE(SeenFromAnotherThread(role).plays);

    // The role is taken over without a Drop by the thread that held it.
    std::async(std::launch::async, [&role] { role.Take(); }).get();
    EXPECT_FALSE(SeenFrom(role).admitted) << "the role went to the thread that took it last";

    role.Drop();
    EXPECT_TRUE(SeenFrom(role).admitted);
    EXPECT_TRUE(SeenFromAnotherThread(role).admitted);
}

// The audio thread is named for each block, and only where the contracts are
// checked.
TEST(ThreadRole, AScopePlaysTheRoleWhileItLastsInCheckingBuilds)
{
    CThreadRole role;
    {
        const CThreadRoleScope scope(role);
        // Without contract checks the scope leaves the role untaken: the caller does not play it
        // and other threads stay admitted.
        EXPECT_EQ(SeenFrom(role).plays, Orvex::System::ChecksThreadContracts);
        EXPECT_EQ(SeenFromAnotherThread(role).admitted, !Orvex::System::ChecksThreadContracts);
    }
    EXPECT_TRUE(SeenFromAnotherThread(role).admitted);
    EXPECT_FALSE(SeenFrom(role).plays);
}

} // namespace
