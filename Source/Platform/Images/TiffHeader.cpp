#include "Platform/Images/PictureHeaderReaders.h"

#include <algorithm>

namespace Platform::Images::Headers {

namespace {

constexpr std::uint32_t ImageWidthTag = 256;
constexpr std::uint32_t ImageLengthTag = 257;
constexpr std::uint32_t BitsPerSampleTag = 258;
constexpr std::uint32_t SamplesPerPixelTag = 277;
constexpr std::uint32_t RowsPerStripTag = 278;
constexpr std::uint32_t PlanarConfigurationTag = 284;
constexpr std::uint32_t TileWidthTag = 322;
constexpr std::uint32_t TileLengthTag = 323;
constexpr std::uint32_t ShortType = 3;
constexpr std::uint32_t SeparatePlanes = 2;
constexpr std::uint64_t EntryBytes = 12;

std::uint64_t SaturatingProduct(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? UINT64_MAX : product;
}

std::uint64_t SaturatingSum(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? UINT64_MAX : sum;
}

// The first directory's say on how the samples are laid out.
struct STiffLayout
{
    std::uint64_t samplesPerPixel = 1;
    std::uint64_t bitsPerSample = 1;
    /// The whole picture in one strip when the file does not say.
    std::uint64_t rowsPerStrip = UINT32_MAX;
    /// 2 when each sample has its plane of its own.
    std::uint64_t planarConfiguration = 1;
    /// 0 × 0 for a picture in strips.
    std::uint64_t tileWidth = 0;
    std::uint64_t tileLength = 0;
};

// The buffer libtiff decodes a strip or tile into, read whole before its
// pixels are turned into RGBA, whatever the file holds of it: a row of
// every sample of the strip's pixels (of one plane at a time, up to four
// of them gathered, when the planes are apart) times its rows.
std::uint64_t StripBufferBytes(const STiffLayout& layout, std::uint64_t width, std::uint64_t height)
{
    const bool tiled = layout.tileWidth > 0 && layout.tileLength > 0;
    const std::uint64_t columns = tiled ? layout.tileWidth : width;
    const std::uint64_t rows =
        tiled ? layout.tileLength : (layout.rowsPerStrip == 0 ? height : std::min(layout.rowsPerStrip, height));
    const bool separate = layout.planarConfiguration == SeparatePlanes;
    const std::uint64_t pixelBits =
        separate ? layout.bitsPerSample : SaturatingProduct(layout.samplesPerPixel, layout.bitsPerSample);
    const std::uint64_t planes = separate ? std::min<std::uint64_t>(layout.samplesPerPixel, 4) : 1;
    const std::uint64_t rowBytes = SaturatingSum(SaturatingProduct(columns, pixelBits), 7) / 8;
    return SaturatingProduct(SaturatingProduct(rowBytes, rows), planes);
}

// Where the value of the entry tagged `tag` goes; null for a tag not read.
std::uint64_t* FindField(std::uint32_t tag, SPictureHeader& header, STiffLayout& layout)
{
    switch (tag)
    {
    case ImageWidthTag:
        return &header.width;
    case ImageLengthTag:
        return &header.height;
    case BitsPerSampleTag:
        return &layout.bitsPerSample;
    case SamplesPerPixelTag:
        return &layout.samplesPerPixel;
    case RowsPerStripTag:
        return &layout.rowsPerStrip;
    case PlanarConfigurationTag:
        return &layout.planarConfiguration;
    case TileWidthTag:
        return &layout.tileWidth;
    case TileLengthTag:
        return &layout.tileLength;
    default:
        return nullptr;
    }
}

} // namespace

// A TIFF's size is in its first directory. gdk-pixbuf's loader gathers the
// whole file in memory (in an array that doubles as it grows) before it
// reads the directory, then libtiff decodes a strip or tile at a time into
// a buffer of the file's samples (StripBufferBytes), which may be as large
// as the whole picture's samples.
bool ReadTiff(CHeaderFile& file, SPictureHeader& header)
{
    unsigned char bytes[EntryBytes];
    if (!file.ReadAt(0, bytes, 8))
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
    if (!file.ReadAt(directory, bytes, 2))
        return false;
    const std::uint64_t count = read(bytes, 2);
    if (directory + 2 + EntryBytes * count > file.GetSize())
        return false;
    STiffLayout layout;
    header.width = 0;
    header.height = 0;
    for (std::uint64_t entry = 0; entry < count; ++entry)
    {
        if (!file.ReadAt(directory + 2 + EntryBytes * entry, bytes, sizeof bytes))
            return false;
        const std::uint32_t tag = read(bytes, 2);
        std::uint64_t* const field = FindField(tag, header, layout);
        if (field == nullptr)
            continue;
        const std::uint32_t valueBytes = read(bytes + 2, 2) == ShortType ? 2 : 4;
        // The first of the entry's values (shorts or longs), in the entry
        // when they fit there, else where it points. libtiff takes a value
        // given per sample (bits per sample) only when all are alike.
        unsigned char first[4] = {};
        if (std::uint64_t{valueBytes} * read(bytes + 4, 4) <= 4)
            std::copy(bytes + 8, bytes + 12, first);
        else if (!file.ReadAt(read(bytes + 8, 4), first, valueBytes))
            return false;
        *field = read(first, static_cast<int>(valueBytes));
    }
    const std::uint64_t pictureBytes = PictureBytes(header.width, header.height);
    header.decodingBytes =
        SaturatingSum(2 * pictureBytes + 2 * file.GetSize(), StripBufferBytes(layout, header.width, header.height));
    HandWholeFile(file.GetSize(), header);
    return true;
}

} // namespace Platform::Images::Headers
