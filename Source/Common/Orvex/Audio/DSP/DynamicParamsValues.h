#pragma once

#include "Orvex/Core/Containers/ValueVector.h"
#include "Orvex/Core/Copier.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/GrowthStrategy.h"

namespace Orvex::Audio::DSP {

/// A resizable vector of parameter values: one order of a block's variations.
/// `GetValue` and `SetValue` do not check the index; producers size the vector
/// to the parameter count first.
/// Thread: one at a time. Real-time safe: getters and SetValue yes; resizing and
/// copying allocate when the storage grows.
/// Final: the audio path reads and writes these values many times a block, and
/// calls through the class itself then cost no virtual dispatch.
class CDynamicParamsValues final : public virtual Containers::IValueVector<float>
{
public:
    CDynamicParamsValues() = default;
    /// `count` values copied from `initialValues`, or 0 each when it is null.
    CDynamicParamsValues(int count, const float* initialValues);
    CDynamicParamsValues(const CDynamicParamsValues& other) = default;
    CDynamicParamsValues& operator=(const CDynamicParamsValues& other) = default;
    ~CDynamicParamsValues() override = default;

    int GetCount() const override { return m_Values.GetCount(); }
    float GetValue(int index) const override { return m_Values[index]; }
    void SetValue(int index, float value) override { m_Values[index] = value; }
    /// The values side by side; valid until the vector is resized.
    const float* GetValues() const { return m_Values.GetData(); }

    /// Holds `count` values from now on: kept values keep their value, added
    /// ones are 0. Storage is released only with `shrink`. The audio path
    /// sizes each order many times a block, mostly to the size it has.
    void Resize(int count, bool shrink)
    {
        if (count != m_Values.GetCount() || shrink)
            ResizeStorage(count, shrink);
    }

private:
    void ResizeStorage(int count, bool shrink);

    Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier<float>> m_Values;
};

} // namespace Orvex::Audio::DSP
