#pragma once

#include "Orvex/Audio/DSP/AudioStream.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Core/Containers/Vector.h"

namespace Orvex::Audio::DSP {

/// The longest block, in samples, that filters and bypass managers make room
/// for when they are prepared for a sample rate, so that the audio path
/// allocates nothing. A longer block still works; the scratch buffers then
/// grow on the audio thread, once.
constexpr int PreparedBlockLength = 8192;

/// What one block of processing receives: the streams, the block length and
/// the block's parameter variations. A filter that passes a block on to
/// filters inside it builds its own context from this one and copies
/// `reserved` unchanged.
/// Thread: audio. Ownership: everything pointed to is borrowed for the call.
/// Units: sampleCount in samples.
struct CProcessContext
{
    /// The input channels; may be null.
    const Containers::IConstVector<IAudioStream>* inputs = nullptr;
    /// The output channels; may be null.
    Containers::IVector<IAudioStream>* outputs = nullptr;
    int sampleCount = 0;
    /// May be null: no parameter changes in this block.
    const IParamsVariations* variations = nullptr;
    /// 0 where the host adapter builds the first context; read by nobody.
    int reserved = 0;
};

} // namespace Orvex::Audio::DSP
