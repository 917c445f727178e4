#pragma once

// Runs zqhost as ZQHostRun.h does, but with a Preferences folder of the
// test's own: the plug-in finds the user's one (".config" in the home folder)
// through the password database, not through anything a test could hand it,
// so the run gets a private mount of a test folder over it. Nothing of the
// user's is read or written, and the mount goes with the run.

#include "ZQHostRun.h"

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace ZQHostTests {

/// The exit status of a child that could not get a Preferences folder of its
/// own (no mount namespaces here).
constexpr int NoPrivatePreferences = 125;

/// The user's Preferences folder as the plug-in finds it; "" without a home
/// folder.
inline std::string UserPreferencesFolder()
{
    const passwd* entry = getpwuid(getuid());
    if (entry == nullptr || entry->pw_dir == nullptr || *entry->pw_dir == '\0')
        return "";
    return std::string(entry->pw_dir) + "/.config";
}

/// Writes `text` to `path` between fork and exec (no allocation).
inline bool WriteProcFile(const char* path, const std::string& text)
{
    const int descriptor = open(path, O_WRONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool written = write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(descriptor);
    return written;
}

/// What a child needs to see `folder` (an existing folder) in place of the
/// user's Preferences folder, made before it forks.
struct SPrivatePreferences
{
    explicit SPrivatePreferences(const fs::path& privateFolder)
        : folder(privateFolder.string()), userFolder(UserPreferencesFolder()), root(geteuid() == 0),
          uidMap(std::to_string(geteuid()) + " " + std::to_string(geteuid()) + " 1"),
          gidMap(std::to_string(getegid()) + " " + std::to_string(getegid()) + " 1")
    {
    }

    /// In the forked child: a mount namespace of its own with `folder` over
    /// the user's Preferences folder. False when the system allows none, or
    /// the user has no such folder to mount over.
    bool Enter() const
    {
        // A user namespace lets a user who is not root make the mount.
        if (userFolder.empty() || unshare(CLONE_NEWNS | (root ? 0 : CLONE_NEWUSER)) != 0)
            return false;
        if (!root && (!WriteProcFile("/proc/self/setgroups", "deny") ||
                      !WriteProcFile("/proc/self/uid_map", uidMap) || !WriteProcFile("/proc/self/gid_map", gidMap)))
            return false;
        // Private first, so that the mount is not passed on to the test's namespace.
        return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount(folder.c_str(), userFolder.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }

    std::string folder;
    std::string userFolder;
    bool root;
    std::string uidMap;
    std::string gidMap;
};

/// The exit status of `child` once it ended; -1 when it was killed.
inline int WaitForExit(pid_t child, SRun& run)
{
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child)
    {
        if (WIFEXITED(status))
            run.status = WEXITSTATUS(status);
        if (WIFSIGNALED(status))
            run.signal = WTERMSIG(status);
    }
    return run.status;
}

/// True when a child process can have `folder` as its Preferences folder here.
inline bool CanHavePrivatePreferences(const fs::path& folder)
{
    const SPrivatePreferences preferences(folder);
    const pid_t child = fork();
    if (child == 0)
        _exit(preferences.Enter() ? 0 : NoPrivatePreferences);
    SRun probe;
    return WaitForExit(child, probe) == 0;
}

/// Runs zqhost with `arguments` in `folder` to its end, with `preferences`
/// (an existing folder) in place of the user's Preferences folder.
inline SRun RunZQHostWithPreferences(const fs::path& folder, const fs::path& preferences,
                                     const std::vector<std::string>& arguments)
{
    std::vector<std::string> words = {ZQHOST_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string outPath = (folder / "stdout.txt").string();
    const std::string errPath = (folder / "stderr.txt").string();
    const std::string folderText = folder.string();
    const SPrivatePreferences privatePreferences(preferences);

    const pid_t child = fork();
    if (child == 0)
    {
        if (!privatePreferences.Enter())
            _exit(NoPrivatePreferences);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(folderText.c_str()) != 0)
            _exit(127);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
            std::signal(signal, SIG_DFL);
        execv(argv[0], argv.data());
        _exit(127);
    }
    SRun run;
    WaitForExit(child, run);
    run.out = ReadText(outPath);
    run.err = ReadText(errPath);
    return run;
}

/// A test folder with a Preferences folder of its own in "preferences";
/// skipped where a run cannot have one.
class ZQHostWithPreferencesTest : public ZQHostTest
{
protected:
    void SetUp() override
    {
        fs::create_directories(m_Preferences);
        if (!CanHavePrivatePreferences(m_Preferences))
            GTEST_SKIP() << "no private mount namespace for a Preferences folder of the test's own";
        ZQHostTest::SetUp();
    }

    SRun RunWithPreferences(const std::vector<std::string>& arguments)
    {
        return RunZQHostWithPreferences(m_Folder, m_Preferences, arguments);
    }

    /// The plug-in's "global.pref" in the test's Preferences folder.
    fs::path GlobalPref() const { return m_Preferences / "Velmora Audio/ZuroravoQuillon/global.pref"; }

    const fs::path m_Preferences{m_Folder / "preferences"};
};

} // namespace ZQHostTests
