#pragma once

#include "Orvex/Audio/Plugin/Core/PluginGUIConnections.h"
#include "Orvex/Core/Command.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelExposure.h"

namespace Orvex::SkinEngine {

/// Publishes the instance's MIDI state, when the connections give a MIDI
/// controller: "midi.last_message" (always; offers the refresh time of the
/// last-message proxy) with the read-only "midi.last_message.channel" ("Channel",
/// 1 to 16) and "midi.last_message.cc" ("CC", 0 to 127); and per input (output)
/// setting i the writable "midi.input%d." ("midi.output%d.") "channel" (0 to 16,
/// 0 any), "cc" (0 to 127, default 65), "min" and "max" (the range of parameter
/// i) and "enabled" (off/on), each behind a timer proxy. Only used identifiers
/// are built (all with mask 7 when `usage` is null). Settings are published up
/// to the count of the matching parameter list; none without that list.
/// `first` and `second` listen to every setting object, `third` to the input
/// ones and `fourth` to the output ones.
/// Thread: the model's. Real-time safe: no.
/// Ownership: everything created belongs to the model; the controller, its
/// settings and the listeners are borrowed and must outlive the model.
void ExposeMIDIObjects(const Audio::Plugin::IPluginGUIConnections& connections, CSkinModel& model,
                       const ISkinModelExposure* usage, Core::ICommand* first, Core::ICommand* second,
                       Core::ICommand* third, Core::ICommand* fourth);

} // namespace Orvex::SkinEngine
