#pragma once

#include <string>
#include <vector>

namespace Platform::Workspace {

// Opening a document, a folder or a web address with the user's default
// application. The opener is the desktop's "xdg-open", run without a shell
// with the text as its one argument, so no character of the text means
// anything to a shell. Tests have opens recorded instead of run.
// Thread: any. Real-time safe: no (starts a process and waits for it).

/// Runs the opener on `text` and waits for it; true when it ran and exited
/// with status 0. False for a null text. While opens are recorded: records
/// the opener's argument list instead and gives the recorded answer.
bool OpenWithDefaultApplication(const char* text);

/// From now on, for the rest of the process, every open is recorded, not run,
/// and answered with `answer` (the last answer given).
void RecordOpensInstead(bool answer);
/// The argument lists of the opens recorded since the last call (the program
/// name first), oldest first.
std::vector<std::vector<std::string>> TakeRecordedOpens();

} // namespace Platform::Workspace
