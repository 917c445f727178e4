#pragma once

#include <atomic>

namespace Orvex::DataModel::Objects {

/// One float shared by two threads without a lock: the value that a
/// thread-crossing parameter proxy publishes, or the one its source reported
/// last. A NaN never counts as a change.
/// Stores and loads are sequentially consistent, so that when one thread stores
/// here and then reads another holder while a second thread does the opposite,
/// at least one of them sees the other's store: a proxy relies on it so that no
/// source change slips past a delivery.
/// Thread: any. Real-time safe: yes.
class CParamFloatValueHolder
{
public:
    CParamFloatValueHolder() = default;
    CParamFloatValueHolder(const CParamFloatValueHolder& other) : m_Value(other.Get()) {}
    CParamFloatValueHolder& operator=(const CParamFloatValueHolder&) = delete;

    void Set(float value) { m_Value.store(value); }
    float Get() const { return m_Value.load(); }
    /// True when `value` compares equal with the held value or either is a NaN.
    bool Equals(float value) const
    {
        const float held = Get();
        return !(held < value || held > value);
    }

private:
    std::atomic<float> m_Value{0.0f};
};

} // namespace Orvex::DataModel::Objects
