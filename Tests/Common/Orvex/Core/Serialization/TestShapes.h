#pragma once

#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/Serializable.h"

namespace Orvex::Serialization::Testing {

/// A polymorphic interface created through the object registry, standing in for
/// the function interfaces. Identifiers are made up for these tests only.
class ITestShape : public virtual ITypeSerializable
{
public:
    static const char* const InterfaceId;
    virtual int GetSide() const = 0;
};

/// Counts the shapes alive, so tests can tell that nothing leaked.
class CCountedShape : public virtual ITestShape
{
public:
    CCountedShape() { ++s_Alive; }
    CCountedShape(const CCountedShape&) : CCountedShape() {}
    ~CCountedShape() override { --s_Alive; }
    static int GetAliveCount() { return s_Alive; }

private:
    static int s_Alive;
};

/// Registered for ITestShape; writes and reads the int "side" (required).
class CTestSquare : public CCountedShape
{
public:
    static const char* const TypeId;
    explicit CTestSquare(int side = 0) : m_Side(side) {}
    const char* GetTypeId() const override { return TypeId; }
    int GetSide() const override { return m_Side; }
    bool Serialize(IWriteDataStream& stream) const override { return stream.Write("side", m_Side); }
    bool DeSerialize(const IReadDataStream& stream) override { return stream.Read("side", m_Side); }

private:
    int m_Side;
};

/// Registered for ITestShape, but its content never reads.
class CTestRefusingShape : public CCountedShape
{
public:
    static const char* const TypeId;
    const char* GetTypeId() const override { return TypeId; }
    int GetSide() const override { return -1; }
    bool Serialize(IWriteDataStream& stream) const override { return stream.Write("side", -1); }
    bool DeSerialize(const IReadDataStream&) override { return false; }
};

/// Has a type identifier that nothing is registered under.
class CUnregisteredShape : public CTestSquare
{
public:
    static const char* const TypeId;
    const char* GetTypeId() const override { return TypeId; }
};

/// Reports no type identifier.
class CAnonymousShape : public CTestSquare
{
public:
    const char* GetTypeId() const override { return nullptr; }
};

} // namespace Orvex::Serialization::Testing
