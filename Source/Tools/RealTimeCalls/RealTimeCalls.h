#pragma once

#include <cstdint>

/// Per-thread counts of the calls that audio-thread code must never make.
///
/// A program that links this library replaces, for itself and every module it
/// loads, each form of the global operator new and of operator delete with a
/// pointer, the mutex and read-write lock acquisitions, and the guard of a
/// function-local static's construction (which may allocate and wait for
/// another thread) with versions that count the call on the calling thread and
/// pass it on. A mutex taken only if free at once (try-lock) is not a wait and
/// is not counted. The test programs and `zqhost validate` compare two readings
/// around the code under watch.
/// Thread: any; each thread reads its own counts. Real-time safe: yes.
namespace RealTimeCalls {

/// The heap calls this thread has made so far.
std::int64_t HeapCalls();
/// The mutex and read-write lock acquisitions this thread has made so far.
std::int64_t LockWaits();
/// The guarded static constructions this thread has entered so far.
std::int64_t StaticGuards();

} // namespace RealTimeCalls
