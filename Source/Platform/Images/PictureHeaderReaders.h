#pragma once

#include "Platform/Images/HeaderFile.h"
#include "Platform/Images/ImageLimits.h"
#include "Platform/Images/PictureHeader.h"

#include <cstdint>

// The header readers of the formats read through gdk-pixbuf, one per format,
// and what they share. Each sets every field of the header but the format,
// with `decodingBytes` counted for the loader that gdk-pixbuf has for it.
namespace Platform::Images::Headers {

/// The blocks a header reader steps over besides the picture, counted
/// against MaximumHeaderBlocks.
class CBlockCount
{
public:
    /// Counts one block more; false once there are more than the bound.
    bool Count() { return ++m_Count <= MaximumHeaderBlocks; }
    bool IsPastBound() const { return m_Count > MaximumHeaderBlocks; }

private:
    std::uint64_t m_Count = 0;
};

std::uint32_t LittleEndian(const unsigned char* bytes, int count);
std::uint32_t BigEndian(const unsigned char* bytes, int count);

/// 4 × `width` × `height`: one 32-bit picture of that size. Units: bytes.
std::uint64_t PictureBytes(std::uint64_t width, std::uint64_t height);

/// The whole file as the one piece handed to the decoder.
void HandWholeFile(std::uint64_t fileBytes, SPictureHeader& header);

bool ReadPng(CHeaderFile& file, CBlockCount& blocks, SPictureHeader& header);
bool ReadBmp(CHeaderFile& file, SPictureHeader& header);
bool ReadIco(CHeaderFile& file, SPictureHeader& header);
bool ReadTiff(CHeaderFile& file, SPictureHeader& header);
bool ReadGif(CHeaderFile& file, CBlockCount& blocks, SPictureHeader& header);
bool ReadWebP(CHeaderFile& file, CBlockCount& blocks, SPictureHeader& header);

} // namespace Platform::Images::Headers
