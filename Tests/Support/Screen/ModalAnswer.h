#pragma once

#include <functional>

namespace Platform::Windows {
class CWindow;
}

namespace Platform::Testing {

/// Calls `run` (a modal run of a dialog) and answers what it answers; once
/// the dialog's window runs modally, `answer` acts on it, and the input it
/// makes must end the run within five seconds, else the test fails and the
/// run is stopped.
/// Thread: the GUI thread (the test's).
int RunAnswering(const std::function<int()>& run, const std::function<void(Windows::CWindow&)>& answer);

} // namespace Platform::Testing
