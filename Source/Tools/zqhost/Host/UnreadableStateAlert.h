#pragma once

namespace ZQHost {

/// How the plug-in's alert begins that says a skin state it was given cannot
/// be read, and what zqhost says then: the restore failed, and so does the
/// run, whichever command made it.
constexpr const char* UnreadableStateAlert = "The skin state to restore cannot be read";
constexpr const char* UnreadableStateFailure = "the plug-in could not read the skin state it was given, as its "
                                               "alert says; nothing was written";

} // namespace ZQHost
