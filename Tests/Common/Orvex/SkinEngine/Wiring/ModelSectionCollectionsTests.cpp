// Random wirings whose MODEL sections build collections, cut at random:
// empty collections beside a difference reading an earlier formula's
// target, collections with items that later sections name, a FOREACH, a
// count that a later section's link writes, beside shapes that move what
// earlier sections placed. However a skin is cut, its load joins about what
// the same declarations in one section join and gives the same values and
// warnings.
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

TEST(ModelSectionCollections, AnySplitJoinsWhatOneSectionJoinsAndGivesItsValues)
{
    constexpr int seeds = 200;
    for (int seed = 1; seed <= seeds; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<SElement> elements = CShapes(static_cast<std::uint64_t>(seed)).Make();
        int sections = 0;
        Testing::CChainBench split;
        ASSERT_TRUE(split.ParseSkin(
            Skin(elements, RandomCuts(static_cast<std::uint64_t>(seed), elements.size()), sections)));
        Testing::CChainBench together;
        ASSERT_TRUE(together.ParseSkin(OneSection(elements)));

        EXPECT_LE(Work(split), 2 * Work(together) + 16LL * sections)
            << sections << " sections, one section " << Work(together);
        EXPECT_EQ(split.Values(), together.Values());
        EXPECT_EQ(SortedWarnings(split), SortedWarnings(together));
        Click(split);
        Click(together);
        EXPECT_EQ(split.Values(), together.Values());
        if (HasFailure())
            return;
    }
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

} // namespace
} // namespace Orvex::SkinEngine::SectionCollections
