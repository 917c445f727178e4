// States saved after a person's clicks, restored as a preset recall restores
// them into the same model after more clicks, and as a host's chunk reaches
// a model loaded afresh from the same text: the person's values come back,
// however the links that several write, read or resume behave.
#include "Common/Orvex/SkinEngine/Model/ChainBench.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Support/Core/FakeThreadInvoker.h"
#include "Support/ValuesUnlike.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using Testing::CChainBench;
using Testing::Repeated;

/// A person's click on the button `id`: press, flip, let go.
void Click(CChainBench& bench, const std::string& id)
{
    auto* button = FindTypedObject<DataModel::ParamObject>(&bench.model.GetObjectsDictionary(), id.c_str(), false);
    ASSERT_NE(button, nullptr) << id;
    button->Capture();
    button->SetValue(1.0f - button->GetValue());
    button->Release();
}

float Value(CChainBench& bench, const std::string& id)
{
    const auto* param =
        FindTypedObject<DataModel::ConstParamObject>(&bench.model.GetObjectsDictionary(), id.c_str(), false);
    EXPECT_NE(param, nullptr) << id;
    return param != nullptr ? param->GetValue() : 0.0f;
}

/// Those of `ids` whose values differ from `saved`, the first few with both
/// values; empty when all came back.
std::string Lost(CChainBench& bench, const std::vector<std::string>& ids, const std::vector<float>& saved)
{
    std::string lost;
    int count = 0;
    for (std::size_t k = 0; k < ids.size(); ++k)
    {
        const float restored = Value(bench, ids[k]);
        if (restored != saved[k] && ++count <= 4)
            lost += ids[k] + " " + std::to_string(restored) + " (saved " + std::to_string(saved[k]) + ") ";
    }
    return count > 4 ? lost + "and " + std::to_string(count - 4) + " more" : lost;
}

struct SSavedStateCase
{
    const char* what;
    std::string model;
    /// Played after the load, before the state is saved.
    std::vector<std::string> clicks;
    /// Every persistent parameter of the model.
    std::vector<std::string> ids;
    /// Values the clicks leave, worked out by hand: identifier and value.
    std::vector<std::pair<std::string, float>> worked;
};

std::string Params(const std::vector<std::string>& ids, const std::string& attributes)
{
    std::string text;
    for (const std::string& id : ids)
        text += "<PARAM id=\"" + id + "\" " + attributes + " persistent=\"true\"/>";
    return text;
}

std::vector<SSavedStateCase> SavedStateCases()
{
    std::vector<SSavedStateCase> cases;
    // S follows whichever of a and c moved last; T moves by S's moves: 0.1,
    // +0.3 as S follows c, +0.3 as it follows a. Resuming the links writes
    // S from c last, 0.3, which T, resumed after it, does not hear; setting
    // S back to 0.6 must not move T again.
    cases.push_back(
        {"a difference link reading a target two links write",
         "<MODEL>" + Params({"b0", "b1"}, R"(type="boolean" default="0")") +
             Params({"a", "c", "S", "U"}, R"(min="0" max="1" default="0")") +
             Params({"T"}, R"(min="0" max="1" default="0.1")") +
             R"(<PARAM_LINK from="b0" to="a" formula="x*0.6"/><PARAM_LINK from="b1" to="c" formula="x*0.3"/>
                <PARAM_LINK from="a" to="S"/><PARAM_LINK from="c" to="S"/>
                <PARAM_LINK from="S" to="T" mode="diff"/><PARAM_LINK from="T" to="U"/></MODEL>)",
         {"b1", "b0"},
         {"b0", "b1", "a", "c", "S", "T", "U"},
         {{"S", 0.6f}, {"T", 0.7f}, {"U", 0.7f}}});
    // p0 = 0.4 writes p2 = 0.16 and p3 = 0.4, so that the mean writes p5 =
    // (0.4 + 0.4 + 0.6) / 3 after p2's link wrote 0.16: the mean wrote last.
    // Resuming the links moves both p2 (to p1's 0.6) and p5; each must get
    // its saved value back, p5 after p2, which feeds it.
    cases.push_back({"a mean and a link writing one target, a link and a minimum another",
                     "<MODEL>" + Params({"b0", "b1"}, R"(type="boolean" default="0")") +
                         Params({"p0", "p2", "p3"}, R"(min="0" max="1" default="0")") +
                         Params({"p1", "p5", "p6"}, R"(min="0" max="1" default="0.6")") +
                         R"(<FORMULA_PARAM id="f1" formula="p5*0.5+p1*0.3" min="0" max="1"/>
                <PARAM_MULTI_LINK id="m3" from="p3;p0;p1" to="p5" mux_function="mean"/>
                <PARAM_LINK from="f1" to="p6"/><PARAM_LINK from="p0" to="p2" formula="x*x"/>
                <PARAM_LINK from="b0" to="p0" formula="x*0.4"/><PARAM_LINK from="p2" to="p5" formula="x"/>
                <PARAM_MULTI_LINK id="m0" from="p1" to="p2" mux_function="min"/>
                <PARAM_MULTI_LINK id="m2" from="p0" to="p3" mux_function="max"/></MODEL>)",
                     {"b0", "b0", "b1", "b0"},
                     {"b0", "b1", "p0", "p1", "p2", "p3", "p5", "p6"},
                     {{"p2", 0.16f}, {"p5", 1.4f / 3}}});
    // H's 730 readers are declared before its 730 writers, so that resuming
    // the links first to last has every writer's write of H reach all of
    // them: 730 x 731 steps, past what one action may take. The click moves
    // b to 1 and the last writer leaves H at 730.
    std::vector<std::string> readers = {"b", "H"};
    for (int k = 1; k <= 730; ++k)
        readers.push_back("q" + std::to_string(k));
    cases.push_back(
        {"a restore whose links, resumed, take more steps than one action may",
         R"(<MODEL><PARAM id="b" type="boolean" default="0" persistent="true"/>)"
         R"(<PARAM id="H" max="1e9" persistent="true"/>)" +
             Repeated(730, R"(<PARAM id="q#" max="1e9" persistent="true"/><PARAM_LINK from="H" to="q#"/>)") +
             Repeated(730, R"(<PARAM_LINK from="b" to="H" formula="x*#"/>)") + "</MODEL>",
         {"b"},
         readers,
         {{"H", 730.0f}, {"q1", 730.0f}, {"q730", 730.0f}}});
    return cases;
}

TEST(SkinStateRestore, AStateSavedAfterClicksComesBackWhole)
{
    // In each of these every persistent value the state saved must come
    // back: those several links write because what the person did last
    // decided them, the others because resuming the links gives them back or
    // they follow a value that comes back. The state is restored twice: into
    // the same model after the clicks played once more, and into a model
    // loaded afresh from the same text.
    for (const SSavedStateCase& each : SavedStateCases())
    {
        SCOPED_TRACE(each.what);
        CChainBench played;
        ASSERT_TRUE(played.Parse(each.model));
        ASSERT_TRUE(played.Warnings().empty());
        for (const std::string& click : each.clicks)
            Click(played, click);
        for (const auto& [id, value] : each.worked)
            EXPECT_NEAR(Value(played, id), value, 1e-6f) << id << ", worked out by hand";
        CSkinModel::CState state;
        played.model.GetState(state);
        std::vector<float> saved;
        for (const std::string& id : each.ids)
            saved.push_back(Value(played, id));

        CChainBench fresh;
        ASSERT_TRUE(fresh.Parse(each.model));
        fresh.model.SetState(state);
        EXPECT_EQ(Lost(fresh, each.ids, saved), "") << "restored into a model loaded afresh";

        for (const std::string& click : each.clicks)
            Click(played, click);
        played.model.SetState(state);
        EXPECT_EQ(Lost(played, each.ids, saved), "") << "restored after more clicks";
    }
}

/// A persistent COLLECTION `id` of one item, `item` its item name, holding
/// `body`.
std::string OneItemCollection(const std::string& id, const std::string& item, const std::string& body)
{
    return "<COLLECTION id=\"" + id + "\" item_name=\"" + item + "\" count=\"1\" persistent=\"true\">" + body +
           "</COLLECTION>";
}

/// Every parameter's value in the model `model` reads, loaded afresh with
/// `state` restored into it, once the items the restore took away went.
std::map<std::string, float> RestoredAfresh(const std::string& model, const CSkinModel::CState& state)
{
    Tests::CFakeThreadInvoker disposal;
    CChainBench fresh;
    fresh.model.SetDisposalInvoker(&disposal);
    EXPECT_TRUE(fresh.Parse(model));
    fresh.model.SetState(state);
    disposal.RunPosted();
    return fresh.Values();
}

// Items of items that one restore takes away and builds again: s, which
// several links write, drives the count of k, so resuming the links drops
// k's later items and setting s back builds them anew, while the items taken
// away wait to be destroyed until the restore has run its course. The items
// rebuilt inside them must be the model's as the first ones were: they take
// the values and counts the person gave them and are still there once the
// old items are gone.
TEST(SkinStateRestore, ItemsOfItemsARestoreRebuildsKeepTheirSavedValuesAndCounts)
{
    const std::string p = "<PARAM id=\"$in$.p\" min=\"0\" max=\"100\" persistent=\"true\"/>";
    struct SCase
    {
        const char* what;
        std::string inItem;
        /// The innermost parameter of k[1]'s first items, and the
        /// collection in k[2] whose count the person raises to 2.
        const char* handSet;
        const char* handCounted;
    };
    const std::vector<SCase> cases = {
        {"two deep", OneItemCollection("$item_id$.n", "in", p), "k[1].n[0].p", "k[2].n"},
        {"three deep", OneItemCollection("$item_id$.n", "sub", OneItemCollection("$sub$.m", "in", p)),
         "k[1].n[0].m[0].p", "k[2].n[0].m"},
    };
    for (const SCase& each : cases)
    {
        SCOPED_TRACE(each.what);
        const std::string model = "<MODEL>" + Params({"b0", "b2"}, R"(type="boolean" default="0")") +
                                  Params({"s"}, R"(min="0" max="4" default="0")") +
                                  R"x(<PARAM_LINK from="b0" to="s" formula="x*2"/><PARAM_LINK from="b2" to="s"/>)x"
                                  R"(<COLLECTION id="k" count="1" max_count="5" persistent="true">)" +
                                  each.inItem +
                                  R"x(</COLLECTION><PARAM_LINK from="s" to="k.count" formula="x+1"/></MODEL>)x";
        CChainBench played;
        ASSERT_TRUE(played.Parse(model));
        Click(played, "b0");
        auto* handSet =
            FindTypedObject<DataModel::ParamObject>(&played.model.GetObjectsDictionary(), each.handSet, false);
        auto* handCounted =
            FindTypedObject<DataModel::ICollection>(&played.model.GetObjectsDictionary(), each.handCounted, false);
        ASSERT_NE(handSet, nullptr);
        ASSERT_NE(handCounted, nullptr);
        handSet->SetValue(19.0f);
        handCounted->SetCount(2);
        CSkinModel::CState state;
        played.model.GetState(state);
        const std::map<std::string, float> saved = played.Values();
        EXPECT_EQ(saved.count(std::string(each.handCounted) + "[1].p"), 1u) << "the person's count built an item";

        EXPECT_EQ(RestoredAfresh(model, state), saved);
    }
}

/// The two plain links from b1 and b2 (or `b1` and `b2`) that write `to`:
/// `x*<fromB1>+1`, then `x+1`.
std::string TwoLinks(const std::string& to, int fromB1, const std::string& b1 = "b1", const std::string& b2 = "b2")
{
    return "<PARAM_LINK from=\"" + b1 + "\" to=\"" + to + "\" formula=\"x*" + std::to_string(fromB1) +
           "+1\"/><PARAM_LINK from=\"" + b2 + "\" to=\"" + to + "\" formula=\"x+1\"/>";
}

// Counts that two plain links write, one and three deep: resuming the
// links leaves each at what the link resumed last writes, which takes the
// items the person's click built away. Each count comes back as a parameter
// on the same links does (q), with its items and their values, restored into
// a model loaded afresh and, as a preset recall does, into the model the
// clicks came from after one more click took the items away.
TEST(SkinStateRestore, CountsSeveralLinksWriteComeBackWithTheirItems)
{
    const std::string p = R"(min="0" max="100" default="0")";
    // Items of n hold m, whose count the item's own c1 and c2 write; r
    // follows c1 by one plain link.
    const std::string inN = Params({"$sub$.c1", "$sub$.c2"}, p) +
                            R"x(<PARAM_LINK from="b1" to="$sub$.c1" formula="x*4"/>)x"
                            R"(<COLLECTION id="$sub$.m" item_name="in" max_count="10" persistent="true">)" +
                            Params({"$in$.p", "$in$.r"}, p) +
                            R"x(<PARAM_LINK from="$sub$.c1" to="$in$.r" formula="x*2"/></COLLECTION>)x" +
                            TwoLinks("$sub$.m.count", 1, "$sub$.c1", "$sub$.c2");
    struct SCase
    {
        const char* what;
        /// The count b1 gives k, its most.
        int kOn;
        std::string inK;
        /// The values the click leaves: worked out by hand.
        std::map<std::string, float> clicked;
    };
    // 600 items fit the most items alive at once (1024) but twice over do
    // not: taking them away to build them again is no way back.
    const std::vector<SCase> cases = {
        {"one deep", 10, Params({"$item_id$.p"}, p), {{"k.count", 10.0f}, {"k[9].p", 0.0f}}},
        {"one deep, 600 items", 600, Params({"$item_id$.p"}, p), {{"k.count", 600.0f}, {"k[599].p", 0.0f}}},
        {"three deep",
         10,
         Params({"$item_id$.p"}, p) +
             R"(<COLLECTION id="$item_id$.n" item_name="sub" max_count="10" persistent="true">)" + inN +
             "</COLLECTION>" + TwoLinks("$item_id$.n.count", 3),
         {{"k.count", 10.0f},
          {"k[0].n.count", 4.0f},
          {"k[9].n.count", 4.0f},
          {"k[0].n[0].m.count", 5.0f},
          {"k[0].n[0].m[4].r", 8.0f}}},
    };
    for (const SCase& each : cases)
    {
        SCOPED_TRACE(each.what);
        const std::string model = "<MODEL>" + Params({"b1", "b2"}, R"(type="boolean" default="0")") +
                                  Params({"q"}, p) + TwoLinks("q", 9) + "<COLLECTION id=\"k\" max_count=\"" +
                                  std::to_string(each.kOn) + "\" persistent=\"true\">" + each.inK + "</COLLECTION>" +
                                  TwoLinks("k.count", each.kOn - 1) + "</MODEL>";
        CChainBench played;
        Tests::CFakeThreadInvoker playedDisposal;
        played.model.SetDisposalInvoker(&playedDisposal);
        ASSERT_TRUE(played.Parse(model));
        Click(played, "b1");
        playedDisposal.RunPosted();
        const std::map<std::string, float> saved = played.Values();
        for (const auto& [id, value] : each.clicked)
            EXPECT_EQ(saved.count(id) != 0 ? saved.at(id) : -1.0f, value) << id << ", worked out by hand";
        CSkinModel::CState state;
        played.model.GetState(state);

        EXPECT_EQ(Tests::ValuesUnlike(RestoredAfresh(model, state), saved), "")
            << "restored into a model loaded afresh";

        Click(played, "b1");
        playedDisposal.RunPosted();
        played.model.SetState(state);
        playedDisposal.RunPosted();
        EXPECT_EQ(Tests::ValuesUnlike(played.Values(), saved), "") << "restored after one more click";
    }
}

} // namespace
} // namespace Orvex::SkinEngine
