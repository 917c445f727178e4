/*
 * Answers true where the base process group answers false.
 */
#include "Platform/HostSDK/Plugin/EffectGroupMIDI.h"

CEffectGroupMIDI::~CEffectGroupMIDI() = default;

bool CEffectGroupMIDI::UsesMIDI() const
{
    return true;
}
