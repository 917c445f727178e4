// zqhost editor on a skin of a preset's own whose controls outlive the
// objects they are bound to, or whose links chain further than a change
// runs: a person's clicks and drags on the real module, under the sanitizers
// of the test build.

#include "Support/Tools/ZQHostRun.h"

#include <cairo.h>

#include <optional>

namespace {

using namespace ZQHostTests;

class ZQHostSkinBindingTest : public ZQHostTest
{
protected:
    /// The whole state of the factory preset "Flat" as a preset file whose
    /// editor shows the skin at `skin` in place of the factory skin.
    std::string PresetWithSkin(const fs::path& skin)
    {
        WriteText(File("nothing.txt"), "# no input\n");
        const SRun flat =
            Run({"editor", "--factory", "Flat", "--script", "nothing.txt", "--chunk-out", "flat.chunk"});
        EXPECT_EQ(flat.status, 0) << flat.err;
        // The chunk's text follows its 56-byte header and ends with a NUL.
        const std::string chunk = ReadText(File("flat.chunk"));
        if (chunk.size() < 57)
            return {};
        std::string text = chunk.substr(56, chunk.size() - 57);
        const std::size_t gui = text.find("<GUI>");
        const std::size_t from = text.find("<useDefault>", gui);
        const std::size_t to = text.find("</useDefault>", from);
        EXPECT_NE(gui, std::string::npos) << text;
        if (gui == std::string::npos || from == std::string::npos || to == std::string::npos)
            return {};
        text.replace(from, to + 13 - from, "<useDefault>0</useDefault><skinFile>" + skin.string() + "</skinFile>");
        return text;
    }

    /// Plays `script` in the editor over the skin `WriteSkinAndPreset`
    /// wrote, which runs to the end without a word in the skin's report; the
    /// chunk the run leaves.
    std::string PlaySilently(const std::string& script)
    {
        WriteText(File("script.txt"), script);
        const SRun run =
            Run({"editor", "--preset", "skin.preset", "--script", "script.txt", "--chunk-out", "out.chunk"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("Skin Parsing"), std::string::npos) << run.err;
        return ReadText(File("out.chunk"));
    }

    /// A knob's film strip of `frames` frames of 20 × 20 pixels, one under
    /// the other.
    void WriteKnobStrip(const char* name, int frames)
    {
        cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20 * frames);
        cairo_t* context = cairo_create(strip);
        cairo_set_source_rgb(context, 0.8, 0.2, 0.2);
        cairo_paint(context);
        cairo_destroy(context);
        EXPECT_EQ(cairo_surface_write_to_png(strip, File(name).c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(strip);
    }
};

// A control outside a collection's item bound to a parameter inside it: the
// button drops the item, and the knob that showed the item's parameter then
// reaches nothing freed when it is dragged, nor when the editor closes.
TEST_F(ZQHostSkinBindingTest, AKnobBoundIntoARemovedItemLetsGoOfIt)
{
    WriteKnobStrip("knob.png", 32);
    WriteText(File("rows.xml"), R"(<SKIN background_color="#FFFFFF">
        <COLLECTION id="rows" count="1" max_count="1"><PARAM id="$item_id$.p" min="0" max="10" default="3"/>
        </COLLECTION>
        <ROW><INVISIBLE_PARAM_BUTTON param_id="rows.count" width="20" height="20"/>
        <IMAGE_PARAM_KNOB param_id="rows[0].p" image="knob.png" images_count="32"/></ROW></SKIN>)");
    WriteText(File("rows.preset"), PresetWithSkin(File("rows.xml")));
    // The button at the left, the knob beside it.
    WriteText(File("gestures.txt"), "click 10 10\n"
                                    "drag 30 15 30 2 steps 5\n"
                                    "snapshot rows.png\n");
    const SRun run =
        Run({"editor", "--preset", "rows.preset", "--script", "gestures.txt", "--chunk-out", "rows.chunk"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("AddressSanitizer"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(File("rows.png")));
}

// The same knob after the button took the item away and brought it back: the
// knob follows its identifier to the new item's parameter, and the drag sets
// it as the same drag sets it on a skin that never lost the item.
TEST_F(ZQHostSkinBindingTest, AKnobBoundIntoAnItemThatComesBackFollowsIt)
{
    WriteKnobStrip("knob.png", 32);
    WriteText(File("rows.xml"), R"(<SKIN background_color="#FFFFFF">
        <COLLECTION id="rows" count="1" max_count="1">
        <PARAM id="$item_id$.p" min="0" max="10" default="3" persistent="true"/></COLLECTION>
        <ROW><INVISIBLE_PARAM_BUTTON param_id="rows.count" width="20" height="20"/>
        <IMAGE_PARAM_KNOB param_id="rows[0].p" image="knob.png" images_count="32"/></ROW></SKIN>)");
    WriteText(File("rows.preset"), PresetWithSkin(File("rows.xml")));
    const auto draggedValue = [&](const std::string& name, const std::string& clicks) {
        WriteText(File((name + ".txt").c_str()), clicks + "drag 30 15 30 2 steps 5\n");
        const SRun run =
            Run({"editor", "--preset", "rows.preset", "--script", name + ".txt", "--chunk-out", name + ".chunk"});
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        // The item's parameter as the skin's saved state holds it.
        const std::string chunk = ReadText(File((name + ".chunk").c_str()));
        const std::size_t item = chunk.find("<name>rows[0].p</name><value>");
        EXPECT_NE(item, std::string::npos) << name << ": " << chunk;
        return item == std::string::npos ? std::string()
                                         : chunk.substr(item + 29, chunk.find('<', item + 29) - item - 29);
    };
    const std::string fresh = draggedValue("fresh", "");
    ASSERT_FALSE(fresh.empty());
    EXPECT_NE(std::stof(fresh), 3.0f) << "the drag moves the knob";
    EXPECT_EQ(draggedValue("back", "click 10 10\nclick 10 10\n"), fresh);
}

// A chain of 65 links, written in order, whose values start equal: loading
// moves nothing along it, yet the author is told that it is longer than a
// change runs, and a click on its start indeed stops short of its end,
// values and gesture alike, which the author is not told again.
TEST_F(ZQHostSkinBindingTest, AChainLongerThanAChangeRunsIsToldBeforeItsStartIsClicked)
{
    std::string chain = R"(<SKIN background_color="#FFFFFF">
        <PARAM id="p0" type="boolean" persistent="true"/>)";
    for (int k = 1; k <= 65; ++k)
    {
        const std::string id = "p" + std::to_string(k);
        chain += "<PARAM id=\"" + id + "\" type=\"boolean\" persistent=\"true\"/><PARAM_LINK from=\"p" +
                 std::to_string(k - 1) + "\" to=\"" + id + "\"/>";
    }
    chain += R"(<INVISIBLE_PARAM_BUTTON param_id="p0" width="20" height="20"/></SKIN>)";
    WriteText(File("chain.xml"), chain);
    WriteText(File("chain.preset"), PresetWithSkin(File("chain.xml")));
    WriteText(File("click.txt"), "click 10 10\n");
    const SRun run =
        Run({"editor", "--preset", "chain.preset", "--script", "click.txt", "--chunk-out", "chain.chunk"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("zqhost editor: Skin Parsing Warning: There were warnings while parsing the skin:"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Links, connections and formulas chained more than 64 deep: changes stop there."),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("a gesture's capture stops there"), std::string::npos) << run.err;
    const std::string chunk = ReadText(File("chain.chunk"));
    EXPECT_NE(chunk.find("<name>p0</name><value>1"), std::string::npos) << chunk;
    EXPECT_NE(chunk.find("<name>p64</name><value>1"), std::string::npos) << chunk;
    EXPECT_NE(chunk.find("<name>p65</name><value>0"), std::string::npos) << chunk;
}

/// The text the skin state of `chunk` holds for the persistent object `id`,
/// if it holds one.
std::optional<std::string> PersistentText(const std::string& chunk, const std::string& id)
{
    const std::string name = "<name>" + id + "</name><value>";
    const std::size_t at = chunk.find(name);
    if (at == std::string::npos)
        return std::nullopt;
    return chunk.substr(at + name.size(), chunk.find('<', at + name.size()) - at - name.size());
}

/// The value the skin state of `chunk` holds for the persistent parameter
/// `id`, if it holds one.
std::optional<float> PersistentValue(const std::string& chunk, const std::string& id)
{
    const std::optional<std::string> text = PersistentText(chunk, id);
    if (!text.has_value())
        return std::nullopt;
    return std::stof(*text);
}

/// A parameter of a skin that a click on the editor's top-left corner
/// switches from 0 to 1, and the persistent objects a change of it reaches.
const char* const SourceButton = R"(<PARAM id="src" type="boolean"/>
    <INVISIBLE_PARAM_BUTTON param_id="src" width="20" height="20"/>)";

std::string Param(const std::string& id, const char* range = R"(max="1")")
{
    return "<PARAM id=\"" + id + "\" " + range + " persistent=\"true\"/>";
}

std::string Link(const std::string& from, const std::string& to, const char* more = "")
{
    return "<PARAM_LINK from=\"" + from + "\" to=\"" + to + "\"" + more + "/>";
}

std::string Formula(const std::string& id, const std::string& formula)
{
    return "<FORMULA_PARAM id=\"" + id + "\" formula=\"" + formula + "\" max=\"1e9\"/>";
}

std::string MultiLink(const std::string& from, const std::string& to, const char* more = "")
{
    return "<PARAM_MULTI_LINK from=\"" + from + "\" to=\"" + to + "\"" + more + "/>";
}

/// Layers of five parameters named `name` layer _ k, each the mean of the
/// five below (one multiple link each); the first one of the first layer
/// follows "src".
std::string MeanLattice(const std::string& name, int layers)
{
    const auto id = [&](int layer, int k) { return name + std::to_string(layer) + "_" + std::to_string(k); };
    std::string text = Link("src", id(1, 0));
    for (int layer = 1; layer <= layers; ++layer)
    {
        std::string below;
        for (int k = 0; k < 5 && layer > 1; ++k)
            below += (k == 0 ? "" : ";") + id(layer - 1, k);
        for (int k = 0; k < 5; ++k)
        {
            text += Param(id(layer, k));
            if (layer > 1)
                text +=
                    "<PARAM_MULTI_LINK from=\"" + below + "\" to=\"" + id(layer, k) + "\" mux_function=\"mean\"/>";
        }
    }
    return text;
}

// One click on a skin of the wiring whose changes all finish: lattices of
// means (multiple links), a lattice of plain links, one parameter linked to
// 20,000, a chain of formulas written last to first, and small cycles whose
// values flip at every turn. The load says nothing, and the click reaches
// every end.
TEST_F(ZQHostSkinBindingTest, WiringWhoseChangesFinishLoadsSilentlyAndOneClickReachesEveryEnd)
{
    std::string skin = std::string(R"(<SKIN background_color="#FFFFFF">)") + SourceButton;
    for (const int layers : {6, 8, 16})
        skin += MeanLattice("m" + std::to_string(layers) + "_", layers);
    // Plain links: each object of a level follows both of the level below.
    skin += Param("a0") + Param("b0") + Link("src", "a0") + Link("src", "b0");
    for (int k = 1; k <= 16; ++k)
    {
        for (const char* object : {"a", "b"})
        {
            skin += Param(object + std::to_string(k));
            for (const char* below : {"a", "b"})
                skin += Link(below + std::to_string(k - 1), object + std::to_string(k));
        }
    }
    const int starLinks = 20000;
    for (int k = 1; k <= starLinks; ++k)
        skin += "<PARAM id=\"s" + std::to_string(k) + "\" type=\"boolean\"" +
                (k == starLinks ? " persistent=\"true\"" : "") + "/>" + Link("src", "s" + std::to_string(k));
    const int formulas = 2000;
    for (int k = formulas; k >= 1; --k)
        skin +=
            Formula("f" + std::to_string(k), (k == 1 ? std::string("src") : "f" + std::to_string(k - 1)) + " + 1");
    skin += Param("fend", R"(max="1e9")") + Link("f" + std::to_string(formulas), "fend");
    const int cycles = 1000;
    for (int k = 0; k < cycles; ++k)
    {
        const std::string n = std::to_string(k);
        skin += "<PARAM id=\"x" + n + "\" max=\"1\"/>" + Formula("g" + n, "src - x" + n) + Link("g" + n, "x" + n);
    }
    WriteSkinAndPreset(skin + "</SKIN>");
    const std::string chunk = PlaySilently("click 10 10\n");
    for (const int layers : {6, 8, 16})
    {
        for (int layer = 2; layer <= layers; ++layer)
        {
            for (int k = 0; k < 5; ++k)
            {
                const std::string id =
                    "m" + std::to_string(layers) + "_" + std::to_string(layer) + "_" + std::to_string(k);
                const std::optional<float> mean = PersistentValue(chunk, id);
                ASSERT_TRUE(mean.has_value()) << id;
                EXPECT_NEAR(*mean, 0.2f, 1e-6f) << id;
            }
        }
    }
    for (const char* end : {"a16", "b16", "s20000"})
        EXPECT_EQ(PersistentValue(chunk, end), std::optional<float>(1.0f)) << end;
    EXPECT_EQ(PersistentValue(chunk, "fend"), std::optional<float>(formulas + 1.0f));
}

// A chain of formulas longer than a change's steps, clicked at its start:
// the load tells that changes stop there, the click is not told again, and
// a shorter chain beside it runs to its end.
TEST_F(ZQHostSkinBindingTest, AChangeLongerThanItsStepsIsToldOnceWhenTheSkinLoads)
{
    std::string skin = std::string(R"(<SKIN background_color="#FFFFFF">)") + SourceButton;
    const auto chain = [](const std::string& name, int length) {
        std::string text = Formula(name + "1", "src");
        for (int k = 2; k <= length; ++k)
            text += Formula(name + std::to_string(k), name + std::to_string(k - 1));
        return text + Param(name + "end") + Link(name + std::to_string(length), name + "end");
    };
    skin += chain("long", 17000) + chain("short", 100);
    WriteSkinAndPreset(skin + "</SKIN>");
    WriteText(File("click.txt"), "click 10 10\n");
    const SRun run = Run({"editor", "--preset", "skin.preset", "--script", "click.txt", "--chunk-out", "out.chunk"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string warning =
        "Links, connections and formulas pass one change on more than 16384 times: changes stop there.";
    const std::size_t told = run.err.find(warning);
    EXPECT_NE(told, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(warning, told + 1), std::string::npos) << run.err;
    const std::string chunk = ReadText(File("out.chunk"));
    EXPECT_EQ(PersistentValue(chunk, "shortend"), std::optional<float>(1.0f));
    EXPECT_EQ(PersistentValue(chunk, "longend"), std::optional<float>(0.0f));
}

// Links few enough for the load to see no change stop, whose values make a
// change run once for every path through them (each level twice the one
// below, or twice plus one): the click that runs out of steps is told in
// the skin's report, once, and a run without it tells nothing.
TEST_F(ZQHostSkinBindingTest, AChangeTheLoadCannotForeseeIsToldTheFirstTimeItStops)
{
    std::string skin = std::string(R"(<SKIN background_color="#FFFFFF">)") + SourceButton;
    const char* const range = R"(max="1e9")";
    skin += Param("a0", range) + Param("b0", range) + Link("src", "a0") + Link("src", "b0");
    for (int k = 1; k <= 16; ++k)
    {
        for (const char* object : {"a", "b"})
        {
            skin += Param(object + std::to_string(k), range);
            for (const char* below : {"a", "b"})
                skin += Link(below + std::to_string(k - 1), object + std::to_string(k),
                             *object == 'a' ? R"( formula="2 * x")" : R"( formula="2 * x + 1")");
        }
    }
    WriteSkinAndPreset(skin + "</SKIN>");
    const std::string warning =
        "Links, connections and formulas pass one change on more than 16384 times: changes stop there.";
    WriteText(File("none.txt"), "# no input\n");
    const SRun still = Run({"editor", "--preset", "skin.preset", "--script", "none.txt"});
    EXPECT_EQ(still.status, 0) << still.err;
    EXPECT_EQ(still.err.find("Skin Parsing"), std::string::npos) << still.err;
    WriteText(File("clicks.txt"), "click 10 10\nclick 10 10\nclick 10 10\n");
    const SRun clicked = Run({"editor", "--preset", "skin.preset", "--script", "clicks.txt"});
    EXPECT_EQ(clicked.status, 0) << clicked.err;
    const std::size_t told = clicked.err.find("zqhost editor: Skin Parsing Warning: ");
    ASSERT_NE(told, std::string::npos) << clicked.err;
    EXPECT_NE(clicked.err.find(warning, told), std::string::npos) << clicked.err;
    EXPECT_EQ(clicked.err.find(warning, clicked.err.find(warning) + 1), std::string::npos) << clicked.err;
}

// Small wirings a person writes, where each formula and multiple link is
// reached once by the change a click starts: the click leaves the values
// that answering every change at once gives, however the objects are
// written. The wirings share one skin and one click, each with a target of
// its own.
TEST_F(ZQHostSkinBindingTest, AClickGivesTheValuesOfAnsweringEveryChangeAtOnce)
{
    const struct
    {
        const char* name;
        std::string wiring;
        const char* target;
        float value;
    } cases[] = {
        // s1 moves within the bound and writes; s2 moves past it and is
        // left out.
        {"a trigger bound judges each source as it moves",
         Param("s1") + Param("s2") + Param("t1") + Link("x", "s1", R"( formula="x*0.3")") +
             Link("x", "s2", R"( formula="x*0.8")") +
             MultiLink("s1;s2", "t1", R"( mux_function="max" trigger_max="0.5")"),
         "t1", 0.3f},
        {"a source moved within the bound, then past it",
         Param("s3") + Param("t2") + Link("x", "s3", R"( formula="x*0.3")") +
             Link("x", "s3", R"( formula="x*0.9")") +
             MultiLink("s3", "t2", R"( mux_function="max" trigger_max="0.5")"),
         "t2", 0.3f},
        {"a multiple link, then a link, into one target",
         Param("t3") + MultiLink("x", "t3") + Link("x", "t3", R"( formula="x*0.5")"), "t3", 0.5f},
        {"a multiple link fed by a link, then a link, into one target",
         Param("a") + Param("t4") + Link("x", "a") + MultiLink("a", "t4") + Link("x", "t4", R"( formula="x*0.25")"),
         "t4", 0.25f},
        {"two formulas linked into one target",
         Param("t5") + Formula("f1", "x*0.3") + Formula("f2", "x*0.7") + Link("f1", "t5") + Link("f2", "t5"), "t5",
         0.7f},
        // The link writes while it is enabled, then the same click disables
        // it.
        {"a multiple link disabled by the click that moved its source",
         Param("s") + Param("t6") + Link("x", "s", R"( formula="0.6 - 0.6*x")") +
             "<PARAM_MULTI_LINK id=\"ml\" from=\"s\" to=\"t6\"/>" + Link("x", "ml.enabled", R"( formula="1 - x")"),
         "t6", 0.0f},
    };
    // One link from the button to x: all the wiring then moves in one
    // change, the link's step.
    std::string skin =
        std::string(R"(<SKIN background_color="#FFFFFF">)") + SourceButton + Param("x") + Link("src", "x");
    for (const auto& each : cases)
        skin += each.wiring;
    WriteSkinAndPreset(skin + "</SKIN>");
    const std::string chunk = PlaySilently("click 10 10\n");
    for (const auto& each : cases)
        EXPECT_EQ(PersistentValue(chunk, each.target), std::optional<float>(each.value)) << each.name;
}

// Cycles of multiple links whose values grow at every turn, and a click that
// feeds one through a link that writes only on a change: each turn of a
// cycle stops at the link whose own write is still running, so they load
// and run as a few turns, never growing without end.
TEST_F(ZQHostSkinBindingTest, CyclesThatGrowWhatTheyPassStopAfterATurn)
{
    WriteSkinAndPreset(std::string(R"(<SKIN background_color="#FFFFFF">)") + SourceButton + R"xml(
        <STRING id="s" default="ab" persistent="true"/><STRING id="t" persistent="true"/>
        <STRING_MULTI_LINK from="s;s" to="t"/><STRING_MULTI_LINK from="t" to="s"/>
        <STRING id="clicked_s" default="ab" persistent="true"/><STRING id="clicked_t" persistent="true"/>
        <STRING_MULTI_LINK from="clicked_s;clicked_s" to="clicked_t"/>
        <STRING_MULTI_LINK from="clicked_t" to="clicked_s"/>
        <PARAM_TO_STRING_LINK from="src" to="clicked_s" trigger_condition="modify"/>
        <CURVE id="c"/><CURVE id="d"/>
        <CURVE_MULTI_LINK from="c;c" to="d" mux_function="+"/><CURVE_MULTI_LINK from="d" to="c"/>
        <FORMULA_PARAM id="v" formula="d(1)" persistent="true"/></SKIN>)xml");
    const std::string chunk = PlaySilently("click 10 10\nclick 10 10\n");
    // Each turn doubles a text: a few turns keep it short.
    for (const char* id : {"s", "t", "clicked_s", "clicked_t"})
    {
        const std::optional<std::string> text = PersistentText(chunk, id);
        ASSERT_TRUE(text.has_value()) << id;
        EXPECT_LE(text->size(), 64u) << id;
    }
}

/// Texts s1 to s`links`, each a string multiple link joining the one before
/// with itself, s0 holding "ab" unless a click writes the button's text into
/// it; `kept` is persistent.
std::string DoublingTexts(int links, const std::string& kept)
{
    std::string skin = std::string(R"(<SKIN background_color="#FFFFFF">)") + SourceButton +
                       R"(<STRING id="s0" default="ab"/>)"
                       R"(<PARAM_TO_STRING_LINK from="src" to="s0" trigger_condition="modify"/>)";
    for (int k = 1; k <= links; ++k)
    {
        const std::string id = "s" + std::to_string(k);
        const std::string before = "s" + std::to_string(k - 1);
        skin += "<STRING id=\"" + id + "\"" + (id == kept ? " persistent=\"true\"" : "") +
                "/><STRING_MULTI_LINK from=\"" + before + ";" + before + "\" to=\"" + id + "\"/>";
    }
    return skin + "</SKIN>";
}

// A text a multiple link would make longer than a text may be is written
// nowhere: the skin is told, once, when it loads or when a click first
// makes one, and the link's target keeps its text.
TEST_F(ZQHostSkinBindingTest, ATextThatWouldGrowPastWhatATextHoldsIsRefusedAndTold)
{
    const std::string told = "A multiple link would write a text or a curve larger than one may hold: its targets "
                             "keep their values.";
    // "ab" doubled 24 times: the last text would hold 32 Mi characters.
    WriteSkinAndPreset(DoublingTexts(24, "s24"));
    WriteText(File("nothing.txt"), "# no input\n");
    const SRun loaded =
        Run({"editor", "--preset", "skin.preset", "--script", "nothing.txt", "--chunk-out", "loaded.chunk"});
    EXPECT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_NE(loaded.err.find("Skin Parsing Warning"), std::string::npos) << loaded.err;
    EXPECT_NE(loaded.err.find(told), std::string::npos) << loaded.err;
    EXPECT_EQ(PersistentText(ReadText(File("loaded.chunk")), "s24"), std::optional<std::string>(""));
    // 23 times loads silently; the click's "1.00 " makes the 22nd 20 Mi long.
    WriteSkinAndPreset(DoublingTexts(23, "s22"));
    WriteText(File("click.txt"), "click 10 10\n");
    const SRun clicked =
        Run({"editor", "--preset", "skin.preset", "--script", "click.txt", "--chunk-out", "clicked.chunk"});
    EXPECT_EQ(clicked.status, 0) << clicked.err;
    const std::size_t at = clicked.err.find(told);
    EXPECT_NE(at, std::string::npos) << clicked.err;
    EXPECT_EQ(clicked.err.find(told, at + 1), std::string::npos) << clicked.err;
    const std::optional<std::string> kept = PersistentText(ReadText(File("clicked.chunk")), "s22");
    EXPECT_EQ(kept.value_or("").size(), std::size_t{2} << 22);
}

// Formulas all linked into one parameter that many links read, the links
// written first: the load joins the links in the order written, each formula
// answering once, so the parameter holds what the last formula wrote.
TEST_F(ZQHostSkinBindingTest, FormulasIntoOneParameterManyLinksReadLoadWithTheLastOnesValue)
{
    WriteSkinAndPreset(std::string(R"(<SKIN background_color="#FFFFFF">)") + SourceButton +
                       R"(<PARAM id="H" max="1e9" persistent="true"/>
        <REPEAT count="4000"><PARAM id="q$index$" max="1e9"/><PARAM_LINK from="H" to="q$index$"/></REPEAT>
        <PARAM id="qend" max="1e9" persistent="true"/><PARAM_LINK from="H" to="qend"/>
        <REPEAT count="100"><FORMULA_PARAM id="f$index$" formula="src + $index$" max="1e9"/>
        <PARAM_LINK from="f$index$" to="H"/></REPEAT></SKIN>)");
    const std::string chunk = PlaySilently("# no input\n");
    // The repeat counts from 0: the last formula is src + 99.
    EXPECT_EQ(PersistentValue(chunk, "H"), std::optional<float>(99.0f));
    EXPECT_EQ(PersistentValue(chunk, "qend"), std::optional<float>(99.0f));
}

/// Under `name`: p (0.8) gives q (0) its value, `pToQ` of it, through the
/// link written second; q moves t (starting at `t`) through the element
/// `first`, written first, to which this adds "from" and "to". Restored: q
/// and t are persistent, so the preset's restore sets them back to where they
/// start and resumes the links; else t is kept as the persistent o.
std::string SourceLinkedAfterItsReader(const std::string& name, const std::string& first, const char* pToQ,
                                       const char* t, bool restored)
{
    const auto start = [&](const char* id, const char* value, bool persistent) {
        return "<PARAM id=\"" + name + id + "\" max=\"1\" default=\"" + value + "\"" +
               (persistent ? " persistent=\"true\"" : "") + "/>";
    };
    std::string text = start("p", "0.8", false) + start("q", "0", restored) + start("t", t, restored) + "<" + first +
                       " from=\"" + name + "q\" to=\"" + name + "t\"/>" + Link(name + "p", name + "q", pToQ);
    if (!restored)
        text += Param(name + "o") + Link(name + "t", name + "o");
    return text;
}

/// Under `name`: x, which the click moves from 0 to 1, moves 0.5 x, 1 - x and
/// 0.5 + 0.5 x in that order, and s is their mean, through a multiple link or
/// a formula: answering each move at once, s passes 2/3, 1/3, then 1/2.
std::string MeanOfThreeMoves(const std::string& name, bool formula)
{
    const char* const parts[] = {R"( formula="x*0.5")", R"( formula="1 - x")", R"( formula="0.5 + 0.5*x")"};
    std::string text;
    std::string ids;
    for (int k = 0; k < 3; ++k)
    {
        const std::string part = name + "a" + std::to_string(k);
        text += Param(part) + Link(name + "x", part, parts[k]);
        ids += (k == 0 ? "" : ";") + part;
    }
    if (formula)
        return text + Formula(name + "s", "(" + name + "a0 + " + name + "a1 + " + name + "a2) / 3");
    return text + Param(name + "s") + MultiLink(ids, name + "s", R"( mux_function="mean")");
}

/// t follows s while s lies within 0.3 to 0.4: s's 1/3 alone of its moves,
/// against the 1/2 the load leaves in t.
std::string WrittenWithinAWindow(const std::string& name)
{
    return Param(name + "t") + MultiLink(name + "s", name + "t", R"( trigger_min="0.3" trigger_max="0.4")");
}

// Wirings whose values hang on when each link joins, resumes and answers:
// links join in the order written, a restore resumes them first to last, and
// every object answers every change at once, whichever MODEL section holds
// what it reaches and however deep the change runs. One skin of two MODEL
// sections and one click; each wiring has a target of its own.
TEST_F(ZQHostSkinBindingTest, LinksJoinAndResumeInTheOrderWrittenAndAnswerAtOnceWhereverWritten)
{
    struct SCase
    {
        std::string name;
        /// Written in the skin's first MODEL section; `wiring` after it.
        std::string firstSection;
        std::string wiring;
        std::string target;
        float value;
    };
    // Joined or resumed in the order written, the difference link sees q
    // move by 0.8, and the link that writes on a change sees it move at all;
    // the multiple link leaves t, within its bound, as it is, until q's 0.4,
    // within the bound too.
    const struct
    {
        const char* name;
        const char* element;
        const char* pToQ;
        const char* t;
        float value;
    } readers[] = {
        {"a difference link", R"(PARAM_LINK mode="diff")", "", "0.1", 0.9f},
        {"a link that writes on a change", R"(PARAM_LINK trigger_condition="modify")", "", "0.1", 0.8f},
        {"a multiple link with a trigger bound", R"(PARAM_MULTI_LINK trigger_max="0.5")", R"( formula="x*0.5")",
         "0.45", 0.4f},
    };
    std::vector<SCase> cases;
    for (const auto& reader : readers)
    {
        for (const bool restored : {false, true})
        {
            const std::string name = (restored ? "r" : "j") + std::to_string(cases.size());
            cases.push_back(
                {std::string(reader.name) + (restored ? " resumed" : " joined") + " before the link into its source",
                 "", SourceLinkedAfterItsReader(name, reader.element, reader.pToQ, reader.t, restored),
                 name + (restored ? "t" : "o"), reader.value});
        }
    }
    cases.push_back({"a mean whose moves a trigger bound in the next section judges",
                     Param("nx") + Link("src", "nx") + MeanOfThreeMoves("n", false), WrittenWithinAWindow("n"), "nt",
                     1.0f / 3});
    cases.push_back({"a formula whose moves a trigger bound in the next section judges",
                     Param("fx") + Link("src", "fx") + MeanOfThreeMoves("f", true), WrittenWithinAWindow("f"), "ft",
                     1.0f / 3});
    // The mean's sources move 32 links down from the click.
    std::string chain = Param("c1") + Link("src", "c1");
    for (int k = 2; k <= 30; ++k)
        chain += Param("c" + std::to_string(k)) + Link("c" + std::to_string(k - 1), "c" + std::to_string(k));
    cases.push_back(
        {"a mean whose moves a trigger bound judges, 31 links past the click", "",
         chain + Param("cx") + Link("c30", "cx") + MeanOfThreeMoves("c", false) + WrittenWithinAWindow("c"), "ct",
         1.0f / 3});
    std::string skin = std::string(R"(<SKIN background_color="#FFFFFF">)") + SourceButton + "<MODEL>";
    for (const auto& each : cases)
        skin += each.firstSection;
    skin += "</MODEL>";
    for (const auto& each : cases)
        skin += each.wiring;
    WriteSkinAndPreset(skin + "</SKIN>");
    const std::string chunk = PlaySilently("click 10 10\n");
    for (const auto& each : cases)
    {
        const std::optional<float> value = PersistentValue(chunk, each.target);
        ASSERT_TRUE(value.has_value()) << each.name;
        // Sums round in floats, and the state keeps eleven digits.
        EXPECT_NEAR(*value, each.value, 1e-6f) << each.name;
    }
}

/// The curve of `formula` passed along `links` multiple links of one source
/// each, its value at 1 kept as the persistent `name` "end".
std::string CurvePassedAlong(const std::string& name, const std::string& formula, int links)
{
    std::string text = "<FORMULA_CURVE id=\"" + name + "0\" formula=\"" + formula + "\"/>";
    for (int k = 1; k <= links; ++k)
        text += "<CURVE id=\"" + name + std::to_string(k) + "\"/><CURVE_MULTI_LINK from=\"" + name +
                std::to_string(k - 1) + "\" to=\"" + name + std::to_string(k) + "\"/>";
    return text + Formula(name + "v", name + std::to_string(links) + "(1)") + Param(name + "end") +
           Link(name + "v", name + "end");
}

// A curve passed along a chain of 85 multiple links of one source each, as
// the skin loads and as a click moves it: each link writes what it reads,
// no larger than the curve the chain starts from, so the chain's end gets
// the curve and no link is refused.
TEST_F(ZQHostSkinBindingTest, ACurvePassedAlongALongChainOfMultipleLinksReachesItsEnd)
{
    WriteSkinAndPreset(std::string(R"(<SKIN background_color="#FFFFFF">)") + SourceButton +
                       CurvePassedAlong("k", "0.2", 85) + CurvePassedAlong("g", "src", 85) + "</SKIN>");
    WriteText(File("click.txt"), "click 10 10\n");
    const SRun run = Run({"editor", "--preset", "skin.preset", "--script", "click.txt", "--chunk-out", "out.chunk"});
    EXPECT_EQ(run.status, 0) << run.err;
    // A chain this long rightly warns that a gesture's capture stops short of
    // its end; its values reach it.
    EXPECT_EQ(run.err.find("larger than one may hold"), std::string::npos) << run.err;
    const std::string chunk = ReadText(File("out.chunk"));
    EXPECT_EQ(PersistentValue(chunk, "kend"), std::optional<float>(0.2f)) << "the curve the skin loads with";
    EXPECT_EQ(PersistentValue(chunk, "gend"), std::optional<float>(1.0f)) << "the curve the click moves";
}

/// The start of a lattice: a0, which the click moves from 5 to 6, and b0.
std::string LatticeStart()
{
    return std::string(R"(<PARAM id="a0" min="-1e9" max="1e9"/><PARAM id="b0" min="-1e9" max="1e9"/>)") +
           Link("src", "a0", R"( formula="x+5")");
}

/// `levels` levels of formulas from a0 (the click moves it from 5 to 6) and
/// b0: a_k = a_{k-1}*0.5 + b_{k-1}*0.5 and b_k = a_{k-1}*0.5 - b_{k-1}*0.25 + 1,
/// so that a change reaches level k by 2^k paths, each with other values.
std::string FormulaLattice(int levels)
{
    const char* const range = R"(min="-1e9" max="1e9")";
    std::string text = LatticeStart();
    for (int k = 1; k <= levels; ++k)
    {
        const std::string a = "a" + std::to_string(k - 1);
        const std::string b = "b" + std::to_string(k - 1);
        text += "<FORMULA_PARAM id=\"a" + std::to_string(k) + "\" formula=\"" + a + "*0.5+" + b + "*0.5\" " + range +
                "/><FORMULA_PARAM id=\"b" + std::to_string(k) + "\" formula=\"" + a + "*0.5-" + b + "*0.25+1\" " +
                range + "/>";
    }
    return text;
}

/// The same with the b of each level a multiple link, the max of the level
/// below at odd levels and the mean at even ones, and a_k = a_{k-1}*0.5 -
/// b_{k-1}*0.25 + 1.
std::string MultipleLinkLattice(int levels)
{
    const char* const range = R"(min="-1e9" max="1e9")";
    std::string text = LatticeStart();
    for (int k = 1; k <= levels; ++k)
    {
        const std::string a = "a" + std::to_string(k - 1);
        const std::string b = "b" + std::to_string(k - 1);
        const std::string level = std::to_string(k);
        text +=
            "<FORMULA_PARAM id=\"a" + level + "\" formula=\"" + a + "*0.5-" + b + "*0.25+1\" " + range + "/>" +
            Param("b" + level, range) +
            MultiLink(a + ";" + b, "b" + level, k % 2 == 1 ? R"( mux_function="max")" : R"( mux_function="mean")");
    }
    return text;
}

/// `count` formulas, each the mean of all the others plus 1: every change of
/// one changes all the others, round after round, from the load on.
std::string CompleteFormulaGroup(int count)
{
    std::string text;
    for (int k = 0; k < count; ++k)
    {
        std::string others;
        for (int other = 0; other < count; ++other)
        {
            if (other != k)
                others += (others.empty() ? "g" : "+g") + std::to_string(other);
        }
        text += Formula("g" + std::to_string(k), "(" + others + ")/" + std::to_string(count - 1) + "+1");
    }
    return text;
}

// What one click or one load costs: each is one action whose changes pass a
// bounded number of steps on however many listeners the objects it writes
// have, told once where it stops; and a lattice whose every path a reader
// would hear gives its readers the values it ends with, rather than stopping
// a change in the middle. Values from the formulas, run once with the final
// values of each level (a lattice of 14 levels from a0 = 6, b0 = 0 ends at
// a14 = 1.3904403; from a0 = 5, 1.3761737; of 16 multiple-link levels, a16 =
// 1.3289289 and b16 = 1.3376627).
TEST_F(ZQHostSkinBindingTest, AClickOrALoadIsBoundedAndLatticesGiveTheirReadersTheirEndValues)
{
    const std::string actionBound =
        "Links, connections and formulas pass the changes of one load, restore or gesture on more "
        "than 524288 times: what follows stops there.";
    const std::string boundHearsEnds = "The link from a16 to o3 judges what it hears by a trigger bound, on changes "
                                       "too long to pass it every value: "
                                       "it hears the values each change ends with and may miss those in between.";
    const char* const range = R"(min="-1e9" max="1e9")";
    struct SCase
    {
        std::string name;
        std::string wiring;
        /// The one warning the run gives, once; empty: none.
        std::string told;
        std::vector<std::pair<std::string, float>> values;
    };
    std::string hub = Param("H", range);
    hub += R"(<REPEAT count="70"><PARAM_LINK from="src" to="H" formula="x+$index$"/></REPEAT>)";
    for (const char* half : {"qa", "qb"})
        hub += std::string(R"(<REPEAT count="8000"><PARAM id=")") + half +
               R"($index$" max="1e9" persistent="true"/><PARAM_LINK from="H" to=")" + half +
               R"($index$"/></REPEAT>)";
    std::string persistentHub = Param("K", range);
    persistentHub += R"(<REPEAT count="50"><PARAM_LINK from="src" to="K" formula="x+$index$"/></REPEAT>)"
                     R"(<REPEAT count="4000"><PARAM id="k$index$" max="1e9" persistent="true"/>)"
                     R"(<PARAM_LINK from="K" to="k$index$"/></REPEAT>)";
    std::string meanGroup = R"(<REPEAT count="40"><PARAM id="m$index$" min="-1" max="1" default="0.5"/></REPEAT>)";
    std::string sources;
    for (int k = 0; k < 40; ++k)
        sources += (k == 0 ? "m" : ";m") + std::to_string(k);
    meanGroup += R"(<REPEAT count="40"><PARAM_MULTI_LINK from=")" + sources +
                 R"(" to="m$index$" mux_function="-mean"/></REPEAT>)";
    const std::vector<SCase> cases = {
        {"a click into 70 links to one parameter that 16,000 persistent parameters read", hub, actionBound, {}},
        {"a click into 50 links to one parameter that 4,000 persistent parameters read",
         persistentHub,
         "",
         {{"K", 50.0f}, {"k0", 50.0f}, {"k3999", 50.0f}}},
        {"a complete group of 30 formulas", CompleteFormulaGroup(30), actionBound, {}},
        {"a complete group of 40 multiple links of the negated mean", meanGroup, actionBound, {}},
        {"14 levels of formulas read by a plain and a difference link",
         FormulaLattice(14) + Param("o1", range) + Link("a14", "o1") + Param("o2", range) +
             Link("a14", "o2", R"( mode="diff")"),
         "The link from a14 to o2 judges what it hears by its moves, on changes too long to pass it every value: "
         "it hears the values each change ends with and may miss those in between.",
         {{"o1", 1.3904403f}, {"o2", 1.3904403f - 1.3761737f}}},
        {"16 levels of formulas and multiple links read by a multiple link with a trigger bound",
         MultipleLinkLattice(16) + Param("o1", range) + Link("a16", "o1") + Param("o3", range) +
             MultiLink("a16;b16", "o3", R"( mux_function="mean" trigger_max="1e8")"),
         boundHearsEnds,
         {{"o1", 1.3289289f}, {"o3", (1.3289289f + 1.3376627f) / 2}}},
    };
    WriteText(File("click.txt"), "click 10 10\n");
    for (const SCase& each : cases)
    {
        WriteSkinAndPreset(std::string(R"(<SKIN background_color="#FFFFFF">)") + SourceButton + each.wiring +
                           "</SKIN>");
        const SRun run =
            Run({"editor", "--preset", "skin.preset", "--script", "click.txt", "--chunk-out", "out.chunk"});
        EXPECT_EQ(run.status, 0) << each.name << run.err;
        if (each.told.empty())
        {
            EXPECT_EQ(run.err.find("Skin Parsing"), std::string::npos) << each.name << run.err;
        }
        else
        {
            const std::size_t told = run.err.find(each.told);
            EXPECT_NE(told, std::string::npos) << each.name << run.err;
            EXPECT_EQ(run.err.find(each.told, told + 1), std::string::npos) << each.name << run.err;
        }
        const std::string chunk = ReadText(File("out.chunk"));
        for (const auto& [id, expected] : each.values)
        {
            const std::optional<float> value = PersistentValue(chunk, id);
            ASSERT_TRUE(value.has_value()) << each.name << ": " << id;
            EXPECT_NEAR(*value, expected, 1e-5f) << each.name << ": " << id;
        }
    }
}

} // namespace
