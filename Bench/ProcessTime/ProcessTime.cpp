// Times one run of a program as a whole process, for the side-by-side
// comparison (Bench/compare): from just before the fork to the moment its
// exit is collected, so that its loading, its work and its exit all count,
// and nothing of the harness that starts this timer does (a shell's own
// launches of `date` and GNU time took 13 to 15 ms under load, as much as a
// short tool's whole run). Prints, on one line, the wall time in seconds
// (nanosecond clock), the process's user plus system CPU seconds, and its peak
// resident set in KiB. The program's own output goes where this one's goes.
// Usage: process_time OUTFILE PROGRAM [ARGUMENT]...
// Exit status: the program's, 127 when it cannot be started, 2 for a wrong
// call.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

double Seconds(const timespec& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

double Seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

/// Runs `argv` to its end; false, with the reason on the standard error,
/// when it cannot be started or waited for. `status` and `usage` are those
/// wait4 gives.
bool RunToEnd(char** argv, double& wallSeconds, int& status, rusage& usage)
{
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child < 0)
    {
        std::perror("process_time: fork");
        return false;
    }
    if (child == 0)
    {
        execvp(argv[0], argv);
        std::perror("process_time: exec");
        _exit(127);
    }
    if (wait4(child, &status, 0, &usage) != child)
    {
        std::perror("process_time: wait4");
        return false;
    }
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &end);
    wallSeconds = Seconds(end) - Seconds(start);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: process_time OUTFILE PROGRAM [ARGUMENT]...\n");
        return 2;
    }
    double wallSeconds = 0.0;
    int status = 0;
    rusage usage{};
    if (!RunToEnd(argv + 2, wallSeconds, status, usage))
        return 127;
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr)
    {
        std::perror(argv[1]);
        return 2;
    }
    std::fprintf(out, "%.6f %.4f %ld\n", wallSeconds, Seconds(usage.ru_utime) + Seconds(usage.ru_stime),
                 usage.ru_maxrss);
    std::fclose(out);
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
