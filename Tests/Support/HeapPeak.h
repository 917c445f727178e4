#pragma once

#include <cstdint>

namespace Orvex::Tests {

/// The most heap memory this process held at once, beyond what it held when
/// the watch began, while a `CHeapPeak` lives: every allocation of any
/// thread counted, C's and C++'s alike, so that the buffers a library makes
/// count too. It counts through the sanitizers' allocation hooks, so only in
/// a sanitized build (IsCounting); elsewhere it reports 0.
/// Thread: one watch at a time, made and read on one thread.
class CHeapPeak
{
public:
    CHeapPeak();
    ~CHeapPeak();
    CHeapPeak(const CHeapPeak&) = delete;
    CHeapPeak& operator=(const CHeapPeak&) = delete;

    static bool IsCounting();
    /// Units: bytes.
    std::uint64_t GetPeakBytes() const;
};

} // namespace Orvex::Tests
