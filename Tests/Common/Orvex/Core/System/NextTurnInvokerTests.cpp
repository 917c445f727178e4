#include "Orvex/Core/System/NextTurnInvoker.h"

#include "Support/Core/FakeThreadInvoker.h"
#include "Support/Core/TestCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using Orvex::System::CNextTurnInvoker;
using Orvex::Tests::CFakeThreadInvoker;
using Orvex::Tests::CJournal;
using Orvex::Tests::CTestCommand;

namespace {

struct NextTurnInvokerTests : ::testing::Test
{
    CFakeThreadInvoker target;
    CJournal journal;

    CTestCommand* Writing(const std::string& entry, std::atomic<bool>* deleted = nullptr)
    {
        return new CTestCommand([this, entry] { journal.Write(entry); }, deleted);
    }
};

} // namespace

TEST_F(NextTurnInvokerTests, PostsRunInOrderInOneTurnOfTheTarget)
{
    CNextTurnInvoker invoker(&target);
    std::atomic<bool> deleted{false};
    EXPECT_TRUE(invoker.Post(Writing("1", &deleted), true));
    EXPECT_TRUE(invoker.Post(new CTestCommand([&] {
                                 journal.Write("2");
                                 invoker.Post(Writing("4"), true);
                             }),
                             true));
    EXPECT_TRUE(invoker.Post(Writing("3"), true));
    EXPECT_EQ(target.posts, 1) << "one turn of the target runs them all";
    EXPECT_TRUE(journal.Read().empty());

    target.RunPosted();
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4"}), journal.Read());
    EXPECT_TRUE(deleted);

    invoker.Post(Writing("5"), true);
    target.RunPosted();
    EXPECT_EQ(target.posts, 2) << "the next post asks for a new turn";
    EXPECT_EQ(journal.Read().back(), "5");
}

// The owner decides when its posts may no longer run: what it cancelled, or
// what was pending when it went, is deleted unrun, and the turn it had asked
// for finds nothing to do. A target that takes no more commands drops a post
// at once.
TEST_F(NextTurnInvokerTests, CancelledRefusedOrOrphanedPostsAreDeletedUnrun)
{
    std::atomic<bool> cancelled{false};
    std::atomic<bool> orphaned{false};
    std::atomic<bool> refused{false};
    {
        CNextTurnInvoker invoker(&target);
        invoker.Post(Writing("cancelled", &cancelled), true);
        invoker.CancelAll();
        EXPECT_TRUE(cancelled);
        invoker.Post(Writing("orphaned", &orphaned), true);
    }
    EXPECT_TRUE(orphaned);
    target.RunPosted();

    target.accepting = false;
    CNextTurnInvoker invoker(&target);
    EXPECT_FALSE(invoker.Post(Writing("refused", &refused), true));
    EXPECT_TRUE(refused);
    EXPECT_TRUE(journal.Read().empty());
}
