#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/RefreshTime.h"
#include "Orvex/Core/Runtime/DynamicObject.h"
#include "Orvex/SkinEngine/Model/DynamicObjectsDictionary.h"

#include <functional>
#include <set>
#include <string>

namespace Orvex::SkinEngine {

/// The identifiers of a dictionary's objects that refresh themselves
/// (`Core::IRefreshTime`), kept as entries come and go. Few objects do (the
/// timer proxies of published objects, the window's model thread), so a MODEL
/// section that sets a time for the whole model visits these, not every
/// object the sections before it declared.
/// Thread: the dictionary's. Real-time safe: no.
/// Ownership: the dictionary is borrowed and must outlive the list.
class CRefreshTimeObjects
{
public:
    using CVisit = std::function<void(const char* id, Core::IRefreshTime& object)>;

    /// Lists the objects already in `dictionary`, then follows its entries.
    explicit CRefreshTimeObjects(ISkinDynamicObjectsDictionary& dictionary);
    CRefreshTimeObjects(const CRefreshTimeObjects&) = delete;
    CRefreshTimeObjects& operator=(const CRefreshTimeObjects&) = delete;
    ~CRefreshTimeObjects();

    /// Calls `visit` for each listed object now in the dictionary, by
    /// identifier in byte order.
    void ForEach(const CVisit& visit);

    /// The refresh time `object` offers, or null (also for a null object).
    static Core::IRefreshTime* RefreshTimeOf(Runtime::IDynamicObject* object);

private:
    using CListener = Core::TArgCommand<CRefreshTimeObjects, ISkinDynamicObjectsDictionary::Entry&>;

    void OnAdded(ISkinDynamicObjectsDictionary::Entry& entry);
    void OnRemoved(ISkinDynamicObjectsDictionary::Entry& entry);

    ISkinDynamicObjectsDictionary& m_Dictionary;
    std::set<std::string, std::less<>> m_Ids;
    CListener m_AddedListener{this, &CRefreshTimeObjects::OnAdded};
    CListener m_RemovedListener{this, &CRefreshTimeObjects::OnRemoved};
};

} // namespace Orvex::SkinEngine
