#pragma once

#include <cstdint>
#include <string>

/// The test programs that watch the audio path link the real-time call
/// counters (Tools/RealTimeCalls), which count every lock the program takes
/// (std::mutex, the framework's critical sections, read-write locks) and every
/// function-local static being built, which may allocate and wait for another
/// thread. Wrap audio-path code in a `CNoLockScope` to fail the running test
/// on either.
namespace Orvex::Tests {

/// Fails the running test, naming `what`, when this thread takes a lock or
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
