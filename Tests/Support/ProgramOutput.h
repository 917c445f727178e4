#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace Orvex::Tests {

/// Runs the program `arguments[0]` with `arguments` (its standard error left
/// to the caller's) and gives what it wrote to its standard output; `status`
/// is its exit status, -1 when it did not start or did not exit by itself.
/// Thread: any. Real-time safe: no.
inline std::string RunForOutput(std::vector<std::string> arguments, int& status)
{
    status = -1;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (argv.size() < 2 || pipe(pipeEnds) != 0)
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

} // namespace Orvex::Tests
