// zqhost editor scripts that work the factory skin's knobs with the keyboard
// and the wheel, through the real module: the value field of a knob and its
// editing keys, and the wheel on the knob under the pointer.

#include "Support/Tools/ThirdMidBand.h"
#include "Support/Tools/ZQHostRun.h"

namespace {

using namespace ZQHostTests;

// A double click or the E key on a knob opens the field of its value: what
// is typed there and entered with Return is the value. Escape, and a click
// elsewhere, close the field and leave the value: the keys after them reach
// no field (the E key opens it anew on the knob).
TEST_F(ZQHostTest, AValueTypedIntoTheFieldOfAKnobReachesTheState)
{
    const std::string gainKnob = ThirdMidBand::InScript(ThirdMidBand::GainKnob);
    const std::string doubleClick = "double-click " + gainKnob + "\n";
    const std::string eKey = "click " + gainKnob + "\nkey e\n";
    const std::string clickElsewhere = "click " + ThirdMidBand::InScript(ThirdMidBand::Background) + "\n";
    const struct
    {
        const char* name;
        std::string script;
        double gain;
    } cases[] = {
        {"double click, Return", doubleClick + "key 6\nkey return\n", 6.0},
        {"E key, Return", eKey + "key \"-2.5\"\nkey return\n", -2.5},
        {"Escape", doubleClick + "key 9\nkey escape\nkey e\nkey 5\nkey return\n", 5.0},
        {"a click elsewhere", doubleClick + clickElsewhere + "key 7\nkey return\n", ThirdMidBand::FlatGain},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        WriteText(File("typed.txt"), test.script);
        const SRun run = Run({"editor", "--factory", "Flat", "--script", "typed.txt", "--chunk-out", "typed.chunk"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(ChunkParameter(File("typed.chunk"), ThirdMidBand::GainParam), test.gain, 0.001);
    }
}

// The field of a knob opens on its value ("200.000000"), selected. Home
// moves the caret to the start of the value, Shift with an arrow selects
// from where the caret was: a digit goes where the person put it. Left and
// Right do what they did before: Left takes the selection away to its start,
// Right moves the caret on, and BackSpace deletes before it (typing over the
// selection, Return and Escape: the test above).
TEST_F(ZQHostTest, TheKeysOfTheFieldOfAKnobEditTheValueWhereTheCaretIs)
{
    const std::string freqKnob = ThirdMidBand::InScript(ThirdMidBand::FreqKnob);
    const std::string openOn200Hz =
        "double-click " + freqKnob + "\nkey \"200\"\nkey return\ndouble-click " + freqKnob + "\n";
    const struct
    {
        const char* name;
        std::string keys;
        double freq;
    } cases[] = {
        {"Home, 7", "key home\nkey 7\n", 7200.0},
        {"Home, Shift+Right three times, 45",
         "key home\nkey right shift\nkey right shift\nkey right shift\nkey \"45\"\n", 45.0},
        {"Left, 1", "key left\nkey 1\n", 1200.0},
        {"Left, Right three times, BackSpace, 5",
         "key left\nkey right\nkey right\nkey right\nkey backspace\nkey 5\n", 205.0},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        WriteText(File("keys.txt"), openOn200Hz + test.keys + "key return\n");
        const SRun run = Run({"editor", "--factory", "Flat", "--script", "keys.txt", "--chunk-out", "keys.chunk"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(ChunkParameter(File("keys.chunk"), ThirdMidBand::FreqParam), test.freq, 0.01);
    }
}

// A script plays the editor in a window the desktop has focused: from the
// start, the wheel turns the knob under the pointer, whether or not it was
// clicked before, and not the knob clicked last; also after a value typed
// into a knob's field, whose closing gives the keyboard back to the editor.
TEST_F(ZQHostTest, TheWheelTurnsTheKnobUnderThePointer)
{
    using namespace ThirdMidBand;
    WriteText(File("wheel.txt"), "wheel " + InScript(FreqKnob) + " 3\nclick " + InScript(GainKnob) + "\nwheel " +
                                     InScript(WidthKnob) + " 3\n" + "double-click " + InScript(GainKnob) +
                                     "\nkey 6\nkey return\nwheel " + InScript(FreqKnob) + " 3\n");
    const SRun run = Run({"editor", "--factory", "Flat", "--script", "wheel.txt", "--chunk-out", "wheel.chunk"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_GT(ChunkParameter(File("wheel.chunk"), FreqParam), FlatFreq + 1.0) << "a knob never clicked";
    EXPECT_GT(ChunkParameter(File("wheel.chunk"), WidthParam), FlatWidth + 0.001) << "after another knob's click";
    EXPECT_EQ(ChunkParameter(File("wheel.chunk"), GainParam), 6.0) << "the knob clicked last, its value typed";
}

} // namespace
