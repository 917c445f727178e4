/*
 * Hands the objects removed from a skin dictionary to an unbind callback, from construction until
 * `Disconnect`. Disconnecting clears the dictionary pointer, so a second call does nothing.
 * Entries without an object are skipped.
 */
#include "Orvex/SkinEngine/RemovalWatch.h"

#include <utility>

namespace Orvex::SkinEngine {

CRemovalWatch::CRemovalWatch(ISkinDynamicObjectsDictionary& dictionary, CUnbind unbind)
    : m_Dictionary(&dictionary), m_Unbind(std::move(unbind))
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
    if (entry.object != nullptr)
        m_Unbind(*entry.object);
}

} // namespace Orvex::SkinEngine
