#pragma once

#include <cstdint>

/// Every test program counts the threads it starts, so that a test that starts
/// one cannot slip past ThreadSanitizer: ThreadSanitizer runs the programs
/// whose CTest entry carries the label "threads" (orvex_add_tests ... THREADED),
/// and every other program fails a test that starts a thread.
namespace Orvex::Tests {

/// The threads this program (or a module it loaded) has started so far:
/// its own pthread_create counts each one, std::thread's included.
/// Thread: any. Real-time safe: yes.
std::int64_t ThreadStarts();

/// Unless `allowed`, fails each test that starts a thread, naming the label
/// its program lacks. Thread: main, after InitGoogleTest, before the tests.
void CheckThreadStarts(bool allowed);

} // namespace Orvex::Tests
