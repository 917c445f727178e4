#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::RunLoops {

class CRunLoopTimer;
class CPerformQueue;

/// The mode that timers are usually added to and run loops usually run in.
extern const char* const DefaultRunLoopMode;

/// The run loop of one thread: it runs the messages other threads (or the
/// thread itself) perform on it (Thread.h) and fires its timers. Nothing
/// happens unless the thread runs the loop; tests run it until it is idle.
///
/// One turn of the loop runs the performs queued when the turn starts, in
/// the order they were queued, then every timer of the mode that is due, in
/// the order of their fire dates, then its input source. Performs run in every mode; a timer only in
/// the modes it was added to. Each perform and each timer runs inside an
/// autorelease pool of its own.
///
/// Thread: everything belongs to the loop's own thread. Real-time safe: no.
/// Ownership: each thread owns its loop until it ends; the loop holds one
/// reference to each timer added to it.
class CRunLoop
{
public:
    /// The calling thread's run loop, made on first use.
    static CRunLoop* GetCurrent();

    CRunLoop(const CRunLoop&) = delete;
    CRunLoop& operator=(const CRunLoop&) = delete;
    ~CRunLoop();

    /// Adds the timer in `mode` (it may be in several modes of one loop).
    /// Nothing for null, an invalid timer, or a timer of another run loop.
    void AddTimer(CRunLoopTimer* timer, const char* mode);
    /// Takes the timer out of `mode`; out of the loop once it is in no mode.
    void RemoveTimer(CRunLoopTimer* timer, const char* mode);
    /// True when the timer is in the loop in `mode`.
    bool ContainsTimer(const CRunLoopTimer* timer, const char* mode) const;

    /// Runs one turn in `mode`. When nothing was ready, waits until a perform
    /// arrives, a timer falls due on the system clock (the test clock only
    /// moves when told to), or `maxWaitSeconds` of real time have passed, and
    /// then runs one more turn. True when anything ran.
    bool RunOnce(const char* mode, double maxWaitSeconds);
    /// Makes the loop also wait for the file descriptor `fd` to be readable
    /// and call `pump` at the end of every turn, in every mode (what it
    /// answers counts as what ran): the display's input comes in this way.
    /// A negative `fd` or an empty `pump` takes the source out. One source
    /// a loop; a new one replaces it.
    void SetInputSource(int fd, std::function<int()> pump);
    /// Runs turns in `mode` until one finds nothing to do, without waiting.
    /// Returns how many performs and timer firings ran.
    int RunUntilIdle(const char* mode);

private:
    friend class CThreadState;
    friend class CRunLoopTimer;

    struct STimerEntry
    {
        CRunLoopTimer* timer;
        std::vector<std::string> modes;
    };

    explicit CRunLoop(std::shared_ptr<CPerformQueue> queue);

    int RunTurn(const char* mode);
    int FireDueTimers(const char* mode);
    /// The earliest fire date of the timers of `mode`; false when none.
    bool GetNextFireDate(const char* mode, double& date) const;
    /// Takes the timer out of every mode and gives back the loop's reference.
    void Drop(CRunLoopTimer* timer);

    std::shared_ptr<CPerformQueue> m_Queue;
    std::vector<STimerEntry> m_Timers; // in the order they were added
    int m_InputFd = -1;
    std::function<int()> m_InputPump;
};

} // namespace Platform::RunLoops
