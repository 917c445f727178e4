#pragma once

#include "Orvex/Core/Serialization/DataHolder.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/Serialization/TypedValue.h"
#include "Orvex/Core/Serialization/ValueBuffer.h"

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
class CDataBuffer : public TValueBuffer<CMemDataObject, IDataHolder>, public virtual ISerializable
{
public:
    using TValueBuffer::GetValue;
    using TValueBuffer::IsEqual;
    using TValueBuffer::SetValue;

    static const char* const TypeId;

    /// Type code -1 and `size` bytes (none for 0, the size everything uses).
    explicit CDataBuffer(int size = 0);
    ~CDataBuffer() override;

    int GetLength() const { return m_Value.GetLength(); }

    bool GetValue(IDeSerialize& object) const override;
    /// The result of the object's `Serialize` is not reported: always true.
    bool SetValue(const ISerialize& object) override;

    /// Writes "type" and "value"; true when both were written. An object code
    /// without an object (left by a failed read) writes "type" alone: false.
    bool Serialize(IWriteDataStream& stream) const override;
    /// Reads "type" (kept as it was when missing: false) and "value" for that
    /// code. A value that cannot be read, or a text block not ending with a NUL,
    /// leaves the value empty and gives false.
    bool DeSerialize(const IReadDataStream& stream) override;

    const char* GetTypeId() const { return TypeId; }
};

} // namespace Orvex::Serialization
