#include "Platform/Images/PictureHeaderReaders.h"

#include <algorithm>

namespace Platform::Images::Headers {

namespace {

// The bytes of a colour table whose presence and size a packed field gives.
std::uint64_t ColourTableBytes(unsigned char packed)
{
    return (packed & 0x80) != 0 ? 3u << ((packed & 0x07) + 1) : 0;
}

// The offset past the sub-blocks starting at `offset` (each a length byte
// and as many bytes, the last of length 0), each but the last counted in
// `blocks` when it is not null; 0 when the file ends before or they are more
// than the bound.
std::uint64_t SkipSubBlocks(CHeaderFile& file, std::uint64_t offset, CBlockCount* blocks)
{
    for (;;)
    {
        unsigned char length = 0;
        if (!file.ReadAt(offset, &length, 1))
            return 0;
        offset += 1 + std::uint64_t{length};
        if (length == 0)
            return offset;
        if (blocks != nullptr && !blocks->Count())
            return 0;
    }
}

} // namespace

// gdk-pixbuf's loader reads every frame of a GIF, in work that grows with
// the square of their number, and a skin shows only the first: the decoder
// is handed the file up to the end of the first frame, then the trailer
// that ends a GIF. It composes the frame onto a picture of the logical
// screen, enlarged to hold a frame that reaches past it, from the frame's
// colour indices, a byte a pixel, and its compressed data, gathered. The
// extensions before the frame, and their sub-blocks, are counted against
// the bound of blocks a header may hold.
bool ReadGif(CHeaderFile& file, CBlockCount& blocks, SPictureHeader& header)
{
    unsigned char bytes[13];
    if (!file.ReadAt(0, bytes, sizeof bytes))
        return false;
    const std::uint64_t screenWidth = LittleEndian(bytes + 6, 2);
    const std::uint64_t screenHeight = LittleEndian(bytes + 8, 2);
    std::uint64_t offset = sizeof bytes + ColourTableBytes(bytes[10]);
    for (;;)
    {
        unsigned char introducer = 0;
        if (!file.ReadAt(offset, &introducer, 1))
            return false;
        // An extension: its label, then its data.
        if (introducer == 0x21)
        {
            if (!blocks.Count())
                return false;
            offset = SkipSubBlocks(file, offset + 2, &blocks);
            if (offset == 0)
                return false;
            continue;
        }
        // Anything but a frame here (the trailer, or damage) leaves no picture.
        if (introducer != 0x2C)
            return false;
        break;
    }
    unsigned char descriptor[10];
    if (!file.ReadAt(offset, descriptor, sizeof descriptor))
        return false;
    const std::uint64_t left = LittleEndian(descriptor + 1, 2);
    const std::uint64_t top = LittleEndian(descriptor + 3, 2);
    const std::uint64_t frameWidth = LittleEndian(descriptor + 5, 2);
    const std::uint64_t frameHeight = LittleEndian(descriptor + 7, 2);
    // The colour table, then the code size, then the compressed data, the
    // frame itself, whose sub-blocks are not counted.
    const std::uint64_t end =
        SkipSubBlocks(file, offset + sizeof descriptor + ColourTableBytes(descriptor[9]) + 1, nullptr);
    if (end == 0)
        return false;
    header.width = std::max(screenWidth, left + frameWidth);
    header.height = std::max(screenHeight, top + frameHeight);
    header.pieces = {SPicturePiece{0, end, {}}, SPicturePiece{0, 0, std::string(1, '\x3B')}};
    header.frameX = 0;
    header.frameY = 0;
    header.frameWidth = header.width;
    header.frameHeight = header.height;
    header.decodingBytes =
        2 * PictureBytes(header.width, header.height) + PictureBytes(frameWidth, frameHeight) / 4 + 2 * end;
    return true;
}

} // namespace Platform::Images::Headers
