#include "Orvex/Audio/DSP/ChannelsCount.h"

#include <gtest/gtest.h>

using namespace Orvex::Audio::DSP;

// A side without pins counts as the other side; no pins at all count as stereo.
TEST(ChannelsCountTests, MissingSidesFollowTheOtherOrStereo)
{
    struct Case
    {
        int inputPins;
        int outputPins;
        int inputs;
        int outputs;
    };
    const Case cases[] = {{0, 2, 2, 2}, {1, 0, 1, 1}, {0, 0, 2, 2}, {1, 2, 1, 2}, {6, 6, 6, 6}};
    for (const Case& c : cases)
    {
        int inputs = -1;
        int outputs = -1;
        GetChannelsCount(CProcessInfo(c.inputPins, c.outputPins), inputs, outputs);
        EXPECT_EQ(c.inputs, inputs) << c.inputPins << " " << c.outputPins;
        EXPECT_EQ(c.outputs, outputs) << c.inputPins << " " << c.outputPins;
    }
}
