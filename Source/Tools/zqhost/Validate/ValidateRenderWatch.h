#pragma once

#include <cstdint>

namespace ZQHost {

/// Counts what the calling thread does that a render call must not do: heap
/// calls and lock waits (mutex and read-write lock acquisitions, and the
/// guarded construction of a function-local static), as `RealTimeCalls`
/// counts them for zqhost and the plug-in module it loads.
/// Thread: the constructing thread's calls only. Real-time safe: yes.
class CValidateRenderWatch
{
public:
    /// Starts counting from 0.
    CValidateRenderWatch();
    /// Stops counting.
    ~CValidateRenderWatch();
    CValidateRenderWatch(const CValidateRenderWatch&) = delete;
    CValidateRenderWatch& operator=(const CValidateRenderWatch&) = delete;

    /// Stops counting; the counts stay readable.
    void Stop();

    std::int64_t GetHeapCalls() const;
    std::int64_t GetLockWaits() const;

private:
    std::int64_t m_StartHeapCalls;
    std::int64_t m_StartLockWaits;
    std::int64_t m_HeapCalls = 0;
    std::int64_t m_LockWaits = 0;
    bool m_Stopped = false;
};

} // namespace ZQHost
