#pragma once

#include "Orvex/Core/System/ThreadInvoker.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

namespace Orvex::Tests {

/// A target thread that runs posted commands only when the test says so.
/// Invoke runs inline. With `accepting` cleared it refuses posts like a thread
/// that takes no more commands. Thread: Post any; the rest the test's.
class CFakeThreadInvoker : public virtual System::IThreadInvoker
{
public:
    ~CFakeThreadInvoker() override
    {
        for (const auto& [command, owned] : m_Posted)
        {
            if (owned)
                delete command;
        }
    }

    bool Invoke(Core::ICommand* command, bool owned) override
    {
        command->Execute();
        if (owned)
            delete command;
        return true;
    }

    bool Post(Core::ICommand* command, bool owned) override
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        ++posts;
        if (!accepting)
        {
            if (owned)
                delete command;
            return false;
        }
        m_Posted.emplace_back(command, owned);
        return true;
    }

    int GetWaitingCount() const
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        return static_cast<int>(m_Posted.size());
    }

    /// Runs the waiting commands in posting order, those posted meanwhile too.
    void RunPosted()
    {
        for (;;)
        {
            std::pair<Core::ICommand*, bool> next;
            {
                std::lock_guard<std::mutex> guard(m_Mutex);
                if (m_Posted.empty())
                    return;
                next = m_Posted.front();
                m_Posted.pop_front();
            }
            next.first->Execute();
            if (next.second)
                delete next.first;
        }
    }

    std::atomic<bool> accepting{true};
    std::atomic<int> posts{0};

private:
    mutable std::mutex m_Mutex;
    std::deque<std::pair<Core::ICommand*, bool>> m_Posted;
};

} // namespace Orvex::Tests
