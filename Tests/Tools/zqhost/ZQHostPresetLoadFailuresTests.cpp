// zqhost editor loading preset files that the plug-in cannot take, through
// the editor's menu as a person does: each says so and leaves the instance as
// it was.

#include "Support/Tools/ThirdMidBand.h"
#include "Support/Tools/ZQHostRun.h"

namespace {

using namespace ZQHostTests;

// The editor menu's "Load Preset..." (after "Factory Presets", a separator,
// the two skin items, a separator, "Undo", "Redo" and a separator), and the
// factory skin's menu button.
std::string LoadPresetThroughTheMenu(const fs::path& path)
{
    return "menu 8\nfile \"" + path.string() + "\"\nclick 823 20\n";
}

const std::string RaiseTheThirdMidGain = "drag " + ThirdMidBand::InScript(ThirdMidBand::GainKnob) + " " +
                                         std::to_string(ThirdMidBand::GainKnob.x) + " " +
                                         std::to_string(ThirdMidBand::GainKnob.y - 24) + " steps 6\n";

std::size_t CountOfText(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// A file that is empty, not XML, cut short, or a whole other preset with one
// item that cannot be read: the alert tells the user, and the state saved
// afterwards is the one from before the attempt, to the byte. The last one
// would otherwise have put the other preset's values in.
TEST_F(ZQHostTest, APresetFileThePluginRefusesChangesNothing)
{
    const SRun factory =
        Run({"editor", "--factory", "Wide Air", "--snapshot", "wide.png", "--chunk-out", "wide.chunk"});
    ASSERT_EQ(factory.status, 0) << factory.err;
    // The chunk is a header of 56 bytes, then the state's XML text.
    const std::string widePreset(ReadText(File("wide.chunk")).c_str() + 56);
    const std::string lastItem = "<AutomationOutputDefault>";
    const std::size_t last = widePreset.find(lastItem);
    ASSERT_NE(last, std::string::npos) << widePreset;
    std::string damaged = widePreset;
    damaged.insert(last + lastItem.size(), "<value>");
    damaged.insert(damaged.find("</AutomationOutputDefault>"), "</value>");

    const std::vector<std::pair<std::string, std::string>> files = {{"empty.preset", ""},
                                                                    {"text.preset", "not a preset"},
                                                                    {"cut.preset", widePreset.substr(0, last)},
                                                                    {"damaged.preset", damaged}};
    std::string script = RaiseTheThirdMidGain;
    for (const auto& [name, content] : files)
    {
        WriteText(File(name.c_str()), content);
        script += LoadPresetThroughTheMenu(File(name.c_str()));
    }
    WriteText(File("raise.txt"), RaiseTheThirdMidGain);
    WriteText(File("refused.txt"), script);

    const SRun raised = Run({"editor", "--script", "raise.txt", "--chunk-out", "raised.chunk"});
    ASSERT_EQ(raised.status, 0) << raised.err;
    ASSERT_GT(ChunkParameter(File("raised.chunk"), ThirdMidBand::GainParam), ThirdMidBand::FlatGain);
    const SRun refused = Run({"editor", "--script", "refused.txt", "--chunk-out", "refused.chunk"});
    ASSERT_EQ(refused.status, 0) << refused.err;
    EXPECT_EQ(CountOfText(refused.err,
                          "zqhost editor: Load Preset Error: Could not load preset file. Invalid preset file.\n"),
              files.size())
        << refused.err;
    EXPECT_EQ(ReadText(File("refused.chunk")), ReadText(File("raised.chunk")));
}

} // namespace
