#pragma once

#include "Orvex/Audio/Plugin/Core/PluginGUIConnections.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"

namespace Orvex::SkinEngine {

/// Builds a plug-in instance's own model from the file at `path`: sets the
/// plug-in defines, pre-parses the file to learn what it uses, publishes the
/// plug-in objects it uses (`ExposePluginObjects`, with `first` and `second`
/// as listeners), enters the used exposed objects of `shared` (may be null)
/// under "<shared model name>.<object>", then parses the MODEL section. A
/// failed pre-parse publishes nothing. Problems go to `log`; true when the
/// parse succeeded.
/// Thread: the model's (the message loop). Real-time safe: no.
/// Ownership: what is built is the model's; the connections' objects, the
/// listeners and the shared model are borrowed and must outlive the model.
bool LoadPluginModel(const char* path, CSkinModel& model, const Audio::Plugin::IPluginGUIConnections& connections,
                     Core::IMessageLog* log, Core::ICommand* first, Core::ICommand* second, CSkinModel* shared);

} // namespace Orvex::SkinEngine
