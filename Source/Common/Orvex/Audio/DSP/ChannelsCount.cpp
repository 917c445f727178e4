/*
 * Turns pin counts into channel counts: 0 inputs and 6 outputs become 6 and 6.
 */
#include "Orvex/Audio/DSP/ChannelsCount.h"

namespace Orvex::Audio::DSP {

void GetChannelsCount(const IProcessInfo& processInfo, int& inputs, int& outputs)
{
    inputs = processInfo.GetInputsInfo().GetCount();
    outputs = processInfo.GetOutputsInfo().GetCount();
    if (inputs == 0)
        inputs = outputs;
    if (outputs == 0)
        outputs = inputs;
    // Both are still zero only when neither side had pins.
    if (inputs == 0 && outputs == 0)
    {
        inputs = 2;
        outputs = 2;
    }
}

} // namespace Orvex::Audio::DSP
