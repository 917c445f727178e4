#pragma once

#include "Orvex/Audio/Plugin/Core/MIDICCSetting.h"

#include <cstdint>

namespace Orvex::Audio::Plugin {

// What a control-change record means for the MIDI that passes the plug-in:
// incoming control changes set parameters, output parameters go out as control
// changes. Both directions map through the first function F of the record's
// response curve (`DataModel::GetResponseCurveFunctions`).
// Thread: audio (any). Real-time safe: yes.
// Units: MIDI channels 1 to 16, controller numbers and values 0 to 127,
// parameter values in the parameter's own units.

/// True when the record is enabled, its channel is 0 (any channel) or
/// `channel`, and its number is `number`.
bool MatchesMIDIInput(const IMIDICCSetting& setting, int channel, int number);

/// The parameter value of controller value `value` (taken into 0 to 127):
/// min + (max - min) x F(value / 127).
float GetMIDIInputValue(const IMIDICCSetting& setting, int value);

/// The status byte of the record's control changes: 0xB0 + channel - 1, the
/// channel taken into 1 to 16 so that the byte is always a control change.
std::uint8_t GetMIDIOutputStatus(const IMIDICCSetting& setting);

/// The record's controller number taken into 0 to 127, a valid data byte.
std::uint8_t GetMIDIOutputNumber(const IMIDICCSetting& setting);

/// The controller value that sends parameter value `value`: x = (value - min) /
/// (max - min) (only value - min when both ends are equal) taken into 0 to 1,
/// then F(x) x 127 rounded to the nearest and limited to 0 to 127. A value that
/// is not a number sends 0.
std::uint8_t GetMIDIOutputValue(const IMIDICCSetting& setting, float value);

} // namespace Orvex::Audio::Plugin
