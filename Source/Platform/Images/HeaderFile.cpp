/*
 * Serves small reads at any offset from one 16 KiB window of the file, refilled when a request
 * falls outside it. Reads go through pread on the stream's descriptor, which does not move the
 * file position.
 */
#include "Platform/Images/HeaderFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace Platform::Images {

namespace {

// `count` bytes at `offset` of the file, or fewer where it ends; -1 when it
// cannot be read.
ssize_t ReadFully(int descriptor, std::uint64_t offset, unsigned char* bytes, std::size_t count)
{
    std::size_t done = 0;
    while (done < count)
    {
        const ssize_t read = pread(descriptor, bytes + done, count - done, static_cast<off_t>(offset + done));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return -1;
        // The file may be shorter than the size given; the short count makes ReadAt fail.
        if (read == 0)
            break;
        done += static_cast<std::size_t>(read);
    }
    return static_cast<ssize_t>(done);
}

} // namespace

CHeaderFile::CHeaderFile(std::FILE* file, std::uint64_t fileBytes)
    : m_Descriptor(fileno(file)), m_FileBytes(fileBytes)
{
}

bool CHeaderFile::ReadAt(std::uint64_t offset, unsigned char* bytes, std::size_t count)
{
    // Subtracting after the first test avoids the wrap that offset + count could suffer with a
    // huge offset.
    if (offset > m_FileBytes || count > m_FileBytes - offset)
        return false;
    // Larger requests go straight to the caller's memory and leave the buffer as it was.
    if (count > BufferBytes)
        return ReadFully(m_Descriptor, offset, bytes, count) == static_cast<ssize_t>(count);
    // With 16384 bytes buffered from offset 100, 4 bytes at 16480 still fit; at 16481 they need a
    // refill.
    const bool buffered = offset >= m_BufferOffset && offset - m_BufferOffset + count <= m_BufferedBytes;
    if (!buffered && (!Fill(offset) || count > m_BufferedBytes))
        return false;
    std::memcpy(bytes, m_Buffer.data() + (offset - m_BufferOffset), count);
    return true;
}

bool CHeaderFile::Fill(std::uint64_t offset)
{
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(BufferBytes, m_FileBytes - offset));
    const ssize_t read = ReadFully(m_Descriptor, offset, m_Buffer.data(), wanted);
    m_BufferOffset = offset;
    // A failed read empties the buffer, whose old bytes may be partly overwritten.
    m_BufferedBytes = read > 0 ? static_cast<std::size_t>(read) : 0;
    return read >= 0;
}

} // namespace Platform::Images
