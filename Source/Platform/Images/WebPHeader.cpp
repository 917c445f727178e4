#include "Platform/Images/PictureHeaderReaders.h"

#include <cstring>

namespace Platform::Images::Headers {

namespace {

constexpr std::uint64_t RiffHeaderBytes = 12;
constexpr std::uint64_t ChunkHeaderBytes = 8;
constexpr std::uint64_t FrameHeaderBytes = 16;

// A chunk of a WebP's RIFF file: its four-letter name and where its data lies.
struct SChunk
{
    char name[5] = {};
    std::uint64_t offset = 0;
    std::uint64_t length = 0;

    /// Where the next chunk starts, past the pad byte that keeps chunks at
    /// even offsets (which the last chunk of a file may go without).
    std::uint64_t GetEnd() const { return offset + length + (length & 1); }
    bool Is(const char* fourCC) const { return std::memcmp(name, fourCC, 4) == 0; }
};

// The chunk whose header starts at `offset`; false when its data reaches
// past `end`.
bool ReadChunk(CHeaderFile& file, std::uint64_t offset, std::uint64_t end, SChunk& chunk)
{
    unsigned char bytes[ChunkHeaderBytes];
    if (offset + ChunkHeaderBytes > end || !file.ReadAt(offset, bytes, sizeof bytes))
        return false;
    std::memcpy(chunk.name, bytes, 4);
    chunk.offset = offset + ChunkHeaderBytes;
    chunk.length = LittleEndian(bytes + 4, 4);
    return chunk.offset + chunk.length <= end;
}

// The size of the picture a "VP8 " (lossy) or "VP8L" (lossless) chunk holds.
bool ReadBitstreamSize(CHeaderFile& file, const SChunk& chunk, std::uint64_t& width, std::uint64_t& height)
{
    unsigned char bytes[10];
    if (chunk.Is("VP8 "))
    {
        if (chunk.length < sizeof bytes || !file.ReadAt(chunk.offset, bytes, sizeof bytes) ||
            std::memcmp(bytes + 3, "\x9D\x01\x2A", 3) != 0)
            return false;
        width = LittleEndian(bytes + 6, 2) & 0x3FFF;
        height = LittleEndian(bytes + 8, 2) & 0x3FFF;
        return true;
    }
    if (!chunk.Is("VP8L") || chunk.length < 5 || !file.ReadAt(chunk.offset, bytes, 5) || bytes[0] != 0x2F)
        return false;
    const std::uint32_t bits = LittleEndian(bytes + 1, 4);
    width = (bits & 0x3FFF) + 1;
    height = ((bits >> 14) & 0x3FFF) + 1;
    return true;
}

void AppendLittleEndian(std::string& bytes, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A chunk from the file, then its pad byte, whether or not the file has it.
void AppendChunk(const SChunk& chunk, std::vector<SPicturePiece>& pieces)
{
    pieces.push_back({chunk.offset - ChunkHeaderBytes, ChunkHeaderBytes + chunk.length, {}});
    if ((chunk.length & 1) != 0)
        pieces.push_back({0, 0, std::string(1, '\0')});
}

// The first frame of an animation, from the chunks after the one ending at
// `offset`, made a picture of its own: a RIFF header, for a lossy frame with
// alpha a header chunk saying so, then the frame's own alpha and picture
// chunks from the file. Each chunk before the frame's picture is counted in
// `blocks`.
bool ReadFirstFrame(CHeaderFile& file, std::uint64_t offset, CBlockCount& blocks, SPictureHeader& header)
{
    SChunk frame;
    do
    {
        if (!blocks.Count() || !ReadChunk(file, offset, file.GetSize(), frame))
            return false;
        offset = frame.GetEnd();
    } while (!frame.Is("ANMF"));
    unsigned char bytes[FrameHeaderBytes];
    if (frame.length < FrameHeaderBytes || !file.ReadAt(frame.offset, bytes, sizeof bytes))
        return false;
    header.frameX = 2 * static_cast<std::uint64_t>(LittleEndian(bytes, 3));
    header.frameY = 2 * static_cast<std::uint64_t>(LittleEndian(bytes + 3, 3));
    header.frameWidth = LittleEndian(bytes + 6, 3) + 1;
    header.frameHeight = LittleEndian(bytes + 9, 3) + 1;
    if (header.frameX + header.frameWidth > header.width || header.frameY + header.frameHeight > header.height)
        return false;
    SChunk alpha;
    SChunk picture;
    for (std::uint64_t at = frame.offset + FrameHeaderBytes; !picture.Is("VP8 ") && !picture.Is("VP8L");)
    {
        if (!blocks.Count() || !ReadChunk(file, at, frame.GetEnd(), picture))
            return false;
        if (picture.Is("ALPH"))
            alpha = picture;
        at = picture.GetEnd();
    }
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    if (!ReadBitstreamSize(file, picture, width, height) || width != header.frameWidth ||
        height != header.frameHeight)
        return false;
    std::string start("RIFF");
    std::string extended;
    header.pieces.clear();
    if (alpha.length > 0 && picture.Is("VP8 "))
    {
        extended = "VP8X";
        AppendLittleEndian(extended, 10, 4);
        extended += std::string("\x10\0\0\0", 4);
        AppendLittleEndian(extended, width - 1, 3);
        AppendLittleEndian(extended, height - 1, 3);
        AppendChunk(alpha, header.pieces);
    }
    AppendChunk(picture, header.pieces);
    std::uint64_t riffBytes = 4 + extended.size();
    for (const SPicturePiece& piece : header.pieces)
        riffBytes += piece.length + piece.bytes.size();
    AppendLittleEndian(start, riffBytes, 4);
    start += "WEBP" + extended;
    header.pieces.insert(header.pieces.begin(), SPicturePiece{0, 0, start});
    return true;
}

} // namespace

// gdk-pixbuf's loader gathers the whole file (in an array that doubles as it
// grows) before libwebp decodes it into a buffer of its own, which the
// loader copies into its picture. An animation it decodes whole, every frame
// a picture of the canvas, while a skin shows only the first frame: that
// frame alone is handed to it, and placed on the canvas afterwards.
bool ReadWebP(CHeaderFile& file, CBlockCount& blocks, SPictureHeader& header)
{
    const std::uint64_t fileBytes = file.GetSize();
    SChunk first;
    if (!ReadChunk(file, RiffHeaderBytes, fileBytes, first))
        return false;
    header.frameX = 0;
    header.frameY = 0;
    if (!first.Is("VP8X"))
    {
        if (!ReadBitstreamSize(file, first, header.width, header.height))
            return false;
        HandWholeFile(fileBytes, header);
        header.decodingBytes = 3 * PictureBytes(header.width, header.height) + 2 * fileBytes;
        return true;
    }
    unsigned char bytes[10];
    if (first.length < sizeof bytes || !file.ReadAt(first.offset, bytes, sizeof bytes))
        return false;
    header.width = LittleEndian(bytes + 4, 3) + 1;
    header.height = LittleEndian(bytes + 7, 3) + 1;
    constexpr unsigned char Animation = 0x02;
    if ((bytes[0] & Animation) == 0)
    {
        HandWholeFile(fileBytes, header);
        header.decodingBytes = 3 * PictureBytes(header.width, header.height) + 2 * fileBytes;
        return true;
    }
    if (!ReadFirstFrame(file, first.GetEnd(), blocks, header))
        return false;
    std::uint64_t handedBytes = 0;
    for (const SPicturePiece& piece : header.pieces)
        handedBytes += piece.length + piece.bytes.size();
    header.decodingBytes = PictureBytes(header.width, header.height) +
                           3 * PictureBytes(header.frameWidth, header.frameHeight) + 2 * handedBytes;
    return true;
}

} // namespace Platform::Images::Headers
