#pragma once

#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/Serializable.h"

#include <functional>
#include <utility>

namespace Orvex::Math::Testing {

/// An object item whose items the test writes by hand, to build stored objects
/// that no class would write (unknown types, missing or null members).
class CItemsWriter : public virtual Serialization::ISerialize
{
public:
    explicit CItemsWriter(std::function<bool(Serialization::IWriteDataStream&)> write) : m_Write(std::move(write)) {}

    bool Serialize(Serialization::IWriteDataStream& stream) const override { return m_Write(stream); }

private:
    std::function<bool(Serialization::IWriteDataStream&)> m_Write;
};

/// An object item whose items the test reads by hand, to look at what a class
/// wrote.
class CItemsReader : public virtual Serialization::IDeSerialize
{
public:
    explicit CItemsReader(std::function<bool(const Serialization::IReadDataStream&)> read) : m_Read(std::move(read))
    {
    }

    bool DeSerialize(const Serialization::IReadDataStream& stream) override { return m_Read(stream); }

private:
    std::function<bool(const Serialization::IReadDataStream&)> m_Read;
};

} // namespace Orvex::Math::Testing
