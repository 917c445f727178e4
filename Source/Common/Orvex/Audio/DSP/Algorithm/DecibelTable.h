#pragma once

#include "Orvex/Core/LookupTable.h"

namespace Orvex::Audio::DSP::Algorithm {

using CDecibelTable = Core::TLookupTable<float, Core::TLinearInterpolator<float, float>>;

/// The process-wide table of 20 * log10(x) at 2048 points from 0.001 (-60 dB)
/// to 1 (0 dB), through which the limiter and the compressor report their gain
/// without a logarithm on the audio thread. Gains at or below 0.001 read -60 dB,
/// gains at or above 1 read 0 dB.
/// Thread: any; built on first use, so call it once outside the audio thread
/// (filter construction does). Real-time safe: yes once built.
/// Ownership: the table is the process's, released at exit.
const CDecibelTable& GetDecibelTable();

} // namespace Orvex::Audio::DSP::Algorithm
