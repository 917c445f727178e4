#pragma once

#include "Orvex/Audio/Plugin/Core/MIDICCMessage.h"
#include "Orvex/Audio/Plugin/Core/MIDICCSetting.h"
#include "Orvex/DataModel/CaptureValueWrapper.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

namespace Orvex::SkinEngine {

// The MIDI state of a plug-in instance as parameters of a skin model. The
// setting wrappers take the setting's change event as their value-changed
// source and keep their own capture state: a drag in a skin captures the
// wrapper, never the setting. Thread, real-time safety and ownership: those of
// the value wrappers.

/// The channel or the controller number of the last message received; source:
/// the message's change event.
using CMIDIMessageIntParam =
    DataModel::TConstCaptureValueWrapper<Audio::Plugin::IConstMIDICCMessage, DataModel::Objects::IConstParamInfo,
                                         DataModel::Objects::CParamInfo, int>;
/// The channel or controller number of a mapping (set through int: a value is
/// truncated toward zero); source: the setting's change event.
using CMIDISettingIntParam =
    DataModel::TCaptureValueWrapper<Audio::Plugin::IMIDICCSetting, DataModel::Objects::IConstParamInfo,
                                    DataModel::Objects::CParamInfo, int, int>;
/// The lower or upper limit of a mapping; source: the setting's change event.
using CMIDISettingFloatParam =
    DataModel::TCaptureValueWrapper<Audio::Plugin::IMIDICCSetting, DataModel::Objects::IConstParamInfo,
                                    DataModel::Objects::CParamInfo, float, float>;

} // namespace Orvex::SkinEngine
