/*
 * Checks that connecting a pointer to an object raises one event before the switch and one after
 * it. Each recorder reads the pointer during its event, so the values show which object was
 * connected then.
 */
#include "Orvex/Core/ConnectablePointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex::Core {
namespace {

struct SRecorder
{
    std::vector<int> seen;
    const TConnectablePointer<int>* pointer = nullptr;
    void Record() { seen.push_back(pointer->Get()); }
};

TEST(ConnectablePointer, TellsBeforeAndAfterEveryConnect)
{
    int first = 1;
    int second = 2;
    TConnectablePointer<int> pointer(first);
    SRecorder before{{}, &pointer};
    SRecorder after{{}, &pointer};
    TCommand<SRecorder> beforeCommand(&before, &SRecorder::Record);
    TCommand<SRecorder> afterCommand(&after, &SRecorder::Record);
    pointer.GetBeforeChangeEventProvider().AddListener(beforeCommand);
    pointer.GetAfterChangeEventProvider().AddListener(afterCommand);

    pointer.Connect(second);
    pointer.Connect(second);
    // The first connect still shows 1 beforehand; the second shows 2 on both sides.
    EXPECT_EQ((std::vector<int>{1, 2}), before.seen) << "the same object again still tells";
    EXPECT_EQ((std::vector<int>{2, 2}), after.seen);
    EXPECT_EQ(&second, &pointer.Get());
}

} // namespace
} // namespace Orvex::Core
