/*
 * Checks an iterator over standard containers of pointers, mostly through its abstract interface.
 * A new iterator stands at the end, so First has to run before Get, and Next then steps until
 * IsEnd holds.
 */
#include "Orvex/Core/Containers/StdConstIterator.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

using Orvex::Containers::IConstIterator;
using Orvex::Containers::TStdConstIterator;

TEST(StdConstIteratorTests, WalksTheListFromFirstToEnd)
{
    const int a = 1, b = 2, c = 3;
    const std::list<const int*> list = {&a, &b, &c};
    TStdConstIterator<int, std::list<const int*>> walker(list);
    IConstIterator<int>& iterator = walker;

    EXPECT_TRUE(iterator.IsEnd()) << "a new iterator stands past the end";
    std::vector<const int*> seen;
    for (iterator.First(); !iterator.IsEnd(); iterator.Next())
        seen.push_back(&iterator.Get());
    EXPECT_EQ(seen, (std::vector<const int*>{&a, &b, &c}));

    // The loop has left the iterator at the end, so this extra Next must change nothing; First
    // then rewinds the same object.
    iterator.Next();
    EXPECT_TRUE(iterator.IsEnd()) << "Next stays past the end";
    iterator.First();
    EXPECT_EQ(iterator.Get(), 1);
    iterator.MoveToEnd();
    EXPECT_TRUE(iterator.IsEnd());
}

TEST(StdConstIteratorTests, EmptyListHasNoElement)
{
    const std::vector<const int*> none;
    TStdConstIterator<int, std::vector<const int*>> iterator(none);
    iterator.First();
    EXPECT_TRUE(iterator.IsEnd());
}
