#pragma once

#include "Orvex/Audio/Plugin/PluginGUIConnections.h"
#include "Orvex/Serialization/Serializable.h"

namespace Orvex::Audio::Plugin {

/// The plug-in model of an instance, as the plug-in core sees it: it publishes
/// the instance's objects to skins once given the connections, and stores its
/// part of the plug-in state ("model"); a read from an empty data object
/// restores its defaults. Its work runs on the message-loop thread while the
/// caller waits.
/// Thread: the host's and the editor's threads, one at a time.
/// Real-time safe: no.
class IAudioPluginModel : public virtual Serialization::ISerializable
{
public:
    /// Connects the instance's objects; null detaches them. Ownership: the
    /// connections stay the caller's and must outlive the attachment.
    virtual void SetGUIConnections(const IPluginGUIConnections* connections) = 0;
};

} // namespace Orvex::Audio::Plugin
