#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Platform::Objects {

/// What a headless modal (an alert, a pop-up menu, a file panel) answers and
/// what it showed. Tests queue the answers before the modal runs and take the
/// record afterwards; a modal with no queued answer gets none and behaves as
/// the user dismissed it.
///
/// Thread: any (one lock guards the answers and the record).
/// Real-time safe: no.
template <class TAnswer, class TShown>
class TModalScript
{
public:
    /// The script of one kind of modal, alive for the whole process so that
    /// a modal run from an exit handler still finds it.
    static TModalScript& GetInstance()
    {
        static TModalScript* script = new TModalScript();
        return *script;
    }

    /// The answer of the next run that has none queued before it.
    void Queue(TAnswer answer)
    {
        const std::lock_guard<std::mutex> guard(m_Lock);
        m_Answers.push_back(std::move(answer));
    }

    /// Records what a run shows and takes its answer; none when the queue is
    /// empty.
    std::optional<TAnswer> Show(TShown shown)
    {
        const std::lock_guard<std::mutex> guard(m_Lock);
        m_Shown.push_back(std::move(shown));
        if (m_Answers.empty())
            return std::nullopt;
        std::optional<TAnswer> answer(std::move(m_Answers.front()));
        m_Answers.pop_front();
        return answer;
    }

    /// The answers queued that no run has taken yet.
    std::size_t CountQueued()
    {
        const std::lock_guard<std::mutex> guard(m_Lock);
        return m_Answers.size();
    }

    /// What the runs since the last call showed, oldest first.
    std::vector<TShown> TakeShown()
    {
        const std::lock_guard<std::mutex> guard(m_Lock);
        std::vector<TShown> shown;
        shown.swap(m_Shown);
        return shown;
    }

private:
    TModalScript() = default;

    std::mutex m_Lock;
    std::deque<TAnswer> m_Answers;
    std::vector<TShown> m_Shown;
};

} // namespace Platform::Objects
