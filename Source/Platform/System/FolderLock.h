#pragma once

namespace Platform {

// An advisory lock that processes sharing a file take around a read, merge
// and replace of it. The lock is held on the folder the file lies in, not on
// the file: a replacement renames a new file over the old one, and a lock on
// the old file would not keep out a process that opened the new one. Taking
// it needs no right to write in the folder and leaves nothing behind.
// Thread: any; one object per holder. Real-time safe: no (waits for other
// holders). Failures set errno.
class CFolderLock
{
public:
    /// Waits until this process holds the lock of `folder` alone.
    explicit CFolderLock(const char* folder);
    /// Lets go of the lock.
    ~CFolderLock();
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;

    /// False when the folder could not be opened or locked (errno says why).
    bool IsHeld() const { return m_Descriptor >= 0; }

private:
    int m_Descriptor = -1;
};

} // namespace Platform
