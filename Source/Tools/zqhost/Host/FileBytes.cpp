/*
 * Moves whole files between disk and memory: reading stops at a size limit given by the caller,
 * and writing goes through the descriptor that a pending file opens, leaving the commit to its
 * owner.
 */
#include "Tools/zqhost/Host/FileBytes.h"

#include "Tools/zqhost/Host/PendingFile.h"
#include "Tools/zqhost/Host/QuotedText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace ZQHost {

namespace {

struct SFileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using FilePointer = std::unique_ptr<std::FILE, SFileCloser>;

} // namespace

bool ReadFileBytes(const std::string& path, std::size_t maximumBytes, std::vector<unsigned char>& bytes,
                   std::string& error)
{
    FilePointer file(std::fopen(path.c_str(), "rb"));
    if (!file)
    {
        error = "cannot read " + QuoteText(path) + ": " + std::strerror(errno);
        return false;
    }
    std::vector<unsigned char> read;
    unsigned char buffer[65536];
    for (;;)
    {
        const std::size_t count = std::fread(buffer, 1, sizeof buffer, file.get());
        // Checked before each block is kept, so an oversized file costs at most the limit plus one
        // buffer. A file of exactly `maximumBytes` passes.
        if (read.size() + count > maximumBytes)
        {
            error = QuoteText(path) + " is larger than " + std::to_string(maximumBytes) + " bytes";
            return false;
        }
        read.insert(read.end(), buffer, buffer + count);
        if (count < sizeof buffer)
            break;
    }
    if (std::ferror(file.get()))
    {
        error = "cannot read " + QuoteText(path) + ": " + std::strerror(errno);
        return false;
    }
    // Swapped in only on success; after a failure `bytes` still holds what the caller had.
    bytes.swap(read);
    return true;
}

bool WriteFileBytes(const CPendingFile& file, const std::vector<unsigned char>& bytes, std::string& error)
{
    const int descriptor = file.Open(error);
    if (descriptor < 0)
        return false;
    FilePointer stream(fdopen(descriptor, "wb"));
    if (!stream)
        close(descriptor);
    // Buffered bytes may reach the disk only at fclose, so its result counts too. release() keeps
    // the closer from closing the stream a second time.
    const bool written = stream && std::fwrite(bytes.data(), 1, bytes.size(), stream.get()) == bytes.size() &&
                         std::fclose(stream.release()) == 0;
    if (!written)
        error = "cannot write " + QuoteText(file.GetDestination()) + ": " + std::strerror(errno);
    return written;
}

} // namespace ZQHost
