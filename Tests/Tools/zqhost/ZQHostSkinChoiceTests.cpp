// A skin that cannot be loaded when the editor opens is stood in for by
// another for that opening only: the user's choice, in "global.pref" and in
// the state a host saves, stays until the user chooses another skin.

#include "PrivatePreferences.h"

#include <sys/stat.h>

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

} // namespace
