#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine::RandomWiring {

/// A small generator whose sequence is the same on every platform (the
/// standard distributions are not), so that a seed printed by a failing run
/// replays the same wiring anywhere.
class CSeededRandom
{
public:
    explicit CSeededRandom(std::uint64_t seed) : m_State(seed) {}

    /// 0 to `count` - 1; `count` > 0.
    int Below(int count) { return static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <class T, std::size_t N>
    const T& Pick(const T (&items)[N])
    {
        return items[Below(static_cast<int>(N))];
    }

private:
    // splitmix64
    std::uint64_t Next()
    {
        std::uint64_t z = (m_State += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    std::uint64_t m_State;
};

/// A parameter, a formula over earlier objects, or one of the two buttons a
/// person clicks.
struct SObject
{
    std::string id;
    /// The element's attributes past its id.
    std::string attributes;
    bool formula = false;
    bool button = false;
    /// The objects a formula reads.
    std::vector<int> reads;
    bool removed = false;
};

/// A plain or multiple link writing later objects from earlier ones; with
/// `enabler` set, it has an id and a plain link from the object `enabler`
/// into its "enabled" property.
struct SWriter
{
    bool multiple = false;
    std::vector<int> sources;
    std::vector<int> targets;
    /// A plain link's formula ("" for none), or a multiple link's other
    /// attributes.
    std::string formula;
    std::string options;
    std::string id;
    int enabler = -1;
    std::string enablerFormula;
    /// A second link into the "enabled" property, from this object (-1:
    /// none).
    int secondEnabler = -1;
    /// Where the link and its enabling links sit among the links of the text,
    /// in an order of their own: joining them follows what feeds what, not
    /// the text.
    int place = 0;
    int enablerPlace = 0;
    int secondEnablerPlace = 0;
    bool removed = false;
};

/// A wiring of objects ordered so that every link runs from earlier objects
/// to later ones, and sequences of clicks on the buttons b0 and b1 that move
/// it, each played from the state the wiring loads in.
struct SWiring
{
    std::uint64_t seed = 0;
    std::vector<SObject> objects;
    std::vector<SWriter> writers;
    /// Each sequence: indices of the buttons clicked, in order.
    std::vector<std::vector<int>> sequences;

    std::string EnabledId(const SWriter& writer) const { return writer.id + ".enabled"; }

    /// The MODEL section; every parameter and formula persistent, so that the
    /// model builds it however little the links use it.
    std::string Text() const
    {
        std::string text = "<MODEL>\n";
        for (const SObject& object : objects)
        {
            if (object.removed)
                continue;
            text += std::string(object.formula ? "  <FORMULA_PARAM" : "  <PARAM") + " id=\"" + object.id + "\" " +
                    object.attributes + " persistent=\"true\"/>\n";
        }
        std::vector<std::pair<int, std::string>> links;
        for (const SWriter& writer : writers)
        {
            if (writer.removed)
                continue;
            links.emplace_back(writer.place, WriterElement(writer));
            if (writer.enabler < 0)
                continue;
            links.emplace_back(writer.enablerPlace, EnablerElement(writer, writer.enabler, writer.enablerFormula));
            if (writer.secondEnabler >= 0)
                links.emplace_back(writer.secondEnablerPlace, EnablerElement(writer, writer.secondEnabler, ""));
        }
        std::stable_sort(links.begin(), links.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& link : links)
            text += "  " + link.second + "\n";
        return text + "</MODEL>\n";
    }

    /// "b0, b1, b0".
    std::string ClickText(std::size_t sequence) const
    {
        std::string text;
        for (const int click : sequences[sequence])
            text += (text.empty() ? "" : ", ") + objects[click].id;
        return text;
    }

    /// The identifiers of the objects whose values may differ from the plain
    /// rule: targets that several links write, and whatever they feed,
    /// through formulas, links, and links' "enabled" properties.
    std::set<std::string> SharedTargets() const
    {
        std::vector<int> writes(objects.size(), 0);
        for (const SWriter& writer : writers)
        {
            for (const int target : writer.targets)
                writes[target] += writer.removed ? 0 : 1;
        }
        std::vector<bool> shared(objects.size(), false);
        std::set<std::string> ids;
        // Objects come in order, and each reads only earlier ones.
        for (std::size_t k = 0; k < objects.size(); ++k)
        {
            shared[k] = writes[k] > 1;
            for (const int read : objects[k].reads)
                shared[k] = shared[k] || shared[read];
            for (const SWriter& writer : writers)
            {
                if (writer.removed || std::find(writer.targets.begin(), writer.targets.end(), static_cast<int>(k)) ==
                                          writer.targets.end())
                    continue;
                for (const int source : writer.sources)
                    shared[k] = shared[k] || shared[source];
                const bool enablerShared =
                    writer.enabler >= 0 && (shared[writer.enabler] || writer.secondEnabler >= 0);
                if (enablerShared)
                {
                    shared[k] = true;
                    ids.insert(EnabledId(writer));
                }
            }
            if (shared[k])
                ids.insert(objects[k].id);
        }
        return ids;
    }

private:
    static std::string Formula(const std::string& formula)
    {
        return formula.empty() ? "" : " formula=\"" + formula + "\"";
    }

    std::string List(const std::vector<int>& indices) const
    {
        std::string list;
        for (const int index : indices)
            list += (list.empty() ? "" : ";") + objects[index].id;
        return list;
    }

    std::string EnablerElement(const SWriter& writer, int from, const std::string& formula) const
    {
        return "<PARAM_LINK from=\"" + objects[from].id + "\" to=\"" + EnabledId(writer) + "\"" + Formula(formula) +
               "/>";
    }

    std::string WriterElement(const SWriter& writer) const
    {
        const std::string id = writer.enabler >= 0 ? " id=\"" + writer.id + "\"" : "";
        if (!writer.multiple)
            return "<PARAM_LINK" + id + " from=\"" + List(writer.sources) + "\" to=\"" + List(writer.targets) +
                   "\"" + Formula(writer.formula) + "/>";
        return "<PARAM_MULTI_LINK" + id + " from=\"" + List(writer.sources) + "\" to=\"" + List(writer.targets) +
               "\"" + writer.options + "/>";
    }
};

/// An index below `end`, half the time one of the last three: sources near
/// their target make long chains, and paths that meet again.
inline int SourceBelow(CSeededRandom& random, int end)
{
    const int recent = std::min(end, 3);
    return random.Chance(50) ? end - 1 - random.Below(recent) : random.Below(end);
}

/// `count` distinct indices below `end` (fewer when there are not so many),
/// ascending.
inline std::vector<int> DistinctBelow(CSeededRandom& random, int end, int count)
{
    std::vector<int> picked;
    while (static_cast<int>(picked.size()) < std::min(count, end))
    {
        const int index = SourceBelow(random, end);
        if (std::find(picked.begin(), picked.end(), index) == picked.end())
            picked.push_back(index);
    }
    std::sort(picked.begin(), picked.end());
    return picked;
}

/// A wiring of the buttons and 5 to 9 parameters and formulas, each
/// parameter written by up to `mostWriters` links, and `sequenceCount`
/// sequences of 1 to 4 clicks.
inline SWiring MakeWiring(std::uint64_t seed, int mostWriters, int sequenceCount)
{
    CSeededRandom random(seed);
    // Wirings of every mix: some of formulas and multiple links alone, which
    // may wait, some with many links whose order of hearing matters (trigger
    // bounds, enables), which no answer that reaches them may reorder.
    static const int formulaShares[] = {25, 40, 60};
    static const int orderedShares[] = {0, 10, 30};
    const int formulaShare = random.Pick(formulaShares);
    const int orderedShare = random.Pick(orderedShares);
    SWiring wiring;
    wiring.seed = seed;
    for (const char* button : {"b0", "b1"})
    {
        SObject object;
        object.id = button;
        object.button = true;
        object.attributes = std::string("type=\"boolean\" default=\"") + (random.Chance(70) ? "0" : "1") + "\"";
        wiring.objects.push_back(object);
    }
    static const char* const ranges[] = {"min=\"0\" max=\"1\"",  "min=\"0\" max=\"1\"",  "min=\"0\" max=\"1\"",
                                         "min=\"-1\" max=\"1\"", "min=\"0\" max=\"10\"", "min=\"0.2\" max=\"0.8\""};
    static const char* const defaults[] = {"0", "0", "0.25", "0.5", "1"};
    const int count = 5 + random.Below(5);
    for (int k = 0; k < count; ++k)
    {
        SObject object;
        const int index = static_cast<int>(wiring.objects.size());
        object.formula = random.Chance(formulaShare);
        object.id = (object.formula ? "f" : "p") + std::to_string(index);
        object.attributes = std::string(random.Pick(ranges)) + " default=\"" + random.Pick(defaults) + "\"";
        if (object.formula)
        {
            object.reads = DistinctBelow(random, index, 1 + random.Below(3));
            std::vector<std::string> names;
            for (const int read : object.reads)
                names.push_back(wiring.objects[read].id);
            const std::string& a = names[0];
            const std::string& b = names[names.size() > 1 ? 1 : 0];
            const std::string& c = names.back();
            const std::string formulas[] = {a + " + " + b + "*0.5", "max(" + a + ", " + b + ") - " + c + "*0.25",
                                            "1 - " + a + "*" + c, "(" + a + " + " + b + " + " + c + ")/3",
                                            "min(" + a + ", 0.6) + " + b};
            object.attributes += " formula=\"" + random.Pick(formulas) + "\"";
        }
        wiring.objects.push_back(object);
    }
    // How many more links each parameter takes; a multiple link may take a
    // place of a later parameter too.
    std::vector<int> free(wiring.objects.size(), 0);
    for (std::size_t k = 0; k < wiring.objects.size(); ++k)
    {
        if (wiring.objects[k].button || wiring.objects[k].formula || random.Chance(15))
            continue;
        free[k] = mostWriters == 1 ? 1 : 1 + random.Below(mostWriters);
    }
    static const char* const linkFormulas[] = {"", "x*0.5", "1-x", "x*x", "min(x,0.3)", "max(x,0.6)", "x*2 - 0.5"};
    static const char* const muxes[] = {"max", "min", "mean", "-max", "-min", "-mean", "&lt;", "&gt;=", "="};
    static const char* const bounds[] = {"0.2", "0.5", "0.7"};
    for (int target = 0; target < static_cast<int>(wiring.objects.size()); ++target)
    {
        while (free[target] > 0)
        {
            --free[target];
            SWriter writer;
            writer.multiple = random.Chance(50);
            writer.targets.push_back(target);
            if (writer.multiple)
            {
                writer.sources = DistinctBelow(random, target, 1 + random.Below(3));
                for (int later = target + 1; later < static_cast<int>(free.size()); ++later)
                {
                    if (free[later] > 0 && random.Chance(15))
                    {
                        --free[later];
                        writer.targets.push_back(later);
                    }
                }
                writer.options = std::string(" mux_function=\"") + random.Pick(muxes) + "\"";
                if (random.Chance(30))
                    writer.options += " normalized=\"true\"";
                if (random.Chance(orderedShare))
                    writer.options += std::string(" trigger_min=\"") + random.Pick(bounds) + "\"";
                if (random.Chance(orderedShare))
                    writer.options += std::string(" trigger_max=\"") + random.Pick(bounds) + "\"";
            }
            else
            {
                writer.sources.push_back(SourceBelow(random, target));
                writer.formula = random.Pick(linkFormulas);
            }
            if (random.Chance(orderedShare))
            {
                writer.id = "w" + std::to_string(wiring.writers.size());
                writer.enabler = SourceBelow(random, target);
                writer.enablerFormula = random.Chance(40) ? "1-x" : "";
                if (mostWriters > 1 && random.Chance(20))
                    writer.secondEnabler = SourceBelow(random, target);
            }
            writer.place = random.Below(1000);
            writer.enablerPlace = random.Below(1000);
            writer.secondEnablerPlace = random.Below(1000);
            wiring.writers.push_back(writer);
        }
    }
    // Drawn last, so that the wiring of a seed does not depend on how many.
    for (int sequence = 0; sequence < sequenceCount; ++sequence)
    {
        std::vector<int>& clicks = wiring.sequences.emplace_back(1 + random.Below(4));
        for (int& click : clicks)
            click = random.Below(2);
    }
    return wiring;
}

/// Makes `wiring` as small as it goes while `fails` holds: drops click
/// sequences, links, links' enabling links, clicks, and objects nothing reads
/// or writes.
inline SWiring Shrink(SWiring wiring, const std::function<bool(const SWiring&)>& fails)
{
    const auto used = [&wiring](int index) {
        for (const SObject& object : wiring.objects)
        {
            if (!object.removed && std::find(object.reads.begin(), object.reads.end(), index) != object.reads.end())
                return true;
        }
        for (const SWriter& writer : wiring.writers)
        {
            if (writer.removed)
                continue;
            const auto names = [index](const std::vector<int>& list) {
                return std::find(list.begin(), list.end(), index) != list.end();
            };
            if (names(writer.sources) || names(writer.targets) || writer.enabler == index ||
                writer.secondEnabler == index)
                return true;
        }
        return false;
    };
    for (bool smaller = true; smaller;)
    {
        smaller = false;
        const auto attempt = [&](auto change) {
            SWiring candidate = wiring;
            if (!change(candidate) || !fails(candidate))
                return;
            wiring = std::move(candidate);
            smaller = true;
        };
        const auto attemptOnWriter = [&](std::size_t k, auto edit) {
            attempt([k, edit](SWiring& candidate) {
                SWriter& writer = candidate.writers[k];
                return !writer.removed && edit(writer);
            });
        };
        // Sequences first: each one dropped makes every later attempt cheaper.
        for (std::size_t k = wiring.sequences.size(); k-- > 0 && wiring.sequences.size() > 1;)
            attempt([k](SWiring& candidate) {
                candidate.sequences.erase(candidate.sequences.begin() + static_cast<std::ptrdiff_t>(k));
                return true;
            });
        for (std::size_t k = 0; k < wiring.writers.size(); ++k)
        {
            attemptOnWriter(k, [](SWriter& writer) {
                writer.removed = true;
                return true;
            });
            attemptOnWriter(k, [](SWriter& writer) { return std::exchange(writer.enabler, -1) >= 0; });
            attemptOnWriter(k, [](SWriter& writer) { return std::exchange(writer.secondEnabler, -1) >= 0; });
            for (std::vector<int> SWriter::*ends : {&SWriter::sources, &SWriter::targets})
                attemptOnWriter(k, [ends](SWriter& writer) {
                    if ((writer.*ends).size() < 2)
                        return false;
                    (writer.*ends).pop_back();
                    return true;
                });
        }
        for (std::size_t s = 0; s < wiring.sequences.size(); ++s)
        {
            for (std::size_t k = 0; k < wiring.sequences[s].size() && wiring.sequences[s].size() > 1; ++k)
                attempt([s, k](SWiring& candidate) {
                    std::vector<int>& clicks = candidate.sequences[s];
                    clicks.erase(clicks.begin() + static_cast<std::ptrdiff_t>(k));
                    return true;
                });
        }
        for (std::size_t k = 0; k < wiring.objects.size(); ++k)
        {
            if (wiring.objects[k].removed || wiring.objects[k].button || used(static_cast<int>(k)))
                continue;
            attempt([k](SWiring& candidate) {
                candidate.objects[k].removed = true;
                return true;
            });
        }
    }
    return wiring;
}

} // namespace Orvex::SkinEngine::RandomWiring
