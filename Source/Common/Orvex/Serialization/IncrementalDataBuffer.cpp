/*
 * Holds the value behind one item of an undo snapshot. Plain kinds are forwarded to the typed
 * value member, and the `IsEqual` overloads let the owning snapshot decide whether an older record
 * can be shared. Objects are compared while they are being set: the source writes into a nested
 * snapshot laid over the earlier buffer's nested snapshot, which reports whether anything
 * differed.
 */
#include "Orvex/Serialization/IncrementalDataBuffer.h"

#include "Orvex/Serialization/IncrementalMemDataObject.h"

namespace Orvex::Serialization {

CIncrementalDataBuffer::CIncrementalDataBuffer(int size) : m_Value(size)
{
}

CIncrementalDataBuffer::~CIncrementalDataBuffer() = default;

const CIncrementalMemDataObject* CIncrementalDataBuffer::GetObject() const
{
    return m_Value.GetObject();
}

bool CIncrementalDataBuffer::GetValue(bool& value) const
{
    return m_Value.GetValue(value);
}
bool CIncrementalDataBuffer::GetValue(int& value) const
{
    return m_Value.GetValue(value);
}
bool CIncrementalDataBuffer::GetValue(float& value) const
{
    return m_Value.GetValue(value);
}
bool CIncrementalDataBuffer::GetValue(double& value) const
{
    return m_Value.GetValue(value);
}
bool CIncrementalDataBuffer::GetValue(char*& text) const
{
    return m_Value.GetValue(text);
}
bool CIncrementalDataBuffer::GetValue(void*& bytes, int& length) const
{
    return m_Value.GetValue(bytes, length);
}

// Reads from the nested snapshot alone; records it shares with an older step are in its own table,
// so no earlier step is needed.
bool CIncrementalDataBuffer::GetValue(IDeSerialize& object) const
{
    const CIncrementalMemDataObject* items = m_Value.GetObject();
    return items != nullptr && object.DeSerialize(*items);
}

bool CIncrementalDataBuffer::SetValue(const bool& value)
{
    return m_Value.SetValue(value);
}
bool CIncrementalDataBuffer::SetValue(const int& value)
{
    return m_Value.SetValue(value);
}
bool CIncrementalDataBuffer::SetValue(const float& value)
{
    return m_Value.SetValue(value);
}
bool CIncrementalDataBuffer::SetValue(const double& value)
{
    return m_Value.SetValue(value);
}
bool CIncrementalDataBuffer::SetValue(const char* text)
{
    return m_Value.SetValue(text);
}
bool CIncrementalDataBuffer::SetValue(const void* bytes, int length)
{
    return m_Value.SetValue(bytes, length);
}

// Example: the earlier object held a = 1 and b = 2, and the source now writes a = 1 and b = 3. The
// record of a is shared, b gets a new one, and `unchanged` becomes false.
bool CIncrementalDataBuffer::SetValue(const ISerialize& source, const CIncrementalDataBuffer* previous,
                                      bool& unchanged)
{
    // Null when there is no earlier buffer or it holds no object; the nested snapshot then starts
    // as changed, so `unchanged` comes out false.
    const CIncrementalMemDataObject* previousItems = previous != nullptr ? previous->GetObject() : nullptr;
    auto items = std::make_unique<CIncrementalMemDataObject>(previousItems);
    const bool written = source.Serialize(*items);
    // Must be taken before `DropPrevious`, which clears the flag.
    unchanged = items->IsUnchanged();
    // The comparison is done: the nested snapshot must not keep a pointer into
    // the step before, which the history may delete while this one lives on.
    items->DropPrevious();
    // Installed even when `Serialize` failed; the result tells the caller to discard this buffer.
    m_Value.SetObject(std::move(items));
    return written;
}

bool CIncrementalDataBuffer::IsEqual(bool value) const
{
    return m_Value.IsEqual(value);
}
bool CIncrementalDataBuffer::IsEqual(int value) const
{
    return m_Value.IsEqual(value);
}
bool CIncrementalDataBuffer::IsEqual(float value) const
{
    return m_Value.IsEqual(value);
}
bool CIncrementalDataBuffer::IsEqual(double value) const
{
    return m_Value.IsEqual(value);
}
bool CIncrementalDataBuffer::IsEqual(const char* text) const
{
    return m_Value.IsEqual(text);
}
bool CIncrementalDataBuffer::IsEqual(const void* bytes, int length) const
{
    return m_Value.IsEqual(bytes, length);
}

} // namespace Orvex::Serialization
