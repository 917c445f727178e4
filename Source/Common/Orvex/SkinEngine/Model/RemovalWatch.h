#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Disconnect.h"
#include "Orvex/SkinEngine/Model/DynamicObjectsDictionary.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {

/// Tells an object bound to other model objects (a formula, a link, a
/// FOREACH) that an entry it named leaves the dictionary it resolved them in,
/// so that it lets go of them before they are destroyed, as every binding of
/// the engine does (`ISkinModel`): a collection item that goes away takes its
/// objects out of the dictionary first. When an entry comes back under an
/// identifier the object let go of (the item is added again), the connections
/// given for it (`RebindWith`) run again, so that the object follows its
/// identifiers as when the model was built. Widgets follow the same rules
/// through their skin data (`CWidgetBindings`). Only the identifiers the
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

    /// `connect` (which looks `id` up) runs again each time an entry `id`
    /// comes into the dictionary after the object let go of the one before.
    /// Handed over.
    void RebindWith(const char* id, std::unique_ptr<Core::TIReturnCommand<bool>> connect);
    /// For an object that lets go of all its ends when one leaves (a link
    /// with lists of ends): it is bound again, through every connection
    /// given, once all of them name an object again.
    void RebindAsAWhole() { m_Whole = true; }

    /// Stops watching.
    void Disconnect() override;

private:
    struct SRebind
    {
        std::string id;
        std::unique_ptr<Core::TIReturnCommand<bool>> connect;
    };

    void OnRemoved(ISkinDynamicObjectsDictionary::Entry& entry);
    void OnAdded(ISkinDynamicObjectsDictionary::Entry& entry);
    bool IsWatched(const char* id) const;
    bool AreAllPresent() const;

    ISkinDynamicObjectsDictionary* m_Dictionary;
    std::vector<std::string> m_Ids;
    CUnbind m_Unbind;
    std::vector<SRebind> m_Rebinds;
    /// The identifiers let go of and not back yet.
    std::vector<std::string> m_LetGo;
    bool m_Whole = false;
    /// Expires with the watch.
    std::shared_ptr<char> m_Alive = std::make_shared<char>();
    Core::TArgCommand<CRemovalWatch, ISkinDynamicObjectsDictionary::Entry&> m_Listener{this,
                                                                                       &CRemovalWatch::OnRemoved};
    Core::TArgCommand<CRemovalWatch, ISkinDynamicObjectsDictionary::Entry&> m_AddedListener{this,
                                                                                            &CRemovalWatch::OnAdded};
};

} // namespace Orvex::SkinEngine
