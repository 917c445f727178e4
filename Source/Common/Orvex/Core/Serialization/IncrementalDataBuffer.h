#pragma once

#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/Serialization/ValueBuffer.h"

#include <memory>

namespace Orvex::Serialization {

class CIncrementalMemDataObject;

/// One value of an undo snapshot: the getters, setters and equality tests of
/// `CDataBuffer`, but an object value is a nested `CIncrementalMemDataObject`
/// compared item by item with the same object of the step before.
///
/// Ownership: the buffer owns its value and nested snapshot; getters hand out
/// copies that the caller frees with delete[]. Thread: one at a time.
/// Real-time safe: no (allocates).
class CIncrementalDataBuffer : public TValueBuffer<CIncrementalMemDataObject>
{
public:
    using TValueBuffer::SetValue;

    /// Type code -1 and `size` bytes (none for 0, the size everything uses).
    explicit CIncrementalDataBuffer(int size = 0);
    ~CIncrementalDataBuffer();

    /// The nested snapshot of an object value, or null.
    const CIncrementalMemDataObject* GetObject() const;

    using TValueBuffer::GetValue;
    bool GetValue(IDeSerialize& object) const;

    /// Lets `source` write into a new nested snapshot made over the object of
    /// `previous` (the buffer of the same name in the step before, may be null)
    /// and keeps it whatever the result. `unchanged` is set to whether every
    /// item written equals the step before. Returns the result of `Serialize`.
    bool SetValue(const ISerialize& source, const CIncrementalDataBuffer* previous, bool& unchanged);
};

/// A snapshot's record of one value. Consecutive snapshots whose value under a
/// name is equal share one record; it is deleted, with its buffer and any nested
/// snapshot, when the last snapshot referencing it lets it go.
using CSharedIncrementalDataBuffer = std::shared_ptr<const CIncrementalDataBuffer>;

} // namespace Orvex::Serialization
