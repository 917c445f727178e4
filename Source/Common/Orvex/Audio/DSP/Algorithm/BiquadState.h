#pragma once

namespace Orvex::Audio::DSP::Algorithm {

/// The delay line of a second-order section: the two previous input samples and
/// the two previous outputs, kept unrounded.
struct SBiquadState
{
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
};

} // namespace Orvex::Audio::DSP::Algorithm
