#include "Platform/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

bool IsDirectory(const char* path)
{
    struct stat status;
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

EMakeDirectoryResult MakeDirectory(const char* path, unsigned mode)
{
    if (path == nullptr)
        return EMakeDirectoryResult::Failed;
    if (mkdir(path, static_cast<mode_t>(mode)) == 0)
        return EMakeDirectoryResult::Created;
    // A file in the folder's place is no folder the caller could use.
    if (errno == EEXIST && IsDirectory(path))
        return EMakeDirectoryResult::AlreadyExists;
    return EMakeDirectoryResult::Failed;
}

bool PathExists(const char* path)
{
    return path != nullptr && access(path, F_OK) == 0;
}

int OpenRegularFile(const char* path)
{
    if (path == nullptr)
        return -1;
    // Without O_NONBLOCK the open of a FIFO itself waits for a writer; on a
    // regular file the flag changes nothing, so it stays.
    const int file = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return -1;
    struct stat status = {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
    {
        close(file);
        return -1;
    }
    return file;
}

std::FILE* OpenRegularFileStream(const char* path)
{
    const int file = OpenRegularFile(path);
    if (file < 0)
        return nullptr;
    std::FILE* stream = fdopen(file, "rb");
    if (stream == nullptr)
        close(file);
    return stream;
}

bool IsReadableRegularFile(const char* path)
{
    const int file = OpenRegularFile(path);
    if (file < 0)
        return false;
    close(file);
    return true;
}

} // namespace Platform
