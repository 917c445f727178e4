#pragma once

#include <cstdint>

namespace ZQHost {

/// Counts what the calling thread does that a render call must not do: heap
/// calls (every form of the global operator new, and of operator delete with a
/// pointer) and lock waits (mutex and read-write lock acquisitions, and the
/// guarded construction of a function-local static, which may allocate and
/// wait for another thread). A mutex taken only if free at once (try-lock) is
/// not a wait and is not counted.
///
/// zqhost replaces those operations, for itself and for the plug-in module it
/// loads, with versions that count while a watch runs on their thread and
/// otherwise only pass the call on; so only `zqhost validate`, which runs a
/// watch around each render call, counts anything.
/// Thread: the constructing thread's calls only; one watch at a time per
/// thread. Real-time safe: yes.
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
};

} // namespace ZQHost
