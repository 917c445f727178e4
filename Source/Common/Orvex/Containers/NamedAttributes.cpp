/*
 * Keeps name and value texts in a hash table and hands out pointers into that storage. Lookups,
 * replacements and removals build a temporary string key from the caller's text. Copying from
 * another set goes through its two iterators and then SetValue, so it works for any implementation
 * whose iterators agree on the order.
 */
#include "Orvex/Containers/NamedAttributes.h"

#include <memory>

namespace Orvex::Containers {

/// Walks the table and shows either the key or the value of each pair; both
/// kinds walk the same table in the same order.
class CNamedAttributes::CTableIterator : public IConstValueIterator<const char*>
{
public:
    enum class EPart
    {
        Name,
        Value
    };

    // Starts at the end, so a caller has to call Begin before the first pair is visible.
    CTableIterator(const CTable& table, EPart part) : m_Table(table), m_Current(table.end()), m_Part(part) {}

    bool IsEnd() const override { return m_Current == m_Table.end(); }
    void End() override { m_Current = m_Table.end(); }
    void Begin() override { m_Current = m_Table.begin(); }
    void Next() override
    {
        if (m_Current != m_Table.end())
            ++m_Current;
    }
    const char* GetValue() const override
    {
        if (m_Current == m_Table.end())
            return nullptr;
        return m_Part == EPart::Name ? m_Current->first.GetString() : m_Current->second.GetString();
    }

private:
    const CTable& m_Table;
    CTable::const_iterator m_Current;
    EPart m_Part;
};

CNamedAttributes::CNamedAttributes(const CNamedAttributes& source) : IConstNamedAttributes(), INamedAttributes()
{
    // The table starts out empty here, so merging the source's pairs yields exactly its contents.
    CopyFrom(source);
}

CNamedAttributes::CNamedAttributes(const IConstNamedAttributes& source)
{
    CopyFrom(source);
}

void CNamedAttributes::CopyFrom(const IConstNamedAttributes& source)
{
    if (&source == static_cast<const IConstNamedAttributes*>(this))
        return;
    // The Create functions hand ownership to the caller, and unique_ptr also releases the first
    // iterator when the second is null.
    std::unique_ptr<IConstValueIterator<const char*>> names(source.CreateNamesIterator());
    std::unique_ptr<IConstValueIterator<const char*>> values(source.CreateValuesIterator());
    if (names == nullptr || values == nullptr)
        return;
    // Names and values are paired purely by position, which relies on both iterators visiting the
    // pairs in the same order.
    for (names->Begin(), values->Begin(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
        SetValue(names->GetValue(), values->GetValue());
}

const char* CNamedAttributes::GetValue(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const CTable::const_iterator found = m_Table.find(Core::CCharString(name));
    // The pointer refers to the stored text, not to the temporary key, so it outlives this call.
    return found == m_Table.end() ? nullptr : found->second.GetString();
}

IConstValueIterator<const char*>* CNamedAttributes::CreateNamesIterator() const
{
    return new CTableIterator(m_Table, CTableIterator::EPart::Name);
}

IConstValueIterator<const char*>* CNamedAttributes::CreateValuesIterator() const
{
    return new CTableIterator(m_Table, CTableIterator::EPart::Value);
}

void CNamedAttributes::SetValue(const char* name, const char* value)
{
    if (name == nullptr)
        return;
    // The value may point into this set (a copy of itself, an expanded text):
    // copy it before the table is touched.
    Core::CCharString newValue(value);
    // Inserts an absent name or replaces the value of a present one. Replacing adds no node, so
    // iterators that are running over the table survive it.
    m_Table[Core::CCharString(name)] = std::move(newValue);
}

void CNamedAttributes::RemoveValue(const char* name)
{
    if (name != nullptr)
        m_Table.erase(Core::CCharString(name));
}

void CNamedAttributes::Clear()
{
    m_Table.clear();
}

} // namespace Orvex::Containers
