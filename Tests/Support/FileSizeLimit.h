#pragma once

#include <csignal>
#include <sys/resource.h>

namespace Orvex::Tests {

/// While it lives, files this process writes cannot grow past `bytes`, as on
/// a full disk: a write past the limit fails (EFBIG) instead of the signal
/// killing the process. The previous limit and signal action come back at
/// the end of its scope.
/// Thread: the test's; the limit holds for the whole process.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        m_Set = getrlimit(RLIMIT_FSIZE, &m_Previous) == 0;
        if (!m_Set)
            return;
        m_PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_Previous;
        limited.rlim_cur = bytes;
        m_Set = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~CFileSizeLimit()
    {
        if (m_Set)
            setrlimit(RLIMIT_FSIZE, &m_Previous);
        if (m_PreviousHandler != SIG_ERR)
            std::signal(SIGXFSZ, m_PreviousHandler);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

    /// False when the limit could not be put in place.
    bool IsSet() const { return m_Set; }

private:
    rlimit m_Previous = {};
    void (*m_PreviousHandler)(int) = SIG_ERR;
    bool m_Set = false;
};

} // namespace Orvex::Tests
