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
    // names: the editor keeps its own state, and says so.
    std::string unreadable = state(params, curve, text, count);
    unreadable.replace(unreadable.find("<paramCount>5"), std::strlen("<paramCount>5"), "<paramCount>five");
    const std::string refused = restore(unreadable);
    EXPECT_EQ(Count(refused, "Restore Error"), 1u) << refused;
    const std::map<std::string, std::string> kept = SkinStateValues(ReadText(File("restored.chunk")));
    EXPECT_EQ(kept.at("hval"), "7");
    EXPECT_EQ(kept.at("t"), "hello");
}

} // namespace
