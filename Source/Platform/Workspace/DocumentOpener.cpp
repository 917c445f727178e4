#include "Platform/Workspace/DocumentOpener.h"

#include <cerrno>
#include <mutex>
#include <utility>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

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

// Runs the program that `arguments` names first with all of them, and waits
// for it; true when it exits with status 0.
bool Spawn(std::vector<std::string> arguments)
{
    // posix_spawnp takes the argument list as non-const strings and leaves
    // them alone.
    std::vector<char*> list;
    list.reserve(arguments.size() + 1);
    for (std::string& argument : arguments)
        list.push_back(argument.data());
    list.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, list[0], nullptr, nullptr, list.data(), environ) != 0)
        return false;
    int status = 0;
    pid_t waited = 0;
    do
        waited = waitpid(child, &status, 0);
    while (waited == -1 && errno == EINTR);
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

std::vector<std::vector<std::string>> TakeRecordedOpens()
{
    SRecorder& recorder = GetRecorder();
    const std::lock_guard<std::mutex> guard(recorder.lock);
    std::vector<std::vector<std::string>> opens;
    opens.swap(recorder.opens);
    return opens;
}

} // namespace Platform::Workspace
