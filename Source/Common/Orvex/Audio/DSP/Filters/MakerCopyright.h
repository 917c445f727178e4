#pragma once

namespace Orvex::Audio::DSP::Filters {

/// The copyright text that the product description of every generic filter
/// carries. Readers put the word "Copyright " before it (the About box does),
/// so the text starts after that word.
inline constexpr const char* MakerCopyright = "(c) Velmora Audio. All rights reserved.";

} // namespace Orvex::Audio::DSP::Filters
