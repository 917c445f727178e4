#include "Platform/System/FileSystem.h"

#include <cerrno>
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

} // namespace Platform
