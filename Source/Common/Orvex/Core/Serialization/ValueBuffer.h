#pragma once

#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/Serialization/TypedValue.h"

namespace Orvex::Serialization {

/// The getters, setters and equality tests that the buffers of both in-memory
/// streams share, over one `TTypedValue<Nested>`; each buffer adds how it reads
/// and sets an object value. Given a `Holder` interface (`IDataHolder`), the
/// getters and setters implement it.
///
/// The equality tests are true when the value is of that kind and equal
/// (numbers by numeric equality, texts and blocks byte for byte; null only
/// equals an empty value).
///
/// Ownership: the buffer owns its value; getters hand out copies that the
/// caller frees with delete[]. Thread: one at a time. Real-time safe: no
/// (allocates).
template <class Nested, class... Holder>
class TValueBuffer : public virtual Holder...
{
public:
    TValueBuffer(const TValueBuffer&) = delete;
    TValueBuffer& operator=(const TValueBuffer&) = delete;

    int GetTypeCode() const { return m_Value.GetTypeCode(); }

    // The object getter and setter of the holder are each buffer's own.
    using Holder::GetValue...;
    using Holder::SetValue...;

    // With a holder these implement it, without one they override nothing: so
    // they cannot say override.
    // NOLINTBEGIN(modernize-use-override)
    bool GetValue(bool& value) const { return m_Value.GetValue(value); }
    bool GetValue(int& value) const { return m_Value.GetValue(value); }
    bool GetValue(float& value) const { return m_Value.GetValue(value); }
    bool GetValue(double& value) const { return m_Value.GetValue(value); }
    bool GetValue(char*& text) const { return m_Value.GetValue(text); }
    bool GetValue(void*& bytes, int& length) const { return m_Value.GetValue(bytes, length); }

    bool SetValue(const bool& value) { return m_Value.SetValue(value); }
    bool SetValue(const int& value) { return m_Value.SetValue(value); }
    bool SetValue(const float& value) { return m_Value.SetValue(value); }
    bool SetValue(const double& value) { return m_Value.SetValue(value); }
    bool SetValue(const char* text) { return m_Value.SetValue(text); }
    bool SetValue(const void* bytes, int length) { return m_Value.SetValue(bytes, length); }
    // NOLINTEND(modernize-use-override)

    bool IsEqual(bool value) const { return m_Value.IsEqual(value); }
    bool IsEqual(int value) const { return m_Value.IsEqual(value); }
    bool IsEqual(float value) const { return m_Value.IsEqual(value); }
    bool IsEqual(double value) const { return m_Value.IsEqual(value); }
    bool IsEqual(const char* text) const { return m_Value.IsEqual(text); }
    bool IsEqual(const void* bytes, int length) const { return m_Value.IsEqual(bytes, length); }

protected:
    /// Type code -1 and `size` bytes (none for 0, the size everything uses).
    explicit TValueBuffer(int size) : m_Value(size) {}

    /// Lets `object` read its items from the nested stream of an object value;
    /// false when there is none.
    bool GetObjectValue(IDeSerialize& object) const
    {
        const Nested* items = m_Value.GetObject();
        return items != nullptr && object.DeSerialize(*items);
    }

    TTypedValue<Nested> m_Value;
};

} // namespace Orvex::Serialization
