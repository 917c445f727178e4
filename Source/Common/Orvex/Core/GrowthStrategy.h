#pragma once

namespace Orvex::Core {

/// Geometric growth: 1.5 times the capacity (or the request when larger), in
/// multiples of 4. Gives memory back only below two thirds of the capacity, so a
/// vector that is cleared and refilled keeps its block.
class CExpGrowthStrategy
{
public:
    /// The capacity to hold `count` elements when `capacity` are allocated.
    int GetNewCapacity(int count, int capacity) const
    {
        if (count > capacity)
        {
            const int grown = capacity * 3 / 2;
            return RoundUpToFour(count > grown ? count : grown);
        }
        if (count >= (2 * capacity) / 3)
            return capacity;
        return RoundUpToFour(count);
    }

private:
    static int RoundUpToFour(int value) { return (value + 3) / 4 * 4; }
};

/// Linear growth by a fixed step; shrinks to the exact count once it falls more
/// than one step below the capacity.
class CStepGrowthStrategy
{
public:
    explicit CStepGrowthStrategy(int step = 1) : m_Step(step) {}

    int GetStep() const { return m_Step; }

    int GetNewCapacity(int count, int capacity) const
    {
        if (count > capacity)
            return count > capacity + m_Step ? count : capacity + m_Step;
        if (count >= capacity - m_Step)
            return capacity;
        return count;
    }

private:
    int m_Step;
};

} // namespace Orvex::Core
