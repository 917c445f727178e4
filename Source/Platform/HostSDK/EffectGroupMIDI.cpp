/*
 * Reports that this kind of effect group uses MIDI.
 */
#include "Platform/HostSDK/EffectGroupMIDI.h"

CEffectGroupMIDI::~CEffectGroupMIDI() = default;

bool CEffectGroupMIDI::UsesMIDI() const
{
    return true;
}
