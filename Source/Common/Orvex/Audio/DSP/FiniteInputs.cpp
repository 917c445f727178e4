/*
 * Gives a filter its input channel unchanged, or a copy with non-finite samples silenced;
 * `Prepare` must run first, since until then no channel has a copy and `Read` hands everything
 * back as it came.
 */
#include "Orvex/Audio/DSP/FiniteInputs.h"

#include "Orvex/Audio/DSP/Algorithm/NonFinite.h"

namespace Orvex::Audio::DSP {

void CFiniteInputs::Prepare(int channels, int length)
{
    m_Channels = channels > 0 ? channels : 0;
    m_Copies = m_Channels > 0 ? std::make_unique<CDynamicAudioStream[]>(static_cast<size_t>(m_Channels)) : nullptr;
    for (int channel = 0; channel < m_Channels; ++channel)
        m_Copies[channel].GetVector().SetSize(length > 0 ? length : 0, false);
}

float* CFiniteInputs::Read(int channel, float* samples, int count)
{
    // The range check comes before `m_Copies` is indexed, and the scan comes last, so finite
    // blocks cost no copy.
    if (samples == nullptr || channel < 0 || channel >= m_Channels || !Algorithm::HoldsNonFinite(samples, count))
        return samples;
    auto& copy = m_Copies[channel].GetVector();
    if (copy.GetCount() < count)
        copy.SetSize(count, false);
    float* finite = copy.GetData();
    for (int i = 0; i < count; ++i)
        finite[i] = Algorithm::FiniteOrSilence(samples[i]);
    return finite;
}

} // namespace Orvex::Audio::DSP
