#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Utilities/CharStringHash.h"

#include <cstddef>
#include <functional>
#include <unordered_map>

namespace Orvex::Serialization {

/// The item table of a named-value stream held in memory, with what both such
/// streams do the same way: every `Read` and every `Write` but the one of an
/// object, `Exists` and `Remove`. `Derived` stores a value of a name through
/// its `Store(name, value...)`, which it lets this class call; each item is a
/// `Buffer` held through a `Record` (an owning or a shared pointer).
///
/// `Read` of a missing name or of an item of another kind is false and leaves
/// the output untouched; texts and blocks read are new[] copies that the caller
/// frees with delete[].
/// Thread: one at a time. Real-time safe: no (allocates).
template <class Derived, class Buffer, class Record>
class TMemItemStream : public virtual IReadWriteDataStream
{
public:
    TMemItemStream(const TMemItemStream&) = delete;
    TMemItemStream& operator=(const TMemItemStream&) = delete;

    bool Read(const char* name, bool& value) const override { return ReadValue(name, value); }
    bool Read(const char* name, int& value) const override { return ReadValue(name, value); }
    bool Read(const char* name, float& value) const override { return ReadValue(name, value); }
    bool Read(const char* name, double& value) const override { return ReadValue(name, value); }
    bool Read(const char* name, char*& text) const override { return ReadValue(name, text); }
    bool Read(const char* name, void*& bytes, int& length) const override { return ReadValue(name, bytes, length); }
    bool Read(const char* name, IDeSerialize& object) const override { return ReadValue(name, object); }
    /// In no particular order.
    void ForEachItemName(const std::function<void(const char* name)>& visit) const override
    {
        for (const auto& item : m_Items)
            visit(item.first.GetString());
    }

    // The object write is each stream's own.
    using IWriteDataStream::Write;
    bool Write(const char* name, const bool& value) override { return Self().Store(name, value); }
    bool Write(const char* name, const int& value) override { return Self().Store(name, value); }
    bool Write(const char* name, const float& value) override { return Self().Store(name, value); }
    bool Write(const char* name, const double& value) override { return Self().Store(name, value); }
    /// A null text is stored as "".
    bool Write(const char* name, const char* text) override
    {
        return Self().Store(name, text != nullptr ? text : "");
    }
    bool Write(const char* name, const void* bytes, int length) override
    {
        return Self().Store(name, bytes, length);
    }

    bool Exists(const char* name) const { return Find(name) != nullptr; }
    /// True, also when the name is absent.
    bool Remove(const char* name)
    {
        m_Items.erase(Core::CCharString(name));
        return true;
    }

protected:
    using ItemTable = std::unordered_map<Core::CCharString, Record, CoreUtilities::CCharStringHash,
                                         CoreUtilities::CCharStringEquals>;

    /// An empty table made for about `capacity` items.
    explicit TMemItemStream(std::size_t capacity) { m_Items.reserve(capacity); }

    const Buffer* Find(const char* name) const
    {
        const auto item = m_Items.find(Core::CCharString(name));
        return item != m_Items.end() ? item->second.get() : nullptr;
    }

    ItemTable m_Items;

private:
    /// Reads the item `name` with its buffer's getter for `out`.
    template <class... Out>
    bool ReadValue(const char* name, Out&... out) const
    {
        const Buffer* buffer = Find(name);
        return buffer != nullptr && buffer->GetValue(out...);
    }

    Derived& Self() { return static_cast<Derived&>(*this); }
};

} // namespace Orvex::Serialization
