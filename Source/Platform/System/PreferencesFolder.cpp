/*
 * Resolves the folder for preference files, taking the first answer from an override,
 * XDG_CONFIG_HOME and the password database's home folder.
 */
#include "Platform/System/PreferencesFolder.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

// Guards s_Override, which one thread may set while another reads it.
std::mutex s_OverrideLock;
std::optional<std::string> s_Override;

/// The home folder of the user running the process from the password database.
std::string GetHomeFolder()
{
    // sysconf gives -1 when it has no suggestion; 4096 bytes then start the search.
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 4096);
    for (;;)
    {
        passwd entry;
        passwd* found = nullptr;
        const int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
        // A buffer too small for the entry doubles, 4096 to 8192 and so on, until it reaches 1
        // MiB; ERANGE at that size counts as failure.
        if (error == ERANGE && buffer.size() < (1u << 20))
        {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // A user without an entry gives error 0 and a null result, so both are checked.
        if (error != 0 || found == nullptr || found->pw_dir == nullptr)
            return std::string();
        // pw_dir points into the local buffer, so the text is copied out.
        return std::string(found->pw_dir);
    }
}

} // namespace

std::string GetPreferencesFolder()
{
    {
        // The inner scope frees the lock before the slower look-ups below.
        std::lock_guard<std::mutex> guard(s_OverrideLock);
        if (s_Override)
            return *s_Override;
    }
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    // An empty or relative value is passed over.
    if (configured != nullptr && configured[0] == '/')
        return configured;
    const std::string home = GetHomeFolder();
    if (home.empty())
        return std::string();
    // A home of "/" gives "/.config", not "//.config".
    return home.back() == '/' ? home + ".config" : home + "/.config";
}

void SetPreferencesFolder(const char* path)
{
    std::lock_guard<std::mutex> guard(s_OverrideLock);
    if (path != nullptr)
        s_Override = path;
    else
        s_Override.reset();
}

} // namespace Platform
