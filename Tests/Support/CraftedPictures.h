#pragma once

// Picture files of a few hundred bytes whose headers claim any size, and the
// chunks to build others, for tests of what a decoder makes of such a claim.

#include <cstdint>
#include <string>

namespace Orvex::Tests {

/// One PNG chunk: the length of `data`, `type` (four letters), `data` and
/// their checksum.
std::string CraftPNGChunk(const char* type, const std::string& data);

/// A PNG whose header claims `width` × `height` RGBA pixels, followed by
/// `textChunks` empty text chunks, then image data of a few bytes that no
/// picture of that size can come from.
std::string CraftPNGClaim(std::uint32_t width, std::uint32_t height, int textChunks = 0);

/// A GIF of one red pixel whose frame follows `comments` comment extensions,
/// each of `subBlocks` sub-blocks of one byte.
std::string CraftGIF(int comments, int subBlocks);

/// A baseline grey JPEG of `width` × `height` pixels whose data ends after a
/// few bytes: libjpeg decodes the whole picture from it, grey where the data
/// is missing.
std::string CraftJPEG(std::uint16_t width, std::uint16_t height);

} // namespace Orvex::Tests
