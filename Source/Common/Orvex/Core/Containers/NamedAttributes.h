#pragma once

#include "Orvex/Core/Containers/ConstValueIterator.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Orvex::Containers {

/// A read-only map from a name to a text value: the attributes of an XML
/// element, skin defines, template parameters, widget properties.
/// Thread: one at a time. Real-time safe: no.
class IConstNamedAttributes
{
public:
    /// The value text of `name` ("" for an empty value), or null when the name is
    /// null or absent. The pointer stays valid until the set changes.
    virtual const char* GetValue(const char* name) const = 0;
    /// Iterators over the names and over the values. The two iterators of one
    /// set visit the pairs in the same order, so walking both in step visits
    /// matching name and value. Ownership: the caller deletes the iterator.
    virtual IConstValueIterator<const char*>* CreateNamesIterator() const = 0;
    virtual IConstValueIterator<const char*>* CreateValuesIterator() const = 0;
    virtual ~IConstNamedAttributes() = default;
};

/// The writable form. Thread: one at a time. Real-time safe: no (allocates).
class INamedAttributes : public virtual IConstNamedAttributes
{
public:
    /// Stores a copy of `value` (null counts as "") under a copy of `name`; a
    /// present name gets the new value. Nothing for a null name.
    virtual void SetValue(const char* name, const char* value) = 0;
    /// Removes the pair; nothing for a null or absent name.
    virtual void RemoveValue(const char* name) = 0;
    virtual void Clear() = 0;
};

/// Named attributes: the pairs in the order they were first set, found by the
/// framework's string hash of the name (compared exactly): a small set by a
/// scan of the pairs' hashes, a larger one through an index of its own. No
/// caller may depend on the order. Replacing the value of a present name keeps
/// running iterators valid; inserting or removing a name ends their validity.
/// A value read with GetValue stays valid until its own name is set again or
/// removed, or the set is cleared or destroyed: setting or removing other
/// names leaves it in place.
/// Thread: one at a time. Real-time safe: no (allocates).
/// Ownership: the set keeps its own copies of names and values.
class CNamedAttributes : public virtual INamedAttributes
{
public:
    CNamedAttributes() = default;
    CNamedAttributes(const CNamedAttributes& source);
    explicit CNamedAttributes(const IConstNamedAttributes& source);
    CNamedAttributes& operator=(const CNamedAttributes&) = delete;
    ~CNamedAttributes() override;

    /// Sets every pair of `source` here: names of this set that the source lacks
    /// keep their values.
    void CopyFrom(const IConstNamedAttributes& source);
    void CopyFrom(const CNamedAttributes& source);

    const char* GetValue(const char* name) const override;
    IConstValueIterator<const char*>* CreateNamesIterator() const override;
    IConstValueIterator<const char*>* CreateValuesIterator() const override;

    void SetValue(const char* name, const char* value) override;
    void RemoveValue(const char* name) override;
    void Clear() override;

    /// The pairs by position, in the iterators' order, for walks without
    /// iterator objects: `index` runs from 0 to GetCount() - 1. Replacing the
    /// value of a present name keeps every position.
    int GetCount() const { return static_cast<int>(m_Pairs.size()); }
    const char* GetNameAt(int index) const { return m_Pairs[static_cast<std::size_t>(index)].GetName(); }
    const char* GetValueAt(int index) const { return m_Pairs[static_cast<std::size_t>(index)].GetValue(); }

private:
    /// Room for the texts of a typical element's attributes inside the set:
    /// filling such a set allocates only its list of pairs.
    static constexpr std::size_t RoomSize = 256;

    /// One pair's texts, the name and its NUL followed by the value and its
    /// NUL, in the set's room or, once that is used up, in a block of their
    /// own. Neither moves while the list of pairs grows or shrinks.
    struct SPair
    {
        char* text;
        /// Owns `text` when it lies outside the room.
        std::unique_ptr<char[]> block;
        std::size_t hash;
        /// The name's length and its NUL.
        std::size_t valueOffset;
        std::size_t valueLength;
        /// The bytes at `text`.
        std::size_t size;

        const char* GetName() const { return text; }
        const char* GetValue() const { return text + valueOffset; }
    };
    class CPairIterator;

    static constexpr int NoPair = -1;

    /// The index of the pair named `name`, or `NoPair`.
    int Find(const char* name, std::size_t hash) const;
    void Append(const char* name, std::size_t nameLength, std::size_t hash, const char* value,
                std::size_t valueLength);
    void Replace(SPair& pair, const char* value, std::size_t valueLength);
    /// `size` bytes from the room, or in `block` when the room is used up.
    char* Allocate(std::size_t size, std::unique_ptr<char[]>& block);
    /// Adds the pair at `index` to the index, growing or building the index
    /// when the set has outgrown it.
    void Index(int index);
    void RebuildIndex();
    std::size_t GetSlot(std::size_t hash) const;

    std::vector<SPair> m_Pairs;
    /// Open addressing over the pairs once the set is too large to scan:
    /// pair indexes, `NoPair` for a free slot; empty while it is not.
    std::vector<int> m_Index;
    int m_IndexShift = 0;
    /// Texts of removed pairs and replaced values stay in the room until the
    /// set is cleared.
    std::size_t m_RoomUsed = 0;
    char m_Room[RoomSize];
};

/// Calls `visit(name, value)` for every pair of `attributes`, in the order of
/// its iterators. `visit` may replace values of present names of
/// `attributes`, nothing more.
/// Thread: one at a time per set. Real-time safe: no (makes iterators).
template <class Visit>
void ForEachAttribute(const IConstNamedAttributes& attributes, Visit&& visit)
{
    const std::unique_ptr<IConstValueIterator<const char*>> names(attributes.CreateNamesIterator());
    const std::unique_ptr<IConstValueIterator<const char*>> values(attributes.CreateValuesIterator());
    if (names == nullptr || values == nullptr)
        return;
    for (names->Begin(), values->Begin(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
        visit(names->GetValue(), values->GetValue());
}

/// The same walk over a `CNamedAttributes`, by position: no iterator objects
/// for the sets a parser fills and walks for every element.
/// Real-time safe: as far as `visit` is.
template <class Visit>
void ForEachAttribute(const CNamedAttributes& attributes, Visit&& visit)
{
    for (int index = 0; index < attributes.GetCount(); ++index)
        visit(attributes.GetNameAt(index), attributes.GetValueAt(index));
}

} // namespace Orvex::Containers
