// zqhost editor on the real module: the factory skin as a host shows it, a
// person's input played from a script, and the state it leaves.

#include "Support/Tools/ZQHostRun.h"

#include "Support/GoldenPictures.h"

namespace {

using namespace ZQHostTests;

// The state's parameters of the third mid band.
constexpr int Band3ActiveMid = 23;
constexpr int Gain3Mid = 26;

// Where the factory skin puts the third mid band's switch and gain knob, in
// pixels of the editor window.
constexpr const char* Band3SwitchMid = "481 322";
constexpr const char* Gain3KnobMid = "487 365";
constexpr const char* Gain3KnobMidRaised = "487 341";

// A factory preset's curve shows in the picture of the factory skin; another
// preset's picture differs.
TEST_F(ZQHostTest, EditorPicturesTheFactorySkinWithThePresetsCurve)
{
    const SRun wide = Run({"editor", "--factory", "Wide Air", "--snapshot", "wide.png"});
    ASSERT_EQ(wide.status, 0) << wide.err;
    Orvex::Tests::ExpectLooksLikeGolden(File("wide.png").string(), "Tools/zqhost/Golden/editor_wide_air.png", 8);
    const SRun flat = Run({"editor", "--factory", "Flat", "--snapshot", "flat.png"});
    ASSERT_EQ(flat.status, 0) << flat.err;
    EXPECT_NE(ReadText(File("flat.png")), ReadText(File("wide.png")));
}

// A click switches the band on and a drag raises its gain knob: the chunk
// saved holds the higher gain, and the plug-in restored from it raises a sine
// at the band's frequency by that gain.
TEST_F(ZQHostTest, AScriptedKnobDragRaisesTheGainAndTheChunkSoundsSo)
{
    WriteText(File("knob.txt"), std::string("# the third mid band\n"
                                            "click ") +
                                    Band3SwitchMid + "\ndrag " + Gain3KnobMid + " " + Gain3KnobMidRaised +
                                    " steps 6\nsnapshot \"after drag.png\"\n");
    const SRun edited = Run({"editor", "--script", "knob.txt", "--chunk-out", "knob.chunk"});
    ASSERT_EQ(edited.status, 0) << edited.err;
    EXPECT_TRUE(fs::exists(File("after drag.png")));
    EXPECT_EQ(ChunkParameter(File("knob.chunk"), Band3ActiveMid), 1.0);
    const double gain = ChunkParameter(File("knob.chunk"), Gain3Mid);
    ASSERT_GT(gain, 1.0) << "the knob did not go up";
    ASSERT_LT(gain, 20.0) << "the knob went further than the drag";

    // L = R: the sine is all mid, at the band's 800 Hz, well below full scale.
    ASSERT_TRUE(WriteSound(File("sine.wav"), Sine(2, 22050, 800.0, 0.05), SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    ASSERT_EQ(Run({"process", "sine.wav", "flat.wav"}).status, 0);
    const SRun raised = Run({"process", "sine.wav", "raised.wav", "--chunk-in", "knob.chunk"});
    ASSERT_EQ(raised.status, 0) << raised.err;
    const double measured = 20.0 * std::log10(RootMeanSquare(ReadSound(File("raised.wav")), SettledFrame) /
                                              RootMeanSquare(ReadSound(File("flat.wav")), SettledFrame));
    EXPECT_NEAR(measured, gain, 0.25);
}

// "Learn" in the preset settings dialog links the controller that last
// reached the instance to "Pre (M)": the chunk saved after "Ok" carries the
// link, and that controller at its top raises the mid's level to the row's
// maximum of +40 dB; the chunk alone leaves the level where it was.
TEST_F(ZQHostTest, AControllerLearnedInTheSettingsDialogSteersTheLevel)
{
    // The menu's items: "Factory Presets", a separator, the two skin items,
    // a separator, "Undo", "Redo", a separator, "Load Preset...", "Save
    // Preset...", then "Preset Settings...". In the dialog: the "MIDI Input"
    // tab, its "Use global setting" box, and the "Learn" button and "Enable"
    // box of the row of "Pre (M)".
    WriteText(File("learn.txt"), "menu 10\n"
                                 "click 823 20\n"
                                 "midi 5 21 64\n"
                                 "click 125 17\n"
                                 "click 27 42\n"
                                 "click 328 361\n"
                                 "click 266 361\n"
                                 "click 556 562 # Ok\n");
    const SRun learned = Run({"editor", "--script", "learn.txt", "--chunk-out", "learn.chunk"});
    ASSERT_EQ(learned.status, 0) << learned.err;

    // L = R: the sine is all mid, well below full scale.
    ASSERT_TRUE(WriteSound(File("sine.wav"), Sine(2, 22050, 800.0, 0.005), SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    ASSERT_EQ(Run({"process", "sine.wav", "flat.wav"}).status, 0);
    const auto levelOf = [this](const char* name, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"process", "sine.wav", name, "--chunk-in", "learn.chunk"});
        const SRun run = Run(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return 20.0 * std::log10(RootMeanSquare(ReadSound(File(name)), SettledFrame) /
                                 RootMeanSquare(ReadSound(File("flat.wav")), SettledFrame));
    };
    EXPECT_NEAR(levelOf("steered.wav", {"--midi", "0:0xB4:21:127"}), 40.0, 0.25);
    EXPECT_NEAR(levelOf("other.wav", {"--midi", "0:0xB5:21:127"}), 0.0, 0.25) << "learned on channel 5 only";
    EXPECT_NEAR(levelOf("still.wav", {}), 0.0, 0.25);
}

// A wrong line names the script and the line, and nothing is written; a
// wrong command line is a usage error; the editor on screen fails without a
// display; the help documents the script.
TEST_F(ZQHostTest, EditorScriptErrorsNameTheLineAndWriteNothing)
{
    WriteText(File("bad.txt"), "click 10 10\nsnapshot early.png\nwiggle 3 4\n");
    const SRun bad = Run({"editor", "--script", "bad.txt", "--snapshot", "x.png", "--chunk-out", "x.chunk"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("zqhost editor: \"bad.txt\", line 3: unknown step \"wiggle\""), std::string::npos)
        << bad.err;
    for (const char* name : {"x.png", "x.chunk", "early.png"})
        EXPECT_FALSE(fs::exists(File(name))) << name;
    EXPECT_EQ(Run({"editor", "--script", "missing.txt"}).status, 1);
    EXPECT_EQ(Run({"editor", "stray"}).status, 2);
    EXPECT_EQ(Run({"editor", "--snapshot"}).status, 2);

    // Neither a script nor a picture asks for the editor on screen, and
    // there is no display to show it on.
    setenv("DISPLAY", "", 1);
    const SRun onScreen = Run({"editor", "--factory", "Flat", "--chunk-out", "x.chunk"});
    EXPECT_EQ(onScreen.status, 1);
    EXPECT_NE(onScreen.err.find("zqhost editor: no display to show the editor on"), std::string::npos)
        << onScreen.err;
    EXPECT_FALSE(fs::exists(File("x.chunk")));

    const SRun help = Run({"editor", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* text :
         {"--factory", "--chunk-in", "--chunk-out", "--script", "--snapshot", "--plugin", "double-click X Y",
          "drag X1 Y1 X2 Y2 [steps N]", "wheel X Y LINES", "key KEY", "menu INDEX",
          "INDEX (from 0, separators counted)", "alert BUTTON", "file PATH | file cancel",
          "midi CHANNEL CONTROLLER VALUE", "wait MS", "snapshot FILE", "modal dialog", "on the display"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
}

} // namespace
