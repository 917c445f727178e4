// Random wirings of a skin cut at random into MODEL sections, with the shapes
// that make a section move what the sections before it placed (a wedge
// between earlier objects, a judging reader of what an earlier formula
// writes, a cycle joining two earlier groups, a second writer of an earlier
// formula's target, a late link above a long chain, a hub whose changes pass
// the steps one change may take): however a skin is cut, its load joins
// about what the same declarations in one section join, and gives the same
// values and warnings.
#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"
#include "Common/Orvex/SkinEngine/Wiring/RandomWiring.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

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

/// The model half of a skin read as the skin window reads it: the root
/// opens the skin's model and closes it once its MODEL sections are read.
class CSkinModelLoad
{
public:
    CSkinModelLoad()
    {
        using CAttributes = Containers::IConstNamedAttributes;
        parser.SetRootElement("SKIN");
        parser.SetElementStartHandler(
            "SKIN", std::make_unique<Core::TArgReturnCommand<CSkinModelFactory, bool, const CAttributes&>>(
                        &factory, &CSkinModelFactory::OpenModel));
        parser.SetElementEndHandler("SKIN", std::make_unique<Core::TReturnCommand<CSkinModelFactory, bool>>(
                                                &factory, &CSkinModelFactory::CloseModel));
        model.GetExposure().AddUsedId("*");
    }

    bool Load(const std::string& skin)
    {
        Tests::WriteFileBytes(folder.Join("skin.xml"), skin);
        return parser.Parse(folder.Join("skin.xml").c_str());
    }

    long long Work() { return model.GetDeclaredPropagation().Work(); }

    /// Every parameter's value, by identifier.
    std::map<std::string, float> Values()
    {
        auto& objects = model.GetObjectsDictionary();
        std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(objects.NewIdsIterator());
        std::map<std::string, float> values;
        for (ids->Begin(); !ids->IsEnd(); ids->Next())
        {
            if (const auto* param = FindTypedObject<DataModel::ConstParamObject>(&objects, ids->GetValue(), false))
                values[ids->GetValue()] = param->GetValue();
        }
        return values;
    }

    /// Moves p0 as a person does.
    void Click()
    {
        auto* p0 = FindTypedObject<DataModel::ParamObject>(&model.GetObjectsDictionary(), "p0", false);
        ASSERT_NE(p0, nullptr);
        p0->Capture();
        p0->SetValue(p0->GetValue() + 3.0f);
        p0->Release();
    }

    std::vector<std::string> Warnings() const
    {
        std::vector<std::string> warnings = Testing::LogTexts(log, 'W');
        std::sort(warnings.begin(), warnings.end());
        return warnings;
    }

    Tests::CTemporaryFolder folder;
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser{&log};
    CSkinModel model{nullptr, nullptr, &log};
    CSkinModelFactory factory{&log, &parser, &model, nullptr};
};

/// One element of the skin, and how early it must come: an element that
/// names an object comes after the element declaring it.
struct SElement
{
    std::string text;
    /// Early elements first, then late ones, each among its kind at random.
    bool late = false;
};

std::string Param(const std::string& id, const std::string& more = std::string())
{
    return "<PARAM id=\"" + id + "\" min=\"-1e7\" max=\"1e7\" persistent=\"true\"" + more + "/>";
}

std::string Formula(const std::string& id, const std::string& formula)
{
    return "<FORMULA_PARAM id=\"" + id + "\" formula=\"" + formula + "\" min=\"-1e7\" max=\"1e7\"/>";
}

std::string Link(const std::string& from, const std::string& to, const std::string& more = std::string())
{
    return "<PARAM_LINK from=\"" + from + "\" to=\"" + to + "\"" + more + "/>";
}

/// A random wiring of the shapes, its elements in a declaration order that
/// one section accepts.
class CShapes
{
public:
    explicit CShapes(std::uint64_t seed) : m_Random(seed) {}

    std::vector<SElement> Make()
    {
        Add(Param("p0", " default=\"5\""), false);
        Add(Param("q0"), false);
        const int shapes = 4 + m_Random.Below(6);
        for (int shape = 0; shape < shapes; ++shape)
            AddShape(m_Random.Below(9));
        // Early elements keep their order among themselves, and so do late
        // ones: what an element names was declared before it.
        std::stable_partition(m_Elements.begin(), m_Elements.end(), [](const SElement& e) { return !e.late; });
        return m_Elements;
    }

private:
    std::string Id(const char* prefix) { return prefix + std::to_string(m_Next++); }
    void Add(std::string text, bool late) { m_Elements.push_back({std::move(text), late}); }

    void AddShape(int shape)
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
        default: // a hub: writers whose changes pass the steps one change may take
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
        }
    }

    CSeededRandom m_Random;
    std::vector<SElement> m_Elements;
    int m_Next = 1;
    bool m_ChainAdded = false;
    bool m_HubAdded = false;
};

/// The skin of `elements`, each MODEL section ending where `cut` says.
std::string Skin(const std::vector<SElement>& elements, const std::vector<bool>& cut, int& sections)
{
    std::string skin = "<SKIN><MODEL>";
    sections = 1;
    for (std::size_t k = 0; k < elements.size(); ++k)
    {
        skin += elements[k].text;
        if (cut[k] && k + 1 < elements.size())
        {
            skin += "</MODEL>\n<MODEL>";
            ++sections;
        }
    }
    return skin + "</MODEL></SKIN>\n";
}

TEST(ModelSectionSplits, AnySplitJoinsWhatOneSectionJoinsAndGivesItsValues)
{
    constexpr int seeds = 300;
    for (int seed = 1; seed <= seeds; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<SElement> elements = CShapes(static_cast<std::uint64_t>(seed)).Make();
        CSeededRandom random(static_cast<std::uint64_t>(seed) * 7919);
        // One element a section, random groups, or a few large ones.
        const int cutPercent = random.Pick({100, 50, 20, 5});
        std::vector<bool> cut(elements.size());
        for (std::size_t k = 0; k < cut.size(); ++k)
            cut[k] = random.Chance(cutPercent);

        int sections = 0;
        CSkinModelLoad split;
        ASSERT_TRUE(split.Load(Skin(elements, cut, sections)));
        int one = 0;
        CSkinModelLoad together;
        ASSERT_TRUE(together.Load(Skin(elements, std::vector<bool>(elements.size(), false), one)));

        EXPECT_LE(split.Work(), 2 * together.Work() + 16LL * sections)
            << sections << " sections, one section " << together.Work();
        EXPECT_EQ(split.Values(), together.Values());
        EXPECT_EQ(split.Warnings(), together.Warnings());
        split.Click();
        together.Click();
        EXPECT_EQ(split.Values(), together.Values());
        if (HasFailure())
            return;
    }
}

} // namespace
} // namespace Orvex::SkinEngine::SectionSplits
