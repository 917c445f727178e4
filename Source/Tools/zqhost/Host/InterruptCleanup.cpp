#include "Tools/zqhost/Host/InterruptCleanup.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <pthread.h>
#include <unistd.h>

namespace ZQHost {

namespace {

constexpr int Interrupts[] = {SIGINT, SIGTERM, SIGHUP};
/// The signals that end zqhost with its files removed: the interrupts, and an
/// abort (a failed check, an exception no one caught on any thread).
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGABRT};

/// One noted file. The handler may read a path on another thread while the
/// main thread forgets it, so a note is never freed nor written over: a
/// forgotten one is only marked so.
struct SNote
{
    std::unique_ptr<char[]> path;
    std::atomic<bool> noted{true};
    SNote* next = nullptr;
};

/// The newest note first. The main thread puts a note, whole, at the head
/// with one atomic store; the handler walks the list as it stands then, with
/// no lock and no allocation, so any number of files can be noted.
std::atomic<SNote*> g_Notes{nullptr};
bool g_HandlersInstalled = false;

template <std::size_t Count>
sigset_t SignalSet(const int (&signals)[Count])
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : signals)
        sigaddset(&set, signal);
    return set;
}

extern "C" void RemoveNotedFiles(int signal)
{
    for (const SNote* note = g_Notes.load(std::memory_order_acquire); note != nullptr; note = note->next)
        if (note->noted.load(std::memory_order_acquire))
            unlink(note->path.get());
    // The handler was reset to the default on entry: once this handler
    // returns, the signal ends the program with the status it would have
    // given without one.
    raise(signal);
}

void InstallHandlers()
{
    if (g_HandlersInstalled)
        return;
    g_HandlersInstalled = true;
    for (const int signal : EndingSignals)
    {
        struct sigaction previous = {};
        if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action = {};
        action.sa_handler = RemoveNotedFiles;
        action.sa_mask = SignalSet(EndingSignals);
        action.sa_flags = SA_RESETHAND;
        sigaction(signal, &action, nullptr);
    }
}

} // namespace

CInterruptsHeld::CInterruptsHeld()
{
    const sigset_t interrupts = SignalSet(Interrupts);
    pthread_sigmask(SIG_BLOCK, &interrupts, &m_Previous);
}

CInterruptsHeld::~CInterruptsHeld()
{
    pthread_sigmask(SIG_SETMASK, &m_Previous, nullptr);
}

void RemoveOnInterrupt(const std::string& path)
{
    InstallHandlers();
    auto note = std::make_unique<SNote>();
    note->path = std::make_unique<char[]>(path.size() + 1);
    std::memcpy(note->path.get(), path.c_str(), path.size() + 1);
    note->next = g_Notes.load(std::memory_order_relaxed);
    g_Notes.store(note.release(), std::memory_order_release);
}

void ForgetOnInterrupt(const std::string& path)
{
    for (SNote* note = g_Notes.load(std::memory_order_relaxed); note != nullptr; note = note->next)
        if (note->noted.load(std::memory_order_relaxed) && path == note->path.get())
            note->noted.store(false, std::memory_order_release);
}

} // namespace ZQHost
