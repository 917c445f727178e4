/*
 * Reads and writes whole files through C streams that close themselves on early returns. Writing
 * goes to a temporary path first, and `Commit` runs only after the stream has closed without
 * error.
 */
#include "FileBytes.h"

#include "PendingFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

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
        error = "cannot read \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    std::vector<unsigned char> read;
    unsigned char buffer[65536];
    for (;;)
    {
        const std::size_t count = std::fread(buffer, 1, sizeof buffer, file.get());
        // Checked before the bytes are added, so `read` never exceeds the limit; a file of exactly
        // `maximumBytes` passes.
        if (read.size() + count > maximumBytes)
        {
            error = "\"" + path + "\" is larger than " + std::to_string(maximumBytes) + " bytes";
            return false;
        }
        read.insert(read.end(), buffer, buffer + count);
        // A short count means the end or an error, which `ferror` tells apart below. A file of
        // exactly 65536 bytes takes a second read that returns 0.
        if (count < sizeof buffer)
            break;
    }
    if (std::ferror(file.get()))
    {
        error = "cannot read \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    // The caller's vector changes only on success.
    bytes.swap(read);
    return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error)
{
    CPendingFile pending;
    if (!pending.Create(path, error))
        return false;
    FilePointer file(std::fopen(pending.GetTemporaryPath().c_str(), "wb"));
    // `fclose` flushes buffered bytes, so its result counts as part of the write; `release` keeps
    // the deleter from closing the stream twice.
    const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                         std::fclose(file.release()) == 0;
    if (!written)
    {
        error = "cannot write \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    return pending.Commit(error);
}

} // namespace ZQHost
