#pragma once

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace OrvexExt::RTASPlugin {

/// Makes the calling thread's floating-point unit treat subnormal numbers as
/// zero, in what it reads and what it writes, for as long as the object
/// lives; the previous mode comes back with its end. Recursive filters decay
/// towards zero through subnormals, which cost many times a normal operation
/// and which no host wants to receive; the host's own mode is left as it was.
/// Thread: audio (the mode is the thread's). Real-time safe: yes.
class CFlushDenormals
{
public:
    CFlushDenormals()
    {
#if defined(__SSE__)
        m_Saved = _mm_getcsr();
        _mm_setcsr(m_Saved | FlushToZero | DenormalsAreZero);
#elif defined(__aarch64__)
        __asm__ __volatile__("mrs %0, fpcr" : "=r"(m_Saved));
        __asm__ __volatile__("msr fpcr, %0" : : "r"(m_Saved | FlushToZero));
#endif
    }

    ~CFlushDenormals()
    {
#if defined(__SSE__)
        _mm_setcsr(m_Saved);
#elif defined(__aarch64__)
        __asm__ __volatile__("msr fpcr, %0" : : "r"(m_Saved));
#endif
    }

    CFlushDenormals(const CFlushDenormals&) = delete;
    CFlushDenormals& operator=(const CFlushDenormals&) = delete;

private:
#if defined(__SSE__)
    static constexpr unsigned int FlushToZero = 0x8000;
    static constexpr unsigned int DenormalsAreZero = 0x0040;
    unsigned int m_Saved = 0;
#elif defined(__aarch64__)
    static constexpr unsigned long FlushToZero = 1ul << 24;
    unsigned long m_Saved = 0;
#endif
};

} // namespace OrvexExt::RTASPlugin
