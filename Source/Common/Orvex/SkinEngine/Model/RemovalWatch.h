#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Disconnect.h"
#include "Orvex/SkinEngine/Model/DynamicObjectsDictionary.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {

/// Tells an object bound to other model objects (a formula, a link, a
/// FOREACH) that an entry it named leaves the dictionary it resolved them in,
/// so that it lets go of them before they are destroyed, as every binding of
/// the engine does (`ISkinModel`): a collection item that goes away takes its
/// objects out of the dictionary first. Widgets follow the same rule through
/// their skin data (`CWidgetBindings`). Only the identifiers the
/// object named are looked at, so a model of many items and links removes an
/// item in time proportional to the links, not to what they would compute.
/// Thread: the dictionary's. Real-time safe: no.
/// Ownership: the dictionary is borrowed until `Disconnect` (the model that
/// holds the watch disconnects it before the dictionary goes).
class CRemovalWatch : public virtual Core::IDisconnect
{
public:
    /// Called with the identifier and the object of each removed entry the
    /// object named, while that object is still alive.
    using CUnbind = std::function<void(const char* id, Runtime::IDynamicObject& removed)>;

    /// `ids`: the identifiers the object resolved.
    CRemovalWatch(ISkinDynamicObjectsDictionary& dictionary, std::vector<std::string> ids, CUnbind unbind);
    CRemovalWatch(const CRemovalWatch&) = delete;
    CRemovalWatch& operator=(const CRemovalWatch&) = delete;
    ~CRemovalWatch() override { Disconnect(); }

    /// Stops watching.
    void Disconnect() override;

private:
    void OnRemoved(ISkinDynamicObjectsDictionary::Entry& entry);

    ISkinDynamicObjectsDictionary* m_Dictionary;
    std::vector<std::string> m_Ids;
    CUnbind m_Unbind;
    Core::TArgCommand<CRemovalWatch, ISkinDynamicObjectsDictionary::Entry&> m_Listener{this,
                                                                                       &CRemovalWatch::OnRemoved};
};

} // namespace Orvex::SkinEngine
