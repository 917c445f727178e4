#pragma once

#include "Orvex/Core/Destroy.h"
#include "Orvex/Core/Serialization/Serializable.h"

#include <functional>

namespace Orvex::Serialization {

/// Reading side of a named-value stream: items of seven kinds, looked up by name
/// (exact, case-sensitive) among the items of this stream only.
///
/// A missing item gives false and leaves the output untouched, so readers set
/// each output to its default first. Ownership: a text or byte block read hands
/// over a new[] buffer (or null) that the caller frees with delete[].
/// Thread: one at a time. Real-time safe: no.
class IReadDataStream : public virtual Core::IDestroy
{
public:
    virtual bool Read(const char* name, bool& value) const = 0;
    virtual bool Read(const char* name, int& value) const = 0;
    virtual bool Read(const char* name, float& value) const = 0;
    virtual bool Read(const char* name, double& value) const = 0;
    /// The text and its NUL in a new[] buffer, or null for an empty text.
    virtual bool Read(const char* name, char*& text) const = 0;
    /// A new[] block (null when empty) and its length in bytes.
    virtual bool Read(const char* name, void*& bytes, int& length) const = 0;
    /// Calls `object.DeSerialize` over the nested item; not called when the
    /// item is missing.
    virtual bool Read(const char* name, IDeSerialize& object) const = 0;
    /// Calls `visit` with the name of each item of this stream (not of the
    /// items of its objects), of every kind, once an item: a name that reads
    /// the item. A reader of a list learns from them which items the list
    /// holds, at the cost of what it holds, rather than looking up every
    /// name its count would make. The order is the stream's own (a
    /// document's for one read from a file, none for one in memory); a
    /// document holding two items of a name names it twice. `visit` must
    /// not change the stream.
    virtual void ForEachItemName(const std::function<void(const char* name)>& visit) const = 0;
};

/// Writing side of a named-value stream. Values are copied; the stream keeps no
/// pointer to the caller's data. True when the item was stored.
/// Thread: one at a time. Real-time safe: no.
class IWriteDataStream : public virtual Core::IDestroy
{
public:
    virtual bool Write(const char* name, const bool& value) = 0;
    virtual bool Write(const char* name, const int& value) = 0;
    virtual bool Write(const char* name, const float& value) = 0;
    virtual bool Write(const char* name, const double& value) = 0;
    /// A null text is written as "".
    virtual bool Write(const char* name, const char* text) = 0;
    /// `length` bytes from `bytes`.
    virtual bool Write(const char* name, const void* bytes, int length) = 0;
    /// Creates the nested item and calls `object.Serialize` over it.
    virtual bool Write(const char* name, const ISerialize& object) = 0;
};

class IReadWriteDataStream : public virtual IReadDataStream, public virtual IWriteDataStream
{
};

} // namespace Orvex::Serialization
