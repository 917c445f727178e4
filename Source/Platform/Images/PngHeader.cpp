#include "Platform/Images/PictureHeaderReaders.h"

#include <cstring>

namespace Platform::Images::Headers {

namespace {

constexpr std::uint64_t SignatureBytes = 8;
// A chunk's length and name before its data, its checksum after.
constexpr std::uint64_t ChunkFrameBytes = 12;
// The longest palette and transparency the format allows: 256 entries of
// three bytes and of one.
constexpr std::uint64_t MaximumPaletteBytes = 3 * 256;
constexpr std::uint64_t MaximumTransparencyBytes = 256;
// The end chunk as the format writes it: no data, and its checksum.
constexpr char EmptyEndChunk[] = "\0\0\0\0IEND\xAE\x42\x60\x82";

bool IsCritical(const unsigned char* name)
{
    return (name[0] & 0x20) == 0;
}

bool IsNamed(const unsigned char* name, const char* expected)
{
    return std::memcmp(name, expected, 4) == 0;
}

// What the header reader does with a chunk of `length` bytes named `name`.
enum class EChunkUse
{
    // The pixels need it: it goes to the loader.
    Hand,
    // The loader would skip it, or ignore it as damaged.
    Skip,
    // The loader would refuse the file for it.
    Refuse
};

// libpng gathers a chunk whole before it reads it, but for the image data,
// growing its buffer by the piece it is handed each time: a chunk of a few
// megabytes costs it the square of that. The chunks the pixels need are
// bounded by the format, except the image data, which libpng reads as it
// comes; a palette or transparency longer than the format allows is one that
// libpng ignores or fails the picture for, as it fails it without the
// palette, and a critical chunk it does not know fails the picture.
EChunkUse UseOfChunk(const unsigned char* name, std::uint64_t length)
{
    if (IsNamed(name, "IHDR") || IsNamed(name, "IDAT"))
        return EChunkUse::Hand;
    if (IsNamed(name, "PLTE"))
        return length <= MaximumPaletteBytes ? EChunkUse::Hand : EChunkUse::Skip;
    if (IsNamed(name, "tRNS"))
        return length <= MaximumTransparencyBytes ? EChunkUse::Hand : EChunkUse::Skip;
    return IsCritical(name) ? EChunkUse::Refuse : EChunkUse::Skip;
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
// handed the signature and those chunks (UseOfChunk), and a file of more
// other chunks than MaximumHeaderBlocks is refused. The end chunk is handed
// empty, as nothing after the pixels is of use. From a chunk handed that
// reaches past the end of the file, the rest is handed as it is, for the
// loader to judge; a chunk skipped that does ends what is handed.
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
        const unsigned char* name = chunk + 4;
        if (IsNamed(name, "IEND"))
        {
            header.pieces.push_back({0, 0, std::string(EmptyEndChunk, sizeof EmptyEndChunk - 1)});
            return true;
        }
        const std::uint64_t length = BigEndian(chunk, 4);
        const EChunkUse use = UseOfChunk(name, length);
        if (use == EChunkUse::Refuse || (use == EChunkUse::Skip && !blocks.Count()))
            return false;
        const std::uint64_t end = offset + ChunkFrameBytes + length;
        if (end > file.GetSize())
        {
            if (use == EChunkUse::Hand)
                HandFileBytes(offset, file.GetSize() - offset, header.pieces);
            return true;
        }
        if (use == EChunkUse::Hand)
            HandFileBytes(offset, end - offset, header.pieces);
        offset = end;
    }
    if (offset < file.GetSize())
        HandFileBytes(offset, file.GetSize() - offset, header.pieces);
    return true;
}

} // namespace Platform::Images::Headers
