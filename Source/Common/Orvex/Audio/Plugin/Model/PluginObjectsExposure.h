#pragma once

#include "Orvex/Audio/Plugin/Core/PluginGUIConnections.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelExposure.h"

namespace Orvex::SkinEngine {

// How a plug-in instance shows itself to skins and model files: predefined
// variables, and its parameters, outputs, curves, strings, surfaces and MIDI
// settings as objects of a skin model under fixed identifiers, each behind a
// timer proxy that follows the plug-in object on the model's timer.
// Thread: the thread of the model filled (the message loop for the plug-in's
// own model, the GUI thread for an editor's skin model). Real-time safe: no.

/// Sets "PLUGIN_AUDIO_INPUTS_COUNT" and "PLUGIN_AUDIO_OUTPUTS_COUNT" (from the
/// pin description), "PLUGIN_NAME" (the product name), "PLUGIN_INPUT_PARAMS_COUNT"
/// (Bypass included) and "PLUGIN_OUTPUT_PARAMS_COUNT", counts in decimal. A
/// define whose source the connections do not give is left as it was.
/// Ownership: nothing is kept.
void AddPluginDefines(const Audio::Plugin::IPluginGUIConnections& connections,
                      Containers::INamedAttributes& defines);

/// Publishes, for each index i from 0 and only when `usage` says the
/// identifier is used (everything with mask 7 when `usage` is null):
/// "dsp.input%d" (writable: input 0 is the core's Bypass), "dsp.output%d",
/// "dsp.output_curve%d", "dsp.output_string%d" and "dsp.output_surface%d", and
/// for each of them the switch "<id>.paused" (on/off, 1 while the proxy does
/// not follow its object); then the MIDI objects (`ExposeMIDIObjects`). Without
/// an output parameter list only the input parameters are published.
/// `first` listens to every published input parameter, `second` to those that
/// are not two-state triggers; `third` and `fourth` are for the MIDI objects.
/// A registration the model refuses leaves that object unpublished.
/// Ownership: everything created, listener registrations included, belongs to
/// the model; the listeners and the plug-in's objects are borrowed and must
/// outlive the model.
void ExposePluginObjects(const Audio::Plugin::IPluginGUIConnections& connections, CSkinModel& model,
                         const ISkinModelExposure* usage, Core::ICommand* first, Core::ICommand* second,
                         Core::ICommand* third, Core::ICommand* fourth);

} // namespace Orvex::SkinEngine
