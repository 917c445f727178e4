#include "Platform/System/FolderLock.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace Platform {

namespace {

/// How long a wait for the lock sleeps before it tries again: a save holds
/// the lock for about as long.
constexpr std::chrono::milliseconds RetryInterval{10};

std::atomic<std::uint64_t> g_Waits{0};

} // namespace

CFolderLock::CFolderLock(const char* folder, std::chrono::milliseconds patience)
{
    const int descriptor = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    // flock waits without a limit; trying without waiting, again and again
    // up to the deadline, is the way to bound it.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int locked = -1;
    bool waited = false;
    for (;;)
    {
        locked = flock(descriptor, LOCK_EX | LOCK_NB);
        if (locked == 0 || (errno != EINTR && errno != EWOULDBLOCK))
            break;
        if (errno == EWOULDBLOCK)
        {
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
            {
                m_KeptByAnother = true;
                break;
            }
            if (!waited)
                g_Waits.fetch_add(1, std::memory_order_relaxed);
            waited = true;
            std::this_thread::sleep_for(
                std::min<std::chrono::steady_clock::duration>(RetryInterval, deadline - now));
        }
    }
    if (locked != 0)
    {
        const int error = errno;
        close(descriptor);
        errno = error;
        return;
    }
    m_Descriptor = descriptor;
}

std::uint64_t CFolderLock::CountWaits()
{
    return g_Waits.load(std::memory_order_relaxed);
}

CFolderLock::~CFolderLock()
{
    // Closing the only descriptor of the open folder lets go of the lock.
    if (m_Descriptor >= 0)
        close(m_Descriptor);
}

} // namespace Platform
