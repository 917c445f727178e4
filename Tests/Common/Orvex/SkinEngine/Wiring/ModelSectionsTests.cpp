// Wiring spread over many MODEL sections, each linking into, cycling
// through or reading what the sections before it declared: the load costs
// what each section declares, not all that came before it, and the values
// are those of the same declarations in one section.
#include "Common/Orvex/SkinEngine/Model/ChainBench.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using Testing::CChainBench;

/// One section's declarations: `k` numbers it from 1.
using CSection = std::string (*)(int k);

std::string Param(const std::string& id)
{
    return "<PARAM id=\"" + id + "\" max=\"1e6\" persistent=\"true\"/>";
}

std::string Link(const std::string& from, const std::string& to, const std::string& more = std::string())
{
    return "<PARAM_LINK from=\"" + from + "\" to=\"" + to + "\"" + more + "/>";
}

const struct
{
    const char* name;
    CSection section;
} Shapes[] = {
    {"each links a parameter into the first section's",
     [](int k) { return Param("a" + std::to_string(k)) + Link("a" + std::to_string(k), "p0", " formula=\"x\""); }},
    {"each is a cycle through the first section's parameter",
     [](int k) {
         const std::string a = "a" + std::to_string(k);
         return Param(a) + Link("p0", a) + Link(a, "p0");
     }},
    {"each writes into the section before's parameter, which another link writes",
     [](int k) {
         const std::string b = "b" + std::to_string(k);
         return Param(b) + Link("p0", b) +
                (k > 1 ? Link("q0", "b" + std::to_string(k - 1), " formula=\"x*2\"") : "");
     }},
    {"each a formula of the first section's parameter written into another",
     [](int k) {
         const std::string f = "f" + std::to_string(k);
         return "<FORMULA_PARAM id=\"" + f + "\" formula=\"p0 + " + std::to_string(k) + "\" max=\"1e6\"/>" +
                Link(f, "q0");
     }},
    {"each a multiple link of the first section's parameter into another",
     [](int k) {
         const std::string a = "a" + std::to_string(k);
         return Param(a) + Link("p0", a) + "<PARAM_MULTI_LINK from=\"p0;" + a +
                "\" to=\"q0\" mux_function=\"mean\"/>";
     }},
    {"each a connection with the first section's parameter",
     [](int k) {
         const std::string a = "a" + std::to_string(k);
         return Param(a) + "<PARAM_CONNECTION id1=\"p0\" id2=\"" + a + "\"/>";
     }},
    {"each hung on the first section's parameter",
     [](int k) { return Param("a" + std::to_string(k)) + Link("p0", "a" + std::to_string(k)); }},
};

const std::string First = "<PARAM id=\"p0\" max=\"1e6\" default=\"5\" persistent=\"true\"/>"
                          "<PARAM id=\"q0\" max=\"1e6\" persistent=\"true\"/>";

/// Loads `sections` sections of `section` after the first, each a MODEL
/// section of its own or, with `together`, all in one; then moves p0 as a
/// person does. Returns the work the load's joins took.
long long Load(CChainBench& bench, CSection section, int sections, bool together)
{
    if (together)
    {
        std::string all = First;
        for (int k = 1; k <= sections; ++k)
            all += section(k);
        EXPECT_TRUE(bench.Parse("<MODEL>" + all + "</MODEL>"));
    }
    else
    {
        EXPECT_TRUE(bench.Parse("<MODEL>" + First + "</MODEL>"));
        for (int k = 1; k <= sections; ++k)
            EXPECT_TRUE(bench.Parse("<MODEL>" + section(k) + "</MODEL>"));
    }
    const long long work = bench.model.GetDeclaredPropagation().Work();
    auto* p0 = FindTypedObject<DataModel::ParamObject>(&bench.model.GetObjectsDictionary(), "p0", false);
    if (p0 != nullptr)
    {
        p0->Capture();
        p0->SetValue(7.0f);
        p0->Release();
    }
    return work;
}

TEST(ModelSections, ALoadCostsWhatEachSectionDeclaresAndGivesTheValuesOfOne)
{
    constexpr int few = 30;
    constexpr int many = 4 * few;
    for (const auto& shape : Shapes)
    {
        SCOPED_TRACE(shape.name);
        CChainBench fewSections;
        CChainBench manySections;
        CChainBench oneSection;
        const long long fewWork = Load(fewSections, shape.section, few, false);
        const long long manyWork = Load(manySections, shape.section, many, false);
        const long long oneWork = Load(oneSection, shape.section, many, true);
        // Four times the sections, about four times the work: every
        // earlier declaration joined again at each section's close would
        // make it sixteen.
        EXPECT_LT(manyWork, 6 * fewWork);
        EXPECT_LT(manyWork, 4 * oneWork);
        EXPECT_TRUE(manySections.Warnings().empty());
        EXPECT_EQ(manySections.Values(), oneSection.Values());
    }
}

// The identifiers a section makes persistent or exposes are told in the
// order declared, an empty one and one that only a later section declares
// included: each fails where its own section closes, as it always did.
TEST(ModelSections, PersistentAndExposedIdentifiersAreToldInDeclaredOrder)
{
    CChainBench bench;
    ASSERT_TRUE(bench.ParseSkin("<SKIN><MODEL><PARAM id=\"a\" persistent=\"true\"/><PARAM id=\"s\"/>"
                                "<PERSISTENT_OBJECTS object_ids=\"a;;later;s\"/>"
                                "<EXPOSED_OBJECTS object_ids=\"gone;s;\"/></MODEL>"
                                "<MODEL><PARAM id=\"later\"/></MODEL></SKIN>"));
    const std::string persistent = ": cannot make object persistent (already persistent or unknown object).";
    const std::string exposed = ": cannot expose object (already exposed or unknown object).";
    EXPECT_EQ(bench.Warnings(), (std::vector<std::string>{"a" + persistent, persistent, "later" + persistent,
                                                          "gone" + exposed, exposed}));
    EXPECT_NE(bench.model.GetPersistentObjects().Get("s"), nullptr);
    EXPECT_EQ(bench.model.GetPersistentObjects().Get("later"), nullptr);
}

} // namespace
} // namespace Orvex::SkinEngine
