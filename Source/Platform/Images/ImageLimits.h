#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform::Images {

/// The widest and tallest picture decoded, in pixels: a skin shows nothing
/// larger (its windows and widgets stop there too).
constexpr int MaximumPictureSide = 16384;

/// The blocks a picture file may hold besides its picture: a GIF's
/// extensions and their sub-blocks before its first frame, a WebP's chunks
/// before its first frame, a PNG's ancillary chunks. Encoders write a few (a
/// loop count, a comment, a colour profile of a few thousand sub-blocks);
/// a file of more is refused from its header.
constexpr std::uint64_t MaximumHeaderBlocks = std::uint64_t(1) << 16;

/// What a decoder may make of a file. The size a file claims in its header
/// is checked against the limits before any memory for its pixels is taken,
/// so that a few bytes claiming a huge picture cost nothing.
struct SImageLimits
{
    /// Pixels.
    int maximumSide = MaximumPictureSide;
    /// The memory a decode takes at its peak: the decoded picture (4 × width
    /// × height) and every buffer made on the way to it (the decoder's own
    /// picture, the file's bytes where a decoder gathers them, the
    /// coefficients of a progressive JPEG). A file larger than this is not
    /// read at all. Units: bytes.
    std::size_t maximumBytes = SIZE_MAX;
};

/// How a decode ended.
enum class EImageReadResult
{
    Decoded,
    /// Missing, not a regular file, not of a format read, damaged, or no
    /// memory for it.
    Unreadable,
    /// Wider or taller than `SImageLimits::maximumSide`.
    LargerThanSide,
    /// More bytes, decoded or on the way, than `SImageLimits::maximumBytes`,
    /// or a file larger than that.
    LargerThanBytes,
    /// More blocks besides the picture than MaximumHeaderBlocks.
    TooManyBlocks
};

/// The verdict on a header's claim: Decoded when `width` × `height` pixels
/// (both at least 1) keep to `limits`.
EImageReadResult CheckClaimedSize(std::uint64_t width, std::uint64_t height, const SImageLimits& limits);

/// The verdict on `bytes` a decode takes at its peak, or a file holds:
/// Decoded when they keep to `limits`, else LargerThanBytes.
EImageReadResult CheckDecodeBytes(std::uint64_t bytes, const SImageLimits& limits);

} // namespace Platform::Images
