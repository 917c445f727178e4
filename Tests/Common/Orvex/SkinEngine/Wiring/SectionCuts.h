// Random skins cut at random into MODEL sections, for the tests that hold a
// split skin to the same declarations in one section: the elements, where
// the sections end, the click that moves p0 and what the loads are compared
// by.
#pragma once

#include "Common/Orvex/SkinEngine/Model/ChainBench.h"
#include "Common/Orvex/SkinEngine/Wiring/RandomWiring.h"
#include "Orvex/SkinEngine/Model/DeclaredPropagation.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine::SectionCuts {

/// Moves p0 as a person does.
inline void Click(Testing::CChainBench& bench)
{
    auto* p0 = FindTypedObject<DataModel::ParamObject>(&bench.model.GetObjectsDictionary(), "p0", false);
    ASSERT_NE(p0, nullptr);
    p0->Capture();
    p0->SetValue(p0->GetValue() + 3.0f);
    p0->Release();
}

/// The load's warnings, in the order of their texts: sections may tell
/// theirs at another place among the rest of the log.
inline std::vector<std::string> SortedWarnings(const Testing::CChainBench& bench)
{
    std::vector<std::string> warnings = bench.Warnings();
    std::sort(warnings.begin(), warnings.end());
    return warnings;
}

/// What the load's joins cost, counted.
inline long long Work(Testing::CChainBench& bench)
{
    return bench.model.GetDeclaredPropagation().Work();
}

/// A step bound low enough that the loads of `WithFanPastStepBound`
/// pass it: a change of p0 then runs past it, as a large skin's runs past
/// `DataModel::CPropagationStep::MaxSteps`, which a test's wiring cannot
/// reach at a test's cost.
constexpr int LoweredStepBound = 24;

/// Lowers the step bound of `bench`'s loads to `LoweredStepBound`.
inline void LowerStepBound(Testing::CChainBench& bench)
{
    bench.model.GetDeclaredPropagation().SetStepBound(LoweredStepBound);
}

/// Whether `bench`'s load measured a change passing its step bound.
inline bool PassesStepBound(Testing::CChainBench& bench)
{
    CDeclaredPropagation& propagation = bench.model.GetDeclaredPropagation();
    return propagation.Reach().steps > propagation.StepBound();
}

/// One element of the skin, and how early it must come: an element that
/// names an object comes after the element declaring it.
struct SElement
{
    std::string text;
    /// Early elements first, then late ones, each among its kind at random.
    bool late = false;
};

inline std::string Param(const std::string& id, const std::string& more = std::string())
{
    return "<PARAM id=\"" + id + "\" min=\"-1e7\" max=\"1e7\" persistent=\"true\"" + more + "/>";
}

inline std::string Link(const std::string& from, const std::string& to, const std::string& more = std::string())
{
    return "<PARAM_LINK from=\"" + from + "\" to=\"" + to + "\"" + more + "/>";
}

/// A random wiring of shapes, its elements in a declaration order that one
/// section accepts: p0 and q0, then shapes drawn at random, each adding its
/// elements (`AddShape`).
class CRandomShapes
{
public:
    virtual ~CRandomShapes() = default;

    /// p0 and q0, then `fewest` to `fewest + more - 1` shapes, each one of
    /// `kinds`. Early elements keep their order among themselves, and so do
    /// late ones: what an element names was declared before it.
    std::vector<SElement> Make(int fewest, int more, int kinds)
    {
        Add(Param("p0", " default=\"5\""), false);
        Add(Param("q0"), false);
        const int shapes = fewest + m_Random.Below(more);
        for (int shape = 0; shape < shapes; ++shape)
            AddShape(m_Random.Below(kinds));
        std::stable_partition(m_Elements.begin(), m_Elements.end(), [](const SElement& e) { return !e.late; });
        return m_Elements;
    }

protected:
    explicit CRandomShapes(std::uint64_t seed) : m_Random(seed) {}

    /// Adds the elements of shape `shape`.
    virtual void AddShape(int shape) = 0;

    /// A new identifier: `prefix` and a number no other has.
    std::string Id(const char* prefix) { return prefix + std::to_string(m_Next++); }
    void Add(std::string text, bool late) { m_Elements.push_back({std::move(text), late}); }

    RandomWiring::CSeededRandom m_Random;

private:
    std::vector<SElement> m_Elements;
    int m_Next = 1;
};

/// `elements`, after p0 and q0, with a hub that p0 writes and that more
/// parameters read than `LoweredStepBound`: one change of p0 passes each
/// reader's step on, past the bound.
inline std::vector<SElement> WithFanPastStepBound(std::vector<SElement> elements)
{
    std::vector<SElement> fan{{Param("fanhub"), false}, {Link("p0", "fanhub"), false}};
    for (int k = 0; k <= LoweredStepBound; ++k)
    {
        const std::string id = "fan" + std::to_string(k);
        fan.push_back({Param(id), false});
        fan.push_back({Link("fanhub", id, " formula=\"x+1\""), false});
    }
    elements.insert(elements.begin() + 2, fan.begin(), fan.end());
    return elements;
}

/// The skin of `elements`, each MODEL section ending where `cut` says;
/// `sections` counts them.
inline std::string Skin(const std::vector<SElement>& elements, const std::vector<bool>& cut, int& sections)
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

/// The skin of `elements` in one MODEL section.
inline std::string OneSection(const std::vector<SElement>& elements)
{
    int sections = 0;
    return Skin(elements, std::vector<bool>(elements.size(), false), sections);
}

/// Where a skin of `count` elements ends its sections: after one element
/// each, random groups, or a few large ones.
inline std::vector<bool> RandomCuts(std::uint64_t seed, std::size_t count)
{
    RandomWiring::CSeededRandom random(seed * 7919);
    const int cutPercent = random.Pick({100, 50, 20, 5});
    std::vector<bool> cut(count);
    for (std::size_t k = 0; k < count; ++k)
        cut[k] = random.Chance(cutPercent);
    return cut;
}

} // namespace Orvex::SkinEngine::SectionCuts
