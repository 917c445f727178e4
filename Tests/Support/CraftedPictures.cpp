#include "Support/CraftedPictures.h"

#include <array>

namespace Orvex::Tests {

namespace {

void AppendBigEndian(std::string& bytes, std::uint32_t value, int count)
{
    for (int shift = 8 * (count - 1); shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The CRC-32 of PNG chunks (ISO 3309), a byte at a time: chunks of
// megabytes are checked in a moment.
std::uint32_t Crc32(const std::string& bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> remainders{};
        for (std::uint32_t byte = 0; byte < 256; ++byte)
        {
            std::uint32_t crc = byte;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
            remainders[byte] = crc;
        }
        return remainders;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void AppendChunk(std::string& png, const char* type, const std::string& data)
{
    png += CraftPNGChunk(type, data);
}

} // namespace

std::string CraftPNGChunk(const char* type, const std::string& data)
{
    std::string chunk;
    AppendBigEndian(chunk, static_cast<std::uint32_t>(data.size()), 4);
    const std::string typed = type + data;
    chunk += typed;
    AppendBigEndian(chunk, Crc32(typed), 4);
    return chunk;
}

std::string CraftPNGClaim(std::uint32_t width, std::uint32_t height, int textChunks)
{
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    AppendBigEndian(header, width, 4);
    AppendBigEndian(header, height, 4);
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
    AppendChunk(png, "IHDR", header);
    for (int i = 0; i < textChunks; ++i)
        AppendChunk(png, "tEXt", std::string("Comment\0", 8));
    AppendChunk(png, "IDAT", std::string("\x78\x9c\x03\x00", 4));
    AppendChunk(png, "IEND", "");
    return png;
}

std::string CraftGIF(int comments, int subBlocks)
{
    // A screen of 1 × 1 with a colour table of two entries, red and green.
    std::string gif = std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13) + std::string("\xFF\0\0\0\xFF\0", 6);
    std::string comment("\x21\xFE", 2);
    for (int i = 0; i < subBlocks; ++i)
        comment += std::string("\x01*", 2);
    comment += '\0';
    for (int i = 0; i < comments; ++i)
        gif += comment;
    // A frame of one code of 3 bits for colour 0 between "clear" and "end".
    gif += std::string("\x2C\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0", 15);
    return gif + "\x3B";
}

std::string CraftJPEG(std::uint16_t width, std::uint16_t height)
{
    std::string jpeg("\xFF\xD8", 2);
    // One quantisation table of ones.
    jpeg += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');
    // Baseline frame, one component sampled 1 × 1 with table 0.
    jpeg += std::string("\xFF\xC0\x00\x0B\x08", 5);
    AppendBigEndian(jpeg, height, 2);
    AppendBigEndian(jpeg, width, 2);
    jpeg += std::string("\x01\x01\x11\x00", 4);
    // A DC and an AC Huffman table, each with the one code "0": a difference
    // of 0, and the end of the block.
    for (const char tableClass : {'\x00', '\x10'})
    {
        jpeg += std::string("\xFF\xC4\x00\x14", 4) + tableClass + '\x01' + std::string(15, '\x00');
        jpeg += '\x00';
    }
    jpeg += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    jpeg += std::string(4, '\x00');
    jpeg += std::string("\xFF\xD9", 2);
    return jpeg;
}

} // namespace Orvex::Tests
