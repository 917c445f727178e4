#pragma once

#include "Platform/HostSDK/Plugin/EffectGroup.h"

/// The SDK's group of effect types whose instances exchange MIDI with the host.
/// Thread: main. Real-time safe: no.
class CEffectGroupMIDI : public virtual CEffectGroup
{
public:
    ~CEffectGroupMIDI() override;

    /// True.
    bool UsesMIDI() const override;

protected:
    CEffectGroupMIDI() = default;
};
