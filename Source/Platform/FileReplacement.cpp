/*
 * Replaces a file through a temporary one: the caller creates it beside the target, fills it, then
 * commits or discards it. Buffered content must be written out before the commit, which syncs only
 * what has reached the kernel.
 */
#include "Platform/FileReplacement.h"

#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

/// Flushes the file's content to the disk; true on success.
bool SyncFile(const char* path)
{
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool synced = fsync(file) == 0;
    return close(file) == 0 && synced;
}

} // namespace

std::string CreateTemporaryFileBeside(const char* path)
{
    if (path == nullptr || *path == '\0')
        return std::string();
    std::string pattern(path);
    pattern += ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp opens the file with permission 0600.
    const int file = mkostemp(name.data(), O_CLOEXEC);
    if (file < 0)
        return std::string();
    // Only the name is returned; the empty file keeps it taken until the caller writes.
    close(file);
    return std::string(name.data());
}

bool CommitTemporaryFile(const char* temporaryPath, const char* path)
{
    if (temporaryPath == nullptr || path == nullptr)
        return false;
    // The sync comes before the rename, or a crash could leave incomplete content under the final
    // name.
    if (!SyncFile(temporaryPath) || std::rename(temporaryPath, path) != 0)
    {
        DiscardTemporaryFile(temporaryPath);
        return false;
    }
    return true;
}

void DiscardTemporaryFile(const char* temporaryPath)
{
    if (temporaryPath != nullptr)
        unlink(temporaryPath);
}

} // namespace Platform
