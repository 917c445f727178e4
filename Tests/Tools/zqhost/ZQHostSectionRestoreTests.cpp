// zqhost editor on a skin of a preset's own whose collection items follow a
// parameter by its moves: a person clicks, the host saves the state, and a
// fresh editor restores it from the chunk. Cut into MODEL sections or not,
// the skin gives back what was saved: restoring a value is no move that the
// items' links may add once more.

#include "Support/Tools/ZQHostRun.h"
#include "Support/ValuesUnlike.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace ZQHostTests;

class ZQHostSectionRestoreTest : public ZQHostTest
{
};

/// A skin in which b0 moves a by 6 and `collection` follows a: in one MODEL
/// section, or, with `cut`, the collection in a section of its own.
std::string FollowingSkin(const std::string& collection, bool cut)
{
    const std::string first = R"(<PARAM id="b0" min="0" max="1" type="boolean" persistent="true"/>)"
                              R"(<PARAM id="a" min="0" max="100" persistent="true"/>)"
                              R"x(<PARAM_LINK from="b0" to="a" formula="x*6"/>)x";
    const std::string model = cut ? "<MODEL>" + first + "</MODEL><MODEL>" + collection + "</MODEL>"
                                  : "<MODEL>" + first + collection + "</MODEL>";
    return "<SKIN>" + model +
           R"(<COLUMN><ROW><INVISIBLE_PARAM_BUTTON param_id="b0" width="20" height="20"/></ROW></COLUMN></SKIN>)";
}

/// A persistent parameter `id` that a difference link writes from a's moves.
std::string FollowingMoves(const std::string& id)
{
    return R"(<PARAM id=")" + id + R"(" min="0" max="100" persistent="true"/><PARAM_LINK from="a" to=")" + id +
           R"(" mode="diff"/>)";
}

TEST_F(ZQHostSectionRestoreTest, ItemsFollowingMovesComeBackAsSavedInOneSectionOrTwo)
{
    struct SCase
    {
        const char* name;
        std::string collection;
        /// What the click leaves in the items' parameters.
        std::map<std::string, std::string> clickLeft;
    };
    const std::vector<SCase> cases = {
        {"items built at the load",
         R"(<COLLECTION id="k" count="2" persistent="true">)" + FollowingMoves("$item_id$.p") + "</COLLECTION>",
         {{"k[0].p", "6"}, {"k[1].p", "6"}}},
        {"items built by the click, after a moved",
         R"(<COLLECTION id="k" count="0" persistent="true">)" + FollowingMoves("$item_id$.p") +
             R"x(</COLLECTION><PARAM_LINK from="b0" to="k.count" formula="x*2"/>)x",
         {{"k[0].p", "0"}, {"k[1].p", "0"}}},
        {"items of an item's collection",
         R"(<COLLECTION id="k" count="1" persistent="true">)"
         R"(<COLLECTION id="$item_id$.n" item_name="sub" count="2" persistent="true">)" +
             FollowingMoves("$sub$.p") + "</COLLECTION></COLLECTION>",
         {{"k[0].n[0].p", "6"}, {"k[0].n[1].p", "6"}}},
    };
    WriteText(File("click.txt"), "click 10 10\n");
    WriteText(File("nothing.txt"), "# no input\n");
    for (const SCase& each : cases)
    {
        for (const bool cut : {false, true})
        {
            SCOPED_TRACE(std::string(each.name) + (cut ? ", two sections" : ", one section"));
            WriteSkinAndPreset(FollowingSkin(each.collection, cut));
            const SRun clicked =
                Run({"editor", "--preset", "skin.preset", "--script", "click.txt", "--chunk-out", "saved.chunk"});
            ASSERT_EQ(clicked.status, 0) << clicked.err;
            const std::map<std::string, std::string> saved = SkinStateValues(ReadText(File("saved.chunk")));
            std::map<std::string, std::string> clickLeft = each.clickLeft;
            clickLeft.insert({{"a", "6"}, {"b0", "1"}});
            for (const auto& [id, value] : clickLeft)
                EXPECT_EQ(saved.count(id) != 0 ? saved.at(id) : "none", value) << id;

            const SRun restored = Run(
                {"editor", "--chunk-in", "saved.chunk", "--script", "nothing.txt", "--chunk-out", "restored.chunk"});
            ASSERT_EQ(restored.status, 0) << restored.err;
            EXPECT_EQ(SkinStateValues(ReadText(File("restored.chunk"))), saved);
        }
    }
}

/// A persistent parameter `id` of 0 to 100 declared in a skin.
std::string Percent(const std::string& id)
{
    return R"(<PARAM id=")" + id + R"(" min="0" max="100" persistent="true"/>)";
}

std::string Button(const char* param)
{
    return std::string(R"(<INVISIBLE_PARAM_BUTTON param_id=")") + param + R"(" width="20" height="20"/>)";
}

/// A skin of the three buttons b0, b1 and b2 (clicked at x 10, 30 and 50),
/// `first` in one MODEL section and `items` after it, in the same section or
/// with `cut` in one of their own.
std::string ThreeButtonSkin(const std::string& first, const std::string& items, bool cut)
{
    const std::string buttons = R"(<PARAM id="b0" min="0" max="1" type="boolean" persistent="true"/>)"
                                R"(<PARAM id="b1" min="0" max="1" type="boolean" persistent="true"/>)"
                                R"(<PARAM id="b2" min="0" max="1" type="boolean" persistent="true"/>)";
    const std::string model = cut ? "<MODEL>" + buttons + first + "</MODEL><MODEL>" + items + "</MODEL>"
                                  : "<MODEL>" + buttons + first + items + "</MODEL>";
    return "<SKIN>" + model + "<COLUMN><ROW>" + Button("b0") + Button("b1") + Button("b2") +
           "</ROW></COLUMN></SKIN>";
}

// Items whose parameters several links write come back as a model
// parameter that the same links write does: which writer wrote last was the
// person's doing, which resuming the links cannot repeat. So do items that a
// count rebuilt while the links resumed, when several links write what
// drives the count.
TEST_F(ZQHostSectionRestoreTest, ItemsSeveralLinksWriteComeBackAsSaved)
{
    struct SCase
    {
        const char* name;
        std::string first;
        std::string items;
        const char* clicks;
        std::map<std::string, std::string> saved;
    };
    const std::vector<SCase> cases = {
        {"an item's own link and a difference in the model",
         Percent("a") + Percent("d") + Percent("e") + R"(<PARAM_LINK from="b0" to="a"/>)" +
             R"(<PARAM_LINK from="b1" to="d"/>)" + R"x(<PARAM_LINK from="a" to="e" formula="x*3+1"/>)x" +
             R"(<PARAM_LINK from="d" to="e" mode="diff"/>)",
         R"(<COLLECTION id="k" count="1" persistent="true">)" + Percent("$item_id$.p") +
             R"x(<PARAM_LINK from="a" to="$item_id$.p" formula="x*3+1"/></COLLECTION>)x" +
             R"(<PARAM_LINK from="d" to="k[0].p" mode="diff"/>)",
         "click 10 10\nclick 30 10\n",
         {{"k[0].p", "5"}, {"e", "5"}}},
        {"items a count built from a parameter several links write",
         Percent("s") + Percent("z") + R"x(<PARAM_LINK from="b0" to="s" formula="x*2"/>)x" +
             R"(<PARAM_LINK from="b1" to="s"/>)" + R"x(<PARAM_LINK from="b2" to="z" formula="x*4"/>)x",
         R"(<COLLECTION id="k" count="1" max_count="4" persistent="true">)" + Percent("$item_id$.p") +
             R"(<PARAM_LINK from="z" to="$item_id$.p" mode="diff"/></COLLECTION>)" +
             R"x(<PARAM_LINK from="s" to="k.count" formula="x+1"/>)x",
         "click 30 10\nclick 10 10\nclick 50 10\n",
         {{"k.count", "3"}, {"k[0].p", "4"}, {"k[1].p", "4"}, {"k[2].p", "4"}}},
    };
    WriteText(File("nothing.txt"), "# no input\n");
    for (const SCase& each : cases)
    {
        for (const bool cut : {false, true})
        {
            SCOPED_TRACE(std::string(each.name) + (cut ? ", two sections" : ", one section"));
            WriteSkinAndPreset(ThreeButtonSkin(each.first, each.items, cut));
            WriteText(File("clicks.txt"), each.clicks);
            const SRun clicked =
                Run({"editor", "--preset", "skin.preset", "--script", "clicks.txt", "--chunk-out", "saved.chunk"});
            ASSERT_EQ(clicked.status, 0) << clicked.err;
            const std::map<std::string, std::string> saved = SkinStateValues(ReadText(File("saved.chunk")));
            for (const auto& [id, value] : each.saved)
                EXPECT_EQ(saved.count(id) != 0 ? saved.at(id) : "none", value) << id;

            const SRun restored = Run(
                {"editor", "--chunk-in", "saved.chunk", "--script", "nothing.txt", "--chunk-out", "restored.chunk"});
            ASSERT_EQ(restored.status, 0) << restored.err;
            EXPECT_EQ(SkinStateValues(ReadText(File("restored.chunk"))), saved);
        }
    }
}

/// `chunk` with the values of the skin state's items named in `values`
/// replaced, the record's size in the header's first four bytes: a person
/// set them by hand before the state was saved.
std::string WithSavedValues(std::string chunk, const std::map<std::string, std::string>& values)
{
    const std::size_t gui = chunk.find("<GUI>");
    for (const auto& [id, value] : values)
    {
        const std::string name = "<name>" + id + "</name><value>";
        const std::size_t at = chunk.find(name, gui);
        EXPECT_NE(at, std::string::npos) << id;
        if (at == std::string::npos)
            continue;
        const std::size_t from = at + name.size();
        chunk.replace(from, chunk.find("</value>", from) - from, value);
    }
    const std::int32_t size = static_cast<std::int32_t>(chunk.size());
    std::memcpy(chunk.data(), &size, sizeof size);
    return chunk;
}

/// A persistent COLLECTION `id` of one item, `item` its item name, holding
/// `body`.
std::string OneItemCollection(const std::string& id, const std::string& item, const std::string& body)
{
    return R"(<COLLECTION id=")" + id + R"(" item_name=")" + item + R"(" count="1" persistent="true">)" + body +
           "</COLLECTION>";
}

// Items of items, two and three deep, that a count built from a parameter
// several links write. Resuming the links takes the outer items away and
// setting the parameter back builds them again, all in the one restore: the
// items rebuilt inside them are the model's as the first were, so they take
// their saved values and counts and stay in every later state. The state is
// restored as saved, and with values and counts a person set by hand in
// rebuilt items and in one that stood throughout (the check that nothing
// else moves), whose restored state is saved once more.
TEST_F(ZQHostSectionRestoreTest, ItemsOfItemsARestoreRebuildsComeBackAsSaved)
{
    struct SDepth
    {
        const char* name;
        std::string inItem;
        /// The innermost parameter's identifier after its outermost item's.
        const char* innermost;
        /// What the person set by hand in the saved state.
        std::map<std::string, std::string> setByHand;
        /// What that state names nowhere and the restored one holds: the
        /// items a count set by hand builds, at their defaults.
        std::map<std::string, std::string> built;
    };
    const SDepth depths[] = {
        {"two deep",
         OneItemCollection("$item_id$.n", "sub", Percent("$sub$.p")),
         ".n[0].p",
         {{"k[0].n[0].p", "19"}, {"k[1].n[0].p", "19"}, {"k[1].n.count", "2"}},
         {{"k[1].n[1].p", "0"}}},
        {"three deep",
         OneItemCollection("$item_id$.n", "sub", OneItemCollection("$sub$.m", "subsub", Percent("$subsub$.p"))),
         ".n[0].m[0].p",
         {{"k[0].n[0].m[0].p", "19"}, {"k[2].n[0].m[0].p", "19"}, {"k[1].n.count", "2"}, {"k[2].n[0].m.count", "2"}},
         {{"k[1].n[1].m.count", "1"}, {"k[1].n[1].m[0].p", "0"}, {"k[2].n[0].m[1].p", "0"}}},
    };
    const std::string first = R"(<PARAM id="s" min="0" max="4" persistent="true"/>)"
                              R"x(<PARAM_LINK from="b0" to="s" formula="x*2"/><PARAM_LINK from="b2" to="s"/>)x";
    WriteText(File("click.txt"), "click 10 10\n");
    WriteText(File("nothing.txt"), "# no input\n");
    for (const SDepth& depth : depths)
    {
        const std::string items = R"(<COLLECTION id="k" count="1" max_count="5" persistent="true">)" + depth.inItem +
                                  R"x(</COLLECTION><PARAM_LINK from="s" to="k.count" formula="x+1"/>)x";
        for (const bool cut : {false, true})
        {
            SCOPED_TRACE(std::string(depth.name) + (cut ? ", two sections" : ", one section"));
            WriteSkinAndPreset(ThreeButtonSkin(first, items, cut));
            const SRun clicked =
                Run({"editor", "--preset", "skin.preset", "--script", "click.txt", "--chunk-out", "clicked.chunk"});
            ASSERT_EQ(clicked.status, 0) << clicked.err;
            for (const bool byHand : {false, true})
            {
                SCOPED_TRACE(byHand ? "set by hand" : "as saved");
                const std::map<std::string, std::string> none;
                WriteText(File("saved.chunk"),
                          WithSavedValues(ReadText(File("clicked.chunk")), byHand ? depth.setByHand : none));
                std::map<std::string, std::string> saved = SkinStateValues(ReadText(File("saved.chunk")));
                EXPECT_EQ(saved.count("k.count") != 0 ? saved.at("k.count") : "none", "3");
                for (const char* outer : {"k[0]", "k[1]", "k[2]"})
                    EXPECT_EQ(saved.count(outer + std::string(depth.innermost)), 1u) << outer;

                const SRun restored = Run({"editor", "--chunk-in", "saved.chunk", "--script", "nothing.txt",
                                           "--chunk-out", "restored.chunk"});
                ASSERT_EQ(restored.status, 0) << restored.err;
                if (byHand)
                    saved.insert(depth.built.begin(), depth.built.end());
                EXPECT_EQ(SkinStateValues(ReadText(File("restored.chunk"))), saved);

                if (!byHand)
                    continue;
                // And every later save holds them.
                const SRun again = Run({"editor", "--chunk-in", "restored.chunk", "--script", "nothing.txt",
                                        "--chunk-out", "again.chunk"});
                ASSERT_EQ(again.status, 0) << again.err;
                EXPECT_EQ(SkinStateValues(ReadText(File("again.chunk"))), saved);
            }
        }
    }
}

/// The two plain links from b1 and b2 (or `b1` and `b2`) that write `to`:
/// `x*<fromB1>+1`, then `x+1`.
std::string TwoLinks(const std::string& to, int fromB1, const std::string& b1 = "b1", const std::string& b2 = "b2")
{
    return R"(<PARAM_LINK from=")" + b1 + R"(" to=")" + to + R"(" formula="x*)" + std::to_string(fromB1) +
           R"(+1"/><PARAM_LINK from=")" + b2 + R"(" to=")" + to + R"(" formula="x+1"/>)";
}

/// `values` without the items of the collection items `gone` names ("k[6]"
/// takes "k[6].p" and "k[6].n.count"), with `added`.
std::map<std::string, std::string> Without(std::map<std::string, std::string> values,
                                           const std::vector<std::string>& gone,
                                           const std::map<std::string, std::string>& added)
{
    for (auto each = values.begin(); each != values.end();)
    {
        const bool taken = std::any_of(gone.begin(), gone.end(), [&each](const std::string& item) {
            return each->first.rfind(item + ".", 0) == 0;
        });
        each = taken ? values.erase(each) : std::next(each);
    }
    for (const auto& [id, value] : added)
        values[id] = value;
    return values;
}

// Counts that two plain links write, one and three deep: resuming the links
// leaves each at what the link resumed last writes, so that the items the
// person's click built went. Each count comes back as the parameter q on the
// same links does, with its items and their values at every depth, but for
// an item's value that one plain link writes (r follows c1), which follows
// its link. A state whose counts a person set by hand comes back as set,
// and so does the state that restore saves.
TEST_F(ZQHostSectionRestoreTest, CountsSeveralLinksWriteComeBackWithTheirItems)
{
    // Items of n hold m, whose count the item's own c1 and c2 write.
    const std::string inN = Percent("$sub$.c1") + Percent("$sub$.c2") + Percent("$sub$.p") +
                            R"x(<PARAM_LINK from="b1" to="$sub$.c1" formula="x*4"/>)x"
                            R"(<COLLECTION id="$sub$.m" item_name="in" max_count="10" persistent="true">)" +
                            Percent("$in$.p") + Percent("$in$.r") + Percent("$in$.t") +
                            R"x(<PARAM_LINK from="$sub$.c1" to="$in$.r" formula="x*2"/></COLLECTION>)x" +
                            TwoLinks("$sub$.m.count", 1, "$sub$.c1", "$sub$.c2");
    struct SDepth
    {
        const char* name;
        std::string inK;
        /// What the click leaves, worked out by hand.
        std::map<std::string, std::string> clicked;
        /// What the person set by hand in the saved state.
        std::map<std::string, std::string> setByHand;
        /// The items the counts set by hand take away.
        std::vector<std::string> goneByHand;
        /// What the state set by hand restores that it does not hold: the
        /// items its counts build, at their defaults or as their link
        /// writes them, and r as its link writes it.
        std::map<std::string, std::string> builtByHand;
    };
    const SDepth depths[] = {
        {"one deep",
         Percent("$item_id$.p"),
         {{"k.count", "9"}, {"q", "9"}, {"k[8].p", "0"}},
         {{"k.count", "10"}, {"k[2].p", "31"}},
         {},
         {{"k[9].p", "0"}}},
        {"three deep",
         Percent("$item_id$.p") +
             R"(<COLLECTION id="$item_id$.n" item_name="sub" max_count="10" persistent="true">)" + inN +
             "</COLLECTION>" + TwoLinks("$item_id$.n.count", 3),
         {{"k.count", "9"},
          {"q", "9"},
          {"k[0].n.count", "4"},
          {"k[8].n.count", "4"},
          {"k[0].n[0].m.count", "5"},
          {"k[0].n[0].m[4].r", "8"},
          {"k[8].n[3].m[0].t", "0"}},
         {{"k.count", "6"},
          {"k[0].n[0].m.count", "7"},
          {"k[2].n.count", "2"},
          {"k[0].n[0].m[0].r", "3"},
          {"k[1].n[0].m[0].r", "3"},
          {"k[0].n[0].m[1].p", "17"}},
         {"k[6]", "k[7]", "k[8]", "k[2].n[2]", "k[2].n[3]"},
         {{"k[0].n[0].m[0].r", "8"},
          {"k[1].n[0].m[0].r", "8"},
          {"k[0].n[0].m[5].p", "0"},
          {"k[0].n[0].m[5].r", "8"},
          {"k[0].n[0].m[5].t", "0"},
          {"k[0].n[0].m[6].p", "0"},
          {"k[0].n[0].m[6].r", "8"},
          {"k[0].n[0].m[6].t", "0"}}},
    };
    const std::string first = Percent("q") + TwoLinks("q", 8);
    WriteText(File("click.txt"), "click 30 10\n");
    WriteText(File("nothing.txt"), "# no input\n");
    for (const SDepth& depth : depths)
    {
        const std::string items = R"(<COLLECTION id="k" max_count="10" persistent="true">)" + depth.inK +
                                  "</COLLECTION>" + TwoLinks("k.count", 8);
        for (const bool cut : {false, true})
        {
            SCOPED_TRACE(std::string(depth.name) + (cut ? ", two sections" : ", one section"));
            WriteSkinAndPreset(ThreeButtonSkin(first, items, cut));
            const SRun clicked =
                Run({"editor", "--preset", "skin.preset", "--script", "click.txt", "--chunk-out", "saved.chunk"});
            ASSERT_EQ(clicked.status, 0) << clicked.err;
            const std::map<std::string, std::string> saved = SkinStateValues(ReadText(File("saved.chunk")));
            for (const auto& [id, value] : depth.clicked)
                EXPECT_EQ(saved.count(id) != 0 ? saved.at(id) : "none", value) << id;

            const SRun restored = Run(
                {"editor", "--chunk-in", "saved.chunk", "--script", "nothing.txt", "--chunk-out", "restored.chunk"});
            ASSERT_EQ(restored.status, 0) << restored.err;
            EXPECT_EQ(Orvex::Tests::ValuesUnlike(SkinStateValues(ReadText(File("restored.chunk"))), saved), "");

            // How the skin is cut into sections has no bearing on a count
            // set by hand.
            if (cut)
                continue;
            WriteText(File("edited.chunk"), WithSavedValues(ReadText(File("saved.chunk")), depth.setByHand));
            const std::map<std::string, std::string> edited =
                Without(SkinStateValues(ReadText(File("edited.chunk"))), depth.goneByHand, depth.builtByHand);
            const SRun byHand = Run({"editor", "--chunk-in", "edited.chunk", "--script", "nothing.txt",
                                     "--chunk-out", "restored.chunk"});
            ASSERT_EQ(byHand.status, 0) << byHand.err;
            EXPECT_EQ(Orvex::Tests::ValuesUnlike(SkinStateValues(ReadText(File("restored.chunk"))), edited), "")
                << "set by hand";
            const SRun again = Run(
                {"editor", "--chunk-in", "restored.chunk", "--script", "nothing.txt", "--chunk-out", "again.chunk"});
            ASSERT_EQ(again.status, 0) << again.err;
            EXPECT_EQ(Orvex::Tests::ValuesUnlike(SkinStateValues(ReadText(File("again.chunk"))), edited), "")
                << "restored again";
        }
    }
}

} // namespace
