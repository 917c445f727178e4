#pragma once

#include <csignal>
#include <string>

namespace ZQHost {

// The temporary files of outputs not yet committed, removed when an interrupt
// (SIGINT: Ctrl-C, SIGTERM: kill, SIGHUP: a closed terminal) or an abort (a
// failed check, an exception that no one caught) ends zqhost, which then ends
// as the signal would have ended it. A signal that zqhost was started to
// ignore (as under nohup) stays ignored.
// Thread: the main thread. Real-time safe: no.

/// Holds the interrupts back for the calling thread while it lives, so that a
/// file is made and noted, or renamed and forgotten, as one step.
class CInterruptsHeld
{
public:
    CInterruptsHeld();
    ~CInterruptsHeld();
    CInterruptsHeld(const CInterruptsHeld&) = delete;
    CInterruptsHeld& operator=(const CInterruptsHeld&) = delete;

private:
    sigset_t m_Previous;
};

/// Notes `path` to be removed on an interrupt, any number of files in one
/// run. Each note keeps a little memory until zqhost ends: the handler may be
/// reading it on another thread.
void RemoveOnInterrupt(const std::string& path);

/// Forgets `path`: it was committed or removed.
void ForgetOnInterrupt(const std::string& path);

} // namespace ZQHost
