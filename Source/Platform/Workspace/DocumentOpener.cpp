#include "Platform/Workspace/DocumentOpener.h"

#include <cerrno>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Platform::Workspace {

namespace {

constexpr const char* Opener = "xdg-open";

struct SRecorder
{
    std::mutex lock;
    bool recording = false;
    bool answer = false;
    std::vector<std::vector<std::string>> opens;
};

SRecorder& GetRecorder()
{
    static SRecorder* recorder = new SRecorder();
    return *recorder;
}

// Reads the error number a child sent through `pipe` before it ended or
// replaced itself: 0 when it sent none.
int ReadChildError(int pipe)
{
    int error = 0;
    ssize_t got = 0;
    do
        got = read(pipe, &error, sizeof error);
    while (got == -1 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

// Waits for `child`, a process that ends at once; true when it exited with
// status 0.
bool Reap(pid_t child)
{
    int status = 0;
    pid_t waited = 0;
    do
        waited = waitpid(child, &status, 0);
    while (waited == -1 && errno == EINTR);
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts the program that `arguments` names first with all of them, and
// returns as soon as it runs: an opener may keep a viewer in the foreground
// until the user closes it. It runs as a grandchild, which the system
// reaps, so that no process of ours waits for it and none is left a zombie.
// True when the program started; false when it could not be found or run
// (its exec failed, reported through a pipe that closes when the exec
// succeeds). How the program fares afterwards is its own business.
bool Spawn(std::vector<std::string> arguments)
{
    // Everything the children need is made before they fork: between fork
    // and exec a child of a threaded process may only make plain calls.
    std::vector<char*> list;
    list.reserve(arguments.size() + 1);
    for (std::string& argument : arguments)
        list.push_back(argument.data());
    list.push_back(nullptr);
    int errors[2];
    if (pipe2(errors, O_CLOEXEC) != 0)
        return false;
    const pid_t starter = fork();
    if (starter == 0)
    {
        const pid_t program = fork();
        if (program == 0)
        {
            execvp(list[0], list.data());
            const int error = errno;
            ssize_t ignored = write(errors[1], &error, sizeof error);
            static_cast<void>(ignored);
            _exit(127);
        }
        if (program < 0)
        {
            const int error = errno;
            ssize_t ignored = write(errors[1], &error, sizeof error);
            static_cast<void>(ignored);
        }
        _exit(0);
    }
    close(errors[1]);
    const bool started = starter > 0 && Reap(starter) && ReadChildError(errors[0]) == 0;
    close(errors[0]);
    return started;
}

} // namespace

bool OpenWithDefaultApplication(const char* text)
{
    if (text == nullptr)
        return false;
    std::vector<std::string> arguments{Opener, text};
    {
        SRecorder& recorder = GetRecorder();
        const std::lock_guard<std::mutex> guard(recorder.lock);
        if (recorder.recording)
        {
            recorder.opens.push_back(std::move(arguments));
            return recorder.answer;
        }
    }
    return Spawn(std::move(arguments));
}

void RecordOpensInstead(bool answer)
{
    SRecorder& recorder = GetRecorder();
    const std::lock_guard<std::mutex> guard(recorder.lock);
    recorder.recording = true;
    recorder.answer = answer;
}

void RunOpens()
{
    SRecorder& recorder = GetRecorder();
    const std::lock_guard<std::mutex> guard(recorder.lock);
    recorder.recording = false;
}

std::vector<std::vector<std::string>> TakeRecordedOpens()
{
    SRecorder& recorder = GetRecorder();
    const std::lock_guard<std::mutex> guard(recorder.lock);
    std::vector<std::vector<std::string>> opens;
    opens.swap(recorder.opens);
    return opens;
}

} // namespace Platform::Workspace
