#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace Platform::Images {

/// A picture file read at any offset through a buffer of its own. Header
/// readers step through blocks of a few bytes each; a seek of the C
/// library's stream per block would read the stream's whole buffer again
/// each time, and a file of millions of blocks would take minutes.
/// Thread: one. Real-time safe: no.
class CHeaderFile
{
public:
    /// `file` stays the caller's, `fileBytes` its size; reading leaves the
    /// stream's own position as it was.
    CHeaderFile(std::FILE* file, std::uint64_t fileBytes);

    /// Units: bytes.
    std::uint64_t GetSize() const { return m_FileBytes; }
    /// Reads `count` bytes at `offset`; false when the file ends before, or
    /// cannot be read.
    bool ReadAt(std::uint64_t offset, unsigned char* bytes, std::size_t count);

private:
    static constexpr std::size_t BufferBytes = 16 * 1024;

    // Fills the buffer with the bytes from `offset`, as many as the file has.
    bool Fill(std::uint64_t offset);

    int m_Descriptor;
    std::uint64_t m_FileBytes;
    std::array<unsigned char, BufferBytes> m_Buffer{};
    std::uint64_t m_BufferOffset = 0;
    std::size_t m_BufferedBytes = 0;
};

} // namespace Platform::Images
