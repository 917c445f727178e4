#include "Platform/Files/RegularFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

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
