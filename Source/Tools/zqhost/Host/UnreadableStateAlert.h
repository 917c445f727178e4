#pragma once

namespace ZQHost {

/// How the plug-in's alert begins that says a skin state it was given cannot
/// be read, and why zqhost says the run failed then: the restore failed, and
/// so does the run, whichever command made it. What the run wrote follows.
constexpr const char* UnreadableStateAlert = "The skin state to restore cannot be read";
constexpr const char* UnreadableStateFailure = "the plug-in could not read the skin state it was given, as its "
                                               "alert says";
/// What follows the reason of a failed run that put none of its files in
/// place.
constexpr const char* NothingWritten = "nothing was written";

} // namespace ZQHost
