#pragma once

#include "Orvex/Serialization/DataHolder.h"
#include "Orvex/Serialization/DataStream.h"
#include "Orvex/Serialization/Serializable.h"
#include "Orvex/Serialization/TypedValue.h"

namespace Orvex::Serialization {

class CMemDataObject;

/// One value of any item kind together with its kind: the item of a
/// `CMemDataObject`. An object value is a nested `CMemDataObject` holding the
/// object's items as they were when it was set.
///
/// The buffer writes and reads itself as int "type" (its type code, see
/// `TTypedValue`) and "value": a byte block with the stored bytes (numbers as
/// their little-endian bytes, a text with its NUL) or, for an object, the
/// nested stream. It is created by type identifier through the object registry
/// (registered under `TypeId` as class and as interface).
///
/// Ownership: the buffer owns its value; getters hand out copies that the
/// caller frees with delete[]. Thread: one at a time. Real-time safe: no
/// (allocates).
class CDataBuffer : public virtual IDataHolder, public virtual ISerializable
{
public:
    static const char* const TypeId;

    /// Type code -1 and `size` bytes (none for 0, the size everything uses).
    explicit CDataBuffer(int size = 0);
    CDataBuffer(const CDataBuffer&) = delete;
    CDataBuffer& operator=(const CDataBuffer&) = delete;
    ~CDataBuffer() override;

    int GetTypeCode() const { return m_Value.GetTypeCode(); }
    int GetLength() const { return m_Value.GetLength(); }

    bool GetValue(bool& value) const override;
    bool GetValue(int& value) const override;
    bool GetValue(float& value) const override;
    bool GetValue(double& value) const override;
    bool GetValue(char*& text) const override;
    bool GetValue(void*& bytes, int& length) const override;
    bool GetValue(IDeSerialize& object) const override;

    bool SetValue(const bool& value) override;
    bool SetValue(const int& value) override;
    bool SetValue(const float& value) override;
    bool SetValue(const double& value) override;
    bool SetValue(const char* text) override;
    bool SetValue(const void* bytes, int length) override;
    /// The result of the object's `Serialize` is not reported: always true.
    bool SetValue(const ISerialize& object) override;

    /// True when the value is of that kind and equal (numbers by numeric
    /// equality, texts and blocks byte for byte; null only equals an empty value).
    bool IsEqual(bool value) const;
    bool IsEqual(int value) const;
    bool IsEqual(float value) const;
    bool IsEqual(double value) const;
    bool IsEqual(const char* text) const;
    bool IsEqual(const void* bytes, int length) const;

    /// Writes "type" and "value"; true when both were written. An object code
    /// without an object (left by a failed read) writes "type" alone: false.
    bool Serialize(IWriteDataStream& stream) const override;
    /// Reads "type" (kept as it was when missing: false) and "value" for that
    /// code. A value that cannot be read, or a text block not ending with a NUL,
    /// leaves the value empty and gives false.
    bool DeSerialize(const IReadDataStream& stream) override;

    const char* GetTypeId() const { return TypeId; }

private:
    TTypedValue<CMemDataObject> m_Value;
};

} // namespace Orvex::Serialization
