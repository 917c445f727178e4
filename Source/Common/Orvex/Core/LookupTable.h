#pragma once

#include "Orvex/Core/Containers/Count.h"
#include "Orvex/Core/DynamicVector.h"

namespace Orvex::Core {

/// Reads a table between two neighbouring entries by straight-line
/// interpolation. `entries` must hold one entry past the integer part of
/// `position`. Thread: any. Real-time safe: yes.
template <class T, class Position>
class TLinearInterpolator
{
public:
    /// `position` counts entries from 0 and is not negative.
    static T Interpolate(const T* entries, Position position)
    {
        const int index = static_cast<int>(position);
        const T fraction = static_cast<T>(position - static_cast<Position>(index));
        return entries[index] + (entries[index + 1] - entries[index]) * fraction;
    }
};

/// A function of one variable tabulated at `count` evenly spaced points from the
/// lower to the upper end, so that audio code can read it without evaluating it.
/// Arguments outside the range read the value at the nearer end. The table keeps
/// one entry more than its points, repeating the upper end, so the interpolator
/// may always read the entry after the one it starts from.
///
/// A table needs two points to span its range: smaller counts count as 2.
/// Thread: one at a time; `Lookup` from any thread once no one changes the
/// table. Real-time safe: `Lookup` and `GetCount` yes; construction and
/// `SetCount` no (allocate).
template <class T, class Interpolator>
class TLookupTable : public virtual Containers::ICount
{
public:
    using Function = T (*)(T);

    /// Tabulates `function` (null: every entry 0) over [lower, upper].
    TLookupTable(int count, Function function, T lower, T upper)
        : m_Count(AtLeastTwo(count)), m_Lower(lower), m_Upper(upper)
    {
        m_Entries.SetSize(m_Count + 1, true);
        m_First = m_Entries.GetData();
        const T step = (upper - lower) * (static_cast<T>(1) / static_cast<T>(m_Count - 1));
        for (int i = 0; i < m_Count; ++i)
            m_First[i] = function != nullptr ? function(lower + step * static_cast<T>(i)) : T();
        m_First[m_Count] = function != nullptr ? function(upper) : T();
        UpdateScale();
    }

    TLookupTable(const TLookupTable& other)
        : m_Count(other.m_Count), m_Entries(other.m_Entries), m_First(m_Entries.GetData()), m_Lower(other.m_Lower),
          m_Upper(other.m_Upper), m_Scale(other.m_Scale)
    {
    }

    TLookupTable& operator=(const TLookupTable&) = delete;
    ~TLookupTable() override = default;

    int GetCount() const override { return m_Count; }

    /// Changes the number of points, keeping the entries that remain; no entry is
    /// recomputed, added ones hold no defined value until written.
    void SetCount(int count) override
    {
        m_Count = AtLeastTwo(count);
        m_Entries.SetSize(m_Count + 1, true);
        m_First = m_Entries.GetData();
        UpdateScale();
    }

    /// The tabulated function at `x`, interpolated between the two nearest points.
    /// Not-a-number reads the lower end.
    T Lookup(T x) const
    {
        if (!(x > m_Lower))
            x = m_Lower;
        else if (x > m_Upper)
            x = m_Upper;
        return Interpolator::Interpolate(m_First, (x - m_Lower) * m_Scale);
    }

    T GetLower() const { return m_Lower; }
    T GetUpper() const { return m_Upper; }
    /// Entry `index`, 0 to the count inclusive.
    T GetEntry(int index) const { return m_First[index]; }

private:
    static int AtLeastTwo(int count) { return count > 2 ? count : 2; }

    void UpdateScale()
    {
        if (m_Upper != m_Lower)
            m_Scale = static_cast<T>(m_Count - 1) / (m_Upper - m_Lower);
    }

    int m_Count;
    TDynamicVector<T> m_Entries;
    T* m_First = nullptr;
    T m_Lower;
    T m_Upper;
    T m_Scale = T();
};

} // namespace Orvex::Core
