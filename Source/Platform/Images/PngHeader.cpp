#include "Platform/Images/PictureHeaderReaders.h"

#include <cstring>

namespace Platform::Images::Headers {

namespace {

constexpr std::uint64_t SignatureBytes = 8;
// A chunk's length and name before its data, its checksum after.
constexpr std::uint64_t ChunkFrameBytes = 12;

// Whether the pixels need the chunk named `name`: the critical chunks (those
// whose first letter is upper case) and the transparency.
bool IsForThePixels(const unsigned char* name)
{
    return (name[0] & 0x20) == 0 || std::memcmp(name, "tRNS", 4) == 0;
}

// `length` bytes of the file from `offset`, handed after the pieces so far,
// one with the last piece when they follow it in the file.
void HandFileBytes(std::uint64_t offset, std::uint64_t length, std::vector<SPicturePiece>& pieces)
{
    SPicturePiece& last = pieces.back();
    if (last.bytes.empty() && last.offset + last.length == offset)
        last.length += length;
    else
        pieces.push_back({offset, length, {}});
}

} // namespace

// PNG files not named so come to gdk-pixbuf, whose loader decodes row by row
// into its own picture, which is then copied. libpng under it keeps every
// ancillary chunk it knows until the picture is read, text decompressed, with
// no bound but its defaults (a thousand chunks of 8 MB each), while the
// pixels need only the critical chunks and the transparency: the loader is
// handed the signature and those chunks, and a file of more other chunks
// than MaximumHeaderBlocks is refused. From a chunk that reaches past the end
// of the file, the rest is handed as it is, for the loader to judge; what
// follows the end chunk, libpng never reads.
bool ReadPng(CHeaderFile& file, CBlockCount& blocks, SPictureHeader& header)
{
    unsigned char bytes[24];
    if (!file.ReadAt(0, bytes, sizeof bytes) || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    header.width = BigEndian(bytes + 16, 4);
    header.height = BigEndian(bytes + 20, 4);
    header.decodingBytes = 2 * PictureBytes(header.width, header.height);
    HandWholeFile(file.GetSize(), header);
    header.pieces.assign(1, SPicturePiece{0, SignatureBytes, {}});
    std::uint64_t offset = SignatureBytes;
    unsigned char chunk[8];
    while (file.ReadAt(offset, chunk, sizeof chunk))
    {
        const std::uint64_t end = offset + ChunkFrameBytes + BigEndian(chunk, 4);
        if (end > file.GetSize())
            break;
        if (IsForThePixels(chunk + 4))
            HandFileBytes(offset, end - offset, header.pieces);
        else if (!blocks.Count())
            return false;
        offset = end;
        if (std::memcmp(chunk + 4, "IEND", 4) == 0)
            return true;
    }
    if (offset < file.GetSize())
        HandFileBytes(offset, file.GetSize() - offset, header.pieces);
    return true;
}

} // namespace Platform::Images::Headers
