/*
 * Stack use is measured by painting: a new thread fills the free part of its stack with a pattern,
 * runs the work, then looks from the lowest address up for the first byte that changed. The
 * request and the result share one SRun on the caller's stack, which stays valid because the
 * caller joins the thread before reading it.
 */
#include "Support/StackUse.h"

#include <pthread.h>

#include <cstdint>

namespace Orvex::Tests {

namespace {

constexpr unsigned char Pattern = 0xA5;
// Left alone below the running frame: the frames of the painting itself.
constexpr std::size_t RunningFrameMargin = 4096;

struct SRun
{
    const std::function<void()>* work;
    std::size_t used = 0;
};

// The pattern is written to and read from stack memory that no frame owns:
// the address sanitizer must not check these accesses.
__attribute__((no_sanitize_address, noinline)) void Paint(volatile unsigned char* low, volatile unsigned char* high)
{
    // The volatile accesses keep the compiler from dropping writes that nothing seems to read.
    for (volatile unsigned char* byte = low; byte < high; ++byte)
        *byte = Pattern;
}

__attribute__((no_sanitize_address, noinline)) volatile unsigned char* FirstTouched(volatile unsigned char* low,
                                                                                    volatile unsigned char* high)
{
    volatile unsigned char* byte = low;
    while (byte < high && *byte == Pattern)
        ++byte;
    return byte;
}

void* Run(void* argument)
{
    SRun& run = *static_cast<SRun*>(argument);
    pthread_attr_t attributes;
    void* lowest = nullptr;
    std::size_t size = 0;
    // Asks the running thread for its real stack range, since the creation attributes hold only a
    // size.
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstack(&attributes, &lowest, &size);
    pthread_attr_destroy(&attributes);
    auto* const low = static_cast<volatile unsigned char*>(lowest);
    auto* const top = static_cast<volatile unsigned char*>(lowest) + size;
    auto* const painted = reinterpret_cast<volatile unsigned char*>(
        reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) - RunningFrameMargin);
    Paint(low, painted);
    (*run.work)();
    // The stack grows down, so use is counted from the top and includes the frames above the work.
    // With the top at 0x20000 and the first changed byte at 0x1C000, it is 0x4000, or 16384 bytes.
    // Space a frame reserves but never writes at the deep end does not show.
    run.used = static_cast<std::size_t>(top - FirstTouched(low, painted));
    return nullptr;
}

} // namespace

std::size_t RunOnStackOf(std::size_t stackBytes, const std::function<void()>& work)
{
    SRun run{&work};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    // If the thread cannot be created, the work does not run and the result is 0.
    if (pthread_create(&thread, &attributes, &Run, &run) == 0)
        pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    return run.used;
}

} // namespace Orvex::Tests
