// The propagation graph grown piece by piece: where the new objects leave the
// earlier waiting ones where they stand, growing measures and places them as
// settling the whole graph again would, also where they write, read or run a
// cycle through earlier ones; where they would move an earlier waiting one,
// it refuses. And a measure names only what its long changes reach.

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

// The number is an index into g_Objects and has to stay below 256. The tests turn an address back
// into its number by subtracting the start of the array.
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

// Placements are compared as text, so a failed expectation spells out the flags that differ. The
// rank is left out where growing may number the objects differently from settling anew.
std::string Describe(const SPropagationOrder& order, bool withRank)
{
    return (withRank ? "rank " + std::to_string(order.rank) : std::string()) +
           (order.waitsWhenReachedAgain ? ", waits when reached again" : "") +
           (order.waitsAnywhere ? ", waits anywhere" : "") + (order.onCycle ? ", on a cycle" : "");
}

// Each case is wired twice. One graph is settled after `before` and then grown by `after`; the
// other gets both parts and is settled once. Where growing is accepted, the two must agree on
// depths and on the placement of every object the second one placed.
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
        // The last pass leads 49 to 50, the object that the formula in the matching case reads.
        for (int link = 10; link < 50; ++link)
            graph.AddPath(Object(link), Object(link + 1), true);
    };
    // A formula 20 of 3 and 5 writing 21 through the link 22.
    const CBuild formula = [&](CPropagationGraph& graph) {
        start(graph);
        // One change of 1 reaches 20 twice, directly from 3 and again through 4 and 5. This is the
        // earlier waiting object that the refusing cases built on this wiring would move.
        AddFormula(graph, {3, 5}, 20);
        AddLink(graph, 20, 22, 21);
    };
    // Wiring that leads into earlier objects ranks the new objects between
    // what leads to them and what they lead to, where settling again would
    // rank them all anew: `ordered` lists pairs, each ranked before the next.
    const struct
    {
        const char* name;
        CBuild before;
        CBuild after;
        // Given to Settle as its bound; Grow takes no bound of its own and holds to this one.
        int mostSteps;
        bool grows;
        // When empty, the ranks must match those of the whole graph exactly; otherwise only the
        // flags and these pairs are checked.
        std::vector<std::pair<int, int>> ordered;
    } cases[] = {
        {"a chain hung on the start and on its end",
         start,
         [](CPropagationGraph& graph) {
             AddLink(graph, 1, 30, 31);
             AddLink(graph, 31, 32, 33);
             AddLink(graph, 5, 34, 35);
         },
         100,
         true,
         {}},
        {"a formula at the end of a chain past the depth at which it waits",
         deepChain,
         [](CPropagationGraph& graph) {
             AddFormula(graph, {50}, 60);
             AddLink(graph, 60, 61, 62);
         },
         100,
         true,
         {}},
        {"a multiple link of earlier objects that two new readers read in order",
         start,
         [](CPropagationGraph& graph) {
             graph.AddPath(Object(3), Object(40), true);
             graph.AddPath(Object(5), Object(40), true);
             graph.AddWaiting(Object(40), false);
             graph.AddPath(Object(40), Object(41), false);
             AddFormula(graph, {41}, 42);
             AddFormula(graph, {41}, 43);
             // Both formulas read 41, so the wiring alone gives them no order; this call puts 42
             // before 43.
             graph.AddOrdering(Object(42), Object(43));
         },
         100,
         true,
         {}},
        {"a judging reader behind a waiting object that already reaches one",
         [&](CPropagationGraph& graph) {
             formula(graph);
             // With 22 marked, the waiting 20 already leads to an order-sensitive reader when it
             // is settled, so adding 70 behind it leaves its placement as it was.
             graph.AddOrderSensitive(Object(22));
         },
         [](CPropagationGraph& graph) {
             AddLink(graph, 20, 70, 71);
             graph.AddOrderSensitive(Object(70));
         },
         100,
         true,
         {}},
        {"a judging reader that no waiting object leads to",
         start,
         [](CPropagationGraph& graph) {
             AddLink(graph, 5, 70, 71);
             graph.AddOrderSensitive(Object(70));
         },
         100,
         true,
         {}},
        {"a link into an earlier object",
         start,
         [](CPropagationGraph& graph) { AddLink(graph, 1, 30, 5); },
         100,
         true,
         {{1, 30}, {30, 5}, {4, 5}}},
        {"links of new objects into an earlier target, which two then write",
         start,
         [](CPropagationGraph& graph) {
             // The target 5 was placed before its new writers 41 and 43 existed, yet both must end
             // up ranked below it, as the earlier writer 4 is.
             AddLink(graph, 40, 41, 5);
             graph.AddWrittenBySeveral(Object(5));
             AddLink(graph, 42, 43, 5);
         },
         100,
         true,
         {{40, 41}, {41, 5}, {42, 43}, {43, 5}}},
        {"a late source of an earlier link",
         start,
         [](CPropagationGraph& graph) { graph.AddPath(Object(90), Object(2), true); },
         100,
         true,
         {{90, 2}}},
        {"a cycle through an earlier object",
         start,
         [](CPropagationGraph& graph) {
             // Closes the loop 5, 60, 61, 62 and back to 5. The pairs name only the new objects on
             // it, in the order in which a change leaving 5 meets them.
             AddLink(graph, 5, 60, 61);
             AddLink(graph, 61, 62, 5);
         },
         100,
         true,
         {{60, 61}, {61, 62}}},
        {"a second cycle through an earlier one, a formula on it",
         [&](CPropagationGraph& graph) {
             start(graph);
             AddLink(graph, 5, 60, 61);
             AddLink(graph, 61, 62, 5);
         },
         [](CPropagationGraph& graph) {
             // 5 already lies on the loop through 60, 61 and 62. The formula 63 reads 5 and writes
             // back to it through 64, so both new objects join that loop.
             AddFormula(graph, {5}, 63);
             AddLink(graph, 63, 64, 5);
         },
         100,
         true,
         {{63, 64}}},
        {"a target an earlier formula leads to, written by a new link",
         formula,
         [](CPropagationGraph& graph) {
             // 21 lies behind the waiting 20, through 22. A second writer there would call for
             // placing 20 anew, which Grow must refuse.
             AddLink(graph, 50, 51, 21);
             graph.AddWrittenBySeveral(Object(21));
         },
         100,
         false,
         {}},
        {"a cycle through an earlier formula",
         formula,
         [](CPropagationGraph& graph) {
             // The path 20, 80, 81 and back would put the earlier waiting 20 on a cycle.
             AddLink(graph, 20, 80, 81);
             graph.AddPath(Object(81), Object(20), true);
         },
         100,
         false,
         {}},
        {"a cycle through two earlier groups",
         formula,
         [](CPropagationGraph& graph) { AddLink(graph, 21, 80, 3); },
         100,
         false,
         {}},
        {"a judging reader behind a waiting object",
         formula,
         [](CPropagationGraph& graph) {
             // Differs from the accepted case above in that nothing behind 20 was marked order
             // sensitive when it was settled.
             AddLink(graph, 21, 70, 71);
             graph.AddOrderSensitive(Object(70));
         },
         100,
         false,
         {}},
        {"a target two new links write behind a waiting object",
         formula,
         [](CPropagationGraph& graph) {
             // Both links read 21 and meet again at 72, so one change passing through 20 writes 72
             // twice.
             AddLink(graph, 21, 70, 72);
             AddLink(graph, 21, 71, 72);
             graph.AddWrittenBySeveral(Object(72));
         },
         100,
         false,
         {}},
        {"a waiting flag on an earlier object",
         start,
         [](CPropagationGraph& graph) { graph.AddWaiting(Object(3), true); },
         100,
         false,
         {}},
        {"a cycle of new objects",
         start,
         [](CPropagationGraph& graph) {
             // The loop is 31, 32, 33, 34 and back to 31; 30 only leads into it from 3, which is
             // why it alone has a fixed place before 31.
             AddLink(graph, 3, 30, 31);
             AddLink(graph, 31, 32, 33);
             AddLink(graph, 33, 34, 31);
         },
         100,
         true,
         {{30, 31}}},
        {"a connection of an earlier object and a new one, a formula of both",
         start,
         [](CPropagationGraph& graph) {
             // The same link 36 carries both directions, so 5, 36 and 37 form a cycle. The formula
             // 38 reads both ends and has to rank after the link.
             AddLink(graph, 5, 36, 37);
             AddLink(graph, 37, 36, 5);
             AddFormula(graph, {5, 37}, 38);
         },
         100,
         true,
         {{36, 38}}},
        {"a formula on a new cycle",
         start,
         [](CPropagationGraph& graph) {
             // The formula 32 writes its own source 31 through 33, so it waits while lying on a
             // cycle; only 30 stands clearly before that cycle.
             AddLink(graph, 3, 30, 31);
             AddFormula(graph, {31}, 32);
             AddLink(graph, 32, 33, 31);
         },
         100,
         true,
         {{30, 31}}},
        {"a late source of a link ranked before the chain, fed from its end",
         [&](CPropagationGraph& graph) {
             // Wired first, the link 7 stands ahead of the chain. Once 90 feeds it from the
             // chain's end, 7 and 8 have to move up past 5, which is allowed because neither of
             // them waits.
             AddLink(graph, 6, 7, 8);
             start(graph);
         },
         [](CPropagationGraph& graph) {
             graph.AddPath(Object(90), Object(7), true);
             AddLink(graph, 5, 91, 90);
         },
         100,
         true,
         {{5, 91}, {91, 90}, {90, 7}, {7, 8}}},
        {"a late source of a link apart, fed from the end of the chain",
         [&](CPropagationGraph& graph) {
             // The same wiring as in the case before, but with the link 7 added after the chain:
             // the required order must come out alike either way.
             start(graph);
             AddLink(graph, 6, 7, 8);
         },
         [](CPropagationGraph& graph) {
             graph.AddPath(Object(90), Object(7), true);
             AddLink(graph, 5, 91, 90);
         },
         100,
         true,
         {{5, 91}, {91, 90}, {90, 7}, {7, 8}}},
        {"a cycle through two earlier groups by a late source",
         start,
         [](CPropagationGraph& graph) {
             // Closes the loop 2, 3, 4, 5, 91, 90 and back to 2, which joins several earlier
             // objects that stood one after another. The accepted loops above pass through 5 or
             // through a loop already settled.
             graph.AddPath(Object(90), Object(2), true);
             AddLink(graph, 5, 91, 90);
         },
         100,
         false,
         {}},
        {"more new steps than the bound",
         start,
         [](CPropagationGraph& graph) {
             // Twenty new links read 3, so a change of 3 takes at least 20 more steps, over the
             // bound of 10.
             for (int link = 100; link < 120; ++link)
                 AddLink(graph, 3, link, link + 50);
         },
         10,
         false,
         {}},
    };
    for (const auto& each : cases)
    {
        CPropagationGraph grown;
        each.before(grown);
        COrder settled;
        const SPropagationReach before = grown.Settle(each.mostSteps, settled);
        // Makes sure that the starting wiring is within the bound, so that a refusal comes from
        // what is added after it.
        ASSERT_LE(before.steps, each.mostSteps) << each.name;
        each.after(grown);
        SPropagationReach reach;
        COrder added;
        ASSERT_EQ(grown.Grow(reach, added), each.grows) << each.name;
        // After a refusal there is no placement to compare; the case ends here.
        if (!each.grows)
            continue;
        CPropagationGraph whole;
        each.before(whole);
        each.after(whole);
        COrder order;
        const SPropagationReach exact = whole.Settle(each.mostSteps, order);
        EXPECT_EQ(reach.depth, exact.depth) << each.name;
        EXPECT_EQ(reach.gestureDepth, exact.gestureDepth) << each.name;
        // A grown graph may count more steps than settling finds, but not fewer: too low a count
        // would let a change past the bound go unnoticed.
        EXPECT_GE(reach.steps, exact.steps) << each.name;
        EXPECT_LE(reach.steps, each.mostSteps) << each.name;
        // Grow hands back only the placements it made or changed, so these come first and the
        // settled ones fill in the rest. An object found in neither makes `at` throw and the test
        // fail.
        const auto placedAfterGrowing = [&](int number) {
            const auto found = added.find(Object(number));
            return found != added.end() ? found->second : settled.at(Object(number));
        };
        for (const auto& [object, placed] : order)
        {
            const int number = static_cast<int>(static_cast<const char*>(object) - g_Objects);
            const bool sameRanks = each.ordered.empty();
            EXPECT_EQ(Describe(placedAfterGrowing(number), sameRanks), Describe(placed, sameRanks))
                << each.name << ": object " << number;
        }
        for (const auto& [lower, higher] : each.ordered)
            EXPECT_LT(placedAfterGrowing(lower).rank, placedAfterGrowing(higher).rank)
                << each.name << ": " << lower << " before " << higher;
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
    // All 30 paths from 3 come together in 80, which is marked as waiting before it writes 81, the
    // source of the second 30 links.
    graph.AddWaiting(Object(80), false);
    graph.AddPath(Object(80), Object(81), false);
    for (int k = 0; k < 30; ++k)
        AddLink(graph, 81, 90 + k, 130 + k);
    AddLink(graph, 200, 201, 202);
    AddLink(graph, 202, 203, 204);
    COrder order;
    // The bound of 100 is what makes the fan's change a long one; ReachedByLongChanges is asked
    // only after this has settled.
    EXPECT_GT(graph.Settle(100, order).steps, 100);
    // 159 is the target of the last link, 130 + 29. Object 1 starts the long change but nothing
    // leads to it, so it counts as not reached; 203 and 204 belong to the short chain.
    EXPECT_EQ(graph.ReachedByLongChanges({Object(81), Object(159), Object(1), Object(203), Object(204)}),
              (std::vector<bool>{true, true, false, false, false}));
    COrder added;
    SPropagationReach reach;
    // Nothing was added since Settle, so the refusal comes from the long change alone.
    EXPECT_FALSE(graph.Grow(reach, added)) << "a graph with a long change is settled again";
}

// Past the bound, a graph may be told to keep its long change: wedges from
// the long change's objects into earlier ones, and a formula hung on them,
// grow as settling all again places them, the steps still past the bound.
TEST(PropagationGraph, GrowingPastTheBoundKeepsTheLongChangeAndPlacesAsSettlingAllAgain)
{
    const auto before = [](CPropagationGraph& graph) {
        AddLink(graph, 1, 2, 3);
        for (int k = 0; k < 30; ++k)
            AddLink(graph, 3, 10 + k, 40 + k);
        // Thirty links that stand apart from the fan and from one another; the wedges added later
        // lead into the first 15 of their sources.
        for (int k = 0; k < 30; ++k)
            AddLink(graph, 80 + k, 120 + k, 160 + k);
    };
    const auto after = [](CPropagationGraph& graph) {
        for (int k = 0; k < 15; ++k)
        {
            AddLink(graph, 3, 200 + k, 215 + k);
            // Leads from a new object, itself behind 3, into the earlier source 80 + k, so the new
            // objects have to rank between the two.
            AddLink(graph, 215 + k, 230 + k, 80 + k);
        }
        AddFormula(graph, {215, 216, 217}, 250);
    };
    CPropagationGraph grown;
    before(grown);
    COrder settled;
    // The 30 links that read 3 are enough on their own to pass the bound of 20.
    ASSERT_GT(grown.Settle(20, settled).steps, 20);
    after(grown);
    SPropagationReach reach;
    COrder added;
    EXPECT_FALSE(grown.Grow(reach, added));
    // A second graph repeats the wiring, so the Grow that keeps the long change starts from a
    // state the refused one has not touched.
    CPropagationGraph kept;
    before(kept);
    kept.Settle(20, settled);
    after(kept);
    ASSERT_TRUE(kept.Grow(reach, added, CPropagationGraph::EPastBound::Keep));
    CPropagationGraph whole;
    before(whole);
    after(whole);
    COrder order;
    const SPropagationReach exact = whole.Settle(20, order);
    EXPECT_EQ(reach.depth, exact.depth);
    EXPECT_EQ(reach.gestureDepth, exact.gestureDepth);
    // Stricter than the table test above, which lets a grown graph report more steps than settling
    // does.
    EXPECT_EQ(reach.steps, exact.steps);
    for (const auto& [object, placed] : order)
    {
        const auto found = added.find(object);
        // Objects that Grow did not place again keep what the earlier Settle gave them.
        const SPropagationOrder& placedAfterGrowing = found != added.end() ? found->second : settled.at(object);
        // Ranks are left out, since the wedges are fitted in between earlier objects that a whole
        // settle would number afresh.
        EXPECT_EQ(Describe(placedAfterGrowing, false), Describe(placed, false))
            << "object " << static_cast<const char*>(object) - g_Objects;
    }
}

} // namespace
