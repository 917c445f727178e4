// Random wirings of a skin cut at random into MODEL sections, with the shapes
// that make a section move what the sections before it placed (a wedge
// between earlier objects, a judging reader of what an earlier formula
// writes, a cycle joining two earlier groups, a second writer of an earlier
// formula's target, a late link above a long chain, a hub whose changes pass
// the steps one change may take, a collection with items following earlier
// parameters, at times with a later difference writing an item too, a
// FOREACH over it and identifiers made persistent or exposed, some of them
// missing), also with one change of p0 passing the step bound: however a
// skin is cut, its load joins about what
// the same declarations in one section join, and gives the same values and
// warnings; and a state saved after a click comes back, after another
// click, as it was saved.
#include "Common/Orvex/SkinEngine/Wiring/SectionCuts.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine::SectionSplits {
namespace {

using RandomWiring::CSeededRandom;
using namespace SectionCuts;

/// Every persistent parameter's value and collection's count, by
/// identifier: what a state saves.
std::map<std::string, float> PersistentValuesOf(CSkinModel& model)
{
    auto& persistent = model.GetPersistentObjects();
    std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(persistent.NewIdsIterator());
    std::map<std::string, float> values;
    for (ids->Begin(); !ids->IsEnd(); ids->Next())
    {
        const char* id = ids->GetValue();
        if (const auto* param = FindTypedObject<DataModel::ConstParamObject>(&persistent, id, false))
            values[id] = param->GetValue();
        else if (const auto* collection = FindTypedObject<DataModel::IConstCollection>(&persistent, id, false))
            values[id] = static_cast<float>(collection->GetCount());
    }
    return values;
}

/// The identifiers whose values `a` and `b` differ in, each with both
/// values; empty when none do.
std::string Differences(const std::map<std::string, float>& a, const std::map<std::string, float>& b)
{
    std::map<std::string, std::pair<std::string, std::string>> both;
    for (const auto& [id, value] : a)
        both[id].first = std::to_string(value);
    for (const auto& [id, value] : b)
        both[id].second = std::to_string(value);
    std::string differences;
    for (const auto& [id, values] : both)
    {
        if (values.first != values.second)
            differences += id + " " + (values.first.empty() ? "none" : values.first) + " against " +
                           (values.second.empty() ? "none" : values.second) + "; ";
    }
    return differences;
}

/// The persistent values of `bench` after a person moved p0 again and then
/// restored `state`: every value the restore sets moves, as it does in a
/// fresh editor.
std::map<std::string, float> Restored(Testing::CChainBench& bench, const CSkinModel::CState& state)
{
    Click(bench);
    bench.model.SetState(state);
    return PersistentValuesOf(bench.model);
}

std::string Formula(const std::string& id, const std::string& formula)
{
    return "<FORMULA_PARAM id=\"" + id + "\" formula=\"" + formula + "\" min=\"-1e7\" max=\"1e7\"/>";
}

/// A random wiring of the shapes, its elements in a declaration order that
/// one section accepts.
class CShapes : public CRandomShapes
{
public:
    explicit CShapes(std::uint64_t seed) : CRandomShapes(seed) {}

    std::vector<SElement> Make() { return CRandomShapes::Make(4, 6, 13); }

private:
    void AddShape(int shape) override
    {
        const int count = 1 + m_Random.Below(3);
        switch (shape)
        {
        case 0: // a wedge: an earlier source into a late object, on into an earlier one
            for (int k = 0; k < count; ++k)
            {
                const std::string x = Id("x"), z = Id("z"), r = Id("r");
                Add(Param(z), false);
                Add(Param(r), false);
                Add(Link(z, r, " formula=\"x+1\""), false);
                Add(Param(x), true);
                Add(Link("p0", x), true);
                Add(Link(x, z), true);
            }
            break;
        case 1: // a difference reading what an earlier formula writes
            for (int k = 0; k < count; ++k)
            {
                const std::string f = Id("f"), t = Id("t"), r = Id("r");
                Add(Formula(f, "p0*2"), false);
                Add(Param(t), false);
                Add(Link(f, t), false);
                Add(Param(r), true);
                Add(Link(t, r, " mode=\"diff\""), true);
            }
            break;
        case 2: // a cycle joining two earlier groups
            for (int k = 0; k < count; ++k)
            {
                const std::string x = Id("x"), y = Id("y");
                Add(Param(x), false);
                Add(Param(y), false);
                Add(Link("p0", x), false);
                Add(Link(x, y, " formula=\"x*0.5\""), false);
                Add(Link(y, x, " formula=\"x*0.5\""), true);
            }
            break;
        case 3: // a second writer into what an earlier formula or multiple link writes
            for (int k = 0; k < count; ++k)
            {
                const std::string f = Id("f"), t = Id("t");
                if (m_Random.Chance(50))
                    Add(Formula(f, "p0+" + std::to_string(k)), false);
                else
                {
                    Add(Param(f), false);
                    Add("<PARAM_MULTI_LINK from=\"p0;q0\" to=\"" + f + "\" mux_function=\"mean\"/>", false);
                }
                Add(Param(t), false);
                Add(Link(f, t), false);
                Add(Link("q0", t, " formula=\"x*3\""), true);
            }
            break;
        case 4: // a late link into the head of a long chain an earlier one fed
        {
            if (m_ChainAdded || !m_Random.Chance(25))
                break;
            m_ChainAdded = true;
            const int length = 120 + m_Random.Below(30);
            const std::string first = Id("c");
            std::string before = first;
            Add(Param(before), false);
            for (int k = 0; k < length; ++k)
            {
                const std::string next = Id("c");
                Add(Param(next), false);
                Add(Link(before, next), false);
                before = next;
            }
            const std::string head = Id("h");
            Add(Param(head), true);
            Add(Link("p0", head), true);
            Add(Link(head, first), true);
            break;
        }
        case 5: // plain links and connections between earlier parameters
            for (int k = 0; k < count; ++k)
            {
                const std::string a = Id("a");
                Add(Param(a), false);
                if (m_Random.Chance(50))
                    Add("<PARAM_CONNECTION id1=\"p0\" id2=\"" + a + "\"/>", true);
                else
                    Add(Link("p0", a, " formula=\"x-1\""), true);
            }
            break;
        case 6: // late formulas of earlier parameters
            for (int k = 0; k < count; ++k)
                Add(Formula(Id("g"), "p0*" + std::to_string(k + 1) + "+q0"), true);
            break;
        case 7: // a late formula whose target a late reader judges by a trigger bound
        {
            const std::string g = Id("g"), t = Id("t");
            Add(Param(t), false);
            Add(Formula(g, "p0/2"), true);
            Add(Link(g, t, " trigger_min=\"0\" trigger_max=\"1e6\""), true);
            break;
        }
        case 8: // a collection, whose section links at its own close
        {
            if (m_CollectionAdded)
                break;
            m_CollectionAdded = true;
            const std::string id = Id("k");
            Add("<COLLECTION id=\"" + id + "\" count=\"2\"><PARAM id=\"$item_id$.p\" max=\"1e6\"/></COLLECTION>",
                false);
            const std::string counted = Id("n");
            Add(Param(counted), true);
            Add(Link(id + ".count", counted), true);
            break;
        }
        case 9: // a hub: writers whose changes pass the steps one change may take
        {
            if (m_HubAdded || !m_Random.Chance(2))
                break;
            m_HubAdded = true;
            const std::string hub = Id("H");
            Add(Param(hub), false);
            const int readers = 520;
            for (int k = 0; k < readers; ++k)
            {
                const std::string reader = Id("R");
                Add(Param(reader), false);
                Add(Link(hub, reader), false);
            }
            for (int k = 0; k < 32; ++k)
                Add(Link("p0", hub, " formula=\"x+" + std::to_string(k) + "\""), true);
            break;
        }
        case 10: // a collection whose items follow an earlier parameter
            AddFollowingCollection();
            break;
        case 11: // a FOREACH over such a collection, its items following the collection's
        {
            const std::string collection = AddFollowingCollection();
            const std::string each = Id("e");
            Add("<FOREACH id=\"" + each + "\" collection_id=\"" + collection + "\">" + Param("$item_id$.q") +
                    Link("$" + collection + "_item_id$.p", "$item_id$.q", " formula=\"x+1\"") + "</FOREACH>",
                true);
            break;
        }
        default: // identifiers made persistent and exposed by lists, some of them missing
        {
            const std::string x = Id("x");
            Add("<PARAM id=\"" + x + "\" min=\"-1e7\" max=\"1e7\"/>", false);
            Add(Link("p0", x, " formula=\"x*3\""), false);
            const std::string missing = m_Random.Chance(50) ? ";" + Id("missing") : std::string();
            Add("<PERSISTENT_OBJECTS param_ids=\"" + x + missing + "\"/>", true);
            if (m_Random.Chance(50))
                Add("<EXPOSED_OBJECTS object_ids=\"" + Id("missing") + ";" + x + "\"/>", true);
            break;
        }
        }
    }

    /// A persistent collection of none to two items, each a persistent
    /// parameter that a plain or difference link writes from p0, and its
    /// count written, at times, from p0 too, so that the click builds
    /// items; or else, at times, its first item written by a later
    /// difference from p0 as well, so that two links write it. Returns its
    /// identifier.
    std::string AddFollowingCollection()
    {
        const std::string id = Id("k");
        const std::string link = m_Random.Chance(50) ? " mode=\"diff\"" : " formula=\"x*2\"";
        const int count = m_Random.Below(3);
        Add("<COLLECTION id=\"" + id + "\" count=\"" + std::to_string(count) +
                "\" max_count=\"4\" persistent=\"true\">" + Param("$item_id$.p") + Link("p0", "$item_id$.p", link) +
                "</COLLECTION>",
            true);
        if (m_Random.Chance(50))
            Add(Link("p0", id + ".count", " formula=\"x-5\""), true);
        else if (count > 0 && m_Random.Chance(50))
            Add(Link("p0", id + "[0].p", " mode=\"diff\""), true);
        return id;
    }

    bool m_ChainAdded = false;
    bool m_CollectionAdded = false;
    bool m_HubAdded = false;
};

/// For `seeds` random wirings, with a fan past a lowered step bound when
/// `pastBound`: any split joins about what one section joins, gives its
/// values and warnings, and restores a saved state as it does.
void ExpectSplitsLikeOneSection(int seeds, bool pastBound)
{
    for (int seed = 1; seed <= seeds; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CShapes shapes(static_cast<std::uint64_t>(seed));
        std::vector<SElement> elements = shapes.Make();
        if (pastBound)
            elements = WithFanPastStepBound(std::move(elements));
        int sections = 0;
        Testing::CChainBench split;
        Testing::CChainBench together;
        if (pastBound)
        {
            LowerStepBound(split);
            LowerStepBound(together);
        }
        ASSERT_TRUE(split.ParseSkin(
            Skin(elements, RandomCuts(static_cast<std::uint64_t>(seed), elements.size()), sections)));
        ASSERT_TRUE(together.ParseSkin(OneSection(elements)));
        ASSERT_TRUE(!pastBound || PassesStepBound(together));

        EXPECT_LE(Work(split), 2 * Work(together) + 16LL * sections)
            << sections << " sections, one section " << Work(together);
        EXPECT_EQ(Differences(split.Values(), together.Values()), "");
        EXPECT_EQ(SortedWarnings(split), SortedWarnings(together));
        Click(split);
        Click(together);
        EXPECT_EQ(Differences(split.Values(), together.Values()), "");

        CSkinModel::CState splitState;
        split.model.GetState(splitState);
        CSkinModel::CState togetherState;
        together.model.GetState(togetherState);
        const std::map<std::string, float> saved = PersistentValuesOf(split.model);
        const std::map<std::string, float> restored = Restored(split, splitState);
        EXPECT_EQ(Differences(restored, Restored(together, togetherState)), "") << "restored, one section restored";
        // Where the click stopped deeper than a change may run, resuming
        // brings what one link writes in line with what it reads all the
        // same, as the load told.
        const std::vector<std::string> warnings = split.Warnings();
        if (std::find(warnings.begin(), warnings.end(), Testing::TooDeep) == warnings.end())
        {
            EXPECT_EQ(Differences(restored, saved), "") << "restored, saved";
        }
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(ModelSectionSplits, AnySplitJoinsWhatOneSectionJoinsGivesItsValuesAndRestoresThem)
{
    ExpectSplitsLikeOneSection(300, false);
}

// The same wirings with one change of p0 passing the step bound: the join
// that passed it grows with each section as one that did not.
TEST(ModelSectionSplits, AnySplitPastTheStepBoundJoinsWhatOneSectionJoinsGivesItsValuesAndRestoresThem)
{
    ExpectSplitsLikeOneSection(100, true);
}

// A link that names what a later section declares fails at its section's
// close, as it always did, and told once: the sections around it still
// wait for the skin's close, so the load joins no more than one section.
TEST(ModelSectionSplits, ALinkNamingALaterSectionsObjectFailsAndCostsNoMore)
{
    constexpr int seeds = 60;
    for (int seed = 1; seed <= seeds; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CShapes shapes(static_cast<std::uint64_t>(seed));
        std::vector<SElement> elements = shapes.Make();
        CSeededRandom random(static_cast<std::uint64_t>(seed) * 104729);
        // Each late name: a link into "late<k>", then, further on, its
        // parameter; a cut between them parts them.
        std::vector<std::pair<std::size_t, std::size_t>> lateNames;
        for (int k = 0; k < 1 + random.Below(4); ++k)
        {
            const std::string id = "late" + std::to_string(k);
            // After p0 and q0, which every section may name.
            const std::size_t link =
                2 + static_cast<std::size_t>(random.Below(static_cast<int>(elements.size()) - 2));
            elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(link), {Link("p0", id), false});
            const std::size_t declared =
                link + 1 + static_cast<std::size_t>(random.Below(static_cast<int>(elements.size() - link)));
            elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(declared), {Param(id), false});
            for (auto& [earlierLink, earlierDeclared] : lateNames)
            {
                earlierLink += earlierLink >= link ? 1 : 0;
                earlierLink += earlierLink >= declared ? 1 : 0;
                earlierDeclared += earlierDeclared >= link ? 1 : 0;
                earlierDeclared += earlierDeclared >= declared ? 1 : 0;
            }
            lateNames.emplace_back(link, declared);
        }
        const std::vector<bool> cut = RandomCuts(static_cast<std::uint64_t>(seed), elements.size());
        std::size_t parted = 0;
        for (const auto& [link, declared] : lateNames)
            parted += std::find(cut.begin() + static_cast<std::ptrdiff_t>(link),
                                cut.begin() + static_cast<std::ptrdiff_t>(declared),
                                true) != cut.begin() + static_cast<std::ptrdiff_t>(declared)
                          ? 1
                          : 0;

        int sections = 0;
        Testing::CChainBench split;
        EXPECT_EQ(split.ParseSkin(Skin(elements, cut, sections)), parted == 0);
        Testing::CChainBench together;
        ASSERT_TRUE(together.ParseSkin(OneSection(elements)));
        EXPECT_LE(Work(split), 2 * Work(together) + 16LL * sections)
            << sections << " sections, one section " << Work(together);
        const std::vector<std::string> errors = Testing::LogTexts(split.log, 'E');
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [](const std::string& error) {
                                    return error.rfind("late", 0) == 0 &&
                                           error.find("Unknown identifier") != std::string::npos;
                                }),
                  static_cast<std::ptrdiff_t>(parted));
        if (HasFailure())
            return;
    }
}

} // namespace
} // namespace Orvex::SkinEngine::SectionSplits
