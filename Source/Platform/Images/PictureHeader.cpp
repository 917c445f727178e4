#include "Platform/Images/PictureHeader.h"

#include "Platform/Images/PictureHeaderReaders.h"

#include <algorithm>
#include <cstring>

#include <sys/types.h>

namespace Platform::Images {

namespace Headers {

bool ReadAt(std::FILE* file, std::uint64_t offset, unsigned char* bytes, std::size_t count)
{
    if (offset > static_cast<std::uint64_t>(INT64_MAX) || fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0)
        return false;
    return std::fread(bytes, 1, count, file) == count;
}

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

// PNG files not named so come to gdk-pixbuf, whose loader decodes row by row
// into its own picture, which is then copied.
bool ReadPng(std::FILE* file, std::uint64_t fileBytes, SPictureHeader& header)
{
    unsigned char bytes[24];
    if (!ReadAt(file, 0, bytes, sizeof bytes) || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    header.width = BigEndian(bytes + 16, 4);
    header.height = BigEndian(bytes + 20, 4);
    header.decodingBytes = 2 * PictureBytes(header.width, header.height);
    HandWholeFile(fileBytes, header);
    return true;
}

// A BMP's headers state the length of the info header, the offset of the
// pixels and the colours of the palette; gdk-pixbuf's loader allocates for
// each as stated, so each must lie within the file. It decodes into its own
// picture row by row.
bool ReadBmp(std::FILE* file, std::uint64_t fileBytes, SPictureHeader& header)
{
    unsigned char bytes[54] = {};
    if (!ReadAt(file, 0, bytes, 26))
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
        if (infoBytes < 40 || !ReadAt(file, 0, bytes, sizeof bytes))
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
bool ReadIco(std::FILE* file, std::uint64_t fileBytes, SPictureHeader& header)
{
    unsigned char bytes[16];
    if (!ReadAt(file, 0, bytes, 6))
        return false;
    const std::uint64_t count = LittleEndian(bytes + 4, 2);
    if (count == 0 || 6 + 16 * count > fileBytes)
        return false;
    header.width = 0;
    header.height = 0;
    for (std::uint64_t entry = 0; entry < count; ++entry)
    {
        if (!ReadAt(file, 6 + 16 * entry, bytes, sizeof bytes))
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

// A TIFF's size is in its first directory. gdk-pixbuf's loader gathers the
// whole file in memory (in an array that doubles as it grows) before it
// reads the directory, then libtiff decodes a strip at a time into a buffer
// of the file's samples, which may be the whole picture.
bool ReadTiff(std::FILE* file, std::uint64_t fileBytes, SPictureHeader& header)
{
    unsigned char bytes[12];
    if (!ReadAt(file, 0, bytes, 8))
        return false;
    const bool little = bytes[0] == 'I';
    const auto read = [little](const unsigned char* at, int count) {
        return little ? LittleEndian(at, count) : BigEndian(at, count);
    };
    // The format also has a variant with 64-bit offsets (42 there is 43),
    // which no skin picture needs.
    if (read(bytes + 2, 2) != 42)
        return false;
    const std::uint64_t directory = read(bytes + 4, 4);
    if (!ReadAt(file, directory, bytes, 2))
        return false;
    const std::uint64_t count = read(bytes, 2);
    if (directory + 2 + 12 * count > fileBytes)
        return false;
    std::uint64_t samples = 1;
    std::uint64_t bitsPerSample = 1;
    header.width = 0;
    header.height = 0;
    for (std::uint64_t entry = 0; entry < count; ++entry)
    {
        if (!ReadAt(file, directory + 2 + 12 * entry, bytes, sizeof bytes))
            return false;
        const std::uint32_t tag = read(bytes, 2);
        const std::uint32_t type = read(bytes + 2, 2);
        // A short or a long, the first of its values when there are more;
        // those of bits per sample are alike for every sample.
        const std::uint32_t value = type == 3 ? read(bytes + 8, 2) : read(bytes + 8, 4);
        if (tag == 256)
            header.width = value;
        else if (tag == 257)
            header.height = value;
        else if (tag == 258 && read(bytes + 4, 4) <= 2)
            bitsPerSample = value;
        else if (tag == 258)
            bitsPerSample = 64; // the values lie elsewhere: counted at their largest
        else if (tag == 277)
            samples = value;
    }
    const std::uint64_t pixelBits =
        std::min<std::uint64_t>(samples, 16) * std::min<std::uint64_t>(bitsPerSample, 64);
    const std::uint64_t pictureBytes = PictureBytes(header.width, header.height);
    header.decodingBytes = 2 * pictureBytes + 2 * fileBytes + pictureBytes / 4 * pixelBits / 8;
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

bool TellFormat(std::FILE* file, EPictureFormat& format)
{
    unsigned char start[12] = {};
    const std::size_t count = std::fread(start, 1, sizeof start, file);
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

} // namespace

bool ReadPictureHeader(std::FILE* file, std::uint64_t fileBytes, SPictureHeader& header)
{
    std::rewind(file);
    if (!TellFormat(file, header.format))
        return false;
    bool read = false;
    switch (header.format)
    {
    case EPictureFormat::Jpeg:
        Headers::HandWholeFile(fileBytes, header);
        return true;
    case EPictureFormat::Png:
        read = Headers::ReadPng(file, fileBytes, header);
        break;
    case EPictureFormat::Gif:
        read = Headers::ReadGif(file, fileBytes, header);
        break;
    case EPictureFormat::Tiff:
        read = Headers::ReadTiff(file, fileBytes, header);
        break;
    case EPictureFormat::Bmp:
        read = Headers::ReadBmp(file, fileBytes, header);
        break;
    case EPictureFormat::Ico:
        read = Headers::ReadIco(file, fileBytes, header);
        break;
    case EPictureFormat::WebP:
        read = Headers::ReadWebP(file, fileBytes, header);
        break;
    }
    return read && header.width > 0 && header.height > 0;
}

} // namespace Platform::Images
