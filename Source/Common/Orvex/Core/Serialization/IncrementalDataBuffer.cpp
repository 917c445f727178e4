#include "Orvex/Core/Serialization/IncrementalDataBuffer.h"

#include "Orvex/Core/Serialization/IncrementalMemDataObject.h"

namespace Orvex::Serialization {

CIncrementalDataBuffer::CIncrementalDataBuffer(int size) : TValueBuffer(size)
{
}

CIncrementalDataBuffer::~CIncrementalDataBuffer() = default;

const CIncrementalMemDataObject* CIncrementalDataBuffer::GetObject() const
{
    return m_Value.GetObject();
}

bool CIncrementalDataBuffer::GetValue(IDeSerialize& object) const
{
    return GetObjectValue(object);
}

bool CIncrementalDataBuffer::SetValue(const ISerialize& source, const CIncrementalDataBuffer* previous,
                                      bool& unchanged)
{
    const CIncrementalMemDataObject* previousItems = previous != nullptr ? previous->GetObject() : nullptr;
    auto items = std::make_unique<CIncrementalMemDataObject>(previousItems);
    const bool written = source.Serialize(*items);
    unchanged = items->IsUnchanged();
    // The comparison is done: the nested snapshot must not keep a pointer into
    // the step before, which the history may delete while this one lives on.
    items->DropPrevious();
    m_Value.SetObject(std::move(items));
    return written;
}

} // namespace Orvex::Serialization
