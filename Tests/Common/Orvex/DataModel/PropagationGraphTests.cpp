// The propagation graph grown piece by piece: where the new objects leave the
// earlier ones as they stand, growing measures and places them as settling
// the whole graph again would; where they would move an earlier one, it
// refuses. And a measure names only what its long changes reach.

#include "Orvex/DataModel/PropagationGraph.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Orvex::DataModel::CPropagationGraph;
using Orvex::DataModel::SPropagationOrder;
using Orvex::DataModel::SPropagationReach;
using COrder = std::unordered_map<const void*, SPropagationOrder>;

/// Objects named by number; only their addresses count.
char g_Objects[256];

const void* Object(int number)
{
    return &g_Objects[number];
}

/// A link `link` from `from` to `to`: a step into the link, a write out.
void AddLink(CPropagationGraph& graph, int from, int link, int to)
{
    graph.AddPath(Object(from), Object(link), true);
    graph.AddPath(Object(link), Object(to), false);
}

/// A formula `formula` of `sources`: a step from each.
void AddFormula(CPropagationGraph& graph, const std::vector<int>& sources, int formula)
{
    for (const int source : sources)
        graph.AddPath(Object(source), Object(formula), true);
    graph.AddWaiting(Object(formula), true);
}

std::string Describe(const SPropagationOrder& order)
{
    return "rank " + std::to_string(order.rank) + (order.waitsWhenReachedAgain ? ", waits when reached again" : "") +
           (order.waitsAnywhere ? ", waits anywhere" : "") + (order.onCycle ? ", on a cycle" : "");
}

TEST(PropagationGraph, GrowingMeasuresAndPlacesAsSettlingAllAgainOrRefuses)
{
    using CBuild = std::function<void(CPropagationGraph&)>;
    // 1 starts it all; 2 is a link to 3, 4 one to 5.
    const CBuild start = [](CPropagationGraph& graph) {
        AddLink(graph, 1, 2, 3);
        AddLink(graph, 3, 4, 5);
    };
    // 40 links, 10 to 49, each a step deeper, then a formula of the end.
    const CBuild deepChain = [](CPropagationGraph& graph) {
        graph.AddPath(Object(1), Object(10), true);
        for (int link = 10; link < 50; ++link)
            graph.AddPath(Object(link), Object(link + 1), true);
    };
    // A formula 20 of 3 and 5 writing 21 through the link 22.
    const CBuild formula = [&](CPropagationGraph& graph) {
        start(graph);
        AddFormula(graph, {3, 5}, 20);
        AddLink(graph, 20, 22, 21);
    };
    const struct
    {
        const char* name;
        CBuild before;
        CBuild after;
        int mostSteps;
        bool grows;
    } cases[] = {
        {"a chain hung on the start and on its end", start,
         [](CPropagationGraph& graph) {
             AddLink(graph, 1, 30, 31);
             AddLink(graph, 31, 32, 33);
             AddLink(graph, 5, 34, 35);
         },
         100, true},
        {"a formula at the end of a chain past the depth at which it waits", deepChain,
         [](CPropagationGraph& graph) {
             AddFormula(graph, {50}, 60);
             AddLink(graph, 60, 61, 62);
         },
         100, true},
        {"a multiple link of earlier objects that two new readers read in order", start,
         [](CPropagationGraph& graph) {
             graph.AddPath(Object(3), Object(40), true);
             graph.AddPath(Object(5), Object(40), true);
             graph.AddWaiting(Object(40), false);
             graph.AddPath(Object(40), Object(41), false);
             AddFormula(graph, {41}, 42);
             AddFormula(graph, {41}, 43);
             graph.AddOrdering(Object(42), Object(43));
         },
         100, true},
        {"a judging reader behind a waiting object that already reaches one",
         [&](CPropagationGraph& graph) {
             formula(graph);
             graph.AddOrderSensitive(Object(22));
         },
         [](CPropagationGraph& graph) {
             AddLink(graph, 20, 70, 71);
             graph.AddOrderSensitive(Object(70));
         },
         100, true},
        {"a judging reader that no waiting object leads to", start,
         [](CPropagationGraph& graph) {
             AddLink(graph, 5, 70, 71);
             graph.AddOrderSensitive(Object(70));
         },
         100, true},
        {"a link into an earlier object", start, [](CPropagationGraph& graph) { AddLink(graph, 1, 30, 5); }, 100,
         false},
        {"a judging reader behind a waiting object", formula,
         [](CPropagationGraph& graph) {
             AddLink(graph, 21, 70, 71);
             graph.AddOrderSensitive(Object(70));
         },
         100, false},
        {"a target two new links write behind a waiting object", formula,
         [](CPropagationGraph& graph) {
             AddLink(graph, 21, 70, 72);
             AddLink(graph, 21, 71, 72);
             graph.AddWrittenBySeveral(Object(72));
         },
         100, false},
        {"a waiting flag on an earlier object", start,
         [](CPropagationGraph& graph) { graph.AddWaiting(Object(3), true); }, 100, false},
        {"a connection between two new objects", start,
         [](CPropagationGraph& graph) {
             AddLink(graph, 3, 30, 31);
             AddLink(graph, 31, 32, 33);
             AddLink(graph, 33, 34, 31);
         },
         100, false},
        {"more new steps than the bound", start,
         [](CPropagationGraph& graph) {
             for (int link = 100; link < 120; ++link)
                 AddLink(graph, 3, link, link + 50);
         },
         10, false},
    };
    for (const auto& each : cases)
    {
        CPropagationGraph grown;
        each.before(grown);
        COrder settled;
        const SPropagationReach before = grown.Settle(each.mostSteps, settled);
        ASSERT_LE(before.steps, each.mostSteps) << each.name;
        each.after(grown);
        SPropagationReach reach;
        COrder added;
        ASSERT_EQ(grown.Grow(reach, added), each.grows) << each.name;
        if (!each.grows)
            continue;
        CPropagationGraph whole;
        each.before(whole);
        each.after(whole);
        COrder order;
        const SPropagationReach exact = whole.Settle(each.mostSteps, order);
        EXPECT_EQ(reach.depth, exact.depth) << each.name;
        EXPECT_EQ(reach.gestureDepth, exact.gestureDepth) << each.name;
        EXPECT_GE(reach.steps, exact.steps) << each.name;
        EXPECT_LE(reach.steps, each.mostSteps) << each.name;
        EXPECT_EQ(settled.size() + added.size(), order.size()) << each.name;
        for (const auto& [object, placed] : order)
        {
            const auto earlier = settled.find(object);
            const SPropagationOrder& found = earlier != settled.end() ? earlier->second : added.at(object);
            EXPECT_EQ(Describe(found), Describe(placed))
                << each.name << ": object " << static_cast<const char*>(object) - g_Objects;
        }
    }
}

// Two wirings side by side: a fan whose one change runs some 120 steps
// through a mean of 30 objects read by 30 links, and a short chain. Only the
// fan's objects lie in the reach of a long change.
TEST(PropagationGraph, OnlyWhatALongChangeReachesIsReachedByLongChanges)
{
    CPropagationGraph graph;
    AddLink(graph, 1, 2, 3);
    for (int k = 0; k < 30; ++k)
        AddLink(graph, 3, 10 + k, 40 + k);
    for (int k = 0; k < 30; ++k)
        graph.AddPath(Object(40 + k), Object(80), true);
    graph.AddWaiting(Object(80), false);
    graph.AddPath(Object(80), Object(81), false);
    for (int k = 0; k < 30; ++k)
        AddLink(graph, 81, 90 + k, 130 + k);
    AddLink(graph, 200, 201, 202);
    AddLink(graph, 202, 203, 204);
    COrder order;
    EXPECT_GT(graph.Settle(100, order).steps, 100);
    EXPECT_EQ(graph.ReachedByLongChanges({Object(81), Object(159), Object(1), Object(203), Object(204)}),
              (std::vector<bool>{true, true, false, false, false}));
    COrder added;
    SPropagationReach reach;
    EXPECT_FALSE(graph.Grow(reach, added)) << "a graph with a long change is settled again";
}

} // namespace
