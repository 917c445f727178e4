#pragma once

#include <cstdint>
#include <string>

/// The DSP test program replaces, in LockCounter.cpp, the C library's mutex lock
/// and the C++ run time's guard of function-local statics with versions that
/// count their calls per thread and then do the real work. Every lock of the
/// program (std::mutex, the framework's critical sections) ends in the first;
/// the second runs only while a function-local static is being built, which may
/// allocate and wait for another thread. Wrap audio-path code in a
/// `CNoLockScope` to fail the running test on either.
namespace Orvex::Tests {

/// Fails the running test, naming `what`, when this thread locks a mutex or
/// builds a function-local static while the scope lives.
/// Thread: the creating thread's calls only.
class CNoLockScope
{
public:
    explicit CNoLockScope(std::string what);
    CNoLockScope(const CNoLockScope&) = delete;
    CNoLockScope& operator=(const CNoLockScope&) = delete;
    ~CNoLockScope();

private:
    std::string m_What;
    std::int64_t m_StartLocks;
    std::int64_t m_StartGuards;
};

} // namespace Orvex::Tests
