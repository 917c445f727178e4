/*
 * Keeps a set of identifiers whose dictionary objects offer the refresh-time interface, and visits
 * those objects on request. The constructor scans the dictionary once, then listens to its added
 * and removed events, which keep the set current. The set holds identifiers rather than pointers,
 * so ForEach looks each object up again and never relies on a pointer kept from an earlier call.
 */
#include "Orvex/SkinEngine/Model/RefreshTimeObjects.h"

#include "Orvex/Core/Containers/ConstValueIterator.h"
#include "Orvex/DataModel/InterfaceId.h"

#include <memory>

namespace Orvex::SkinEngine {

CRefreshTimeObjects::CRefreshTimeObjects(ISkinDynamicObjectsDictionary& dictionary) : m_Dictionary(dictionary)
{
    std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(m_Dictionary.NewIdsIterator());
    for (ids->Begin(); !ids->IsEnd(); ids->Next())
    {
        if (RefreshTimeOf(m_Dictionary.Get(ids->GetValue())) != nullptr)
            m_Ids.emplace(ids->GetValue());
    }
    // The listeners are members of this object, so the destructor has to take both out again
    // before they are destroyed.
    m_Dictionary.GetAddedEventProvider().AddListener(m_AddedListener);
    m_Dictionary.GetRemovedEventProvider().AddListener(m_RemovedListener);
}

CRefreshTimeObjects::~CRefreshTimeObjects()
{
    m_Dictionary.GetAddedEventProvider().RemoveListener(&m_AddedListener);
    m_Dictionary.GetRemovedEventProvider().RemoveListener(&m_RemovedListener);
}

void CRefreshTimeObjects::ForEach(const CVisit& visit)
{
    for (auto id = m_Ids.begin(); id != m_Ids.end();)
    {
        // Emptying the dictionary tells nobody: what left that way, or came
        // back as another kind of object, is dropped here.
        Core::IRefreshTime* object = RefreshTimeOf(m_Dictionary.Get(id->c_str()));
        if (object == nullptr)
        {
            // erase returns the next position, so this path skips the increment below, which would
            // step from an erased node.
            id = m_Ids.erase(id);
            continue;
        }
        visit(id->c_str(), *object);
        ++id;
    }
}

Core::IRefreshTime* CRefreshTimeObjects::RefreshTimeOf(Runtime::IDynamicObject* object)
{
    return object != nullptr ? static_cast<Core::IRefreshTime*>(
                                   object->GetInterface(DataModel::TInterfaceId<Core::IRefreshTime>::Value))
                             : nullptr;
}

void CRefreshTimeObjects::OnAdded(ISkinDynamicObjectsDictionary::Entry& entry)
{
    // An identifier already in the set is left as it is, so a repeated add does no harm.
    if (RefreshTimeOf(entry.object) != nullptr)
        m_Ids.emplace(entry.id);
}

void CRefreshTimeObjects::OnRemoved(ISkinDynamicObjectsDictionary::Entry& entry)
{
    if (const auto id = m_Ids.find(entry.id); id != m_Ids.end())
        m_Ids.erase(id);
}

} // namespace Orvex::SkinEngine
