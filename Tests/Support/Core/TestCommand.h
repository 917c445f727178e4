#pragma once

#include "Orvex/Core/Command.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::Tests {

/// A command that counts its runs, then calls an optional action, and tells its
/// deletion through an optional flag. The action may delete the command.
class CTestCommand : public virtual Core::ICommand
{
public:
    explicit CTestCommand(std::function<void()> action = nullptr, std::atomic<bool>* deleted = nullptr)
        : m_Action(std::move(action)), m_Deleted(deleted)
    {
    }

    ~CTestCommand() override
    {
        if (m_Deleted != nullptr)
            *m_Deleted = true;
    }

    void Execute() override
    {
        ++runs;
        const std::function<void()> action = m_Action;
        if (action)
            action();
    }

    std::atomic<int> runs{0};

private:
    std::function<void()> m_Action;
    std::atomic<bool>* m_Deleted;
};

/// The order in which things happened, written from any thread.
class CJournal
{
public:
    void Write(std::string entry)
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        m_Entries.push_back(std::move(entry));
    }

    std::vector<std::string> Read() const
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        return m_Entries;
    }

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Entries;
};

/// A count that threads raise and a test waits for, with a bound.
class CCounter
{
public:
    void Raise()
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        ++m_Count;
        m_Changed.notify_all();
    }

    int Get() const
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        return m_Count;
    }

    /// Whether the count reaches `count` within `limit`.
    bool WaitFor(int count, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Changed.wait_for(lock, limit, [this, count] { return m_Count >= count; });
    }

private:
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int m_Count = 0;
};

} // namespace Orvex::Tests
