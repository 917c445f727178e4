#include "Orvex/Audio/DSP/OutputDataSync.h"

#include <climits>

namespace Orvex::Audio::DSP {

bool COutputDataSync::IsSyncNeeded()
{
    return m_Samples.load(std::memory_order_relaxed) >= m_Period.load(std::memory_order_relaxed);
}

void COutputDataSync::ResetSync()
{
    m_Samples.store(0, std::memory_order_relaxed);
}

void COutputDataSync::SetRefreshRate(double rate)
{
    m_RefreshRate.store(rate, std::memory_order_relaxed);
    m_Period.store(ComputePeriod(m_SampleRate.load(std::memory_order_relaxed), rate), std::memory_order_relaxed);
}

double COutputDataSync::GetRefreshRate() const
{
    return m_RefreshRate.load(std::memory_order_relaxed);
}

void COutputDataSync::SetSampleRate(double rate)
{
    m_SampleRate.store(rate, std::memory_order_relaxed);
    const int period = ComputePeriod(rate, m_RefreshRate.load(std::memory_order_relaxed));
    m_Period.store(period, std::memory_order_relaxed);
    m_Samples.store(period, std::memory_order_relaxed);
}

void COutputDataSync::AddSamples(int count)
{
    // Saturates: a long period (a tiny refresh rate from a settings file) must
    // not wrap the count below the period.
    const int samples = m_Samples.load(std::memory_order_relaxed);
    const int sum = count > 0 && samples > INT_MAX - count ? INT_MAX : samples + count;
    m_Samples.store(sum, std::memory_order_relaxed);
}

int COutputDataSync::ComputePeriod(double sampleRate, double refreshRate)
{
    if (refreshRate == 0.0)
        return 0;
    const double period = sampleRate / refreshRate;
    // The refresh rate comes from the global settings file: a quotient that
    // does not fit an int (or is not a number) must not reach the conversion.
    if (!(period >= 0.0))
        return 0;
    return period >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(period);
}

} // namespace Orvex::Audio::DSP
