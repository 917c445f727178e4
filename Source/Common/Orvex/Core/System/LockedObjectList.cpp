#include "Orvex/Core/System/LockedObjectList.h"

#include "Orvex/Core/AutoLock.h"

namespace Orvex::System {

CLockedObjectList::~CLockedObjectList()
{
    DestroyAll();
}

void CLockedObjectList::Add(GUI::IObjectAdapter* adapter)
{
    if (adapter == nullptr)
        return;
    Core::CAutoLock guard(&m_Lock);
    m_Objects.Append(adapter);
}

void CLockedObjectList::Remove(GUI::IObjectAdapter* adapter)
{
    Core::CAutoLock guard(&m_Lock);
    RemoveLocked(adapter);
}

void CLockedObjectList::DestroyAll()
{
    Core::CAutoLock guard(&m_Lock);
    // The adapter leaves the list before it runs: its Detach and destructor call
    // Remove on this list and may change it under us.
    while (m_Objects.GetCount() > 0)
    {
        GUI::IObjectAdapter* adapter = m_Objects[0];
        RemoveLocked(adapter);
        adapter->Detach();
        delete adapter;
    }
}

void CLockedObjectList::RemoveLocked(GUI::IObjectAdapter* adapter)
{
    for (int i = m_Objects.GetCount() - 1; i >= 0; --i)
        if (m_Objects[i] == adapter)
            m_Objects.RemoveAt(i);
}

} // namespace Orvex::System
