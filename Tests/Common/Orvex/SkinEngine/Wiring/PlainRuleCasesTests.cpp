// Wirings whose values under the plain rule were worked out by hand from the
// rules of the links and formulas: each holds the hand-built reference
// (`CPlainRuleWiring`) to those values, so that the random comparisons rest
// on a reference that is right, and the loaded model to the same values.
// Each case is one where joining, restoring or answering in an order other
// than the declared one changes a value.
#include "Common/Orvex/SkinEngine/Wiring/LoadedWiring.h"
#include "Common/Orvex/SkinEngine/Wiring/PlainRuleWiring.h"
#include "Common/Orvex/SkinEngine/Wiring/RandomWiring.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Orvex::SkinEngine::WiringReference {
namespace {

using RandomWiring::ELinkKind;
using RandomWiring::EObjectKind;
using RandomWiring::SObject;
using RandomWiring::SWiring;
using RandomWiring::SWriter;

/// A wiring of one MODEL section written element by element, in the order
/// the calls come, but for objects declared last.
class CWiringWriter
{
public:
    CWiringWriter& Object(EObjectKind kind, const std::string& id, const std::string& value,
                          const std::string& formula = "", bool declaredLast = false)
    {
        SObject object;
        object.kind = kind;
        object.id = id;
        object.button = id[0] == 'b';
        object.boolean = object.button;
        object.defaultValue = value;
        object.formula = formula;
        object.place = m_Place++ + (declaredLast ? 1000 : 0);
        m_Indices[id] = static_cast<int>(m_Wiring.objects.size());
        m_Wiring.objects.push_back(object);
        return *this;
    }

    /// `edit` sets what differs from a plain enabled link.
    template <class TEdit>
    CWiringWriter& Link(ELinkKind kind, const std::string& from, const std::string& to, TEdit edit)
    {
        SWriter writer;
        writer.kind = kind;
        writer.sources = {m_Indices.at(from)};
        writer.targets = {m_Indices.at(to)};
        writer.place = m_Place++;
        edit(writer);
        m_Wiring.writers.push_back(writer);
        return *this;
    }

    /// A plain link from `from` into the property `property` of the link
    /// last written.
    CWiringWriter& Driver(RandomWiring::EProperty property, const std::string& from, const std::string& formula)
    {
        SWriter& writer = m_Wiring.writers.back();
        writer.id = "w" + std::to_string(m_Wiring.writers.size() - 1);
        RandomWiring::SDriver driver;
        driver.property = property;
        driver.from = m_Indices.at(from);
        driver.formula = formula;
        driver.place = m_Place++;
        writer.drivers.push_back(driver);
        return *this;
    }

    /// Makes the object last written an on/off parameter.
    CWiringWriter& OnOff()
    {
        m_Wiring.objects.back().boolean = true;
        return *this;
    }

    const SWiring& Wiring() const { return m_Wiring; }

private:
    SWiring m_Wiring;
    std::map<std::string, int> m_Indices;
    int m_Place = 0;
};

struct SPlainRuleCase
{
    const char* what;
    SWiring wiring;
    /// Clicked after the load.
    std::vector<std::string> clicks;
    /// Whether the loaded state is restored after the clicks.
    bool restored;
    std::string id;
    SObjectValue expected;
};

SObjectValue Number(float value)
{
    return {value, false, "", {}};
}

std::vector<SPlainRuleCase> PlainRuleCases()
{
    const auto none = [](SWriter&) {};
    std::vector<SPlainRuleCase> cases;
    // Declared first, the link joins first; the formula curve joins after it
    // and tells its first value: a change of a source, which a "modify" link
    // does answer. 1 + x*0 at every x.
    cases.push_back({"a multiple link joined before the formula it reads",
                     CWiringWriter()
                         .Object(EObjectKind::Curve, "k", "0.25", "", true)
                         .Object(EObjectKind::FormulaCurve, "g", "", "x*b0 + b1", true)
                         .Object(EObjectKind::Param, "b0", "0", "", true)
                         .Object(EObjectKind::Param, "b1", "1", "", true)
                         .Link(ELinkKind::CurveMulti, "g", "k",
                               [](SWriter& link) {
                                   link.mux = "*";
                                   link.modify = true;
                               })
                         .Wiring(),
                     {},
                     false,
                     "k",
                     {0.0f, false, "", {1.0f, 1.0f, 1.0f, 1.0f}}});
    // The link copies the empty text when it joins; the link into its
    // "enabled" property joins after it and only then disables it.
    cases.push_back({"a link disabled by a link joined after it",
                     CWiringWriter()
                         .Object(EObjectKind::Formula, "f", "0", "b0 + b0*0.5")
                         .Object(EObjectKind::String, "s1", "bc")
                         .Object(EObjectKind::String, "s0", "")
                         .Link(ELinkKind::String, "s0", "s1", none)
                         .Driver(RandomWiring::EProperty::Enabled, "f", "x*2")
                         .Object(EObjectKind::Param, "b0", "0")
                         .Wiring(),
                     {},
                     false,
                     "s1",
                     {0.0f, true, "", {}}});
    // In difference mode the link joined first hears q move from 0 to 1
    // when the second link joins: 0.5 + 1*1 - 0*0, held to the range.
    cases.push_back({"a difference link joined before what feeds it",
                     CWiringWriter()
                         .Object(EObjectKind::Param, "p", "0.5")
                         .Object(EObjectKind::Param, "q", "0")
                         .Link(ELinkKind::Param, "q", "p",
                               [](SWriter& link) {
                                   link.formula = "x*x";
                                   link.diff = true;
                               })
                         .Object(EObjectKind::Param, "b1", "1")
                         .Link(ELinkKind::Param, "b1", "q", none)
                         .Wiring(),
                     {},
                     false,
                     "p",
                     Number(1.0f)});
    // b1 tells f2, the link and f4 in the order they joined it: letting b1
    // go, f4 still reads b1 as 1 when f2 falls (1 - 0), the link then
    // writes 0, and only then f4 reads b1 as 0 and disables the link.
    cases.push_back({"a link disabled mid-click after it wrote",
                     CWiringWriter()
                         .Object(EObjectKind::Param, "b1", "0", "", true)
                         .Object(EObjectKind::Param, "b0", "0")
                         .Object(EObjectKind::Formula, "f2", "0", "b1 + b1*0.5")
                         .Object(EObjectKind::Param, "p", "0.25")
                         .Link(ELinkKind::Param, "b1", "p", none)
                         .Object(EObjectKind::Formula, "f4", "0", "max(b0, b1) - f2*0.25")
                         .Driver(RandomWiring::EProperty::Enabled, "f4", "")
                         .Wiring(),
                     {"b1", "b1"},
                     false,
                     "p",
                     Number(0.0f)});
    // The click reverses the link (-max: -1, reversed 2, held to 1). The
    // restore resumes the link first, still reversed, writing 1 again, then
    // the link into "reverse", which turns it back: -1, but p is above the
    // trigger minimum and keeps its 1.
    cases.push_back({"a restore resuming links first to last",
                     CWiringWriter()
                         .Object(EObjectKind::Param, "b0", "1")
                         .Object(EObjectKind::Param, "b1", "0")
                         .Object(EObjectKind::Param, "p", "0")
                         .OnOff()
                         .Link(ELinkKind::ParamMulti, "b0", "p",
                               [](SWriter& link) {
                                   link.mux = "-max";
                                   link.triggerMin = "0.5317";
                               })
                         .Driver(RandomWiring::EProperty::Reverse, "b1", "x*2")
                         .Wiring(),
                     {"b1"},
                     true,
                     "p",
                     Number(1.0f)});
    for (SPlainRuleCase& each : cases)
    {
        for (SObject& object : each.wiring.objects)
        {
            // Formulas here run from -1 to 10, so that no value is held.
            object.min = object.kind == EObjectKind::Formula ? "-1" : "0";
            object.max = object.kind == EObjectKind::Formula ? "10" : "1";
        }
    }
    return cases;
}

TEST(SkinWiringPlainRule, TheHandBuiltWiringAndTheLoadedModelGiveTheValuesWorkedOutByHand)
{
    const Tests::CTemporaryFolder folder("orvex-plain-rule");
    for (const SPlainRuleCase& each : PlainRuleCases())
    {
        SCOPED_TRACE(std::string(each.what) + "\n" + each.wiring.Text());
        CPlainRuleWiring plainRule(each.wiring);
        ASSERT_EQ(plainRule.Problem(), "");
        const std::string path = folder.Join("case.model");
        Tests::WriteFileBytes(path, each.wiring.Text());
        CLoadedWiring loaded;
        ASSERT_TRUE(loaded.Load({path}));
        for (const std::string& click : each.clicks)
        {
            plainRule.Click(click);
            loaded.Click(click);
        }
        if (each.restored)
        {
            plainRule.Restore();
            loaded.Restore();
        }
        EXPECT_TRUE(plainRule.Find(each.id).Value().SameAs(each.expected))
            << "by hand: " << plainRule.Find(each.id).Value().Text() << ", worked out: " << each.expected.Text();
        EXPECT_TRUE(loaded.Find(each.id).Value().SameAs(each.expected))
            << "loaded: " << loaded.Find(each.id).Value().Text() << ", worked out: " << each.expected.Text();
    }
}

} // namespace
} // namespace Orvex::SkinEngine::WiringReference
