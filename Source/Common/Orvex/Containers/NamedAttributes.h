#pragma once

#include "Orvex/Containers/ConstValueIterator.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/CoreUtilities/CharStringHash.h"

#include <unordered_map>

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

/// Named attributes in a hash table keyed by the name (compared exactly, hashed
/// with the framework's string hash). The order of the pairs is the table's own;
/// no caller may depend on it. Replacing the value of a present name keeps
/// running iterators valid; inserting or removing a name ends their validity.
/// Thread: one at a time. Real-time safe: no (allocates).
/// Ownership: the set keeps its own copies of names and values.
class CNamedAttributes : public virtual INamedAttributes
{
public:
    CNamedAttributes() = default;
    CNamedAttributes(const CNamedAttributes& source);
    explicit CNamedAttributes(const IConstNamedAttributes& source);
    CNamedAttributes& operator=(const CNamedAttributes&) = delete;
    ~CNamedAttributes() override = default;

    /// Sets every pair of `source` here: names of this set that the source lacks
    /// keep their values.
    void CopyFrom(const IConstNamedAttributes& source);

    const char* GetValue(const char* name) const override;
    IConstValueIterator<const char*>* CreateNamesIterator() const override;
    IConstValueIterator<const char*>* CreateValuesIterator() const override;

    void SetValue(const char* name, const char* value) override;
    void RemoveValue(const char* name) override;
    void Clear() override;

private:
    using CTable = std::unordered_map<Core::CCharString, Core::CCharString, CoreUtilities::CCharStringHash,
                                      CoreUtilities::CCharStringEquals>;
    class CTableIterator;

    CTable m_Table;
};

} // namespace Orvex::Containers
