// A skin that cannot be loaded when the editor opens is stood in for by
// another for that opening only: the user's choice, in "global.pref" and in
// the state a host saves, stays until the user chooses another skin, and so
// does the state saved with the skin.

#include "PrivatePreferences.h"
#include "Support/Occurrences.h"

#include <sys/stat.h>

#include <cstring>
#include <map>
#include <regex>

namespace {

using namespace ZQHostTests;

std::string SettingsNaming(const std::string& skin)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<GlobalSettings>\n    <version>3</version>\n"
           "    <skinFile>" +
           skin + "</skinFile>\n    <outputRefreshRate>75</outputRefreshRate>\n</GlobalSettings>\n";
}

/// The editor's part of the state in a chunk: "useDefault" and, for a
/// preset's own skin, "skinFile".
std::string SkinChoiceIn(const fs::path& chunk)
{
    const std::string text = ReadText(chunk);
    const std::size_t begin = text.find("<GUI><useDefault>");
    const std::size_t end = text.find("<version>", begin);
    return begin == std::string::npos || end == std::string::npos ? "" : text.substr(begin, end - begin);
}

// The global skin on a drive that is not mounted, a folder, a FIFO: the
// factory skin shows, and "global.pref" is not written.
TEST_F(ZQHostWithPreferencesTest, AnUnavailableGlobalSkinStaysTheGlobalSkin)
{
    fs::create_directories(File("skins/folder.xml"));
    ASSERT_EQ(0, mkfifo(File("skins/fifo.xml").c_str(), 0600));
    for (const std::string& skin : {std::string("/media/unmounted/skins/mine.xml"),
                                    File("skins/folder.xml").string(), File("skins/fifo.xml").string()})
    {
        fs::create_directories(GlobalPref().parent_path());
        WriteText(GlobalPref(), SettingsNaming(skin));
        const SRun run = RunWithPreferences({"editor", "--snapshot", "shown.png", "--chunk-out", "out.chunk"});
        ASSERT_EQ(run.status, 0) << skin << "\n" << run.err;
        EXPECT_TRUE(fs::exists(File("shown.png"))) << skin;
        EXPECT_TRUE(ReadText(GlobalPref()) == SettingsNaming(skin)) << skin << ": global.pref was rewritten";
        EXPECT_EQ(SkinChoiceIn(File("out.chunk")), "<GUI><useDefault>1</useDefault>") << skin;
    }
}

// A project saved while its preset's skin is missing keeps the preset's skin.
TEST_F(ZQHostWithPreferencesTest, AStateKeepsItsMissingSkin)
{
    const std::string choice = "<GUI><useDefault>0</useDefault><skinFile>/media/unmounted/own.xml</skinFile>";
    WriteText(File("own.preset"), "<Preset>" + choice + "</GUI></Preset>");
    const SRun run = RunWithPreferences(
        {"editor", "--preset", "own.preset", "--snapshot", "shown.png", "--chunk-out", "out.chunk"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(File("shown.png")));
    EXPECT_EQ(SkinChoiceIn(File("out.chunk")), choice);
    EXPECT_FALSE(fs::exists(GlobalPref())) << "nothing the user set changed";
}

// A saved state whose skin cannot be loaded (moved away, or damaged) keeps
// that skin's state while another skin stands in: what the host saves after
// the editor closed, and a preset saved from the stand-in's menu, hold it as
// it was read, and the skin gives it back once it can be loaded again.
TEST_F(ZQHostWithPreferencesTest, AStateKeepsItsSkinsStateWhileTheSkinCannotBeLoaded)
{
    const std::string skin =
        R"(<SKIN><PARAM id="b0" min="0" max="1" type="boolean" persistent="true"/>)"
        R"(<PARAM id="a" min="0" max="100" persistent="true"/><STRING id="t" default="none" persistent="true"/>)"
        R"(<COLLECTION id="k" count="1" max_count="4" persistent="true">)"
        R"(<PARAM id="$item_id$.p" min="0" max="100" default="3" persistent="true"/></COLLECTION>)"
        R"x(<PARAM_LINK from="b0" to="a" formula="x*6"/><PARAM_LINK from="b0" to="k.count" formula="x*2+1"/>)x"
        R"(<COLUMN><ROW><INVISIBLE_PARAM_BUTTON param_id="b0" width="20" height="20"/></ROW></COLUMN></SKIN>)";
    WriteSkinAndPreset(skin);
    WriteText(File("click.txt"), "click 10 10\n");
    const SRun clicked = RunWithPreferences(
        {"editor", "--preset", "skin.preset", "--script", "click.txt", "--chunk-out", "saved.chunk"});
    ASSERT_EQ(clicked.status, 0) << clicked.err;
    const std::map<std::string, std::string> saved = SkinStateValues(ReadText(File("saved.chunk")));
    ASSERT_EQ(saved.count("k[2].p"), 1u);
    ASSERT_EQ(saved.at("a"), "6");

    // The stand-in is the factory skin, whose menu saves a preset.
    WriteText(File("save.txt"), "menu 9\nfile " + File("kept.preset").string() + "\nclick 823 20\n");
    const std::string told = "is kept as it was";
    const std::vector<std::pair<const char*, std::string>> damages = {
        {"moved away", ""}, {"not well formed", "<SKIN><COLUMN>"}, {"no skin", "<MODEL/>"}};
    for (const auto& [damage, text] : damages)
    {
        SCOPED_TRACE(damage);
        fs::remove(File("skin.xml"));
        if (!text.empty())
            WriteText(File("skin.xml"), text);
        fs::remove(File("kept.preset"));
        const SRun standIn = RunWithPreferences(
            {"editor", "--chunk-in", "saved.chunk", "--script", "save.txt", "--chunk-out", "kept.chunk"});
        ASSERT_EQ(standIn.status, 0) << standIn.err;
        EXPECT_EQ(Orvex::Tests::CountOccurrences(standIn.err, told), 1) << standIn.err;
        EXPECT_EQ(SkinChoiceIn(File("kept.chunk")), SkinChoiceIn(File("saved.chunk")));
        EXPECT_EQ(SkinStateValues(ReadText(File("kept.chunk"))), saved);
        // A preset file is laid out with white space between its elements.
        const std::string preset = std::regex_replace(ReadText(File("kept.preset")), std::regex(">\\s+<"), "><");
        EXPECT_EQ(SkinStateValues(preset), saved);

        // The skin back, what was kept restores; kept alike each time, it
        // restores alike.
        WriteText(File("skin.xml"), skin);
        if (std::strcmp(damage, damages.front().first) != 0)
            continue;
        const SRun back = RunWithPreferences(
            {"editor", "--chunk-in", "kept.chunk", "--snapshot", "back.png", "--chunk-out", "back.chunk"});
        ASSERT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(back.err.find(told), std::string::npos) << back.err;
        EXPECT_EQ(SkinStateValues(ReadText(File("back.chunk"))), saved);
    }
}

} // namespace
