/*
 * Compares claimed sizes with the limits before memory is taken; a value equal to its limit
 * passes.
 */
#include "Platform/Images/ImageLimits.h"

namespace Platform::Images {

EImageReadResult CheckClaimedSize(std::uint64_t width, std::uint64_t height, const SImageLimits& limits)
{
    const auto side = static_cast<std::uint64_t>(limits.maximumSide);
    // Sides come first because this bounds the product below: 16384 × 16384 passes the default
    // side limit and needs 1 GiB.
    if (width > side || height > side)
        return EImageReadResult::LargerThanSide;
    // Both sides are at most 2^31 here, so the product cannot overflow.
    if (4 * width * height > limits.maximumBytes)
        return EImageReadResult::LargerThanBytes;
    return EImageReadResult::Decoded;
}

EImageReadResult CheckDecodeBytes(std::uint64_t bytes, const SImageLimits& limits)
{
    return bytes > limits.maximumBytes ? EImageReadResult::LargerThanBytes : EImageReadResult::Decoded;
}

} // namespace Platform::Images
