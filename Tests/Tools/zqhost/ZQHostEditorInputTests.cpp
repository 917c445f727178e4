// zqhost editor scripts that work the factory skin's knobs with the keyboard
// and the wheel, through the real module: the value field of a knob, and the
// wheel on the knob under the pointer.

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
