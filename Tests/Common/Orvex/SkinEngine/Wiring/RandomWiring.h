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

enum class EObjectKind
{
    Param,
    Formula,
    String,
    Curve,
    FormulaCurve
};

enum class ELinkKind
{
    Param,
    ParamMulti,
    ParamToString,
    String,
    StringMulti,
    Curve,
    CurveMulti
};

/// A published property of a link, which a plain link may drive.
enum class EProperty
{
    Enabled,
    Reverse,
    Mode
};

inline const char* PropertyName(EProperty property)
{
    switch (property)
    {
    case EProperty::Enabled:
        return "enabled";
    case EProperty::Reverse:
        return "reverse";
    case EProperty::Mode:
        return "mode";
    }
    return "";
}

/// A parameter (one of the two buttons a person clicks among them), a
/// string, a curve, or a formula over earlier objects.
struct SObject
{
    std::string id;
    EObjectKind kind = EObjectKind::Param;
    bool button = false;
    bool boolean = false;
    /// Of a parameter or a formula parameter; a curve's default value.
    std::string min = "0";
    std::string max = "1";
    std::string defaultValue = "0";
    /// Of a formula, over the identifiers of `reads`.
    std::string formula;
    std::vector<int> reads;
    /// The MODEL section it is declared in, and where among the section's
    /// elements.
    int section = 0;
    int place = 0;
    bool removed = false;
    /// Read from another model rather than built (see `CPlainRuleWiring`).
    bool outside = false;
    /// Of a wiring set beside the compared one (`AddFan`): built, loaded,
    /// saved and restored, but neither compared nor shrunk.
    bool beside = false;

    bool IsFormula() const { return kind == EObjectKind::Formula || kind == EObjectKind::FormulaCurve; }
    bool IsNumber() const { return kind == EObjectKind::Param || kind == EObjectKind::Formula; }
    bool IsCurve() const { return kind == EObjectKind::Curve || kind == EObjectKind::FormulaCurve; }
    bool IsString() const { return kind == EObjectKind::String; }
    bool IsWritableCurve() const { return kind == EObjectKind::Curve; }
};

/// A plain parameter link from an object into a published property of a
/// link.
struct SDriver
{
    EProperty property = EProperty::Enabled;
    int from = -1;
    std::string formula;
    int section = 0;
    int place = 0;
    bool removed = false;
};

/// A link writing later objects from earlier ones, with the settings of its
/// element; with drivers, it has an id and publishes the properties they
/// drive.
struct SWriter
{
    ELinkKind kind = ELinkKind::Param;
    std::vector<int> sources;
    std::vector<int> targets;
    /// A parameter link's formula ("": the linear response curve).
    std::string formula;
    bool diff = false;
    bool normalized = false;
    bool reverse = false;
    bool modify = false;
    bool disabled = false;
    /// A multiple link's combining ("": its default), trigger bounds ("":
    /// none) and a string multiple link's separator.
    std::string mux;
    std::string triggerMin;
    std::string triggerMax;
    std::string separator;
    std::string id;
    std::vector<SDriver> drivers;
    int section = 0;
    int place = 0;
    bool removed = false;
    /// See `SObject::beside`.
    bool beside = false;

    bool Multiple() const
    {
        return kind == ELinkKind::ParamMulti || kind == ELinkKind::StringMulti || kind == ELinkKind::CurveMulti;
    }
    std::string PropertyId(EProperty property) const { return id + "." + PropertyName(property); }
};

/// One element of a MODEL section: an object, a writer, or a writer's
/// driver.
struct SElement
{
    enum EKind
    {
        Object,
        Writer,
        Driver
    };
    EKind kind = Object;
    int index = 0;
    int driver = 0;
};

/// A wiring whose links run from earlier objects to later ones, declared in
/// an order of its own across one or more MODEL sections (model files read
/// one after the other into one model), and sequences of
/// clicks on the buttons b0 and b1 that move it, each played from the state
/// the wiring loads in.
struct SWiring
{
    std::uint64_t seed = 0;
    std::vector<SObject> objects;
    std::vector<SWriter> writers;
    /// Each sequence: indices of the buttons clicked, in order.
    std::vector<std::vector<int>> sequences;

    int SectionCount() const
    {
        int count = 1;
        for (const SObject& object : objects)
            count = std::max(count, object.section + 1);
        for (const SWriter& writer : writers)
        {
            count = std::max(count, writer.section + 1);
            for (const SDriver& driver : writer.drivers)
                count = std::max(count, driver.section + 1);
        }
        return count;
    }

    /// The elements of `section` in the order the text declares them.
    std::vector<SElement> Elements(int section) const
    {
        std::vector<std::pair<int, SElement>> placed;
        for (std::size_t k = 0; k < objects.size(); ++k)
        {
            if (!objects[k].removed && objects[k].section == section)
                placed.push_back({objects[k].place, {SElement::Object, static_cast<int>(k), 0}});
        }
        for (std::size_t k = 0; k < writers.size(); ++k)
        {
            const SWriter& writer = writers[k];
            if (writer.removed)
                continue;
            if (writer.section == section)
                placed.push_back({writer.place, {SElement::Writer, static_cast<int>(k), 0}});
            for (std::size_t d = 0; d < writer.drivers.size(); ++d)
            {
                if (!writer.drivers[d].removed && writer.drivers[d].section == section)
                    placed.push_back(
                        {writer.drivers[d].place, {SElement::Driver, static_cast<int>(k), static_cast<int>(d)}});
            }
        }
        std::stable_sort(placed.begin(), placed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<SElement> elements;
        for (const auto& element : placed)
            elements.push_back(element.second);
        return elements;
    }

    /// The model file of `section`; every object persistent, so that the
    /// model builds it however little the links use it. A model file holds
    /// one MODEL section: the sections of a wiring are files read one after
    /// the other into one model, each joined when it has been read.
    std::string SectionText(int section) const
    {
        std::string text = "<MODEL>\n";
        for (const SElement& element : Elements(section))
            text += "  " + ElementText(element) + "\n";
        return text + "</MODEL>\n";
    }

    /// Every section's file, in the order they are read.
    std::string Text() const
    {
        std::string text;
        for (int section = 0; section < SectionCount(); ++section)
            text += SectionText(section);
        return text;
    }

    /// "b0, b1, b0".
    std::string ClickText(std::size_t sequence) const
    {
        std::string text;
        for (const int click : sequences[sequence])
            text += (text.empty() ? "" : ", ") + objects[click].id;
        return text;
    }

    /// Every object and published property the wiring builds but those set
    /// beside it, in the order of `objects` then `writers`.
    std::vector<std::string> Ids() const
    {
        std::vector<std::string> ids;
        for (const SObject& object : objects)
        {
            if (!object.removed && !object.beside)
                ids.push_back(object.id);
        }
        for (const SWriter& writer : writers)
        {
            for (const EProperty property : PublishedProperties(writer))
                ids.push_back(writer.PropertyId(property));
        }
        return ids;
    }

    /// The properties of `writer` that a driver drives, once each.
    static std::vector<EProperty> PublishedProperties(const SWriter& writer)
    {
        std::vector<EProperty> properties;
        if (writer.removed)
            return properties;
        for (const SDriver& driver : writer.drivers)
        {
            if (!driver.removed &&
                std::find(properties.begin(), properties.end(), driver.property) == properties.end())
                properties.push_back(driver.property);
        }
        return properties;
    }

    /// The links writing each object and each published property, by
    /// identifier: writers as their index, drivers as -1 - the index of the
    /// writer they drive.
    std::vector<std::pair<std::string, std::vector<int>>> WritersOfTargets() const
    {
        std::vector<std::pair<std::string, std::vector<int>>> writes;
        const auto add = [&writes](const std::string& id, int writer) {
            for (auto& entry : writes)
            {
                if (entry.first == id)
                {
                    entry.second.push_back(writer);
                    return;
                }
            }
            writes.push_back({id, {writer}});
        };
        for (std::size_t k = 0; k < writers.size(); ++k)
        {
            const SWriter& writer = writers[k];
            if (writer.removed)
                continue;
            for (const int target : writer.targets)
                add(objects[target].id, static_cast<int>(k));
            for (const SDriver& driver : writer.drivers)
            {
                if (!driver.removed)
                    add(writer.PropertyId(driver.property), -1 - static_cast<int>(k));
            }
        }
        return writes;
    }

    /// Whether some object or property has more than one writer.
    bool HasSharedTargets() const
    {
        for (const auto& entry : WritersOfTargets())
        {
            if (entry.second.size() > 1)
                return true;
        }
        return false;
    }

private:
    static std::string Escaped(const std::string& text)
    {
        std::string escaped;
        for (const char c : text)
        {
            if (c == '<')
                escaped += "&lt;";
            else if (c == '>')
                escaped += "&gt;";
            else if (c == '&')
                escaped += "&amp;";
            else
                escaped += c;
        }
        return escaped;
    }

    static std::string Attribute(const char* name, const std::string& value)
    {
        return std::string(" ") + name + "=\"" + Escaped(value) + "\"";
    }

    static std::string Flag(bool set, const char* name, const char* value)
    {
        return set ? Attribute(name, value) : "";
    }

    static std::string Optional(const char* name, const std::string& value)
    {
        return value.empty() ? "" : Attribute(name, value);
    }

    std::string List(const std::vector<int>& indices) const
    {
        std::string list;
        for (const int index : indices)
            list += (list.empty() ? "" : ";") + objects[index].id;
        return list;
    }

    static std::string ParamRange(const SObject& object)
    {
        if (object.boolean)
            return Attribute("type", "boolean") + Attribute("default", object.defaultValue);
        return Attribute("min", object.min) + Attribute("max", object.max) +
               Attribute("default", object.defaultValue);
    }

    std::string ObjectText(const SObject& object) const
    {
        const std::string id = Attribute("id", object.id);
        const std::string persistent = Attribute("persistent", "true") + "/>";
        switch (object.kind)
        {
        case EObjectKind::Param:
            return "<PARAM" + id + ParamRange(object) + persistent;
        case EObjectKind::Formula:
            return "<FORMULA_PARAM" + id + ParamRange(object) + Attribute("formula", object.formula) + persistent;
        case EObjectKind::String:
            return "<STRING" + id + Attribute("default", object.defaultValue) + persistent;
        case EObjectKind::Curve:
            return "<CURVE" + id + Attribute("y_default", object.defaultValue) + persistent;
        case EObjectKind::FormulaCurve:
            return "<FORMULA_CURVE" + id + Attribute("formula", object.formula) + persistent;
        }
        return "";
    }

    static const char* WriterElementName(ELinkKind kind)
    {
        switch (kind)
        {
        case ELinkKind::Param:
            return "PARAM_LINK";
        case ELinkKind::ParamMulti:
            return "PARAM_MULTI_LINK";
        case ELinkKind::ParamToString:
            return "PARAM_TO_STRING_LINK";
        case ELinkKind::String:
            return "STRING_LINK";
        case ELinkKind::StringMulti:
            return "STRING_MULTI_LINK";
        case ELinkKind::Curve:
            return "CURVE_LINK";
        case ELinkKind::CurveMulti:
            return "CURVE_MULTI_LINK";
        }
        return "";
    }

    std::string WriterText(const SWriter& writer) const
    {
        const bool published = !PublishedProperties(writer).empty();
        std::string text = std::string("<") + WriterElementName(writer.kind) +
                           (published ? Attribute("id", writer.id) : "") + Attribute("from", List(writer.sources)) +
                           Attribute("to", List(writer.targets));
        text += Optional("formula", writer.formula) + Flag(writer.diff, "mode", "diff") +
                Optional("mux_function", writer.mux) + Flag(writer.normalized, "normalized", "true") +
                Flag(writer.reverse, "reverse", "true") + Optional("trigger_min", writer.triggerMin) +
                Optional("trigger_max", writer.triggerMax) + Flag(writer.modify, "trigger_condition", "modify") +
                Flag(writer.disabled, "enabled", "false");
        if (writer.kind == ELinkKind::StringMulti)
            text += Attribute("separator", writer.separator);
        if (writer.kind == ELinkKind::ParamToString)
            text += Attribute("value_format", ".4");
        return text + "/>";
    }

    std::string ElementText(const SElement& element) const
    {
        if (element.kind == SElement::Object)
            return ObjectText(objects[element.index]);
        const SWriter& writer = writers[element.index];
        if (element.kind == SElement::Writer)
            return WriterText(writer);
        const SDriver& driver = writer.drivers[element.driver];
        return "<PARAM_LINK" + Attribute("from", objects[driver.from].id) +
               Attribute("to", writer.PropertyId(driver.property)) + Optional("formula", driver.formula) + "/>";
    }
};

/// One of `candidates` (ascending, not empty), half the time one of the last
/// three: sources near their target make long chains, and paths that meet
/// again.
inline int PickNear(CSeededRandom& random, const std::vector<int>& candidates)
{
    const int end = static_cast<int>(candidates.size());
    const int recent = std::min(end, 3);
    return candidates[random.Chance(50) ? end - 1 - random.Below(recent) : random.Below(end)];
}

/// Up to `count` distinct ones of `candidates`, ascending.
inline std::vector<int> PickDistinct(CSeededRandom& random, const std::vector<int>& candidates, int count)
{
    std::vector<int> picked;
    while (static_cast<int>(picked.size()) < std::min(count, static_cast<int>(candidates.size())))
    {
        const int index = PickNear(random, candidates);
        if (std::find(picked.begin(), picked.end(), index) == picked.end())
            picked.push_back(index);
    }
    std::sort(picked.begin(), picked.end());
    return picked;
}

/// How a wiring of `MakeWiring` is mixed; drawn from its seed.
struct SWiringMix
{
    int formulaShare = 0;
    /// Of links whose order of hearing matters: trigger bounds, published
    /// properties, "modify" triggers, difference mode.
    int orderedShare = 0;
    int stringShare = 0;
    int curveShare = 0;
    int sectionCount = 1;
    /// Plain links from a button in front of the rest; 0 for none.
    int chainLength = 0;
};

class CWiringGenerator
{
public:
    CWiringGenerator(std::uint64_t seed, int mostWriters) : m_Random(seed), m_MostWriters(mostWriters)
    {
        m_Wiring.seed = seed;
    }

    SWiring Make(int sequenceCount)
    {
        DrawMix();
        AddButtons();
        AddChain();
        AddObjects();
        AddWriters();
        // Drawn last, so that the wiring of a seed does not depend on how many.
        for (int sequence = 0; sequence < sequenceCount; ++sequence)
        {
            std::vector<int>& clicks = m_Wiring.sequences.emplace_back(1 + m_Random.Below(4));
            for (int& click : clicks)
                click = m_Random.Below(2);
        }
        return m_Wiring;
    }

private:
    void DrawMix()
    {
        static const int formulaShares[] = {20, 35, 55};
        static const int orderedShares[] = {0, 15, 35};
        static const int textShares[] = {0, 0, 25};
        m_Mix.formulaShare = m_Random.Pick(formulaShares);
        m_Mix.orderedShare = m_Random.Pick(orderedShares);
        m_Mix.stringShare = m_Random.Pick(textShares);
        m_Mix.curveShare = m_Random.Pick(textShares);
        m_Mix.sectionCount = m_Random.Chance(40) ? 2 + m_Random.Below(2) : 1;
        m_Mix.chainLength = m_Random.Chance(20) ? 30 + m_Random.Below(11) : 0;
    }

    int Place() { return m_Random.Below(1000); }

    int Add(SObject object)
    {
        object.place = Place();
        m_Wiring.objects.push_back(std::move(object));
        return static_cast<int>(m_Wiring.objects.size()) - 1;
    }

    void AddButtons()
    {
        for (const char* id : {"b0", "b1"})
        {
            SObject button;
            button.id = id;
            button.button = true;
            button.boolean = true;
            button.defaultValue = m_Random.Chance(70) ? "0" : "1";
            Add(button);
        }
    }

    SWriter NewWriter(ELinkKind kind, std::vector<int> sources, std::vector<int> targets)
    {
        SWriter writer;
        writer.kind = kind;
        writer.sources = std::move(sources);
        writer.targets = std::move(targets);
        writer.place = Place();
        return writer;
    }

    void AddChain()
    {
        int previous = m_Random.Below(2);
        for (int k = 0; k < m_Mix.chainLength; ++k)
        {
            SObject link;
            link.id = "c" + std::to_string(k);
            const int index = Add(link);
            m_Wiring.writers.push_back(NewWriter(ELinkKind::Param, {previous}, {index}));
            previous = index;
        }
    }

    std::vector<int> Below(int end, bool (SObject::*kind)() const) const
    {
        std::vector<int> found;
        for (int k = 0; k < end; ++k)
        {
            if ((m_Wiring.objects[k].*kind)())
                found.push_back(k);
        }
        return found;
    }

    std::vector<int> NumbersBelow(int end) const { return Below(end, &SObject::IsNumber); }

    std::string FormulaOver(const std::vector<int>& reads, bool curve)
    {
        std::vector<std::string> names;
        for (const int read : reads)
            names.push_back(m_Wiring.objects[read].id);
        const std::string& a = names[0];
        const std::string& b = names[names.size() > 1 ? 1 : 0];
        const std::string& c = names.back();
        if (curve)
        {
            const std::string formulas[] = {"x*" + a + " + " + b, a + " - x*" + c + "*0.5",
                                            "min(x, " + a + ") + " + b + "*0.25"};
            return m_Random.Pick(formulas);
        }
        const std::string formulas[] = {a + " + " + b + "*0.5", "max(" + a + ", " + b + ") - " + c + "*0.25",
                                        "1 - " + a + "*" + c, "(" + a + " + " + b + " + " + c + ")/3",
                                        "min(" + a + ", 0.6) + " + b};
        return m_Random.Pick(formulas);
    }

    void AddObjects()
    {
        static const char* const ranges[][2] = {{"0", "1"}, {"0", "1"}, {"-1", "1"}, {"0", "10"}, {"0.2", "0.8"}};
        static const char* const defaults[] = {"0", "0", "0.25", "0.5", "1"};
        static const char* const texts[] = {"", "a", "bc"};
        const int count = 5 + m_Random.Below(8);
        int section = 0;
        for (int k = 0; k < count; ++k)
        {
            if (section + 1 < m_Mix.sectionCount && m_Random.Chance(25))
                ++section;
            SObject object;
            object.section = section;
            const int index = static_cast<int>(m_Wiring.objects.size());
            const std::vector<int> numbers = NumbersBelow(index);
            const std::vector<int> curves = Below(index, &SObject::IsCurve);
            if (m_Random.Chance(m_Mix.stringShare))
            {
                object.kind = EObjectKind::String;
                object.defaultValue = m_Random.Pick(texts);
            }
            else if (m_Random.Chance(m_Mix.curveShare))
            {
                object.kind = curves.empty() || m_Random.Chance(40) ? EObjectKind::FormulaCurve : EObjectKind::Curve;
                object.defaultValue = m_Random.Pick(defaults);
            }
            else
            {
                object.kind = m_Random.Chance(m_Mix.formulaShare) ? EObjectKind::Formula : EObjectKind::Param;
                const auto& range = ranges[m_Random.Below(5)];
                object.boolean = object.kind == EObjectKind::Param && m_Random.Chance(15);
                object.min = range[0];
                object.max = range[1];
                object.defaultValue = m_Random.Pick(defaults);
            }
            static const char* const prefixes[] = {"p", "f", "s", "k", "g"};
            object.id = prefixes[static_cast<int>(object.kind)] + std::to_string(index);
            if (object.IsFormula())
            {
                object.reads = PickDistinct(m_Random, numbers, 1 + m_Random.Below(3));
                object.formula = FormulaOver(object.reads, object.kind == EObjectKind::FormulaCurve);
                for (const int read : object.reads)
                    object.section = std::max(object.section, m_Wiring.objects[read].section);
            }
            Add(object);
        }
    }

    /// A section at or after every one of `ends`, the latest most often.
    int SectionAfter(const std::vector<int>& ends)
    {
        int section = 0;
        for (const int end : ends)
            section = std::max(section, m_Wiring.objects[end].section);
        if (section + 1 < m_Mix.sectionCount && m_Random.Chance(30))
            ++section;
        return section;
    }

    void SetParamLinkOptions(SWriter& writer)
    {
        static const char* const formulas[] = {"", "x*0.5", "1-x", "x*x", "min(x,0.3)", "max(x,0.6)", "x*2 - 0.5"};
        writer.formula = m_Random.Pick(formulas);
        writer.normalized = m_Random.Chance(25);
        writer.reverse = m_Random.Chance(15);
        writer.diff = m_Random.Chance(m_Mix.orderedShare / 2);
        writer.modify = m_Random.Chance(m_Mix.orderedShare / 2);
        writer.disabled = m_Random.Chance(5);
    }

    void SetParamMultiOptions(SWriter& writer)
    {
        // Bounds far from every value a wiring makes, so that rounding never
        // decides which side a value falls on.
        static const char* const bounds[] = {"0.3137", "0.6862", "-0.4113", "0.5317"};
        static const char* const muxes[] = {"max", "min", "mean", "-max", "-min", "-mean", "<", ">=", "=", ""};
        writer.mux = m_Random.Pick(muxes);
        writer.normalized = m_Random.Chance(30);
        writer.reverse = m_Random.Chance(15);
        if (m_Random.Chance(m_Mix.orderedShare))
            writer.triggerMin = m_Random.Pick(bounds);
        if (m_Random.Chance(m_Mix.orderedShare))
            writer.triggerMax = m_Random.Pick(bounds);
        writer.modify = m_Random.Chance(m_Mix.orderedShare / 2);
        writer.disabled = m_Random.Chance(5);
    }

    /// Later targets of the same kind a multiple link may take too.
    void AddLaterTargets(SWriter& writer, std::vector<int>& free, bool (SObject::*kind)() const)
    {
        for (int later = writer.targets.front() + 1; later < static_cast<int>(free.size()); ++later)
        {
            if (free[later] > 0 && (m_Wiring.objects[later].*kind)() && m_Random.Chance(15))
            {
                --free[later];
                writer.targets.push_back(later);
            }
        }
    }

    /// A writer for the parameter `target`, or false when nothing before it
    /// can feed it.
    bool MakeParamWriter(int target, std::vector<int>& free, SWriter& writer)
    {
        const std::vector<int> numbers = NumbersBelow(target);
        if (m_Random.Chance(45))
        {
            writer =
                NewWriter(ELinkKind::ParamMulti, PickDistinct(m_Random, numbers, 1 + m_Random.Below(3)), {target});
            AddLaterTargets(writer, free, &SObject::IsNumber);
            SetParamMultiOptions(writer);
            return true;
        }
        writer = NewWriter(ELinkKind::Param, {PickNear(m_Random, numbers)}, {target});
        SetParamLinkOptions(writer);
        return true;
    }

    bool MakeStringWriter(int target, std::vector<int>& free, SWriter& writer)
    {
        const std::vector<int> strings = Below(target, &SObject::IsString);
        if (strings.empty() || m_Random.Chance(50))
        {
            writer = NewWriter(ELinkKind::ParamToString, {PickNear(m_Random, NumbersBelow(target))}, {target});
        }
        else if (m_Random.Chance(50))
        {
            writer = NewWriter(ELinkKind::String, {PickNear(m_Random, strings)}, {target});
        }
        else
        {
            static const char* const separators[] = {",", " | ", "-"};
            writer =
                NewWriter(ELinkKind::StringMulti, PickDistinct(m_Random, strings, 1 + m_Random.Below(3)), {target});
            writer.separator = m_Random.Pick(separators);
            AddLaterTargets(writer, free, &SObject::IsString);
        }
        writer.modify = m_Random.Chance(m_Mix.orderedShare / 2);
        return true;
    }

    bool MakeCurveWriter(int target, std::vector<int>& free, SWriter& writer)
    {
        const std::vector<int> curves = Below(target, &SObject::IsCurve);
        if (curves.empty())
            return false;
        if (m_Random.Chance(50))
            writer = NewWriter(ELinkKind::Curve, {PickNear(m_Random, curves)}, {target});
        else
        {
            static const char* const operations[] = {"", "+", "-", "*"};
            writer =
                NewWriter(ELinkKind::CurveMulti, PickDistinct(m_Random, curves, 1 + m_Random.Below(3)), {target});
            writer.mux = m_Random.Pick(operations);
            AddLaterTargets(writer, free, &SObject::IsWritableCurve);
        }
        writer.modify = m_Random.Chance(m_Mix.orderedShare / 2);
        return true;
    }

    void AddDrivers(SWriter& writer, int index)
    {
        if (!m_Random.Chance(m_Mix.orderedShare))
            return;
        writer.id = "w" + std::to_string(index);
        const int first = *std::min_element(writer.targets.begin(), writer.targets.end());
        const std::vector<int> numbers = NumbersBelow(first);
        static const char* const formulas[] = {"", "1-x", "x*2"};
        std::vector<EProperty> properties = {EProperty::Enabled};
        if (writer.kind == ELinkKind::Param || writer.kind == ELinkKind::ParamMulti)
        {
            if (m_Random.Chance(40))
                properties.push_back(EProperty::Reverse);
            if (writer.kind == ELinkKind::Param && m_Random.Chance(30))
                properties.push_back(EProperty::Mode);
            if (m_Random.Chance(30))
                properties.erase(properties.begin());
        }
        if (m_MostWriters > 1 && m_Random.Chance(25))
            properties.push_back(properties.front());
        for (const EProperty property : properties)
        {
            SDriver driver;
            driver.property = property;
            driver.from = PickNear(m_Random, numbers);
            driver.formula = m_Random.Pick(formulas);
            // A file builds only the properties its own links name.
            driver.section = writer.section;
            driver.place = Place();
            writer.drivers.push_back(driver);
        }
    }

    void AddWriters()
    {
        std::vector<SObject>& objects = m_Wiring.objects;
        // How many more links each object takes; a multiple link may take a
        // place of a later object too.
        std::vector<int> free(objects.size(), 0);
        for (std::size_t k = 2 + static_cast<std::size_t>(m_Mix.chainLength); k < objects.size(); ++k)
        {
            if (objects[k].IsFormula() || m_Random.Chance(15))
                continue;
            free[k] = m_MostWriters == 1 ? 1 : 1 + m_Random.Below(m_MostWriters);
        }
        for (int target = 0; target < static_cast<int>(objects.size()); ++target)
        {
            while (free[target] > 0)
            {
                --free[target];
                SWriter writer;
                const EObjectKind kind = objects[target].kind;
                const bool made = kind == EObjectKind::Param    ? MakeParamWriter(target, free, writer)
                                  : kind == EObjectKind::String ? MakeStringWriter(target, free, writer)
                                                                : MakeCurveWriter(target, free, writer);
                if (!made)
                    continue;
                std::vector<int> ends = writer.sources;
                ends.insert(ends.end(), writer.targets.begin(), writer.targets.end());
                writer.section = SectionAfter(ends);
                AddDrivers(writer, static_cast<int>(m_Wiring.writers.size()));
                m_Wiring.writers.push_back(writer);
            }
        }
    }

    CSeededRandom m_Random;
    const int m_MostWriters;
    SWiringMix m_Mix;
    SWiring m_Wiring;
};

/// A wiring of the buttons, maybe a chain of 30 to 40 links behind one, and
/// 5 to 12 parameters, strings, curves and formulas over one to three MODEL
/// sections, each written by up to `mostWriters` links, and `sequenceCount`
/// sequences of 1 to 4 clicks.
inline SWiring MakeWiring(std::uint64_t seed, int mostWriters, int sequenceCount)
{
    return CWiringGenerator(seed, mostWriters).Make(sequenceCount);
}

/// What the functions that add to a generated wiring build it with.
namespace Extending {

inline int Add(SWiring& wiring, SObject object)
{
    wiring.objects.push_back(std::move(object));
    return static_cast<int>(wiring.objects.size()) - 1;
}

inline SObject Param(const std::string& id, int section, int place, bool beside = false)
{
    SObject param;
    param.id = id;
    param.section = section;
    param.place = place;
    param.beside = beside;
    return param;
}

inline SWriter Writer(ELinkKind kind, std::vector<int> sources, std::vector<int> targets, int section, int place,
                      bool beside = false)
{
    SWriter writer;
    writer.kind = kind;
    writer.sources = std::move(sources);
    writer.targets = std::move(targets);
    writer.section = section;
    writer.place = place;
    writer.beside = beside;
    return writer;
}

inline int Button(const SWiring& wiring, const char* id)
{
    for (std::size_t k = 0; k < wiring.objects.size(); ++k)
    {
        if (wiring.objects[k].button && wiring.objects[k].id == id)
            return static_cast<int>(k);
    }
    return -1;
}

} // namespace Extending

/// The warning a model that `AddFan` extended gives once as it loads.
inline const char* const FanReaderHearsEnds =
    "The link from fs to ft judges what it hears by its moves, on changes too long to pass it every value: it "
    "hears the values each change ends with and may miss those in between.";

/// Adds to the last MODEL section of `wiring`, after its elements, a fan
/// that b1 starts and that reaches nothing of the wiring: b1 into fx; 100
/// parameters holding fx and 100 holding 1 - fx; their mean in fs, read by
/// 100 parameters and by a link that writes ft on a change. Under the plain
/// rule a click on b1 passes the mean's 200 writes to fs's 101 readers, more
/// steps than one change may take; the model has fs's writer wait when
/// reached again all the same, the change being read by a link that judges
/// moves, and names that link in its report (`FanReaderHearsEnds`). Every
/// object of the fan is set beside the wiring.
inline void AddFan(SWiring& wiring)
{
    using namespace Extending;
    const int section = wiring.SectionCount() - 1;
    int place = 1000;
    const int fx = Add(wiring, Param("fx", section, place++, true));
    wiring.writers.push_back(Writer(ELinkKind::Param, {Button(wiring, "b1")}, {fx}, section, place++, true));
    std::vector<int> halves;
    for (const char* formula : {"x", "1-x"})
    {
        for (int k = 0; k < 100; ++k)
        {
            const int half = Add(wiring, Param("fh" + std::to_string(halves.size()), section, place++, true));
            halves.push_back(half);
            wiring.writers.push_back(Writer(ELinkKind::Param, {fx}, {half}, section, place++, true));
            wiring.writers.back().formula = formula;
        }
    }
    const int fs = Add(wiring, Param("fs", section, place++, true));
    wiring.writers.push_back(Writer(ELinkKind::ParamMulti, halves, {fs}, section, place++, true));
    wiring.writers.back().mux = "mean";
    for (int k = 0; k < 100; ++k)
    {
        const int reader = Add(wiring, Param("fr" + std::to_string(k), section, place++, true));
        wiring.writers.push_back(Writer(ELinkKind::Param, {fs}, {reader}, section, place++, true));
    }
    const int ft = Add(wiring, Param("ft", section, place++, true));
    wiring.writers.push_back(Writer(ELinkKind::Param, {fs}, {ft}, section, place++, true));
    wiring.writers.back().modify = true;
    wiring.writers.back().formula = "x*0.5";
}

/// Adds to `wiring`, drawn from its seed, behind some of the parameters
/// several links write: a reader in difference mode, one that writes on a
/// change or a multiple link with a trigger bound, each read in turn by a
/// plain link.
inline void AddOrderedReaders(SWiring& wiring)
{
    using namespace Extending;
    CSeededRandom random(wiring.seed ^ 0x0DE7EDULL);
    const int sections = wiring.SectionCount();
    const auto sectionAfter = [&](std::initializer_list<int> ends) {
        int section = 0;
        for (const int end : ends)
            section = std::max(section, wiring.objects[end].section);
        return section + 1 < sections && random.Chance(30) ? section + 1 : section;
    };
    const std::size_t generated = wiring.objects.size();
    for (const auto& [id, writes] : wiring.WritersOfTargets())
    {
        const auto target = std::find_if(wiring.objects.begin(), wiring.objects.begin() + generated,
                                         [&id = id](const SObject& object) { return object.id == id; });
        if (writes.size() < 2 || target == wiring.objects.begin() + generated || !target->IsNumber() ||
            !random.Chance(70))
            continue;
        const int shared = static_cast<int>(target - wiring.objects.begin());
        const std::string name = std::to_string(wiring.objects.size());
        const int reader = Add(wiring, Param("r" + name, sectionAfter({shared}), random.Below(1000)));
        wiring.objects[reader].defaultValue = random.Chance(50) ? "0.1" : "0.5";
        const int kind = random.Below(3);
        SWriter reading = Writer(kind == 2 ? ELinkKind::ParamMulti : ELinkKind::Param, {shared}, {reader},
                                 sectionAfter({shared, reader}), random.Below(1000));
        static const char* const formulas[] = {"", "x*0.5", "1-x"};
        static const char* const bounds[] = {"0.3137", "0.6862"};
        if (kind == 0)
            reading.diff = true;
        else if (kind == 1)
            reading.modify = true;
        if (kind < 2)
            reading.formula = random.Pick(formulas);
        else if (random.Chance(50))
            reading.triggerMin = random.Pick(bounds);
        else
            reading.triggerMax = random.Pick(bounds);
        wiring.writers.push_back(reading);
        const int follower = Add(wiring, Param("u" + name, sectionAfter({reader}), random.Below(1000)));
        wiring.writers.push_back(
            Writer(ELinkKind::Param, {reader}, {follower}, sectionAfter({reader, follower}), random.Below(1000)));
    }
}

/// Adds to `wiring`, drawn from its seed, one or two links from later
/// parameters or formulas back into earlier parameters no link writes,
/// which close cycles. A cycle stops where a change comes back to a listener
/// still running, which may leave a formula on it holding what its sources
/// held before; no restore can give back both such a formula's sources and a
/// target other links write too, so each target of a link back stays one
/// link's.
inline void AddCycles(SWiring& wiring)
{
    using namespace Extending;
    CSeededRandom random(wiring.seed ^ 0xC1C1EULL);
    const int sections = wiring.SectionCount();
    std::set<std::string> written;
    for (const auto& entry : wiring.WritersOfTargets())
        written.insert(entry.first);
    std::vector<int> numbers;
    std::vector<int> params;
    for (std::size_t k = 0; k < wiring.objects.size(); ++k)
    {
        const SObject& object = wiring.objects[k];
        if (object.removed || object.beside || !object.IsNumber())
            continue;
        numbers.push_back(static_cast<int>(k));
        if (object.kind == EObjectKind::Param && !object.button && written.count(object.id) == 0)
            params.push_back(static_cast<int>(k));
    }
    for (int cycle = 1 + random.Below(2); cycle > 0 && !params.empty(); --cycle)
    {
        const int into = params[static_cast<std::size_t>(random.Below(static_cast<int>(params.size())))];
        std::vector<int> later;
        for (const int number : numbers)
        {
            if (number > into)
                later.push_back(number);
        }
        if (later.empty())
            continue;
        const int from = PickNear(random, later);
        params.erase(std::find(params.begin(), params.end(), into));
        const int section = std::max(wiring.objects[from].section, wiring.objects[into].section);
        SWriter back =
            Writer(ELinkKind::Param, {from}, {into},
                   section + 1 < sections && random.Chance(30) ? section + 1 : section, random.Below(1000));
        back.formula = random.Chance(50) ? "x*0.5" : "1-x";
        wiring.writers.push_back(back);
    }
}

/// Takes the plain link `writer` and its target out of a chain: whatever
/// read the target reads the link's source instead. False when the link
/// does more than copy, or a formula, whose text names it, reads the target.
inline bool SpliceOut(SWiring& wiring, int writer)
{
    SWriter& link = wiring.writers[writer];
    if (link.removed || link.kind != ELinkKind::Param || !link.formula.empty() || link.diff || link.normalized ||
        link.reverse || link.modify || link.disabled || !link.drivers.empty())
        return false;
    const int target = link.targets.front();
    const int source = link.sources.front();
    for (const SObject& object : wiring.objects)
    {
        if (!object.removed && std::find(object.reads.begin(), object.reads.end(), target) != object.reads.end())
            return false;
    }
    for (std::size_t k = 0; k < wiring.writers.size(); ++k)
    {
        SWriter& other = wiring.writers[k];
        if (static_cast<int>(k) == writer || other.removed)
            continue;
        if (std::find(other.targets.begin(), other.targets.end(), target) != other.targets.end())
            return false;
        std::replace(other.sources.begin(), other.sources.end(), target, source);
        for (SDriver& driver : other.drivers)
            driver.from = driver.from == target ? source : driver.from;
    }
    link.removed = true;
    wiring.objects[target].removed = true;
    return true;
}

/// Makes `wiring` as small as it goes while `fails` holds: drops click
/// sequences, links, drivers, clicks, and objects nothing reads or writes,
/// shortens chains of plain links, and tries it in one MODEL section.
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
            if (names(writer.sources) || names(writer.targets))
                return true;
            for (const SDriver& driver : writer.drivers)
            {
                if (!driver.removed && driver.from == index)
                    return true;
            }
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
        // Sequences first: each one dropped makes every later attempt cheaper.
        for (std::size_t k = wiring.sequences.size(); k-- > 0 && wiring.sequences.size() > 1;)
            attempt([k](SWiring& candidate) {
                candidate.sequences.erase(candidate.sequences.begin() + static_cast<std::ptrdiff_t>(k));
                return true;
            });
        for (std::size_t k = 0; k < wiring.writers.size(); ++k)
        {
            if (wiring.writers[k].beside)
                continue;
            const auto onWriter = [&attempt, k](auto edit) {
                attempt([k, edit](SWiring& candidate) {
                    SWriter& writer = candidate.writers[k];
                    return !writer.removed && edit(writer);
                });
            };
            onWriter([](SWriter& writer) { return !std::exchange(writer.removed, true); });
            for (std::size_t d = 0; d < wiring.writers[k].drivers.size(); ++d)
                onWriter([d](SWriter& writer) { return !std::exchange(writer.drivers[d].removed, true); });
            for (std::vector<int> SWriter::*ends : {&SWriter::sources, &SWriter::targets})
                onWriter([ends](SWriter& writer) {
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
            attempt([k](SWiring& candidate) { return !std::exchange(candidate.objects[k].removed, true); });
        }
        for (std::size_t k = 0; k < wiring.writers.size(); ++k)
        {
            if (!wiring.writers[k].beside)
                attempt([k](SWiring& candidate) { return SpliceOut(candidate, static_cast<int>(k)); });
        }
        if (wiring.SectionCount() > 1)
            attempt([](SWiring& candidate) {
                for (SObject& object : candidate.objects)
                    object.section = 0;
                for (SWriter& writer : candidate.writers)
                {
                    writer.section = 0;
                    for (SDriver& driver : writer.drivers)
                        driver.section = 0;
                }
                return true;
            });
    }
    return wiring;
}

} // namespace Orvex::SkinEngine::RandomWiring
