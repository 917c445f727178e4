#pragma once

#include <cstddef>
#include <functional>

namespace Orvex::Tests {

#if defined(__SANITIZE_THREAD__)
/// ThreadSanitizer's instrumentation takes several times the stack of each
/// frame of an unoptimised build, so the threaded tree gives the threads
/// that much more.
constexpr std::size_t InstrumentedStackFactor = 4;
#else
constexpr std::size_t InstrumentedStackFactor = 1;
#endif

/// The stack a host gives the threads it creates instances and opens editors
/// on: whatever the plug-in does there must fit, with room to spare.
constexpr std::size_t HostThreadStackBytes = 512 * 1024 * InstrumentedStackFactor;

/// Runs `work` on a new thread whose stack holds `stackBytes` (a guard page
/// below it, so that running past it crashes at once instead of writing over
/// other memory), waits for it, and returns the most stack `work` used, in
/// bytes: the unused part of the stack is filled with a pattern before
/// `work` runs and read after.
/// Thread: any; blocks until the thread has ended. Real-time safe: no.
std::size_t RunOnStackOf(std::size_t stackBytes, const std::function<void()>& work);

} // namespace Orvex::Tests
