// The plug-in as a host that only renders meets it, in a process of its own
// (Product/AudioPathProbe): loading the module, making an instance and
// rendering map none of the system libraries under the desktop layer; the
// first view maps them.

#include "Product/ModuleCopy.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

using Orvex::Tests::CModuleCopy;

/// The probe's standard output, run on the module at `module` with
/// `arguments`; `status` is its exit status (-1 when it did not exit).
std::string RunProbe(const std::string& module, const std::vector<std::string>& arguments, int& status)
{
    std::vector<std::string> words = {AUDIO_PATH_PROBE, module};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    status = -1;
    if (pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(count));
    close(pipeEnds[0]);
    int waited = 0;
    if (started && waitpid(child, &waited, 0) == child && WIFEXITED(waited))
        status = WEXITSTATUS(waited);
    return output;
}

TEST(AudioPathLibrariesTests, RenderingMapsNoDesktopLibraryAndTheFirstViewMapsThem)
{
    const CModuleCopy copy;
    int status = -1;
    EXPECT_EQ(RunProbe(copy.GetPath(), {}, status), "");
    EXPECT_EQ(status, 0);

    const std::string withView = RunProbe(copy.GetPath(), {"--open-view"}, status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(withView.find("libcairo.so.2\n"), std::string::npos) << withView;
}

} // namespace
