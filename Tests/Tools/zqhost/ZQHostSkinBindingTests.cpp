// zqhost editor on a skin of a preset's own whose controls outlive the
// objects they are bound to, or whose links chain further than a change
// runs: a person's clicks and drags on the real module, under the sanitizers
// of the test build.

#include "Support/Tools/ZQHostRun.h"

#include <cairo.h>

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
// change runs, and a click on its start indeed stops short of its end.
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
    const std::string chunk = ReadText(File("chain.chunk"));
    EXPECT_NE(chunk.find("<name>p0</name><value>1"), std::string::npos) << chunk;
    EXPECT_NE(chunk.find("<name>p64</name><value>1"), std::string::npos) << chunk;
    EXPECT_NE(chunk.find("<name>p65</name><value>0"), std::string::npos) << chunk;
}

} // namespace
