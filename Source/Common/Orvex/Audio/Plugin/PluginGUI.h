#pragma once

#include "Orvex/Audio/Plugin/PluginGUIConnections.h"
#include "Orvex/Serialization/Serializable.h"

namespace Orvex::Audio::Plugin {

/// The editor object of a plug-in instance, as the plug-in core sees it. The
/// core owns it, hands it the instance's connections, and stores its part of the
/// plug-in state ("GUI": the skin choice and the skin's model state); a read
/// from an empty data object gives the editor's defaults.
/// Thread: the host's and the editor's threads, one at a time.
/// Real-time safe: no.
class IPluginGUI : public virtual Serialization::ISerializable
{
public:
    /// Detaches from the previous connections, then attaches to `connections`;
    /// null only detaches. Ownership: the connections stay the caller's and
    /// must outlive the attachment.
    virtual void SetGUIConnections(const IPluginGUIConnections* connections) = 0;
};

} // namespace Orvex::Audio::Plugin
