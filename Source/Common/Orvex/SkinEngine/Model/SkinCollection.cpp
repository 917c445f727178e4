/*
 * Keeps a collection's count and its built items in step and tells listeners about changes.
 * SetCount and the FOREACH sources both end in Resize, which asks the factory for room, announces
 * the new count, retires surplus items or builds missing ones, and then raises the change event. A
 * plain collection clamps the requested count first; a FOREACH takes the smallest count of its
 * sources and works it out again whenever one of them changes.
 */
#include "Orvex/SkinEngine/Model/SkinCollection.h"

#include "Orvex/Core/Utilities/ToString.h"

#include <algorithm>

namespace Orvex::SkinEngine {

CSkinCollectionBase::CSkinCollectionBase(const char* name) : m_Name(name)
{
}

CSkinCollectionBase::~CSkinCollectionBase()
{
    // Popped one at a time because a vector does not promise the order in which it destroys its
    // elements, and items must go newest first.
    while (!m_Items.empty())
        m_Items.pop_back();
}

void CSkinCollectionBase::SetItemFactory(std::unique_ptr<ISkinCollectionItemFactory> factory)
{
    // The old items go while the factory that built them still exists; the assignment below
    // destroys it.
    while (!m_Items.empty())
        m_Items.pop_back();
    m_Factory = std::move(factory);
    if (m_Factory != nullptr)
        m_Factory->BeginChange();
    BuildMissingItems();
    if (m_Factory != nullptr)
        m_Factory->EndChange();
    m_Change.Notify();
}

void CSkinCollectionBase::Disconnect()
{
    for (const auto& item : m_Items)
        item->Disconnect();
}

void CSkinCollectionBase::RetireItems()
{
    for (const auto& item : m_Items)
        item->Retire();
}

int CSkinCollectionBase::GetLargestItemCount() const
{
    if (m_Factory == nullptr)
        return INT_MAX;
    // Added as long long, because a factory without a bound reports INT_MAX and even one built
    // item would overflow an int.
    const long long largest = static_cast<long long>(m_Items.size()) + m_Factory->GetRoom();
    return static_cast<int>(std::min<long long>(largest, INT_MAX));
}

void CSkinCollectionBase::Resize(int count)
{
    count = std::max(count, 0);
    if (count == m_Count)
        return;
    // Measured against the items rather than m_Count, since without a factory the count can grow
    // while no items exist.
    const int missing = count - static_cast<int>(m_Items.size());
    if (m_Factory != nullptr && missing > 0 && !m_Factory->CanBuild(missing))
    {
        m_Change.Notify();
        return;
    }
    // Raised before m_Count changes: a listener gets the new count as its argument, while GetCount
    // still returns the old one.
    m_CountChange.Notify(count);
    m_Count = count;
    if (m_Factory != nullptr)
        m_Factory->BeginChange();
    // Items can only exist with a factory.
    while (static_cast<int>(m_Items.size()) > m_Count)
    {
        // Taken off the list before it retires, so that code reached from Retire no longer finds
        // it among the items.
        std::unique_ptr<ISkinCollectionItem> item = std::move(m_Items.back());
        m_Items.pop_back();
        item->Retire();
        m_Factory->Discard(std::move(item));
    }
    BuildMissingItems();
    if (m_Factory != nullptr)
        m_Factory->EndChange();
    m_Change.Notify();
}

void CSkinCollectionBase::BuildMissingItems()
{
    if (m_Factory == nullptr)
        return;
    while (static_cast<int>(m_Items.size()) < m_Count)
    {
        Containers::CNamedAttributes variables;
        // The index is the number of items built so far, so an item built again after a shrink
        // gets the same name as the one it replaces.
        AddItemVariables(static_cast<int>(m_Items.size()), variables);
        std::unique_ptr<ISkinCollectionItem> item = m_Factory->CreateItem(variables);
        if (item == nullptr)
        {
            // If 5 items are wanted and the fourth cannot be built, the count becomes 3.
            m_Count = static_cast<int>(m_Items.size());
            return;
        }
        m_Items.push_back(std::move(item));
    }
}

void CSkinCollectionBase::AddItemVariables(int index, Containers::CNamedAttributes& variables) const
{
    variables.SetValue(m_ItemName.GetString(), IndexedName(m_Name.GetString(), index).GetString());
}

Core::CCharString CSkinCollectionBase::IndexedName(const char* base, int index)
{
    Core::CCharString number;
    CoreUtilities::ToString(index, number);
    Core::CCharString name(base);
    name.Append("[");
    name.AppendString(number);
    name.Append("]");
    return name;
}

int ClampCollectionCount(int count, int min, int max)
{
    // For count 5, min 8 and max 6, the inner steps give 8 and the outer one 6. A negative minimum
    // acts as 0.
    return std::min(std::max(count, std::max(min, 0)), max);
}

void CSkinCollection::SetCountRange(int min, int max)
{
    m_Min = min;
    m_Max = max;
}

void CSkinCollection::SetCount(int count)
{
    if (m_Held)
        return;
    Resize(ClampCollectionCount(count, m_Min, m_Max));
}

int CSkinCollection::GetLargestCount() const
{
    return std::min(m_Max, GetLargestItemCount());
}

CForEachSkinCollection::~CForEachSkinCollection()
{
    IgnoreSources();
}

void CForEachSkinCollection::AddSourceCollection(const char* name, DataModel::IConstCollection& source)
{
    m_Sources.push_back({Core::CCharString(name), &source});
    source.GetChangeProvider().AddListener(m_SourceListener);
    // The count is worked out at once, without waiting for the source to change: sources of 3 and
    // 5 items give 3.
    OnSourceChanged();
}

void CForEachSkinCollection::RemoveSourceCollection(const char* name)
{
    const auto leaving = [name](const SSource& source) { return source.name == name; };
    const auto first = std::find_if(m_Sources.begin(), m_Sources.end(), leaving);
    if (first == m_Sources.end())
        return;
    first->collection->GetChangeProvider().RemoveListener(&m_SourceListener);
    m_Sources.erase(std::remove_if(first, m_Sources.end(), leaving), m_Sources.end());
    OnSourceChanged();
}

void CForEachSkinCollection::Disconnect()
{
    // The sources go first, so that none of them can resize the collection while its items are
    // being disconnected.
    IgnoreSources();
    CSkinCollectionBase::Disconnect();
}

void CForEachSkinCollection::AddItemVariables(int index, Containers::CNamedAttributes& variables) const
{
    CSkinCollectionBase::AddItemVariables(index, variables);
    for (const SSource& source : m_Sources)
    {
        // For a source "bands", the item name "item_id" and index 2, this sets "bands_item_id" to
        // "bands[2]".
        Core::CCharString name(source.name);
        name.Append("_");
        name.Append(GetItemName());
        variables.SetValue(name.GetString(), IndexedName(source.name.GetString(), index).GetString());
    }
}

void CForEachSkinCollection::OnSourceChanged()
{
    // INT_MAX is only the start value for the minimum; with no sources it would ask for a huge
    // count, hence the 0.
    int count = m_Sources.empty() ? 0 : INT_MAX;
    for (const SSource& source : m_Sources)
        count = std::min(count, source.collection->GetCount());
    Resize(count);
}

void CForEachSkinCollection::IgnoreSources()
{
    for (const SSource& source : m_Sources)
        source.collection->GetChangeProvider().RemoveListener(&m_SourceListener);
    // The count is not worked out again here, so the items already built stay.
    m_Sources.clear();
}

} // namespace Orvex::SkinEngine
