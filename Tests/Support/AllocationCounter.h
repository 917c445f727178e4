#pragma once

#include <cstdint>
#include <string>

/// The test programs that watch the audio path link the real-time call
/// counters (Tools/RealTimeCalls), which count every heap call per thread.
/// Wrap audio-path code in a `CNoAllocationScope` to fail the running test on
/// any heap call it makes.
namespace Orvex::Tests {

/// Counts the heap calls (every form of operator new, and of operator delete
/// with a pointer) that this thread makes while the counter lives.
/// Thread: the creating thread's calls only.
class CAllocationCounter
{
public:
    CAllocationCounter();
    CAllocationCounter(const CAllocationCounter&) = delete;
    CAllocationCounter& operator=(const CAllocationCounter&) = delete;
    ~CAllocationCounter() = default;

    std::int64_t GetCount() const;

private:
    std::int64_t m_Start;
};

/// Fails the running test, naming `what`, when this thread makes any heap call
/// while the scope lives.
class CNoAllocationScope : public CAllocationCounter
{
public:
    explicit CNoAllocationScope(std::string what);
    ~CNoAllocationScope();

private:
    std::string m_What;
};

} // namespace Orvex::Tests
