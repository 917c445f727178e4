#include "Platform/System/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

CFolderLock::CFolderLock(const char* folder)
{
    const int descriptor = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    int locked = -1;
    do
        locked = flock(descriptor, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0)
    {
        const int error = errno;
        close(descriptor);
        errno = error;
        return;
    }
    m_Descriptor = descriptor;
}

CFolderLock::~CFolderLock()
{
    // Closing the only descriptor of the open folder lets go of the lock.
    if (m_Descriptor >= 0)
        close(m_Descriptor);
}

} // namespace Platform
