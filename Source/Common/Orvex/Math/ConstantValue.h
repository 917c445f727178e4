#pragma once

#include "Orvex/Core/Serialization/DataStream.h"

namespace Orvex::Math {

/// The value and the storage shared by the function objects that hold one float
/// and give it whatever their arguments (I: `IConstant`, `IFunction` or
/// `IBinaryFunction`). Stored as the float item "value".
/// Thread: any for reading and writing the object out; one at a time for
/// SetValue and DeSerialize. Real-time safe: yes.
template <class I>
class TConstantValue : public virtual I
{
public:
    explicit TConstantValue(float value) : m_Value(value) {}

    void SetValue(float value) { m_Value = value; }

    bool Serialize(Serialization::IWriteDataStream& stream) const override { return stream.Write("value", m_Value); }

    /// A missing "value" keeps the value held and gives false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override { return stream.Read("value", m_Value); }

protected:
    float m_Value;
};

} // namespace Orvex::Math
