#pragma once

#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Orvex/Core/System/ObjectAdapter.h"

namespace Orvex::System {

/// The adapters around foreign native views that are still alive, so that they
/// can be detached and freed together when the module unloads.
///
/// The lock is recursive: an adapter may Remove itself (or Add and Remove others)
/// from its Detach or its destructor while DestroyAll runs on the same thread.
/// Thread: any. Real-time safe: no (takes the lock, allocates).
/// Ownership: Add hands the adapter to the list for DestroyAll; Remove takes it
/// back without deleting it.
class CLockedObjectList
{
public:
    CLockedObjectList() = default;
    CLockedObjectList(const CLockedObjectList&) = delete;
    CLockedObjectList& operator=(const CLockedObjectList&) = delete;
    /// Runs DestroyAll.
    ~CLockedObjectList();

    /// Appends `adapter`; null is ignored.
    void Add(GUI::IObjectAdapter* adapter);
    /// Takes every entry equal to `adapter` out of the list; does not delete it.
    void Remove(GUI::IObjectAdapter* adapter);
    /// In list order: takes each adapter out of the list (all its entries, so an
    /// adapter added twice is freed once), detaches it, then deletes it. Adapters
    /// added meanwhile are destroyed too; the list ends empty.
    void DestroyAll();

private:
    using CAdapters = Core::TDynamicVector<GUI::IObjectAdapter*, Core::CStepGrowthStrategy,
                                           Core::TEqualOperatorCopier<GUI::IObjectAdapter*>>;

    /// Removes every entry equal to `adapter`; the caller holds the lock.
    void RemoveLocked(GUI::IObjectAdapter* adapter);

    CCriticalSection m_Lock;
    CAdapters m_Objects;
};

} // namespace Orvex::System
