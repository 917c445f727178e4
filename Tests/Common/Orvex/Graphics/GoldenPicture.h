#pragma once

#include <string>

namespace Orvex::Graphics::Testing {

/// Compares the picture of the PNG file `actualPath` with the golden picture
/// `goldenPath`: the same size, and no blue, green or red value of any pixel
/// more than `channelTolerance` apart (the pictures compared are opaque). A
/// failure names both files, so that a meant change can be copied over the
/// golden one.
void ExpectPicturesAlike(const std::string& actualPath, const std::string& goldenPath, int channelTolerance);

} // namespace Orvex::Graphics::Testing
