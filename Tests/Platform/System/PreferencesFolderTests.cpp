#include "Platform/System/PreferencesFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

/// XDG_CONFIG_HOME set (or unset, for null) while the object lives, then put back.
class CConfigHomeSet
{
public:
    explicit CConfigHomeSet(const char* value)
    {
        if (const char* previous = std::getenv("XDG_CONFIG_HOME"))
            m_Previous = previous;
        if (value != nullptr)
            setenv("XDG_CONFIG_HOME", value, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    ~CConfigHomeSet()
    {
        if (m_Previous)
            setenv("XDG_CONFIG_HOME", m_Previous->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    CConfigHomeSet(const CConfigHomeSet&) = delete;
    CConfigHomeSet& operator=(const CConfigHomeSet&) = delete;

private:
    std::optional<std::string> m_Previous;
};

std::string UsersConfigFolder()
{
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? std::string(entry->pw_dir) + "/.config" : std::string();
}

} // namespace

// The desktop's convention: an absolute XDG_CONFIG_HOME is the folder, and
// anything else falls back to the user's ".config"; a folder set by the
// process itself wins over both.
TEST(PreferencesFolder, FollowsTheDesktopsConfigHome)
{
    Platform::SetPreferencesFolder(nullptr);
    const std::string users = UsersConfigFolder();
    if (users.empty())
        GTEST_SKIP() << "the user has no home folder";
    struct SCase
    {
        const char* configHome;
        std::string expected;
    };
    const SCase cases[] = {
        {"/tmp/orvex-config-home", "/tmp/orvex-config-home"},
        {"relative/config", users},
        {"", users},
        {nullptr, users},
    };
    for (const SCase& test : cases)
    {
        const CConfigHomeSet set(test.configHome);
        EXPECT_EQ(test.expected, Platform::GetPreferencesFolder()) << (test.configHome ? test.configHome : "unset");
    }
    const CConfigHomeSet set("/tmp/orvex-config-home");
    Platform::SetPreferencesFolder("/tmp/orvex-own-preferences");
    EXPECT_EQ("/tmp/orvex-own-preferences", Platform::GetPreferencesFolder());
    Platform::SetPreferencesFolder(nullptr);
}
