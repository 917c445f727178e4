#pragma once

namespace Orvex::Audio::DSP::Filters {

/// The copyright line that the product description of every generic filter
/// carries.
inline constexpr const char* MakerCopyright = "Copyright (c) Velmora Audio. All rights reserved.";

} // namespace Orvex::Audio::DSP::Filters
