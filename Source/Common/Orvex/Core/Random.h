#pragma once

namespace Orvex::Core::Random {

// Pseudo-random values from the C library's generator, for presets that give
// parameters random values. Not for anything that needs unpredictability.
// Thread: one at a time (the generator is process-wide). Real-time safe: yes.

/// Seeds the generator from the processor clock mixed with the generator's
/// own state, so two seedings within one clock tick still start different
/// sequences; then draws and discards a few values.
void Init();

/// min + (max - min) x r with r drawn from 0 to 1 (both included), computed
/// in float.
float GetFloat(float min, float max);

} // namespace Orvex::Core::Random
