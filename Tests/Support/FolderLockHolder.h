#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Orvex::Tests {

/// Another process that holds the advisory lock of a folder, as a second
/// process of the plug-in does while it saves: a child that takes the lock,
/// says so, and keeps it until Release (or the end of the scope).
/// Thread: the test's.
class CFolderLockHolder
{
public:
    explicit CFolderLockHolder(const char* folder)
    {
        // The pipes stay out of the programs the test starts: one that kept
        // a copy of the end Release closes would keep the lock held.
        int held[2];
        int release[2];
        if (pipe2(held, O_CLOEXEC) != 0)
            return;
        if (pipe2(release, O_CLOEXEC) != 0)
        {
            close(held[0]);
            close(held[1]);
            return;
        }
        m_Child = fork();
        if (m_Child == 0)
        {
            close(held[0]);
            close(release[1]);
            const int descriptor = open(folder, O_RDONLY | O_DIRECTORY);
            const char taken = descriptor >= 0 && flock(descriptor, LOCK_EX) == 0 ? 1 : 0;
            if (write(held[1], &taken, 1) != 1 || taken == 0)
                _exit(1);
            // Holds the lock until the parent closes its end of the pipe.
            char nothing = 0;
            while (read(release[0], &nothing, 1) > 0)
                ;
            _exit(0);
        }
        close(held[1]);
        close(release[0]);
        m_Release = release[1];
        char taken = 0;
        m_Holding = m_Child > 0 && read(held[0], &taken, 1) == 1 && taken == 1;
        close(held[0]);
    }
    ~CFolderLockHolder() { Release(); }
    CFolderLockHolder(const CFolderLockHolder&) = delete;
    CFolderLockHolder& operator=(const CFolderLockHolder&) = delete;

    /// True once the child holds the lock.
    bool IsHolding() const { return m_Holding; }

    /// The child lets go of the lock and ends; it is gone on return.
    void Release()
    {
        if (m_Release >= 0)
            close(m_Release);
        m_Release = -1;
        if (m_Child > 0)
            waitpid(m_Child, nullptr, 0);
        m_Child = -1;
        m_Holding = false;
    }

private:
    pid_t m_Child = -1;
    int m_Release = -1;
    bool m_Holding = false;
};

} // namespace Orvex::Tests
