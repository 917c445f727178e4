#pragma once

#include "Orvex/Audio/DSP/ProcessInfo.h"

namespace Orvex::Audio::DSP {

/// The channel counts a host should give a filter with the pin description
/// `processInfo`: its numbers of input and output pins, where a side without
/// pins counts as many as the other side, and a description without any pin
/// counts as stereo in and out (2 and 2).
/// Thread: any. Real-time safe: yes.
void GetChannelsCount(const IProcessInfo& processInfo, int& inputs, int& outputs);

} // namespace Orvex::Audio::DSP
