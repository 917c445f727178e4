#include "InterruptCleanup.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

namespace ZQHost {

namespace {

constexpr int Interrupts[] = {SIGINT, SIGTERM, SIGHUP};

/// Room for the files of one run. A slot is used once: the handler may read
/// a path on another thread while the main thread forgets it, so a path is
/// never written over.
constexpr int SlotCount = 16;

char g_Paths[SlotCount][PATH_MAX];
std::atomic<bool> g_Noted[SlotCount];
int g_SlotsUsed = 0;
bool g_HandlersInstalled = false;

sigset_t InterruptSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : Interrupts)
        sigaddset(&set, signal);
    return set;
}

extern "C" void RemoveNotedFiles(int signal)
{
    for (int slot = 0; slot < SlotCount; ++slot)
        if (g_Noted[slot].load(std::memory_order_acquire))
            unlink(g_Paths[slot]);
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
    for (const int signal : Interrupts)
    {
        struct sigaction previous = {};
        if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action = {};
        action.sa_handler = RemoveNotedFiles;
        action.sa_mask = InterruptSet();
        action.sa_flags = SA_RESETHAND;
        sigaction(signal, &action, nullptr);
    }
}

} // namespace

CInterruptsHeld::CInterruptsHeld()
{
    const sigset_t interrupts = InterruptSet();
    pthread_sigmask(SIG_BLOCK, &interrupts, &m_Previous);
}

CInterruptsHeld::~CInterruptsHeld()
{
    pthread_sigmask(SIG_SETMASK, &m_Previous, nullptr);
}

bool RemoveOnInterrupt(const std::string& path)
{
    if (g_SlotsUsed == SlotCount || path.size() >= PATH_MAX)
        return false;
    InstallHandlers();
    const int slot = g_SlotsUsed++;
    std::memcpy(g_Paths[slot], path.c_str(), path.size() + 1);
    g_Noted[slot].store(true, std::memory_order_release);
    return true;
}

void ForgetOnInterrupt(const std::string& path)
{
    for (int slot = 0; slot < g_SlotsUsed; ++slot)
        if (g_Noted[slot].load(std::memory_order_relaxed) && path == g_Paths[slot])
            g_Noted[slot].store(false, std::memory_order_release);
}

} // namespace ZQHost
