#pragma once

#include "Platform/Images/PictureHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The header readers of the formats read through gdk-pixbuf, one per format,
// and what they share. Each sets every field of the header but the format,
// with `decodingBytes` counted for the loader that gdk-pixbuf has for it.
namespace Platform::Images::Headers {

/// Reads `count` bytes at `offset` of `file`; false when the file ends before.
bool ReadAt(std::FILE* file, std::uint64_t offset, unsigned char* bytes, std::size_t count);

std::uint32_t LittleEndian(const unsigned char* bytes, int count);
std::uint32_t BigEndian(const unsigned char* bytes, int count);

/// 4 × `width` × `height`: one 32-bit picture of that size. Units: bytes.
std::uint64_t PictureBytes(std::uint64_t width, std::uint64_t height);

/// The whole file as the one piece handed to the decoder.
void HandWholeFile(std::uint64_t fileBytes, SPictureHeader& header);

bool ReadPng(std::FILE* file, std::uint64_t fileBytes, SPictureHeader& header);
bool ReadBmp(std::FILE* file, std::uint64_t fileBytes, SPictureHeader& header);
bool ReadIco(std::FILE* file, std::uint64_t fileBytes, SPictureHeader& header);
bool ReadTiff(std::FILE* file, std::uint64_t fileBytes, SPictureHeader& header);
bool ReadGif(std::FILE* file, std::uint64_t fileBytes, SPictureHeader& header);
bool ReadWebP(std::FILE* file, std::uint64_t fileBytes, SPictureHeader& header);

} // namespace Platform::Images::Headers
