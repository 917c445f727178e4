#pragma once

namespace Orvex::Core {

/// A colour of three bytes, red, green and blue, without alpha; compared byte
/// by byte. Thread: any. Real-time safe: yes.
struct CRGBColor
{
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;

    bool operator==(const CRGBColor& other) const
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
    bool operator!=(const CRGBColor& other) const { return !(*this == other); }
};

} // namespace Orvex::Core
