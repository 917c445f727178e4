#pragma once

#include <chrono>
#include <cstdint>

namespace Platform {

// An advisory lock that processes sharing a file take around a read, merge
// and replace of it. The lock is held on the folder the file lies in, not on
// the file: a replacement renames a new file over the old one, and a lock on
// the old file would not keep out a process that opened the new one. Taking
// it needs no right to write in the folder and leaves nothing behind.
// Thread: any; one object per holder. Real-time safe: no (waits for other
// holders, at most its patience). Failures set errno.
class CFolderLock
{
public:
    /// Waits until this process holds the lock of `folder` alone, or until
    /// `patience` passed while another holder kept it: a holder that never
    /// lets go (a stopped process, a person's tool) must not stop the caller
    /// for good.
    CFolderLock(const char* folder, std::chrono::milliseconds patience);
    /// Lets go of the lock.
    ~CFolderLock();
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;

    /// False when the folder could not be opened or locked (errno says why).
    bool IsHeld() const { return m_Descriptor >= 0; }
    /// True when the lock is not held because another holder kept it for
    /// the whole patience (errno is then EWOULDBLOCK).
    bool WasKeptByAnother() const { return m_KeptByAnother; }

    /// How many locks of this process so far waited for another holder (met
    /// it and slept at least once), whether or not they got the lock: a
    /// record that tests read, so that they count waits instead of timing
    /// them.
    static std::uint64_t CountWaits();

private:
    int m_Descriptor = -1;
    bool m_KeptByAnother = false;
};

} // namespace Platform
