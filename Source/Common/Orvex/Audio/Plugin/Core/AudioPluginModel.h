#pragma once

#include "Orvex/Audio/Plugin/Core/PluginGUIConnections.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/Serializable.h"

#include <vector>

namespace Orvex::SkinEngine {
class ISkinModel;
} // namespace Orvex::SkinEngine

namespace Orvex::Audio::Plugin {

/// The plug-in model of an instance: the holder of the instance's own skin
/// model (from the data folder's "model.model") and of the shared one (from
/// "shared.model", one per process and file). Given the connections it loads
/// them; it stores the instance model's state as its part of the plug-in state
/// ("model"); a read from an empty data object changes nothing. Its work runs on
/// the message-loop thread while the caller waits.
/// Thread: the host's and the editor's threads, one at a time; the getters any.
/// Real-time safe: no.
class IAudioPluginModel : public virtual Serialization::ISerializable
{
public:
    /// The instance model; null when none is loaded. Ownership: the plug-in
    /// model's; it lives on the message-loop thread.
    virtual SkinEngine::ISkinModel* GetModel() = 0;
    virtual const SkinEngine::ISkinModel* GetModel() const = 0;
    /// The shared model; null when none is referenced. Ownership: the process's.
    virtual SkinEngine::ISkinModel* GetSharedModel() = 0;
    virtual const SkinEngine::ISkinModel* GetSharedModel() const = 0;
    /// Raised on the message-loop thread when a persistent object of either
    /// model or a published input parameter changes.
    virtual Core::IEventProvider& GetModelChangedEventProvider() = 0;
    /// Raised on the message-loop thread when an object whose changes count
    /// for the saved state changes (two-state triggers do not).
    virtual Core::IEventProvider& GetModelStateChangedEventProvider() = 0;
    /// Connects the instance's objects; null detaches them. Ownership: the
    /// connections stay the caller's and must outlive the attachment.
    virtual void SetGUIConnections(const IPluginGUIConnections* connections) = 0;
    /// Appends to `names` what a read of `part` (the model's part of a
    /// state, as `DeSerialize` reads it) would pass over, each named so
    /// that it cannot be taken for another part's; changes nothing. False
    /// when `part` holds a state that cannot be read. Nothing, and true, by
    /// default. Thread: as `DeSerialize`.
    virtual bool ListPassedOver(const Serialization::IReadDataStream& part,
                                std::vector<Core::CCharString>& names) const
    {
        static_cast<void>(part);
        static_cast<void>(names);
        return true;
    }
};

} // namespace Orvex::Audio::Plugin
