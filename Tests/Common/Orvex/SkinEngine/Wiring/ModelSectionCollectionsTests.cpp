// Random wirings whose MODEL sections build collections, cut at random,
// some sections opening with a time for the whole model: empty collections
// beside a difference reading an earlier formula's target, collections with
// items that later sections name, a FOREACH, a count that a later section's
// link writes, beside shapes that move what earlier sections placed; also
// with one change of p0 passing the step bound. However
// a skin is cut, its load joins about what the same declarations in one
// section join and gives the same values and warnings; and a skin refused
// because sections name what a later one declares, or what nobody does, is
// refused at that cost, each error told once.
#include "Common/Orvex/SkinEngine/Wiring/SectionCuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine::SectionCollections {
namespace {

using RandomWiring::CSeededRandom;
using namespace SectionCuts;

std::string Collection(const std::string& id, int count)
{
    return "<COLLECTION id=\"" + id + "\" count=\"" + std::to_string(count) +
           "\"><PARAM id=\"$item_id$.p\" max=\"1e6\" default=\"1\"/></COLLECTION>";
}

/// A random wiring of the shapes, its elements in an order one section
/// accepts.
class CShapes : public CRandomShapes
{
public:
    explicit CShapes(std::uint64_t seed) : CRandomShapes(seed) {}

    std::vector<SElement> Make() { return CRandomShapes::Make(3, 5, 6); }

private:
    void AddShape(int shape) override
    {
        switch (shape)
        {
        case 0: // empty collections beside a difference reading an earlier formula's target
            for (int k = 0, count = 2 + m_Random.Below(12); k < count; ++k)
            {
                const std::string f = Id("f"), t = Id("t"), r = Id("r");
                Add("<FORMULA_PARAM id=\"" + f + "\" formula=\"p0*2\" min=\"0\" max=\"1e7\"/>", false);
                Add(Param(t), false);
                Add(Link(f, t), false);
                Add(Collection(Id("e"), 0), true);
                Add(Param(r), true);
                Add(Link(t, r, " mode=\"diff\""), true);
            }
            break;
        case 1: // a collection with items, which later elements write and read
        {
            const std::string k = Id("k"), n = Id("n");
            Add(Collection(k, 1 + m_Random.Below(3)), false);
            Add(Param(n), true);
            Add(Link("p0", k + "[0].p", " formula=\"x+1\""), true);
            Add(Link(k + "[0].p", n), true);
            break;
        }
        case 2: // a FOREACH over a collection, its count read
        {
            const std::string k = Id("k"), each = Id("e"), n = Id("n");
            Add(Collection(k, 1 + m_Random.Below(2)), false);
            Add("<FOREACH id=\"" + each + "\" collection_id=\"" + k +
                    "\"><PARAM id=\"$item_id$.q\" max=\"1e6\"/></FOREACH>",
                true);
            Add(Param(n), true);
            Add(Link(each + ".count", n), true);
            break;
        }
        case 3: // a count a later link writes, and the items it makes read after
        {
            const std::string k = Id("k"), c = Id("c"), n = Id("n");
            Add(Collection(k, 0), false);
            Add(Param(c, " default=\"2\""), false);
            Add(Link(c, k + ".count"), true);
            Add(Param(n), true);
            Add(Link(k + "[1].p", n, " formula=\"x*3\""), true);
            break;
        }
        case 4: // a cycle joining two earlier groups
        {
            const std::string x = Id("x"), y = Id("y");
            Add(Param(x), false);
            Add(Param(y), false);
            Add(Link("p0", x), false);
            Add(Link(x, y, " formula=\"x*0.5\""), false);
            Add(Link(y, x, " formula=\"x*0.5\""), true);
            break;
        }
        default: // late formulas of earlier parameters, which a trigger bound judges
        {
            const std::string g = Id("g"), t = Id("t");
            Add(Param(t), false);
            Add("<FORMULA_PARAM id=\"" + g + "\" formula=\"p0/2+q0\" min=\"-1e7\" max=\"1e7\"/>", true);
            Add(Link(g, t, " trigger_min=\"0\" trigger_max=\"1e6\""), true);
            break;
        }
        }
    }
};

/// `skin` with some of its MODEL elements after the first, at random,
/// setting a refresh time for the whole model.
std::string WithRefreshTimes(std::string skin, std::uint64_t seed)
{
    CSeededRandom random(seed * 6421);
    const std::string plain = "<MODEL>";
    const std::string timed = "<MODEL refresh_time_ms=\"40\">";
    for (std::size_t at = skin.find(plain, skin.find(plain) + 1); at != std::string::npos;
         at = skin.find(plain, at + 1))
    {
        if (random.Chance(30))
            skin.replace(at, plain.size(), timed);
    }
    return skin;
}

/// For `seeds` random wirings, with a fan past a lowered step bound when
/// `pastBound`: any split joins about what one section joins and gives its
/// values and warnings, at load and after a click.
void ExpectSplitsLikeOneSection(int seeds, bool pastBound)
{
    for (int seed = 1; seed <= seeds; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<SElement> elements = CShapes(static_cast<std::uint64_t>(seed)).Make();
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
            WithRefreshTimes(Skin(elements, RandomCuts(static_cast<std::uint64_t>(seed), elements.size()), sections),
                             static_cast<std::uint64_t>(seed))));
        ASSERT_TRUE(together.ParseSkin(OneSection(elements)));
        ASSERT_EQ(PassesStepBound(together), pastBound);

        EXPECT_LE(Work(split), 2 * Work(together) + 16LL * sections)
            << sections << " sections, one section " << Work(together);
        EXPECT_EQ(split.Values(), together.Values());
        EXPECT_EQ(SortedWarnings(split), SortedWarnings(together));
        Click(split);
        Click(together);
        EXPECT_EQ(split.Values(), together.Values());
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(ModelSectionCollections, AnySplitJoinsWhatOneSectionJoinsAndGivesItsValues)
{
    ExpectSplitsLikeOneSection(200, false);
}

// The same wirings with one change of p0 passing the step bound: the join
// that passed it grows with each section as one that did not.
TEST(ModelSectionCollections, AnySplitPastTheStepBoundJoinsWhatOneSectionJoinsAndGivesItsValues)
{
    ExpectSplitsLikeOneSection(100, true);
}

// A section whose write an earlier section's link carries into a count
// finds, at its own close, the items that count makes, as the same
// declarations in one section do.
TEST(ModelSectionCollections, ASectionFindsTheItemsItsWritesCount)
{
    const std::string first = "<PARAM id=\"p\" max=\"10\" default=\"1\"/><COLLECTION id=\"k\" count=\"1\">"
                              "<PARAM id=\"$item_id$.x\" max=\"10\" default=\"4\"/></COLLECTION>"
                              "<PARAM_LINK from=\"p\" to=\"k.count\"/>";
    const std::string second = "<PARAM id=\"r0\" max=\"10\"/><PARAM_LINK from=\"k[0].x\" to=\"r0\"/>";
    const std::string third = "<PARAM id=\"q\" max=\"10\" default=\"3\"/><PARAM id=\"r\" max=\"10\"/>"
                              "<PARAM_LINK from=\"q\" to=\"p\"/><PARAM_LINK from=\"k[2].x\" to=\"r\"/>";
    Testing::CChainBench split;
    EXPECT_TRUE(split.ParseSkin("<SKIN><MODEL>" + first + "</MODEL><MODEL>" + second + "</MODEL><MODEL>" + third +
                                "</MODEL></SKIN>"));
    Testing::CChainBench together;
    EXPECT_TRUE(together.ParseSkin("<SKIN><MODEL>" + first + second + third + "</MODEL></SKIN>"));
    EXPECT_EQ(Testing::LogTexts(split.log, 'E'), Testing::LogTexts(together.log, 'E'));
    EXPECT_EQ(split.Values(), together.Values());
    EXPECT_EQ(split.Values().at("r"), 4.0f);
}

/// How many errors of `bench` tell that `id` names no object.
std::ptrdiff_t UnknownErrors(const Testing::CChainBench& bench, const std::string& id)
{
    const std::vector<std::string> errors = Testing::LogTexts(bench.log, 'E');
    return std::count(errors.begin(), errors.end(), id + ": Unknown identifier (object does not exist).");
}

/// Links into what nobody declares and into items no count reaches, spread
/// over sections that build collections, and a link into what a later
/// section declares, in `seeds` random wirings, with a fan past a lowered
/// step bound when `pastBound`: each fails where its section closes, told
/// once, and the skin is refused after joining about what one section would.
void ExpectRefusedOnceAtOneSectionsCost(int seeds, bool pastBound)
{
    for (int seed = 1; seed <= seeds; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<SElement> elements = CShapes(static_cast<std::uint64_t>(seed)).Make();
        if (pastBound)
            elements = WithFanPastStepBound(std::move(elements));
        CSeededRandom random(static_cast<std::uint64_t>(seed) * 104729);
        // After p0 and q0, which every section may name.
        const auto somewhereAfter = [&](std::size_t first) {
            return first + static_cast<std::size_t>(random.Below(static_cast<int>(elements.size() - first) + 1));
        };
        std::vector<std::string> missing;
        for (std::size_t k = 0, count = 1 + elements.size() / 4; k < count; ++k)
        {
            missing.push_back(k % 2 == 0 ? "nobody" + std::to_string(k) : "k" + std::to_string(k) + "[9].p");
            elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(somewhereAfter(2)),
                            {Link("p0", missing.back()), false});
        }
        // A link into "late", then, further on, its parameter.
        const std::size_t link = somewhereAfter(2);
        elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(link), {Link("p0", "late"), false});
        const std::size_t declared = somewhereAfter(link + 1);
        elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(declared), {Param("late"), false});
        const std::vector<bool> cut = RandomCuts(static_cast<std::uint64_t>(seed), elements.size());
        const bool parted = std::find(cut.begin() + static_cast<std::ptrdiff_t>(link),
                                      cut.begin() + static_cast<std::ptrdiff_t>(declared),
                                      true) != cut.begin() + static_cast<std::ptrdiff_t>(declared);

        int sections = 0;
        Testing::CChainBench split;
        Testing::CChainBench together;
        if (pastBound)
        {
            LowerStepBound(split);
            LowerStepBound(together);
        }
        EXPECT_FALSE(
            split.ParseSkin(WithRefreshTimes(Skin(elements, cut, sections), static_cast<std::uint64_t>(seed))));
        EXPECT_FALSE(together.ParseSkin(OneSection(elements)));
        ASSERT_EQ(PassesStepBound(together), pastBound);
        EXPECT_LE(Work(split), 2 * Work(together) + 16LL * sections)
            << sections << " sections, one section " << Work(together);
        for (const std::string& id : missing)
            EXPECT_EQ(UnknownErrors(split, id), 1) << id;
        EXPECT_EQ(UnknownErrors(split, "late"), parted ? 1 : 0);
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(ModelSectionCollections, LinksNamingLaterOrNoObjectsFailOnceAndCostNoMore)
{
    ExpectRefusedOnceAtOneSectionsCost(100, false);
}

TEST(ModelSectionCollections, LinksNamingLaterOrNoObjectsPastTheStepBoundFailOnceAndCostNoMore)
{
    ExpectRefusedOnceAtOneSectionsCost(50, true);
}

} // namespace
} // namespace Orvex::SkinEngine::SectionCollections
