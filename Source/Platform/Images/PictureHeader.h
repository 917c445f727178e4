#pragma once

#include "Platform/Images/ImageLimits.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Platform::Images {

/// The formats pictures are read in, told by a file's first bytes.
enum class EPictureFormat
{
    Jpeg,
    Png,
    Gif,
    Tiff,
    Bmp,
    Ico,
    WebP
};

/// A stretch of the bytes a decoder is handed: `length` bytes of the file
/// from `offset`, or, when `bytes` is not empty, those bytes of our own (the
/// trailer closing a GIF after its first frame, the headers that make the
/// first frame of an animated WebP a picture of its own).
struct SPicturePiece
{
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    std::string bytes;
};

/// What a picture file's header tells before anything of it is decoded.
struct SPictureHeader
{
    EPictureFormat format = EPictureFormat::Jpeg;
    /// The picture decoded, in pixels; 0 × 0 for a JPEG, which libjpeg reads
    /// the header of itself.
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    /// The memory its decode takes at its peak: the picture, the decoder's
    /// own picture, the file's bytes where the decoder gathers them whole,
    /// and its working buffers. 0 for a JPEG. Units: bytes.
    std::uint64_t decodingBytes = 0;
    /// The bytes handed to the decoder, in order: the whole file, or for an
    /// animation the part of it that holds the first frame.
    std::vector<SPicturePiece> pieces;
    /// Where the first frame of an animated WebP sits on its canvas (width
    /// × height), and its own size; the whole picture for any other file.
    std::uint64_t frameX = 0;
    std::uint64_t frameY = 0;
    std::uint64_t frameWidth = 0;
    std::uint64_t frameHeight = 0;
};

/// Reads the header of the picture in `file` (of `fileBytes` bytes) and no
/// more: a few dozen bytes, the blocks of a GIF up to its first frame's end,
/// the chunk headers of a WebP up to its first frame and those of a PNG.
/// Decoded when it was read; Unreadable for a format not read (the file is
/// then handed to no decoder), a header cut short, a picture of no pixels,
/// and a header whose lengths or offsets reach past the end of the file
/// (which a decoder would otherwise believe and allocate for); TooManyBlocks
/// for a file of more blocks besides its picture than MaximumHeaderBlocks.
/// The stream's position is left as it was.
/// Thread: any, one call at a time per file. Real-time safe: no.
EImageReadResult ReadPictureHeader(std::FILE* file, std::uint64_t fileBytes, SPictureHeader& header);

} // namespace Platform::Images
