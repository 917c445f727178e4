#pragma once

#include <string>

namespace Platform {

// Where the user's preference files live. On this system that is the folder
// XDG_CONFIG_HOME names when it is set to an absolute path (the desktop's
// convention, which lets a user or a test keep a set of preferences apart),
// else the ".config" folder in the home folder that the password database
// gives for the user running the process.
// Thread: any. Real-time safe: no (system calls, allocates).

/// The absolute path of the user's Preferences folder (it need not exist yet);
/// "" when the user has no home folder. A folder set with
/// `SetPreferencesFolder` replaces it.
std::string GetPreferencesFolder();

/// Makes `GetPreferencesFolder` answer `path` from now on, for the whole
/// process; null goes back to the user's own folder. Tests use it to keep every
/// file they make away from the real home folder.
void SetPreferencesFolder(const char* path);

} // namespace Platform
