// zqhost editor on a skin of a preset's own: a person clicks, the host saves
// the state, and a fresh editor restores it from the chunk. What was saved is
// the answer: every persistent value must come back as it was saved, however
// the links between them are written.

#include "Support/Tools/ZQHostRun.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ZQHostTests;

class ZQHostRestoreTest : public ZQHostTest
{
protected:
    /// On the skin written: a click on b0, the state saved to
    /// "saved.chunk"; "nothing.txt" left for a run with no input.
    SRun ClickB0AndSave()
    {
        WriteText(File("click.txt"), "click 10 10\n");
        WriteText(File("nothing.txt"), "# no input\n");
        return Run({"editor", "--preset", "skin.preset", "--script", "click.txt", "--chunk-out", "saved.chunk"});
    }
};

const char* const Buttons = R"(<COLUMN><ROW><INVISIBLE_PARAM_BUTTON param_id="b0" width="20" height="20"/>)"
                            R"(<INVISIBLE_PARAM_BUTTON param_id="b1" width="20" height="20"/></ROW></COLUMN>)";

std::string Param(const std::string& id, const char* more = R"(max="1")")
{
    return "<PARAM id=\"" + id + "\" min=\"0\" " + more + " persistent=\"true\"/>";
}

std::string Button(const std::string& id)
{
    return Param(id, R"(max="1" type="boolean")");
}

// Each row: a skin, the clicks that make the saved state (b0 at 10 10, b1
// at 30 10), the warning the restoring run gives once (empty: none), and
// what the saved state must hold for the row to show its fault. A reader
// of the hub holds what the click's bound left it (718, not 730), and the
// restore's resume passes the bound once more: the saved values stand all
// the same, and the report says that the links stopped.
/// `chunk` with `items` (name, value text) added after the parameters of
/// the skin's state, the state in the GUI part; the header's first four
/// bytes are the record's size.
std::string WithParamItems(std::string chunk, const std::vector<std::pair<std::string, std::string>>& items)
{
    const std::size_t gui = chunk.find("<GUI>");
    const std::size_t countAt = chunk.find("<paramCount>", gui);
    EXPECT_NE(countAt, std::string::npos);
    if (countAt == std::string::npos)
        return chunk;
    const std::size_t countEnd = chunk.find("</paramCount>", countAt);
    const std::size_t countFrom = countAt + std::strlen("<paramCount>");
    const int count = std::stoi(chunk.substr(countFrom, countEnd - countFrom));
    std::string added;
    for (std::size_t k = 0; k < items.size(); ++k)
    {
        const std::string item = "param" + std::to_string(count + static_cast<int>(k));
        added +=
            "<" + item + "><name>" + items[k].first + "</name><value>" + items[k].second + "</value></" + item + ">";
    }
    chunk.insert(chunk.find("</paramStates>", countEnd), added);
    chunk.replace(countFrom, countEnd - countFrom, std::to_string(count + static_cast<int>(items.size())));
    const std::int32_t size = static_cast<std::int32_t>(chunk.size());
    std::memcpy(chunk.data(), &size, sizeof size);
    return chunk;
}

TEST_F(ZQHostRestoreTest, ARestoredStateHoldsEveryValueThatWasSaved)
{
    struct SCase
    {
        std::string name;
        std::string skin;
        std::string clicks;
        std::string told;
        std::map<std::string, std::string> saved;
    };
    const std::string restoreBound = "Links, connections and formulas pass the changes of one load, restore or "
                                     "gesture on more than 524288 times: what follows stops there.";
    const std::string hub =
        Button("b0") + Button("b1") +
        R"(<PARAM id="H" min="0" max="100000" default="0" persistent="true"/>)"
        R"(<REPEAT count="730"><PARAM id="r$index$" min="0" max="100000" default="0")"
        R"( persistent="true"/><PARAM_LINK from="H" to="r$index$"/></REPEAT>)"
        R"x(<REPEAT count="730"><PARAM_LINK from="b0" to="H" formula="x*($index$+1)"/></REPEAT>)x";
    const std::vector<SCase> cases = {
        {"a difference link reads a parameter two links write",
         Button("b0") + Button("b1") + Param("a") + Param("c") + Param("S") +
             Param("T", R"(max="1" default="0.1")") + Param("U") +
             R"(<PARAM_LINK from="b0" to="a" formula="x*0.6"/><PARAM_LINK from="b1" to="c" formula="x*0.3"/>)"
             R"(<PARAM_LINK from="a" to="S"/><PARAM_LINK from="c" to="S"/>)"
             R"(<PARAM_LINK from="S" to="T" mode="diff"/><PARAM_LINK from="T" to="U"/>)",
         "click 30 10\nclick 10 10\n",
         "",
         {{"S", "0.60000002384"}, {"T", "0.69999998808"}, {"U", "0.69999998808"}}},
        {"a parameter two links write feeds another that two links write",
         Button("b0") + Button("b1") + Param("p0") + Param("p1", R"(max="1" default="0.6")") + Param("p2") +
             Param("p3") + Param("p5", R"(max="1" default="0.6")") + Param("p6", R"(max="1" default="0.6")") +
             R"(<FORMULA_PARAM id="f1" formula="p5*0.5+p1*0.3" min="0" max="1"/>)"
             R"(<PARAM_MULTI_LINK id="m3" from="p3;p0;p1" to="p5" mux_function="mean"/>)"
             R"(<PARAM_LINK from="f1" to="p6"/><PARAM_LINK from="p0" to="p2" formula="x*x"/>)"
             R"(<PARAM_LINK from="b0" to="p0" formula="x*0.4"/><PARAM_LINK from="p2" to="p5" formula="x"/>)"
             R"(<PARAM_MULTI_LINK id="m0" from="p1" to="p2" mux_function="min"/>)"
             R"(<PARAM_MULTI_LINK id="m2" from="p0" to="p3" mux_function="max"/>)",
         "click 10 10\nclick 10 10\nclick 30 10\nclick 10 10\n",
         "",
         {{"p2", "0.16000001132"}, {"p5", "0.46666669846"}}},
        {"resuming 730 links into a parameter that 730 persistent parameters read",
         hub,
         "click 10 10\n",
         restoreBound,
         {{"b0", "1"}}},
    };
    for (const SCase& each : cases)
    {
        SCOPED_TRACE(each.name);
        WriteSkinAndPreset("<SKIN>" + each.skin + Buttons + "</SKIN>");
        WriteText(File("clicks.txt"), each.clicks);
        WriteText(File("nothing.txt"), "# no input\n");
        const SRun clicked =
            Run({"editor", "--preset", "skin.preset", "--script", "clicks.txt", "--chunk-out", "saved.chunk"});
        ASSERT_EQ(clicked.status, 0) << clicked.err;
        const SRun restored =
            Run({"editor", "--chunk-in", "saved.chunk", "--script", "nothing.txt", "--chunk-out", "restored.chunk"});
        ASSERT_EQ(restored.status, 0) << restored.err;
        if (each.told.empty())
        {
            EXPECT_EQ(restored.err.find("Skin Parsing"), std::string::npos) << restored.err;
        }
        else
        {
            const std::size_t told = restored.err.find(each.told);
            EXPECT_NE(told, std::string::npos) << restored.err;
            EXPECT_EQ(restored.err.find(each.told, told + 1), std::string::npos) << restored.err;
        }
        const std::map<std::string, std::string> saved = SkinStateValues(ReadText(File("saved.chunk")));
        for (const auto& [id, value] : each.saved)
            EXPECT_EQ(saved.count(id) != 0 ? saved.at(id) : "none", value) << id;
        EXPECT_EQ(SkinStateValues(ReadText(File("restored.chunk"))), saved);
    }
}

// A chunk edited by hand so that its skin state names the hub H a thousand
// times, 0 and 1,000,000 in turn, after the value the click left. The last
// value given stands and H's 600 readers come back as saved; and the restore
// costs what naming H once costs: every time H were set again it would tell
// all its readers, and a thousand times that passes the bound of what one
// restore may pass on, which the restore would report.
TEST_F(ZQHostRestoreTest, AStateNamingAValueManyTimesRestoresItsLastAtTheCostOfOnce)
{
    constexpr int Repeats = 1000;
    WriteSkinAndPreset("<SKIN>" + Button("b0") + Button("b1") +
                       R"(<PARAM id="H" min="0" max="1000000" default="0" persistent="true"/>)"
                       R"(<REPEAT count="600"><PARAM id="r$index$" min="0" max="1000000" default="0")"
                       R"( persistent="true"/><PARAM_LINK from="H" to="r$index$"/></REPEAT>)"
                       R"x(<REPEAT count="2"><PARAM_LINK from="b0" to="H" formula="x*($index$+1)"/></REPEAT>)x" +
                       Buttons + "</SKIN>");
    const SRun clicked = ClickB0AndSave();
    ASSERT_EQ(clicked.status, 0) << clicked.err;

    std::vector<std::pair<std::string, std::string>> repeats;
    for (int k = 0; k < Repeats; ++k)
        repeats.emplace_back("H", (Repeats - k) % 2 == 1 ? "1000000" : "0");
    WriteText(File("edited.chunk"), WithParamItems(ReadText(File("saved.chunk")), repeats));

    const SRun restored =
        Run({"editor", "--chunk-in", "edited.chunk", "--script", "nothing.txt", "--chunk-out", "restored.chunk"});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(restored.err.find("Links, connections and formulas pass the changes"), std::string::npos)
        << restored.err;
    std::map<std::string, std::string> expected = SkinStateValues(ReadText(File("saved.chunk")));
    ASSERT_EQ(expected.count("H"), 1u);
    EXPECT_NE(expected["H"], "1000000");
    expected["H"] = "1000000";
    EXPECT_EQ(SkinStateValues(ReadText(File("restored.chunk"))), expected);
}

// A chunk edited by hand so that its state names H again after its saved
// value, with a value that is none: "nan", or text that is no number. H and
// its readers come back as saved: the item that gives nothing takes no
// place from the one that gives the value.
TEST_F(ZQHostRestoreTest, AnItemGivingNoValueLeavesTheSavedOneStanding)
{
    WriteSkinAndPreset(
        "<SKIN>" + Button("b0") + Button("b1") +
        R"(<PARAM id="H" min="0" max="1000" default="0" persistent="true"/>)"
        R"(<REPEAT count="3"><PARAM id="r$index$" min="0" max="1000" default="0")"
        R"( persistent="true"/><PARAM_LINK from="H" to="r$index$" formula="x+$index$"/></REPEAT>)"
        R"x(<PARAM_LINK from="b0" to="H" formula="x*38"/><PARAM_LINK from="b1" to="H" formula="x*45+7"/>)x" +
        Buttons + "</SKIN>");
    const SRun clicked = ClickB0AndSave();
    ASSERT_EQ(clicked.status, 0) << clicked.err;
    const std::map<std::string, std::string> saved = SkinStateValues(ReadText(File("saved.chunk")));
    ASSERT_EQ(saved.count("H"), 1u);
    for (const char* none : {"nan", "-nan", "many"})
    {
        SCOPED_TRACE(none);
        WriteText(File("edited.chunk"), WithParamItems(ReadText(File("saved.chunk")), {{"H", none}}));
        const SRun restored = Run(
            {"editor", "--chunk-in", "edited.chunk", "--script", "nothing.txt", "--chunk-out", "restored.chunk"});
        ASSERT_EQ(restored.status, 0) << restored.err;
        EXPECT_EQ(SkinStateValues(ReadText(File("restored.chunk"))), saved);
    }
}

/// `chunk` with its skin state replaced by `state` (the text inside
/// "<state>"), the record's size in the header's first four bytes.
std::string WithState(std::string chunk, const std::string& state)
{
    const std::size_t gui = chunk.find("<GUI>");
    const std::size_t start = chunk.find("<state>", gui);
    const std::size_t end = chunk.find("</state>", start);
    EXPECT_TRUE(start != std::string::npos && end != std::string::npos);
    if (start == std::string::npos || end == std::string::npos)
        return chunk;
    chunk.replace(start + std::strlen("<state>"), end - start - std::strlen("<state>"), state);
    const std::int32_t size = static_cast<std::int32_t>(chunk.size());
    std::memcpy(chunk.data(), &size, sizeof size);
    return chunk;
}

/// A state's list object `list` of the items (name, value as written).
std::string StateList(const std::string& list, const std::string& item,
                      const std::vector<std::pair<std::string, std::string>>& items)
{
    std::string text = "<" + list + "><" + item + "Count>" + std::to_string(items.size()) + "</" + item + "Count>";
    for (std::size_t k = 0; k < items.size(); ++k)
    {
        const std::string key = item + std::to_string(k);
        text +=
            "<" + key + "><name>" + items[k].first + "</name><value>" + items[k].second + "</value></" + key + ">";
    }
    return text + "</" + list + ">";
}

/// An item of a list written by hand: its index in the list, its name and
/// its value as written.
struct SHeldItem
{
    long index;
    std::string name;
    std::string value;
};

/// A state's list object `list` whose count item says `count` and which
/// holds `items` at their own indices, in the order given.
std::string ListAt(const std::string& list, const std::string& item, const std::string& count,
                   const std::vector<SHeldItem>& items)
{
    std::string text = "<" + list + "><" + item + "Count>" + count + "</" + item + "Count>";
    for (const SHeldItem& held : items)
    {
        const std::string key = item + std::to_string(held.index);
        text += "<" + key + "><name>" + held.name + "</name><value>" + held.value + "</value></" + key + ">";
    }
    return text + "</" + list + ">";
}

/// A curve item's value: a constant function whose content is `content`.
std::string ConstantCurve(const std::string& content)
{
    return "<isNull>0</isNull><type>{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}</type><content>" + content + "</content>";
}

/// The content of the value of the curve `id` in `chunk`, "none" without one.
std::string CurveContent(const std::string& chunk, const std::string& id)
{
    const std::regex curve("<name>" + id + "</name><value>.*?<content>(.*?)</content>");
    std::smatch found;
    return std::regex_search(chunk, found, curve) ? std::string(found[1]) : "none";
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A state written by hand: each kind of item (a parameter, a curve's
// content, a collection count, a text) given a spelling that is no finite
// number, alone or after the item that gives the saved value. Only a whole
// finite number gives a number; an item that gives none is told once and
// passed over, and everything else of the state restores: the earlier item
// of its name stands, or, without one, the object is as if the state did
// not name it. A text takes any text.
TEST_F(ZQHostRestoreTest, AnItemGivesOnlyAFiniteNumberAndOneThatGivesNoneIsToldAndPassedOver)
{
    WriteSkinAndPreset(
        "<SKIN>" + Button("b0") + Button("b1") +
        "<MODEL><PARAM id=\"hval\" min=\"0\" max=\"1000000\" default=\"7\" persistent=\"true\"/>"
        "<PARAM id=\"half\" min=\"0\" max=\"3000000\" persistent=\"true\"/>"
        "<PARAM_LINK from=\"hval\" to=\"half\" formula=\"x*2\"/>"
        "<STRING id=\"t\" default=\"hello\" persistent=\"true\"/><CURVE id=\"c\" persistent=\"true\"/>"
        "<COLLECTION id=\"col\" count=\"3\" persistent=\"true\"><PARAM id=\"$item_id$.v\" min=\"0\" max=\"100\""
        " persistent=\"true\"/></COLLECTION></MODEL>" +
        std::string(Buttons) + "</SKIN>");
    const SRun made = ClickB0AndSave();
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string chunk = ReadText(File("saved.chunk"));

    using CItems = std::vector<std::pair<std::string, std::string>>;
    const CItems params = {
        {"half", "76"}, {"hval", "38"}, {"col[2].v", "33"}, {"col[1].v", "22"}, {"col[0].v", "11"}};
    const CItems curve = {{"c", ConstantCurve("<value>0.5</value>")}};
    const CItems text = {{"t", "saved"}};
    const CItems count = {{"col.count", "3"}};
    const auto state = [](const CItems& numbers, const CItems& curves, const CItems& texts, const CItems& counts) {
        return "<version>2</version>" + StateList("paramStates", "param", numbers) +
               StateList("curveStates", "curve", curves) + StateList("surfaceStates", "surface", {}) +
               StateList("stringStates", "string", texts) + StateList("collectionCountStates", "collection", counts);
    };
    const auto with = [](CItems items, const std::string& name, const std::string& value) {
        items.emplace_back(name, value);
        return items;
    };
    const auto restore = [&](const std::string& stateText) {
        WriteText(File("edited.chunk"), WithState(chunk, stateText));
        const SRun restored = Run(
            {"editor", "--chunk-in", "edited.chunk", "--script", "nothing.txt", "--chunk-out", "restored.chunk"});
        EXPECT_EQ(restored.status, 0) << restored.err;
        return restored.err;
    };
    const std::string baseline = restore(state(params, curve, text, count));
    ASSERT_TRUE(baseline.empty()) << baseline;
    const std::string savedChunk = ReadText(File("restored.chunk"));
    const std::map<std::string, std::string> saved = SkinStateValues(savedChunk);
    ASSERT_EQ(saved.at("hval"), "38");
    ASSERT_EQ(saved.at("col[0].v"), "11");
    ASSERT_EQ(CurveContent(savedChunk, "c"), "<value>0.5</value>");

    // More spellings are read by the state's own test; these are one of
    // each way a text fails to be a finite number.
    for (const std::string spelling : {"nan", "-inf", "5abc", "0x10", ""})
    {
        SCOPED_TRACE("\"" + spelling + "\"");
        CItems lone = params;
        lone[1].second = spelling;
        const std::string badCurve = ConstantCurve("<value>" + spelling + "</value>");
        struct SCase
        {
            const char* name;
            std::string state;
            std::map<std::string, std::string> changed;
            std::string curve;
        };
        // One item of each kind in each restore: each is told, or not, on
        // its own line.
        const SCase cases[] = {
            {"each alone",
             state(lone, {{"c", badCurve}}, {{"t", spelling}}, {{"col.count", spelling}}),
             {{"hval", "7"}, {"half", "14"}, {"t", spelling}},
             "<value>0</value>"},
            {"each after its saved value",
             state(with(params, "hval", spelling), with(curve, "c", badCurve), with(text, "t", spelling),
                   with(count, "col.count", spelling)),
             {{"t", spelling}},
             "<value>0.5</value>"},
        };
        for (const SCase& each : cases)
        {
            SCOPED_TRACE(each.name);
            std::map<std::string, std::string> expected = saved;
            for (const auto& [id, value] : each.changed)
                expected[id] = value;
            const std::string err = restore(each.state);
            const std::string restored = ReadText(File("restored.chunk"));
            EXPECT_EQ(SkinStateValues(restored), expected);
            EXPECT_EQ(CurveContent(restored, "c"), each.curve);
            EXPECT_EQ(Count(err, "Restore Warning"), 1u) << err;
            for (const char* told : {"hval", "c", "col.count"})
                EXPECT_EQ(Count(err, "- \"" + std::string(told) + "\""), 1u) << told << "\n" << err;
            EXPECT_EQ(Count(err, "- \"t\""), 0u) << err;
        }
    }

    // A curve item without content is passed over like any other.
    const std::string err = restore(state(params, with(curve, "c", ConstantCurve("")), text, count));
    EXPECT_EQ(Count(err, "- \"c\""), 1u) << err;
    EXPECT_EQ(SkinStateValues(ReadText(File("restored.chunk"))), saved);

    // Rendering from such a state tells the same; past the first few, the
    // items passed over are counted.
    CItems many = with(params, "hval", "nan");
    for (int k = 0; k < 10; ++k)
        many.emplace_back("q" + std::to_string(k), "nan");
    WriteText(File("edited.chunk"), WithState(chunk, state(many, curve, text, count)));
    const SRun processed = Run({"process", "in.wav", "out.wav", "--chunk-in", "edited.chunk"});
    EXPECT_EQ(processed.status, 0) << processed.err;
    EXPECT_EQ(Count(processed.err, "zqhost process: Restore Warning"), 1u) << processed.err;
    EXPECT_EQ(Count(processed.err, "- \"hval\""), 1u) << processed.err;
    EXPECT_EQ(Count(processed.err, "... and 3 more"), 1u) << processed.err;

    // A list whose count is no number leaves nothing to tell what the state
    // names: the restore fails, says so, and the run fails with it.
    std::string unreadable = state(params, curve, text, count);
    unreadable.replace(unreadable.find("<paramCount>5"), std::strlen("<paramCount>5"), "<paramCount>five");
    WriteText(File("edited.chunk"), WithState(chunk, unreadable));
    const SRun refused =
        Run({"editor", "--chunk-in", "edited.chunk", "--script", "nothing.txt", "--chunk-out", "refused.chunk"});
    EXPECT_NE(refused.status, 0);
    EXPECT_EQ(Count(refused.err, "Restore Error"), 1u) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(File("refused.chunk")));
}

/// The chunk `chunk` with its size in the header's first four bytes.
std::string WithRecordSize(std::string chunk)
{
    const std::int32_t size = static_cast<std::int32_t>(chunk.size());
    std::memcpy(chunk.data(), &size, sizeof size);
    return chunk;
}

/// The chunk `text` without its first span from `from` to the `to` after it, both
/// included.
std::string Without(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t start = text.find(from);
    const std::size_t end = text.find(to, start);
    EXPECT_TRUE(start != std::string::npos && end != std::string::npos) << from;
    if (start != std::string::npos && end != std::string::npos)
        text.erase(start, end + to.size() - start);
    return WithRecordSize(text);
}

/// The chunk `text` with its first `part` replaced by `by`.
std::string Replaced(std::string text, const std::string& part, const std::string& by)
{
    const std::size_t at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    if (at != std::string::npos)
        text.replace(at, part.size(), by);
    return WithRecordSize(text);
}

/// A state written by hand, damaged in one way a row: one item, one count,
/// a list's gaps or one of the plug-in's own values. What can be read
/// restores (every item a list holds, whatever its count says), what gives
/// nothing is passed over and told once within bounds, by its object's name
/// or by its list's path and place, and a state that cannot be read fails
/// the run, in `zqhost editor` and in `zqhost process` alike, as any failed
/// run does: with a message of its own and no --chunk-out.
TEST_F(ZQHostRestoreTest, EachDamageCostsOnlyItsOwnItemAndIsToldOrFailsTheRun)
{
    WriteSkinAndPreset(
        "<SKIN>" + Button("b0") + Button("b1") +
        "<MODEL><PARAM id=\"hval\" min=\"0\" max=\"1000000\" default=\"7\" persistent=\"true\"/>"
        "<STRING id=\"t\" default=\"hello\" persistent=\"true\"/>"
        "<COLLECTION id=\"col\" count=\"3\" persistent=\"true\"><PARAM id=\"$item_id$.v\" min=\"0\" max=\"100\""
        " persistent=\"true\"/></COLLECTION></MODEL>" +
        std::string(Buttons) + "</SKIN>");
    const SRun made = ClickB0AndSave();
    ASSERT_EQ(made.status, 0) << made.err;

    using CItems = std::vector<std::pair<std::string, std::string>>;
    const CItems params = {{"col[0].v", "11"}, {"col[1].v", "22"}, {"hval", "38"},
                           {"col[2].v", "33"}, {"b0", "1"},        {"b1", "0"}};
    const auto stateWith = [](const std::string& paramStates, const std::string& count) {
        return "<version>2</version>" + paramStates + StateList("curveStates", "curve", {}) +
               StateList("surfaceStates", "surface", {}) + StateList("stringStates", "string", {{"t", "saved"}}) +
               StateList("collectionCountStates", "collection", {{"col.count", count}});
    };
    const auto state = [&stateWith](const CItems& numbers, const std::string& count) {
        return stateWith(StateList("paramStates", "param", numbers), count);
    };
    // The plug-in's own part: "Band 3 Active (M)" on and "Gain 3 (M)" at
    // +6 dB ("param23" and "param26", the host's controls 25 and 28).
    std::string chunk = WithState(ReadText(File("saved.chunk")), state(params, "3"));
    chunk = Replaced(chunk, "<param23>0</param23>", "<param23>1</param23>");
    chunk = Replaced(chunk, "<param26>0</param26>", "<param26>6</param26>");
    const std::map<std::string, std::string> saved = {{"col.count", "3"}, {"col[0].v", "11"}, {"col[1].v", "22"},
                                                      {"col[2].v", "33"}, {"hval", "38"},     {"b0", "1"},
                                                      {"b1", "0"},        {"t", "saved"}};
    const std::string gain = "<param26>6</param26>";
    const std::string skinCount = "<paramStates><paramCount>6<";
    const std::string curve = "<name>response_curve</name><value>0</value>";
    // Twelve names of a quarter of a megabyte: the warning is a page.
    CItems longNames = params;
    for (int k = 0; k < 12; ++k)
        longNames.emplace_back(std::string(256 * 1024, static_cast<char>('a' + k)), "nan");

    enum class EOutcome
    {
        Restored, // status 0, the values given
        Refused   // the run fails, nothing written
    };
    struct SCase
    {
        const char* name;
        std::string chunk;
        EOutcome outcome;
        /// The values that differ from the saved ones.
        std::map<std::string, std::string> changed;
        /// What the run must say once, each; and at most how much it says.
        std::vector<std::string> told;
        /// The plug-in's "Gain 3 (M)" after the restore.
        double gain;
    };
    const std::string whole = chunk;
    // The skin's parameters as lists with gaps: at the indices given, or
    // after items of names no object has ("q" and their index).
    const auto heldAt = [&params](const std::vector<long>& indices) {
        std::vector<SHeldItem> held;
        for (std::size_t k = 0; k < indices.size(); ++k)
            held.push_back({indices[k], params[k].first, params[k].second});
        return held;
    };
    const auto padded = [&params](long padding, long gapFrom, long gapTo) {
        std::vector<SHeldItem> held;
        for (long index = 0; index < padding + static_cast<long>(params.size()); ++index)
        {
            if (index >= gapFrom && index <= gapTo)
                continue;
            if (index < padding)
                held.push_back({index, "q" + std::to_string(index), "1"});
            else
                held.push_back({index, params[static_cast<std::size_t>(index - padding)].first,
                                params[static_cast<std::size_t>(index - padding)].second});
        }
        return held;
    };
    const auto skinList = [&](const std::string& count, const std::vector<SHeldItem>& held) {
        return WithState(whole, stateWith(ListAt("paramStates", "param", count, held), "3"));
    };
    const std::map<std::string, std::string> onlyHval = {
        {"col[0].v", "0"}, {"col[1].v", "0"}, {"col[2].v", "0"}, {"b0", "0"}};
    std::vector<std::string> tens = {"GUI/state/paramStates count 61 (holds 7 items)"};
    for (int ten = 0; ten < 60; ten += 10)
        tens.push_back("- \"GUI/state/paramStates items " + std::to_string(ten + 1) + " to " +
                       std::to_string(ten + 9) + "\"");
    std::vector<SHeldItem> tensHeld = heldAt({10, 20, 30, 40, 50, 60});
    tensHeld.insert(tensHeld.begin(), {0, "q0", "1"});
    const std::string modelCount = "<paramStates><paramCount>2<";
    const std::vector<SCase> cases = {
        {"no damage", whole, EOutcome::Restored, {}, {}, 6.0},
        {"a missing middle item",
         Without(whole, "<param2><name>hval", "</param2>"),
         EOutcome::Restored,
         {{"hval", "7"}},
         {"- \"GUI/state/paramStates item 2\"", "GUI/state/paramStates count 6 (holds 5 items)"},
         6.0},
        {"a count of 3 holding only item 2",
         skinList("3", {{2, "hval", "38"}}),
         EOutcome::Restored,
         onlyHval,
         {"- \"GUI/state/paramStates items 0 to 1\"", "GUI/state/paramStates count 3 (holds 1 item)"},
         6.0},
        {"104 items with 4 to 63 deleted",
         skinList("104", padded(98, 4, 63)),
         EOutcome::Restored,
         {},
         {"- \"GUI/state/paramStates items 4 to 63\"", "GUI/state/paramStates count 104 (holds 44 items)"},
         6.0},
        {"items 0, 10, 20 to 60 of a count of 61", skinList("61", tensHeld), EOutcome::Restored, {}, tens, 6.0},
        {"a count of 1,000,000 holding 3 items",
         skinList("1000000", {{0, "hval", "38"}, {500000, "b0", "1"}, {999999, "col[1].v", "22"}}),
         EOutcome::Restored,
         {{"col[0].v", "0"}, {"col[2].v", "0"}},
         {"- \"GUI/state/paramStates items 1 to 499999\"", "- \"GUI/state/paramStates items 500001 to 999998\"",
          "GUI/state/paramStates count 1000000 (holds 3 items)"},
         6.0},
        {"a count of 0 for 8 items",
         skinList("0", padded(2, 2, 1)),
         EOutcome::Restored,
         {},
         {"GUI/state/paramStates count 0 (holds 8 items)"},
         6.0},
        {"a count of -0 for 8 items",
         skinList("-0", padded(2, 2, 1)),
         EOutcome::Restored,
         {},
         {"GUI/state/paramStates count -0 (holds 8 items)"},
         6.0},
        {"a count of 2^63 for 6 items",
         Replaced(whole, skinCount, "<paramStates><paramCount>9223372036854775808<"),
         EOutcome::Restored,
         {},
         {"GUI/state/paramStates count 9223372036854775808 (holds 6 items)"},
         6.0},
        {"a count of 3 for 8 items",
         skinList("3", padded(2, 2, 1)),
         EOutcome::Restored,
         {},
         {"GUI/state/paramStates count 3 (holds 8 items)"},
         6.0},
        {"the model's list counting more than it holds",
         Replaced(whole, modelCount, "<paramStates><paramCount>5<"),
         EOutcome::Restored,
         {},
         {"model/model/state/paramStates count 5 (holds 2 items)"},
         6.0},
        {"the model's list with a count of -3",
         Replaced(whole, modelCount, "<paramStates><paramCount>-3<"),
         EOutcome::Refused,
         {},
         {"it cannot read the state in it"},
         6.0},
        {"the plug-in's gain missing",
         Without(whole, gain, gain),
         EOutcome::Restored,
         {},
         {"- \"Gain 3 (M)\"", "inputParams count 66 (holds 65 items)"},
         0.0},
        {"the plug-in's list holding an item past its parameters",
         Replaced(whole, gain, gain + "<param70>1</param70>"),
         EOutcome::Restored,
         {},
         {"- \"inputParams items 66 to 70\"", "inputParams count 66 (holds 67 items)"},
         6.0},
        {"the plug-in's count of 0",
         Replaced(whole, "<paramCount>66<", "<paramCount>0<"),
         EOutcome::Restored,
         {},
         {"inputParams count 0 (holds 66 items)"},
         6.0},
        {"the plug-in's last parameter missing",
         Without(whole, "<param65>", "</param65>"),
         EOutcome::Restored,
         {},
         {"- \"Post (S)\"", "inputParams count 66 (holds 65 items)"},
         6.0},
        {"the plug-in's count of -3",
         Replaced(whole, "<paramCount>66<", "<paramCount>-3<"),
         EOutcome::Restored,
         {},
         {"inputParams count -3 (holds 66 items)"},
         6.0},
        {"the plug-in's count of 2.5",
         Replaced(whole, "<paramCount>66<", "<paramCount>2.5<"),
         EOutcome::Restored,
         {},
         {"inputParams count 2.5 (holds 66 items)"},
         6.0},
        {"the plug-in's count that is no number",
         Replaced(whole, "<paramCount>66<", "<paramCount>five<"),
         EOutcome::Refused,
         {},
         {"it cannot read the state in it"},
         6.0},
        {"the plug-in's bypass and gain given no number beside a skin list count of -3",
         Replaced(
             Replaced(Replaced(whole, skinCount, "<paramStates><paramCount>-3<"), gain, "<param26>nan</param26>"),
             "<bypass>0</bypass>", "<bypass>5abc</bypass>"),
         EOutcome::Refused,
         {},
         {"The skin state to restore cannot be read: nothing of it was restored.", "- \"GUI/state/paramStates\"",
          "- \"Bypass\"", "- \"Gain 3 (M)\""},
         6.0},
        {"a list count of -1",
         Replaced(whole, skinCount, "<paramStates><paramCount>-1<"),
         EOutcome::Refused,
         {},
         {},
         6.0},
        {"a list count of -3",
         Replaced(whole, skinCount, "<paramStates><paramCount>-3<"),
         EOutcome::Refused,
         {},
         {},
         6.0},
        {"a list count that is no number",
         Replaced(whole, skinCount, "<paramStates><paramCount>five<"),
         EOutcome::Refused,
         {},
         {},
         6.0},
        {"a whole collection count written as a fraction",
         Replaced(whole, "<value>3</value></collection0>", "<value>3.0</value></collection0>"),
         EOutcome::Restored,
         {},
         {},
         6.0},
        {"a collection count of .5",
         Replaced(whole, "<value>3</value></collection0>", "<value>.5</value></collection0>"),
         EOutcome::Restored,
         {},
         {"- \"col.count\""},
         6.0},
        {"a collection count of 2.6",
         Replaced(whole, "<value>3</value></collection0>", "<value>2.6</value></collection0>"),
         EOutcome::Restored,
         {},
         {"- \"col.count\""},
         6.0},
        {"twelve names of a quarter megabyte",
         WithState(whole, state(longNames, "3")),
         EOutcome::Restored,
         {},
         {"... and 4 more"},
         6.0},
        {"the plug-in's gain given as 5abc",
         Replaced(whole, gain, "<param26>5abc</param26>"),
         EOutcome::Restored,
         {},
         {"- \"Gain 3 (M)\""},
         0.0},
        {"the plug-in's gain given as nan",
         Replaced(whole, gain, "<param26>nan</param26>"),
         EOutcome::Restored,
         {},
         {"- \"Gain 3 (M)\""},
         0.0},
        {"the plug-in's gain given empty",
         Replaced(whole, gain, "<param26></param26>"),
         EOutcome::Restored,
         {},
         {"- \"Gain 3 (M)\""},
         0.0},
        {"the model's response curve given as nan",
         Replaced(whole, curve, "<name>response_curve</name><value>nan</value>"),
         EOutcome::Restored,
         {},
         {"- \"response_curve\""},
         6.0},
    };
    constexpr std::size_t MostTold = 4096;
    for (const SCase& each : cases)
    {
        SCOPED_TRACE(each.name);
        WriteText(File("edited.chunk"), each.chunk);
        std::filesystem::remove(File("restored.chunk"));
        std::filesystem::remove(File("rendered.chunk"));
        const SRun restored = Run(
            {"editor", "--chunk-in", "edited.chunk", "--script", "nothing.txt", "--chunk-out", "restored.chunk"});
        const SRun rendered =
            Run({"process", "in.wav", "out.wav", "--chunk-in", "edited.chunk", "--chunk-out", "rendered.chunk"});
        EXPECT_LE(restored.err.size(), MostTold);
        EXPECT_LE(rendered.err.size(), MostTold);
        for (const std::string& told : each.told)
        {
            EXPECT_EQ(Count(restored.err, told), 1u) << told << "\n" << restored.err.substr(0, MostTold);
            EXPECT_EQ(Count(rendered.err, told), 1u) << told << "\n" << rendered.err.substr(0, MostTold);
        }
        // An item is named by its object, or by its list and place: never
        // by a bare key, which the plug-in's own list uses for another
        // parameter.
        EXPECT_EQ(Count(restored.err, "- \"param"), 0u) << restored.err.substr(0, MostTold);
        EXPECT_EQ(Count(rendered.err, "- \"param"), 0u) << rendered.err.substr(0, MostTold);
        if (each.outcome == EOutcome::Refused)
        {
            EXPECT_NE(restored.status, 0) << restored.err.substr(0, MostTold);
            EXPECT_NE(rendered.status, 0) << rendered.err.substr(0, MostTold);
            EXPECT_FALSE(std::filesystem::exists(File("restored.chunk")));
            EXPECT_FALSE(std::filesystem::exists(File("rendered.chunk")));
            EXPECT_EQ(rendered.err.find("editor"), std::string::npos) << rendered.err.substr(0, MostTold);
            continue;
        }
        EXPECT_EQ(restored.status, 0) << restored.err.substr(0, MostTold);
        EXPECT_EQ(rendered.status, 0) << rendered.err.substr(0, MostTold);
        std::map<std::string, std::string> expected = saved;
        for (const auto& [id, value] : each.changed)
            expected[id] = value;
        const auto skinValues = [this](const char* written) {
            std::map<std::string, std::string> values = SkinStateValues(ReadText(File(written)));
            for (const char* model : {"response_channel", "response_curve"})
                values.erase(model);
            return values;
        };
        EXPECT_EQ(skinValues("restored.chunk"), expected);
        // What each run writes restores what was restored. `zqhost process`
        // opens no skin and writes the skin state as it read it: where that
        // names each value restored, as restored, an editor reads them all;
        // else an editor reopens it.
        if (skinValues("rendered.chunk") != expected)
        {
            const SRun reopened = Run({"editor", "--chunk-in", "rendered.chunk", "--script", "nothing.txt",
                                       "--chunk-out", "reopened.chunk"});
            EXPECT_EQ(reopened.status, 0) << reopened.err.substr(0, MostTold);
            EXPECT_EQ(skinValues("reopened.chunk"), expected);
        }
        EXPECT_DOUBLE_EQ(ChunkParameter(File("restored.chunk"), 26), each.gain);
        EXPECT_DOUBLE_EQ(ChunkParameter(File("rendered.chunk"), 26), each.gain);
        EXPECT_EQ(Count(restored.err, "Restore Warning"), each.told.empty() ? 0u : 1u)
            << restored.err.substr(0, MostTold);
        EXPECT_EQ(Count(rendered.err, "Restore Warning"), each.told.empty() ? 0u : 1u)
            << rendered.err.substr(0, MostTold);
    }
}

// A collection count beyond what a collection may hold takes the most it
// may hold where it restores into the skin's collection: the one restore
// warning names the collection and the count it takes, and nothing else names
// it again; a later count of the same collection that it may hold restores
// and leaves nothing to tell. `zqhost process` shows no skin and reads none:
// it cuts a count to the most any collection may hold and tells it, and the
// skin applies its own bound, and tells it, when an editor opens what it
// wrote. So it writes the same whether the skin is there or not.
TEST_F(ZQHostRestoreTest, ACountBeyondACollectionsLargestTakesItsLargestAndSaysSo)
{
    /// What a run writes for the count, and the line of its restore warning
    /// that names the collection (empty: nothing names it).
    struct SOutcome
    {
        std::string count;
        std::string told;
    };
    struct SCase
    {
        const char* name;
        /// The collection's "max_count" attribute, or none.
        const char* largest;
        std::vector<std::pair<std::string, std::string>> counts;
        SOutcome editor;
        SOutcome process;
        /// An editor opening what process wrote.
        SOutcome reopened;
    };
    const SOutcome none{"3", ""};
    const SOutcome tenTaken{"10", "- \"col\" takes 10"};
    const SOutcome mostTaken{"1024", "- \"col\" takes 1024"};
    const std::vector<SCase> cases = {
        {"beyond any collection, on a collection of at most 10",
         R"( max_count="10")",
         {{"col.count", "1e30"}},
         tenTaken,
         mostTaken,
         tenTaken},
        {"beyond any collection, then 3, on a collection of at most 10",
         R"( max_count="10")",
         {{"col.count", "1e30"}, {"col.count", "3"}},
         none,
         none,
         none},
        {"3, then beyond any collection, on a collection of at most 10",
         R"( max_count="10")",
         {{"col.count", "3"}, {"col.count", "1e30"}},
         tenTaken,
         mostTaken,
         tenTaken},
        {"beyond any collection, on a collection of any size",
         "",
         {{"col.count", "1e30"}},
         mostTaken,
         mostTaken,
         {"1024", ""}},
    };
    const auto skin = [](const char* largest) {
        return "<SKIN>" + Button("b0") + Button("b1") + "<MODEL><COLLECTION id=\"col\" count=\"1\"" + largest +
               " persistent=\"true\"><PARAM id=\"$item_id$.v\" min=\"0\" max=\"100\""
               " persistent=\"true\"/></COLLECTION></MODEL>" +
               std::string(Buttons) + "</SKIN>";
    };
    const auto check = [this](const SRun& run, const char* written, const SOutcome& outcome) {
        ASSERT_EQ(run.status, 0) << run.err;
        const std::map<std::string, std::string> values = SkinStateValues(ReadText(File(written)));
        EXPECT_EQ(values.count("col.count") != 0 ? values.at("col.count") : "none", outcome.count);
        EXPECT_EQ(values.count("col[1].v") != 0 ? values.at("col[1].v") : "none", "22");
        EXPECT_EQ(Count(run.err, "Restore Warning"), outcome.told.empty() ? 0u : 1u) << run.err;
        EXPECT_EQ(Count(run.err, "\"col\""), outcome.told.empty() ? 0u : 1u) << run.err;
        if (!outcome.told.empty())
        {
            EXPECT_EQ(Count(run.err, outcome.told + "\n"), 1u) << run.err;
        }
        EXPECT_EQ(Count(run.err, "Skin Parsing"), 0u) << run.err;
        if (outcome.count != "1024")
        {
            EXPECT_EQ(Count(run.err, "1024"), 0u) << run.err;
        }
    };
    // Each case replaces the whole skin state of the one chunk saved, and
    // the skin file it names.
    WriteSkinAndPreset(skin(""));
    const SRun made = ClickB0AndSave();
    ASSERT_EQ(made.status, 0) << made.err;
    for (const SCase& each : cases)
    {
        SCOPED_TRACE(each.name);
        WriteSkinAndPreset(skin(each.largest));
        const std::string state =
            "<version>2</version>" +
            StateList("paramStates", "param", {{"col[0].v", "11"}, {"col[1].v", "22"}, {"col[2].v", "33"}}) +
            StateList("curveStates", "curve", {}) + StateList("surfaceStates", "surface", {}) +
            StateList("stringStates", "string", {}) + StateList("collectionCountStates", "collection", each.counts);
        WriteText(File("edited.chunk"), WithState(ReadText(File("saved.chunk")), state));

        check(Run({"editor", "--chunk-in", "edited.chunk", "--script", "nothing.txt", "--chunk-out",
                   "restored.chunk"}),
              "restored.chunk", each.editor);
        // Reading no skin, process writes the same without it: once shows it.
        for (const bool skinThere : {true, false})
        {
            if (!skinThere && &each != &cases.front())
                continue;
            SCOPED_TRACE(skinThere ? "process" : "process, the skin gone");
            if (!skinThere)
                fs::rename(File("skin.xml"), File("away.xml"));
            check(
                Run({"process", "in.wav", "out.wav", "--chunk-in", "edited.chunk", "--chunk-out", "rendered.chunk"}),
                "rendered.chunk", each.process);
            if (!skinThere)
                fs::rename(File("away.xml"), File("skin.xml"));
        }
        check(Run({"editor", "--chunk-in", "rendered.chunk", "--script", "nothing.txt", "--chunk-out",
                   "reopened.chunk"}),
              "reopened.chunk", each.reopened);
    }
}

/// The state text `text` with the count of its skin state's parameters
/// given as -1: a skin state that cannot be read.
std::string WithUnreadableSkinState(std::string text)
{
    const std::string count = "<paramCount>";
    const std::size_t at = text.find(count, text.find("<GUI>"));
    const std::size_t end = text.find("</paramCount>", at);
    EXPECT_TRUE(at != std::string::npos && end != std::string::npos) << text;
    if (at != std::string::npos && end != std::string::npos)
        text.replace(at + count.size(), end - at - count.size(), "-1");
    return text;
}

// A skin state that cannot be read, given before the editor opens or loaded
// through its menu while it shows, fails the run; off the screen nothing is
// written, and the run's last words say so.
TEST_F(ZQHostRestoreTest, AStateThatCannotBeReadFailsTheRunAndItsEndSaysNothingWasWritten)
{
    const SRun flat = Run({"process", "in.wav", "flat.wav", "--factory", "Flat", "--chunk-out", "flat.chunk"});
    ASSERT_EQ(flat.status, 0) << flat.err;
    const std::string unreadable = WithUnreadableSkinState(ChunkStateText(File("flat.chunk")));
    WriteText(File("unreadable.preset"), unreadable);
    WriteText(File("load.txt"), "menu 8\nfile \"" + File("unreadable.preset").string() + "\"\nclick 823 20\n");
    std::string chunk = ReadText(File("flat.chunk"));
    chunk = WithRecordSize(chunk.substr(0, 56) + WithUnreadableSkinState(chunk.substr(56)));
    WriteText(File("unreadable.chunk"), chunk);

    struct SCase
    {
        const char* name;
        std::vector<std::string> arguments;
        const char* command;
    };
    const std::vector<SCase> cases = {
        {"a chunk given to the editor",
         {"editor", "--chunk-in", "unreadable.chunk", "--snapshot", "out.png", "--chunk-out", "out.chunk"},
         "editor"},
        {"a preset given to the editor",
         {"editor", "--preset", "unreadable.preset", "--snapshot", "out.png", "--chunk-out", "out.chunk"},
         "editor"},
        {"a preset loaded through the editor's menu",
         {"editor", "--factory", "Flat", "--script", "load.txt", "--snapshot", "out.png", "--chunk-out",
          "out.chunk"},
         "editor"},
        {"a chunk given to process",
         {"process", "in.wav", "out.wav", "--chunk-in", "unreadable.chunk", "--chunk-out", "out.chunk"},
         "process"},
    };
    for (const SCase& each : cases)
    {
        SCOPED_TRACE(each.name);
        const SRun run = Run(each.arguments);
        EXPECT_EQ(run.status, 1) << run.err;
        const std::string last = "zqhost " + std::string(each.command) +
                                 ": the plug-in could not read the skin state it was given, as its alert says; "
                                 "nothing was written\n";
        EXPECT_EQ(Count(run.err, last), 1u) << run.err;
        EXPECT_EQ(Count(run.err, "Restore Error"), 1u) << run.err;
        for (const char* output : {"out.chunk", "out.png", "out.wav"})
            EXPECT_FALSE(fs::exists(File(output))) << output;
    }
}

// A preset whose parameter count a person edited to any number loads
// through the editor's menu as a chunk restores: every value applies, and
// the count is told as written.
TEST_F(ZQHostRestoreTest, APresetWhoseCountIsAnyNumberLoadsThroughTheMenu)
{
    const SRun flat = Run({"process", "in.wav", "flat.wav", "--factory", "Flat", "--chunk-out", "flat.chunk"});
    ASSERT_EQ(flat.status, 0) << flat.err;
    std::string script;
    for (const char* count : {"-3", "2.5"})
    {
        std::string preset = ChunkStateText(File("flat.chunk"));
        for (const auto& [part, by] :
             {std::pair<std::string, std::string>{"<paramCount>66<", std::string("<paramCount>") + count + "<"},
              {"<param26>0</param26>", "<param26>6</param26>"}})
        {
            const std::size_t at = preset.find(part);
            ASSERT_NE(at, std::string::npos) << part;
            preset.replace(at, part.size(), by);
        }
        const fs::path path = m_Folder / (std::string("count") + count + ".preset");
        WriteText(path, preset);
        script += "menu 8\nfile \"" + path.string() + "\"\nclick 823 20\n";
    }
    WriteText(File("load.txt"), script);
    const SRun loaded = Run({"editor", "--factory", "Flat", "--script", "load.txt", "--chunk-out", "loaded.chunk"});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(Count(loaded.err, "Load Preset Error"), 0u) << loaded.err;
    EXPECT_EQ(Count(loaded.err, "inputParams count -3 (holds 66 items)"), 1u) << loaded.err;
    EXPECT_EQ(Count(loaded.err, "inputParams count 2.5 (holds 66 items)"), 1u) << loaded.err;
    EXPECT_DOUBLE_EQ(ChunkParameter(File("loaded.chunk"), 26), 6.0);
}

} // namespace
