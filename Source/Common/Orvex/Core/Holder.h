#pragma once

#include <utility>

namespace Orvex::Core {

/// Holds one T by value and destroys it with itself. As a first base class it
/// makes the held object exist before, and outlive, the bases that follow and
/// are built on it; `Index` tells apart several holders of one T in a class.
/// Thread: one at a time. Real-time safe: as T's construction is.
/// Ownership: the held object is the holder's.
template <class T, int Index = 0>
class THolder
{
public:
    THolder() = default;
    /// Builds the held object from the arguments.
    template <class First, class... Rest>
    explicit THolder(First&& first, Rest&&... rest) : m_Held(std::forward<First>(first), std::forward<Rest>(rest)...)
    {
    }
    THolder(const THolder&) = delete;
    THolder& operator=(const THolder&) = delete;
    ~THolder() = default;

    T& GetHeld() { return m_Held; }
    const T& GetHeld() const { return m_Held; }

private:
    T m_Held;
};

} // namespace Orvex::Core
