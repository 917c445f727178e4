#pragma once

#include "Orvex/Core/Containers/ValueVector.h"

#include <memory>

namespace Orvex::Audio::DSP {

/// A fixed-size, owning vector of parameter values: a filter's current values,
/// a built-in preset's values, a host adapter's value list. Indexes outside
/// the vector read 0 and are ignored on writing.
/// Thread: one at a time. Real-time safe: getters and SetValue yes;
/// construction no (allocates).
/// Units: each value in its parameter's own unit.
class CParamsValues : public virtual Containers::IValueVector<float>
{
public:
    /// `count` values copied from `initialValues`, or 0 each when it is null. A
    /// count of 0 or less holds no values.
    CParamsValues(int count, const float* initialValues);
    CParamsValues(const CParamsValues& other);
    /// As many values as `source` holds, copied.
    explicit CParamsValues(const Containers::IConstValueVector<float>& source);
    CParamsValues& operator=(const CParamsValues&) = delete;
    ~CParamsValues() override = default;

    int GetCount() const override { return m_Count; }
    float GetValue(int index) const override;
    void SetValue(int index, float value) override;

private:
    std::unique_ptr<float[]> m_Values;
    int m_Count;
};

} // namespace Orvex::Audio::DSP
