#include "Orvex/SkinEngine/Model/RemovalWatch.h"

#include <utility>

namespace Orvex::SkinEngine {

CRemovalWatch::CRemovalWatch(ISkinDynamicObjectsDictionary& dictionary, std::vector<std::string> ids, CUnbind unbind)
    : m_Dictionary(&dictionary), m_Ids(std::move(ids)), m_Unbind(std::move(unbind))
{
    m_Dictionary->GetRemovedEventProvider().AddListener(m_Listener);
}

void CRemovalWatch::Disconnect()
{
    if (m_Dictionary != nullptr)
        m_Dictionary->GetRemovedEventProvider().RemoveListener(&m_Listener);
    m_Dictionary = nullptr;
}

void CRemovalWatch::OnRemoved(ISkinDynamicObjectsDictionary::Entry& entry)
{
    if (entry.object == nullptr || entry.id == nullptr)
        return;
    for (const std::string& id : m_Ids)
    {
        if (id == entry.id)
        {
            m_Unbind(entry.id, *entry.object);
            return;
        }
    }
}

} // namespace Orvex::SkinEngine
