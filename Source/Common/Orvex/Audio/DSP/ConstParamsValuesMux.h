#pragma once

#include "Orvex/Core/Containers/ValueVector.h"

namespace Orvex::Audio::DSP {

/// A read-only window on source values first to last (inclusive): how the
/// mid/side lift hands its inner filter every value but its own. It stands
/// where a writable vector is expected, but `SetValue` does nothing. Indexes
/// are passed on to the source, whose own rules apply.
/// Thread: the source's. Real-time safe: yes.
/// Ownership: the source is borrowed and must outlive the window.
class CConstParamsValuesDeMux : public virtual Containers::IValueVector<float>
{
public:
    /// last < first gives an empty window.
    CConstParamsValuesDeMux(const Containers::IConstValueVector<float>& source, int first, int last)
        : m_Source(&source), m_First(first), m_Count(last >= first ? last - first + 1 : 0)
    {
    }

    int GetCount() const override { return m_Count; }
    float GetValue(int index) const override { return m_Source->GetValue(m_First + index); }
    void SetValue(int, float) override {}

private:
    const Containers::IConstValueVector<float>* m_Source;
    int m_First;
    int m_Count;
};

/// Two value vectors read as one: the first's values, then the second's (the
/// stereo lift's left and right output values). Counts are asked anew on
/// every call.
/// Thread: the sources'. Real-time safe: yes.
/// Ownership: both vectors are borrowed and must outlive the view (or be
/// replaced before they go).
class CConstParamsValuesMux : public virtual Containers::IConstValueVector<float>
{
public:
    CConstParamsValuesMux(const Containers::IConstValueVector<float>& first,
                          const Containers::IConstValueVector<float>& second)
        : m_First(&first), m_Second(&second)
    {
    }

    void SetSources(const Containers::IConstValueVector<float>& first,
                    const Containers::IConstValueVector<float>& second)
    {
        m_First = &first;
        m_Second = &second;
    }

    int GetCount() const override { return m_First->GetCount() + m_Second->GetCount(); }
    float GetValue(int index) const override
    {
        const int firstCount = m_First->GetCount();
        return index < firstCount ? m_First->GetValue(index) : m_Second->GetValue(index - firstCount);
    }

private:
    const Containers::IConstValueVector<float>* m_First;
    const Containers::IConstValueVector<float>* m_Second;
};

} // namespace Orvex::Audio::DSP
