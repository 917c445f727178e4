#pragma once

#include <cstdint>

namespace Platform::Text {

/// The fontconfig work the fonts and lines of this process asked for so
/// far: each of these weighs or lists every face the machine has, so a skin
/// costs about as much as it asks of them. Counted for tests and
/// benchmarks, which compare two readings.
/// Thread: GUI. Real-time safe: yes (reading).
struct SFontWork
{
    /// Faces matched to a family and traits (CFont's faces).
    std::uint64_t faceMatches = 0;
    /// Faces matched to a character a font lacks (fallback faces).
    std::uint64_t fallbackMatches = 0;
    /// Listings of every face (the installed families, the characters some
    /// face has).
    std::uint64_t faceListings = 0;
};

/// The work so far; the fonts add to it as they go.
SFontWork& FontWork();

} // namespace Platform::Text
