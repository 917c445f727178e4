#include "Platform/Images/PictureHeader.h"

#include "Platform/Images/PictureHeaderReaders.h"

#include <algorithm>
#include <cstring>

namespace Platform::Images {

namespace Headers {

std::uint32_t LittleEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

std::uint32_t BigEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

std::uint64_t PictureBytes(std::uint64_t width, std::uint64_t height)
{
    // Sides past 2^24 are refused whatever they are: held there, sums and
    // small multiples of such products cannot overflow.
    constexpr std::uint64_t Side = std::uint64_t(1) << 24;
    return 4 * std::min(width, Side) * std::min(height, Side);
}

void HandWholeFile(std::uint64_t fileBytes, SPictureHeader& header)
{
    header.pieces.assign(1, SPicturePiece{0, fileBytes, {}});
    header.frameX = 0;
    header.frameY = 0;
    header.frameWidth = header.width;
    header.frameHeight = header.height;
}

// A BMP's headers state the length of the info header, the offset of the
// pixels and the colours of the palette; gdk-pixbuf's loader allocates for
// each as stated, so each must lie within the file. It decodes into its own
// picture row by row.
bool ReadBmp(CHeaderFile& file, SPictureHeader& header)
{
    const std::uint64_t fileBytes = file.GetSize();
    unsigned char bytes[54] = {};
    if (!file.ReadAt(0, bytes, 26))
        return false;
    const std::uint64_t pixelsOffset = LittleEndian(bytes + 10, 4);
    const std::uint64_t infoBytes = LittleEndian(bytes + 14, 4);
    if (infoBytes < 12 || 14 + infoBytes > fileBytes || pixelsOffset > fileBytes)
        return false;
    if (infoBytes == 12)
    {
        header.width = LittleEndian(bytes + 18, 2);
        header.height = LittleEndian(bytes + 20, 2);
    }
    else
    {
        if (infoBytes < 40 || !file.ReadAt(0, bytes, sizeof bytes))
            return false;
        const auto width = static_cast<std::int32_t>(LittleEndian(bytes + 18, 4));
        const auto height = static_cast<std::int32_t>(LittleEndian(bytes + 22, 4));
        // A negative height is a picture stored top row first.
        if (width < 0 || height == INT32_MIN)
            return false;
        header.width = static_cast<std::uint64_t>(width);
        header.height = static_cast<std::uint64_t>(height < 0 ? -height : height);
        const std::uint64_t colours = LittleEndian(bytes + 46, 4);
        if (14 + infoBytes + 4 * colours > fileBytes)
            return false;
    }
    header.decodingBytes = 2 * PictureBytes(header.width, header.height) + PictureBytes(header.width, 1);
    HandWholeFile(fileBytes, header);
    return true;
}

// An icon file lists its pictures with their offsets and lengths, which
// gdk-pixbuf's loader allocates for as stated; it decodes the largest. The
// sides are a byte each, 0 standing for 256; a picture inside claiming more
// than its entry is refused when the loader announces it.
bool ReadIco(CHeaderFile& file, SPictureHeader& header)
{
    const std::uint64_t fileBytes = file.GetSize();
    unsigned char bytes[16];
    if (!file.ReadAt(0, bytes, 6))
        return false;
    const std::uint64_t count = LittleEndian(bytes + 4, 2);
    if (count == 0 || 6 + 16 * count > fileBytes)
        return false;
    header.width = 0;
    header.height = 0;
    for (std::uint64_t entry = 0; entry < count; ++entry)
    {
        if (!file.ReadAt(6 + 16 * entry, bytes, sizeof bytes))
            return false;
        const std::uint64_t length = LittleEndian(bytes + 8, 4);
        const std::uint64_t offset = LittleEndian(bytes + 12, 4);
        if (offset + length > fileBytes)
            return false;
        header.width = std::max<std::uint64_t>(header.width, bytes[0] == 0 ? 256 : bytes[0]);
        header.height = std::max<std::uint64_t>(header.height, bytes[1] == 0 ? 256 : bytes[1]);
    }
    header.decodingBytes = 2 * PictureBytes(header.width, header.height) + fileBytes;
    HandWholeFile(fileBytes, header);
    return true;
}

} // namespace Headers

namespace {

struct SSignature
{
    EPictureFormat format;
    const char* bytes;
    std::size_t length;
    std::size_t offset;
};

const SSignature Signatures[] = {
    {EPictureFormat::Jpeg, "\xFF\xD8\xFF", 3, 0},
    {EPictureFormat::Png, "\x89PNG\r\n\x1A\n", 8, 0},
    {EPictureFormat::Gif, "GIF87a", 6, 0},
    {EPictureFormat::Gif, "GIF89a", 6, 0},
    {EPictureFormat::Tiff, "II*\0", 4, 0},
    {EPictureFormat::Tiff, "MM\0*", 4, 0},
    {EPictureFormat::Bmp, "BM", 2, 0},
    {EPictureFormat::Ico, "\0\0\1\0", 4, 0},
    {EPictureFormat::Ico, "\0\0\2\0", 4, 0},
    {EPictureFormat::WebP, "RIFF", 4, 0},
};

bool TellFormat(CHeaderFile& file, EPictureFormat& format)
{
    unsigned char start[12] = {};
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof start, file.GetSize()));
    if (!file.ReadAt(0, start, count))
        return false;
    for (const SSignature& signature : Signatures)
    {
        if (count >= signature.offset + signature.length &&
            std::memcmp(start + signature.offset, signature.bytes, signature.length) == 0)
        {
            format = signature.format;
            return format != EPictureFormat::WebP || (count == 12 && std::memcmp(start + 8, "WEBP", 4) == 0);
        }
    }
    return false;
}

bool ReadFormatHeader(CHeaderFile& file, Headers::CBlockCount& blocks, SPictureHeader& header)
{
    switch (header.format)
    {
    case EPictureFormat::Jpeg:
        Headers::HandWholeFile(file.GetSize(), header);
        return true;
    case EPictureFormat::Png:
        return Headers::ReadPng(file, blocks, header);
    case EPictureFormat::Gif:
        return Headers::ReadGif(file, blocks, header);
    case EPictureFormat::Tiff:
        return Headers::ReadTiff(file, header);
    case EPictureFormat::Bmp:
        return Headers::ReadBmp(file, header);
    case EPictureFormat::Ico:
        return Headers::ReadIco(file, header);
    case EPictureFormat::WebP:
        return Headers::ReadWebP(file, blocks, header);
    }
    return false;
}

} // namespace

EImageReadResult ReadPictureHeader(std::FILE* file, std::uint64_t fileBytes, SPictureHeader& header)
{
    CHeaderFile headerFile(file, fileBytes);
    Headers::CBlockCount blocks;
    if (!TellFormat(headerFile, header.format))
        return EImageReadResult::Unreadable;
    const bool read = ReadFormatHeader(headerFile, blocks, header);
    if (blocks.IsPastBound())
        return EImageReadResult::TooManyBlocks;
    // A JPEG's size is read by libjpeg itself.
    if (read && (header.format == EPictureFormat::Jpeg || (header.width > 0 && header.height > 0)))
        return EImageReadResult::Decoded;
    return EImageReadResult::Unreadable;
}

} // namespace Platform::Images
