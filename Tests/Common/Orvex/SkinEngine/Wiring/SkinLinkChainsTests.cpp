// Chains, lattices, fans and cycles of links, connections and formulas a
// model file writes, as long and as wide as it likes: the load joins the
// links in the order written, a change costs what it reaches, and where a
// change stops the file is told.
#include "Common/Orvex/DataModel/SpyParam.h"
#include "Common/Orvex/SkinEngine/Model/ChainBench.h"
#include "Common/Orvex/SkinEngine/Model/ModelTestObjects.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Support/Occurrences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using DataModel::CPropagationStep;
using Testing::CChainBench;
using Testing::ChainModel;
using Testing::EChain;
using Testing::Repeated;
using Testing::TooDeep;

const std::string GestureTooDeep = "Links, connections and formulas chained more than " +
                                   std::to_string(CPropagationStep::MaxDepth) +
                                   " deep: a gesture's capture stops there.";
const std::string TooWide = "Links, connections and formulas pass one change on more than " +
                            std::to_string(CPropagationStep::MaxSteps) + " times: changes stop there.";

TEST(SkinLinkChains, AChainAChangeCannotRunToItsEndIsToldWhenItLoadsThoughNothingFlows)
{
    // Every object starts at the value the chain would give it, so loading
    // moves nothing: what the links join tells. Moving the source then stops
    // where the warning said it would.
    const std::string star =
        "<PARAM id=\"other\" max=\"100\"/>" +
        Repeated(200, "<PARAM id=\"p#\" max=\"100\"/><PARAM_CONNECTION id1=\"other\" id2=\"p#\"/>");
    std::string group;
    for (int k = 0; k < 200; ++k)
        group += (k == 0 ? "" : ";") + std::string("p") + std::to_string(k);
    const std::string radio = Repeated(200, "<PARAM id=\"p@\" max=\"100\"/>") + "<PARAM id=\"other\" max=\"100\"/>" +
                              "<PARAM_MULTI_LINK from=\"other;" + group + "\" to=\"" + group + "\"/>";
    const auto afterFormula = [](int links) {
        return "<PARAM id=\"other\" max=\"100\"/><FORMULA_PARAM id=\"p0\" formula=\"other\" max=\"100\"/>" +
               Repeated(links, "<PARAM id=\"p#\" max=\"100\"/><PARAM_LINK from=\"p@\" to=\"p#\"/>");
    };
    const auto multiChain = [](int links) {
        return "<PARAM id=\"p0\" max=\"100\"/><PARAM id=\"other\" max=\"100\"/>"
               "<PARAM_MULTI_LINK from=\"other\" to=\"p0\"/>" +
               Repeated(links - 1, "<PARAM id=\"p#\" max=\"100\"/><PARAM_MULTI_LINK from=\"p@\" to=\"p#\"/>");
    };
    const auto model = [](const std::string& body) { return "<MODEL>" + body + "</MODEL>"; };
    const int bound = CPropagationStep::MaxDepth;
    // What stops: nothing, values (and gestures with them), or only a
    // gesture's capture and release, which nest through multiple links while
    // their values wait.
    enum class EStops
    {
        Nothing,
        Values,
        Gestures
    };
    const struct
    {
        const char* name;
        std::string text;
        EStops stops;
    } cases[] = {
        {"links one past the bound, in order", ChainModel(EChain::Link, bound, false, true), EStops::Values},
        {"links one past the bound, backwards", ChainModel(EChain::Link, bound, true, true), EStops::Values},
        {"links up to the bound", ChainModel(EChain::Link, bound - 1, false, true), EStops::Nothing},
        {"connections one past the bound, in order", ChainModel(EChain::Connection, bound, false, true),
         EStops::Values},
        {"connections one past the bound, backwards", ChainModel(EChain::Connection, bound, true, true),
         EStops::Values},
        {"string links one past the bound", ChainModel(EChain::StringLink, bound, false, true), EStops::Values},
        {"multiple links one past the bound", model(multiChain(bound + 1)), EStops::Gestures},
        {"multiple links up to the bound", model(multiChain(bound)), EStops::Nothing},
        {"links after a formula, one past the bound", model(afterFormula(bound)), EStops::Values},
        {"links after a formula, up to the bound", model(afterFormula(bound - 1)), EStops::Nothing},
        {"a long chain of formulas", ChainModel(EChain::Formula, 1000, true, true), EStops::Nothing},
        {"one object connected to many", model(star), EStops::Nothing},
        {"many objects linked to each other", model(radio), EStops::Nothing},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.name);
        CChainBench bench;
        ASSERT_TRUE(bench.Parse(each.text));
        const std::vector<std::string> told = each.stops == EStops::Values ? std::vector<std::string>{TooDeep}
                                              : each.stops == EStops::Gestures
                                                  ? std::vector<std::string>{GestureTooDeep}
                                                  : std::vector<std::string>{};
        EXPECT_EQ(bench.Warnings(), told);
        // A person's gesture: the capture, the value, the release.
        auto* other = FindTypedObject<DataModel::ParamObject>(&bench.model.GetObjectsDictionary(), "other", false);
        if (other == nullptr)
        {
            auto* text =
                FindTypedObject<DataModel::StringObject>(&bench.model.GetObjectsDictionary(), "other", false);
            ASSERT_NE(text, nullptr);
            text->Capture();
            text->SetValue("six");
            text->Release();
        }
        else
        {
            other->Capture();
            other->SetValue(6.0f);
            other->Release();
        }
        const DataModel::SStoppedSteps stopped = CPropagationStep::TakeStopped();
        EXPECT_EQ(stopped.tooDeep != 0, each.stops == EStops::Values);
        EXPECT_EQ(stopped.gestureTooDeep != 0, each.stops != EStops::Nothing);
    }
    // The values of a chain of multiple links reach its end.
    CChainBench multiple;
    ASSERT_TRUE(multiple.Parse(model(multiChain(2 * bound))));
    auto* other = FindTypedObject<DataModel::ParamObject>(&multiple.model.GetObjectsDictionary(), "other", false);
    ASSERT_NE(other, nullptr);
    other->SetValue(6.0f);
    EXPECT_TRUE(multiple.Follows(EChain::Link, 2 * bound - 1));
}

/// Levels 1 to `levels` of two objects each, a and b, each following both of
/// the level below (level 0: two parameters), written from the last level to
/// the first with `lastToFirst`; every object of the levels is also linked
/// into "sink", which so counts how often they pass a change on. Formulas
/// with `formulas`, else multiple links (each object the mean of both below).
std::string LatticeModel(int levels, bool lastToFirst, bool formulas)
{
    std::vector<std::string> bodies;
    for (int k = 1; k <= levels; ++k)
    {
        const std::string below = std::to_string(k - 1);
        const std::string level = std::to_string(k);
        std::string body;
        if (formulas)
            body = "<FORMULA_PARAM id=\"a" + level + "\" formula=\"a" + below + " + b" + below + "\" max=\"100\"/>" +
                   "<FORMULA_PARAM id=\"b" + level + "\" formula=\"a" + below + " - b" + below + "\" max=\"100\"/>";
        else
            body = "<PARAM id=\"a" + level + "\" min=\"-1e9\" max=\"1e9\"/><PARAM id=\"b" + level +
                   "\" min=\"-1e9\" max=\"1e9\"/>"
                   "<PARAM_MULTI_LINK from=\"a" +
                   below + ";b" + below + "\" to=\"a" + level + "\" mux_function=\"mean\"/>" +
                   "<PARAM_MULTI_LINK from=\"b" + below + ";a" + below + "\" to=\"b" + level +
                   "\" mux_function=\"-mean\"/>";
        body += "<PARAM_LINK from=\"a" + level + "\" to=\"sink\"/><PARAM_LINK from=\"b" + level + "\" to=\"sink\"/>";
        bodies.push_back(body);
    }
    if (lastToFirst)
        std::reverse(bodies.begin(), bodies.end());
    std::string model =
        "<MODEL><PARAM id=\"a0\" max=\"100\" default=\"1\"/><PARAM id=\"b0\" max=\"100\" default=\"2\"/>";
    for (const std::string& body : bodies)
        model += body;
    return model + "</MODEL>";
}

/// A lattice model (`LatticeModel`) read with "sink" counting how often its
/// objects pass a change on.
class CLatticeBench
{
public:
    CLatticeBench(int levels, bool lastToFirst, bool formulas)
    {
        EXPECT_TRUE(chain.model.AddParam("sink", &sink, Testing::Used, false));
        EXPECT_TRUE(chain.Parse(LatticeModel(levels, lastToFirst, formulas)));
        loadSteps = std::exchange(sink.sets, 0);
    }

    /// How often the lattice's objects pass on a move of a0 to `value`.
    int Move(float value)
    {
        sink.sets = 0;
        auto* a0 = FindTypedObject<DataModel::ParamObject>(&chain.model.GetObjectsDictionary(), "a0", false);
        EXPECT_NE(a0, nullptr);
        if (a0 != nullptr)
            a0->SetValue(value);
        return sink.sets;
    }

    Tests::CSpyParam sink;
    CChainBench chain;
    int loadSteps = 0;
};

TEST(SkinLinkChains, OneChangeThroughALatticeDoesBoundedWork)
{
    // Formulas: each tells its change at once, and once more when the
    // change reached it again, so the work grows with the levels, not with
    // the paths through them (2 to the levels), when the lattice is linked
    // in either order and when its source moves. The two objects of a level
    // both write "sink", so none waits but when reached again, and each
    // join is a change of its own: written last to first, each join runs up
    // the levels joined before it, so the load grows with the square of the
    // levels, never with the paths.
    const int levels = 40;
    for (const bool lastToFirst : {false, true})
    {
        SCOPED_TRACE(lastToFirst ? "written last to first" : "written in order");
        CLatticeBench bench(levels, lastToFirst, true);
        EXPECT_TRUE(bench.chain.Warnings().empty());
        EXPECT_LE(bench.loadSteps, lastToFirst ? 2 * 2 * 8 * levels * levels : 2 * 2 * levels);
        // Two levels of two objects each tell at most twice for each of a0's
        // readers.
        EXPECT_LE(bench.Move(3.0f), 2 * 2 * 2 * levels);
        EXPECT_EQ(CPropagationStep::TakeStopped().pastBudget, 0);
        const auto* top = FindTypedObject<DataModel::ConstParamObject>(
            &bench.chain.model.GetObjectsDictionary(), ("a" + std::to_string(levels)).c_str(), false);
        ASSERT_NE(top, nullptr);
        // a(k) + b(k) is twice a(k - 1): a40 = 2^20 a0.
        EXPECT_EQ(top->GetValue(), 3.0f * 1048576.0f);
    }
    // Multiple links write their targets the same way: no change is cut
    // off, and none is announced.
    for (const bool lastToFirst : {false, true})
    {
        SCOPED_TRACE(lastToFirst ? "links written last to first" : "links written in order");
        CLatticeBench bench(levels, lastToFirst, false);
        EXPECT_TRUE(bench.chain.Warnings().empty());
        EXPECT_LE(bench.loadSteps, lastToFirst ? 2 * 2 * 8 * levels * levels : 2 * 2 * levels);
        EXPECT_LE(bench.Move(3.0f), 2 * 2 * 2 * levels);
        EXPECT_EQ(CPropagationStep::TakeStopped().pastBudget, 0);
    }
}

/// A model file of layers 1 to `layers` of five parameters each: every
/// parameter of a layer above the first is the mean of the five below it
/// (one multiple link each) and is linked into "sink".
std::string MeanLatticeModel(int layers)
{
    const auto id = [](int layer, int k) { return "l" + std::to_string(layer) + "_" + std::to_string(k); };
    std::string model = "<MODEL>";
    for (int layer = 1; layer <= layers; ++layer)
    {
        std::string below;
        for (int k = 0; k < 5 && layer > 1; ++k)
            below += (k == 0 ? "" : ";") + id(layer - 1, k);
        for (int k = 0; k < 5; ++k)
        {
            model += "<PARAM id=\"" + id(layer, k) + "\" max=\"1\"/>";
            if (layer == 1)
                continue;
            model += "<PARAM_MULTI_LINK from=\"" + below + "\" to=\"" + id(layer, k) + "\" mux_function=\"mean\"/>" +
                     "<PARAM_LINK from=\"" + id(layer, k) + "\" to=\"sink\"/>";
        }
    }
    return model + "</MODEL>";
}

TEST(SkinLinkChains, ALatticeOfMeansEndsWhereItsSourcesSayInWorkThatGrowsWithItsLinks)
{
    // One parameter of the first layer moved to 1: every layer above holds
    // the mean 0.2, however many layers (paths grow as 5 to the layers).
    for (const int layers : {6, 8, 16})
    {
        SCOPED_TRACE(testing::Message() << layers << " layers");
        Tests::CSpyParam sink;
        CChainBench bench;
        ASSERT_TRUE(bench.model.AddParam("sink", &sink, Testing::Used, false));
        ASSERT_TRUE(bench.Parse(MeanLatticeModel(layers)));
        EXPECT_TRUE(bench.Warnings().empty());
        sink.sets = 0;
        auto* source = FindTypedObject<DataModel::ParamObject>(&bench.model.GetObjectsDictionary(), "l1_0", false);
        ASSERT_NE(source, nullptr);
        source->SetValue(1.0f);
        for (int layer = 2; layer <= layers; ++layer)
        {
            for (int k = 0; k < 5; ++k)
            {
                const std::string id = "l" + std::to_string(layer) + "_" + std::to_string(k);
                const auto* param = FindTypedObject<DataModel::ConstParamObject>(&bench.model.GetObjectsDictionary(),
                                                                                 id.c_str(), false);
                ASSERT_NE(param, nullptr);
                EXPECT_FLOAT_EQ(param->GetValue(), 0.2f) << id;
            }
        }
        // Each of the source's five listeners starts a change, which moves
        // each parameter of the lattice at most twice.
        EXPECT_LE(sink.sets, 2 * 5 * 5 * (layers - 1));
        EXPECT_FALSE(CPropagationStep::TakeStopped().CutShort());
    }
}

/// "other", read by the formula f, read by `fans` formulas a1..., each read
/// by every one of `sinks` formulas b1..., each linked into a parameter: a
/// change of "other" runs one step into f, one into each a, one from each a
/// into each b and one from each b into its link.
std::string FanModel(int fans, int sinks)
{
    std::string model = "<MODEL><PARAM id=\"other\" max=\"100\"/><FORMULA_PARAM id=\"f\" formula=\"other\"/>";
    std::string sum;
    for (int k = 1; k <= fans; ++k)
    {
        model += "<FORMULA_PARAM id=\"a" + std::to_string(k) + "\" formula=\"f\" max=\"100\"/>";
        sum += (k == 1 ? "a" : " + a") + std::to_string(k);
    }
    for (int k = 1; k <= sinks; ++k)
        model += "<FORMULA_PARAM id=\"b" + std::to_string(k) + "\" formula=\"" + sum + "\" max=\"1e9\"/>" +
                 "<PARAM id=\"c" + std::to_string(k) + "\" max=\"1e9\"/><PARAM_LINK from=\"b" + std::to_string(k) +
                 "\" to=\"c" + std::to_string(k) + "\"/>";
    return model + "</MODEL>";
}

TEST(SkinLinkChains, AChangeLongerThanItsStepsIsToldWhenItLoadsAndStopsWhereItSaid)
{
    // One change runs at most its steps, however many formulas they are:
    // the load says so exactly when a change of "other" stops.
    // The steps of a change of "other": 1 + fans + fans x sinks + 2 x sinks,
    // or (fans + 2) x (sinks + 1) - 1, as each b tells at once and once more
    // when the change reached it again.
    static_assert(145 * 113 - 1 == CPropagationStep::MaxSteps);
    static_assert(6 * 2731 - 1 == CPropagationStep::MaxSteps + 1);
    const struct
    {
        const char* name;
        std::string text;
        bool told;
    } cases[] = {
        {"formulas one step past the bound", FanModel(4, 2730), true},
        {"formulas up to the bound", FanModel(143, 112), false},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.name);
        CChainBench bench;
        ASSERT_TRUE(bench.Parse(each.text));
        EXPECT_EQ(bench.Warnings(), each.told ? std::vector<std::string>{TooWide} : std::vector<std::string>{});
        auto* other = FindTypedObject<DataModel::ParamObject>(&bench.model.GetObjectsDictionary(), "other", false);
        ASSERT_NE(other, nullptr);
        other->SetValue(7.0f);
        EXPECT_EQ(CPropagationStep::TakeStopped().pastBudget != 0, each.told);
    }
}

/// `count` formulas f1 to f`count`, each one more than the one before (f0 a
/// parameter), written from the last to the first, the last linked into
/// "sink".
std::string FormulasLastToFirst(int count)
{
    std::string model = "<MODEL><PARAM id=\"f0\" max=\"1e9\" default=\"5\"/>";
    for (int k = count; k >= 1; --k)
        model += "<FORMULA_PARAM id=\"f" + std::to_string(k) + "\" formula=\"f" + std::to_string(k - 1) +
                 " + 1\" max=\"1e9\"/>";
    return model + "<PARAM_LINK from=\"f" + std::to_string(count) + "\" to=\"sink\"/></MODEL>";
}

TEST(SkinLinkChains, FormulasWrittenLastToFirstLoadInWorkThatGrowsWithThem)
{
    // Every formula is bound before any of them tells, then each tells once,
    // after the one it reads: not once for every formula bound before it;
    // the last one's link writes when it is joined and when it tells.
    const int count = 2000;
    Tests::CSpyParam sink;
    sink.GetInfo().SetMax(1e9f);
    CChainBench bench;
    ASSERT_TRUE(bench.model.AddParam("sink", &sink, Testing::Used, false));
    ASSERT_TRUE(bench.Parse(FormulasLastToFirst(count)));
    EXPECT_TRUE(bench.Warnings().empty());
    EXPECT_LE(sink.sets, 2);
    const auto* last = FindTypedObject<DataModel::ConstParamObject>(&bench.model.GetObjectsDictionary(),
                                                                    ("f" + std::to_string(count)).c_str(), false);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetValue(), 5.0f + count);
    auto* first = FindTypedObject<DataModel::ParamObject>(&bench.model.GetObjectsDictionary(), "f0", false);
    ASSERT_NE(first, nullptr);
    CPropagationStep::TakeStopped();
    first->SetValue(7.0f);
    const DataModel::SStoppedSteps stopped = CPropagationStep::TakeStopped();
    EXPECT_EQ(stopped.tooDeep, 0);
    EXPECT_EQ(stopped.pastBudget, 0);
    EXPECT_EQ(last->GetValue(), 7.0f + count);
}

TEST(SkinLinkChains, FormulasIntoOneParameterManyLinksReadLoadInWorkThatGrowsWithThem)
{
    // Formulas each linked into H, which many links read, written in either
    // order: each formula answers once, when it is joined, and its link
    // writes H once, so H's readers hear of it once when they are joined
    // last, and, joined first, once when joined and once for each formula's
    // link, as links joined in the order written do.
    const std::string links = Repeated(200, "<PARAM id=\"q#\" max=\"1e9\"/><PARAM_LINK from=\"H\" to=\"q#\"/>") +
                              "<PARAM_LINK from=\"H\" to=\"sink\"/>";
    const std::string formulas = Repeated(100, "<FORMULA_PARAM id=\"f#\" formula=\"p0 + #\" max=\"1e9\"/>"
                                               "<PARAM_LINK from=\"f#\" to=\"H\"/>");
    for (const bool linksFirst : {false, true})
    {
        SCOPED_TRACE(linksFirst ? "links written first" : "formulas written first");
        Tests::CSpyParam sink;
        sink.GetInfo().SetMax(1e9f);
        CChainBench bench;
        ASSERT_TRUE(bench.model.AddParam("sink", &sink, Testing::Used, false));
        const std::string body = linksFirst ? links + formulas : formulas + links;
        ASSERT_TRUE(
            bench.Parse("<MODEL><PARAM id=\"p0\" max=\"1e9\"/><PARAM id=\"H\" max=\"1e9\"/>" + body + "</MODEL>"));
        EXPECT_TRUE(bench.Warnings().empty());
        const int writes = linksFirst ? 1 + 100 : 1;
        EXPECT_EQ(sink.sets, writes);
        EXPECT_EQ(sink.GetValue(), 100.0f);
        // Restoring a state resumes the links first to last, each once.
        sink.sets = 0;
        bench.model.SetState(CSkinModel::CState());
        EXPECT_LE(sink.sets, writes);
        EXPECT_EQ(sink.GetValue(), 100.0f);
    }
}

TEST(SkinLinkChains, ARestoreKeepsTheSavedValuesOfTargetsSeveralLinksWrite)
{
    // t is written by three links and the parameter or text last moved
    // decides it; resuming the links first to last after a restore would
    // leave it with what the last link writes. What was saved wins, upstream
    // first, and what t feeds follows it.
    CChainBench bench;
    ASSERT_TRUE(bench.Parse(R"(<MODEL>
        <PARAM id="a" max="1" default="0.1" persistent="true"/><PARAM id="b" max="1" default="0.2" persistent="true"/>
        <PARAM id="c" max="1" default="0.3" persistent="true"/><PARAM id="t" max="1" persistent="true"/>
        <PARAM id="u" max="1" persistent="true"/><PARAM id="v" max="1" persistent="true"/>
        <PARAM_LINK from="t" to="u"/><PARAM_LINK from="u" to="v" mode="diff"/>
        <PARAM_LINK from="a" to="t"/><PARAM_LINK from="b" to="t"/><PARAM_LINK from="c" to="t"/>
        <STRING id="s" persistent="true"/><STRING id="w" persistent="true"/><STRING_LINK from="s" to="w"/>
        <PARAM_TO_STRING_LINK from="a" to="w"/></MODEL>)"));
    const auto find = [&bench](const char* id) {
        return FindTypedObject<DataModel::ParamObject>(&bench.model.GetObjectsDictionary(), id, false);
    };
    ASSERT_NE(find("v"), nullptr);
    EXPECT_EQ(find("t")->GetValue(), 0.3f) << "joined in the order written, c's link writes last";
    find("b")->SetValue(0.7f);
    auto* text = FindTypedObject<DataModel::StringObject>(&bench.model.GetObjectsDictionary(), "s", false);
    ASSERT_NE(text, nullptr);
    text->SetValue("moved");
    const float v = find("v")->GetValue();
    CSkinModel::CState saved;
    bench.model.GetState(saved);
    find("b")->SetValue(0.9f);
    text->SetValue("again");
    bench.model.SetState(saved);
    EXPECT_EQ(find("t")->GetValue(), 0.7f);
    EXPECT_EQ(find("u")->GetValue(), 0.7f);
    EXPECT_EQ(find("v")->GetValue(), v);
    const auto* w = FindTypedObject<DataModel::ConstStringObject>(&bench.model.GetObjectsDictionary(), "w", false);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->GetValue(), "moved");
}

TEST(SkinLinkChains, ARestoreIsBoundedAsOneAction)
{
    // A restore resumes every link first to last: each of 70 links from a
    // parameter of its own into H sets H, and each time all of H's 8,000
    // readers hear it. Each change stays well within its own steps, but
    // together they pass more than one action may: the restore stops there,
    // told.
    CChainBench bench;
    ASSERT_TRUE(
        bench.Parse("<MODEL><PARAM id=\"H\" max=\"1e9\"/>" +
                    Repeated(8000, "<PARAM id=\"q#\" max=\"1e9\"/><PARAM_LINK from=\"H\" to=\"q#\"/>") +
                    Repeated(70, "<PARAM id=\"p#\" max=\"1e9\" default=\"#\"/><PARAM_LINK from=\"p#\" to=\"H\"/>") +
                    "</MODEL>"));
    CSkinModel::CState saved;
    bench.model.GetState(saved);
    CPropagationStep::TakeStopped();
    bench.model.SetState(saved);
    const DataModel::SStoppedSteps stopped = CPropagationStep::TakeStopped();
    EXPECT_GT(stopped.actionPastBudget, 0);
    EXPECT_EQ(stopped.pastBudget, 0);
}

TEST(SkinLinkChains, AGroupOfFormulasReadingEachOtherTellsOnlyChangesOfTheirValues)
{
    // Every formula reads all the others: a change that comes back round the
    // group is told on only where a value moved, so the load, where nothing
    // moves, tells nothing but what each link writes when it is joined, and
    // a change settles once the values stop moving.
    const int count = 60;
    std::string model = "<MODEL><PARAM id=\"p\" max=\"1\"/>";
    for (int k = 0; k < count; ++k)
    {
        std::string sum = "p";
        for (int j = 0; j < count; ++j)
            sum += j == k ? "" : " + 0 * f" + std::to_string(j);
        model += "<FORMULA_PARAM id=\"f" + std::to_string(k) + "\" formula=\"" + sum + "\" max=\"1\"/>" +
                 "<PARAM_LINK from=\"f" + std::to_string(k) + "\" to=\"sink\"/>";
    }
    Tests::CSpyParam sink;
    CChainBench bench;
    ASSERT_TRUE(bench.model.AddParam("sink", &sink, Testing::Used, false));
    ASSERT_TRUE(bench.Parse(model + "</MODEL>"));
    EXPECT_EQ(sink.sets, count) << "each link writes once, when it is joined";
    sink.sets = 0;
    CPropagationStep::TakeStopped();
    auto* p = FindTypedObject<DataModel::ParamObject>(&bench.model.GetObjectsDictionary(), "p", false);
    ASSERT_NE(p, nullptr);
    p->SetValue(1.0f);
    // Each formula moves once, when p does; what comes back round finds it
    // where it is.
    EXPECT_LE(sink.sets, count);
    EXPECT_EQ(sink.GetValue(), 1.0f);
    EXPECT_FALSE(CPropagationStep::TakeStopped().CutShort());
}

TEST(SkinLinkChains, ACycleStopsWhereAListenerMeetsItsOwnRunningWrite)
{
    // One parameter feeds many small cycles whose values flip at every turn:
    // a formula linked back into the parameter it reads, and two formulas
    // that read each other. Each cycle goes round once: the change comes
    // back to a listener whose own write is still running, which passes
    // nothing on, and the values are those of answering every change at once.
    const int cycles = 100;
    std::string model = "<MODEL><PARAM id=\"other\" max=\"1\"/>";
    for (int k = 0; k < cycles; ++k)
    {
        const std::string n = std::to_string(k);
        model += "<PARAM id=\"x" + n + "\" max=\"1\"/><FORMULA_PARAM id=\"f" + n + "\" formula=\"other - x" + n +
                 "\" max=\"1\"/><PARAM_LINK from=\"f" + n + "\" to=\"x" + n + "\"/>" + "<PARAM_LINK from=\"x" + n +
                 "\" to=\"sink\"/>" + "<FORMULA_PARAM id=\"g" + n + "\" formula=\"other - h" + n +
                 "\" max=\"1\"/><FORMULA_PARAM id=\"h" + n + "\" formula=\"g" + n +
                 "\" max=\"1\"/><PARAM_LINK from=\"h" + n + "\" to=\"sink\"/>";
    }
    Tests::CSpyParam sink;
    CChainBench bench;
    ASSERT_TRUE(bench.model.AddParam("sink", &sink, Testing::Used, false));
    ASSERT_TRUE(bench.Parse(model + "</MODEL>"));
    EXPECT_TRUE(bench.Warnings().empty());
    CPropagationStep::TakeStopped();
    sink.sets = 0;
    auto* other = FindTypedObject<DataModel::ParamObject>(&bench.model.GetObjectsDictionary(), "other", false);
    ASSERT_NE(other, nullptr);
    other->SetValue(1.0f);
    // x follows f = 1 - 0 once; h follows g = 1 - 0 once, and g's second
    // telling (1 - 1) meets h's listener still running.
    EXPECT_LE(sink.sets, 2 * cycles);
    for (int k = 0; k < cycles; ++k)
    {
        for (const char* id : {"x", "h"})
        {
            const std::string name = id + std::to_string(k);
            const auto* param = FindTypedObject<DataModel::ConstParamObject>(&bench.model.GetObjectsDictionary(),
                                                                             name.c_str(), false);
            ASSERT_NE(param, nullptr);
            EXPECT_EQ(param->GetValue(), 1.0f) << name;
        }
    }
    EXPECT_FALSE(CPropagationStep::TakeStopped().CutShort());
}

TEST(SkinLinkChains, WiringWhoseChangesAllFinishLoadsWithoutAWord)
{
    // Plain links whose paths are many but whose links are few, or whose
    // links are many but each one a change of its own: a change of the
    // source reaches every end, and nothing is said.
    const int levels = 16;
    std::string lattice = "<PARAM id=\"other\" max=\"100\"/><PARAM id=\"a0\" max=\"100\"/>"
                          "<PARAM id=\"b0\" max=\"100\"/><PARAM_LINK from=\"other\" to=\"a0\"/>"
                          "<PARAM_LINK from=\"other\" to=\"b0\"/>";
    for (int k = 1; k <= levels; ++k)
    {
        for (const char* object : {"a", "b"})
        {
            const std::string id = object + std::to_string(k);
            lattice += "<PARAM id=\"" + id + "\" max=\"100\"/>";
            for (const char* below : {"a", "b"})
                lattice +=
                    "<PARAM_LINK from=\"" + std::string(below) + std::to_string(k - 1) + "\" to=\"" + id + "\"/>";
        }
    }
    const auto star = [](int links) {
        return "<PARAM id=\"other\" max=\"100\"/>" +
               Repeated(links, "<PARAM id=\"p#\" max=\"100\"/><PARAM_LINK from=\"other\" to=\"p#\"/>");
    };
    // Object k follows object (k - 1) / 2, object 0 the source: a tree of
    // two branches a node.
    std::string tree = "<PARAM id=\"other\" max=\"100\"/>";
    const int treeLinks = 20000;
    for (int k = 1; k <= treeLinks; ++k)
    {
        const int parent = (k - 1) / 2;
        tree += "<PARAM id=\"p" + std::to_string(k) + "\" max=\"100\"/><PARAM_LINK from=\"" +
                (parent == 0 ? std::string("other") : "p" + std::to_string(parent)) + "\" to=\"p" +
                std::to_string(k) + "\"/>";
    }
    const struct
    {
        const char* name;
        std::string text;
        std::string end;
    } cases[] = {
        {"a lattice of plain links", lattice, "b" + std::to_string(levels)},
        {"one object linked to 20000", star(20000), "p20000"},
        {"a tree of 20000 links", tree, "p" + std::to_string(treeLinks)},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.name);
        CChainBench bench;
        ASSERT_TRUE(bench.Parse("<MODEL>" + each.text + "</MODEL>"));
        EXPECT_TRUE(bench.Warnings().empty());
        auto* other = FindTypedObject<DataModel::ParamObject>(&bench.model.GetObjectsDictionary(), "other", false);
        ASSERT_NE(other, nullptr);
        other->SetValue(7.0f);
        const auto* end = FindTypedObject<DataModel::ConstParamObject>(&bench.model.GetObjectsDictionary(),
                                                                       each.end.c_str(), false);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->GetValue(), 7.0f);
        EXPECT_FALSE(CPropagationStep::TakeStopped().CutShort());
    }
}

/// Levels 1 to `levels` of two parameters, a and b, each following both of
/// the level below, a one twice it and b one twice it plus one: every path
/// through the levels brings its own value, so a change runs once for every
/// path, although the links are few.
std::string PathsOfTheirOwnModel(int levels)
{
    std::string model = "<MODEL><PARAM id=\"other\" max=\"1e9\"/><PARAM id=\"a0\" max=\"1e9\"/>"
                        "<PARAM id=\"b0\" max=\"1e9\"/><PARAM_LINK from=\"other\" to=\"a0\"/>"
                        "<PARAM_LINK from=\"other\" to=\"b0\" formula=\"x + 1\"/>";
    for (int k = 1; k <= levels; ++k)
    {
        for (const char* object : {"a", "b"})
        {
            const std::string id = object + std::to_string(k);
            model += "<PARAM id=\"" + id + "\" max=\"1e9\"/>";
            for (const char* below : {"a", "b"})
                model += "<PARAM_LINK from=\"" + std::string(below) + std::to_string(k - 1) + "\" to=\"" + id +
                         "\"" + (*object == 'b' ? " formula=\"2 * x + 1\"" : " formula=\"2 * x\"") + "/>";
        }
    }
    return model + "</MODEL>";
}

/// Remembers what the changes that stopped told it.
class CStoppedChangeRecorder : public DataModel::IStoppedChangeListener
{
public:
    CStoppedChangeRecorder() { CPropagationStep::AddStoppedListener(*this); }
    ~CStoppedChangeRecorder() override { CPropagationStep::RemoveStoppedListener(*this); }
    CStoppedChangeRecorder(const CStoppedChangeRecorder&) = delete;
    CStoppedChangeRecorder& operator=(const CStoppedChangeRecorder&) = delete;

    void OnChangeStopped(const DataModel::SStoppedSteps& stopped) override { told.push_back(stopped); }

    std::vector<DataModel::SStoppedSteps> told;
};

TEST(SkinLinkChains, AChangeTheLoadCannotForeseeIsToldOnceItStops)
{
    // The wiring is small, so the load warns of nothing; the values make
    // a change run once a path, and the change that runs out of steps is
    // told to the thread's listener once it has run, the others not.
    CChainBench bench;
    ASSERT_TRUE(bench.Parse(PathsOfTheirOwnModel(16)));
    EXPECT_TRUE(bench.Warnings().empty());
    CPropagationStep::TakeStopped();
    auto* other = FindTypedObject<DataModel::ParamObject>(&bench.model.GetObjectsDictionary(), "other", false);
    ASSERT_NE(other, nullptr);
    CStoppedChangeRecorder recorder;
    other->SetValue(1.0f);
    ASSERT_FALSE(recorder.told.empty());
    for (const DataModel::SStoppedSteps& stopped : recorder.told)
        EXPECT_TRUE(stopped.CutShort());
    EXPECT_NE(CPropagationStep::TakeStopped().pastBudget, 0);
    CChainBench small;
    ASSERT_TRUE(small.Parse(PathsOfTheirOwnModel(8)));
    const std::size_t toldBefore = recorder.told.size();
    auto* smallOther = FindTypedObject<DataModel::ParamObject>(&small.model.GetObjectsDictionary(), "other", false);
    ASSERT_NE(smallOther, nullptr);
    smallOther->SetValue(1.0f);
    EXPECT_EQ(recorder.told.size(), toldBefore);
}

} // namespace
} // namespace Orvex::SkinEngine
