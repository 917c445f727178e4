#pragma once

#include <string>
#include <vector>

namespace Platform::Workspace {

// Opening a document, a folder or a web address with the user's default
// application. The opener is the desktop's "xdg-open", run without a shell
// with the text as its one argument, so no character of the text means
// anything to a shell. The text is handed over and the call returns at
// once, as a desktop's open call does: an opener may keep the viewer it
// starts in the foreground until the user closes it (xdg-open does so where
// no desktop environment runs). Tests have opens recorded instead of run.
// Thread: any. Real-time safe: no (starts a process).

/// Starts the opener on `text` without waiting for it; true when it started,
/// false when it could not be found or run, and for a null text. What the
/// opener does after it started is not waited for, so a failure it reports
/// later by its exit status is not seen. While opens are recorded: records
/// the opener's argument list instead and gives the recorded answer.
bool OpenWithDefaultApplication(const char* text);

/// From now on every open is recorded, not run, and answered with `answer`
/// (the last answer given), until RunOpens.
void RecordOpensInstead(bool answer);
/// Tests that run a stand-in opener: from now on opens run again.
void RunOpens();
/// The argument lists of the opens recorded since the last call (the program
/// name first), oldest first.
std::vector<std::vector<std::string>> TakeRecordedOpens();

} // namespace Platform::Workspace
