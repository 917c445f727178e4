#pragma once

#include <atomic>

namespace Orvex::Audio::DSP {

/// Decides, on the audio thread, after which blocks a filter's outputs (meter
/// values, curves, texts) are handed on toward the host and the editor: it
/// reports a sync once a period of sample rate / refresh rate samples has
/// passed.
/// Thread: audio, except SetRefreshRate (any; the next check uses the period
/// stored last). Real-time safe: yes.
/// Units: refresh rates in syncs per second.
class IOutputDataSync
{
public:
    virtual bool IsSyncNeeded() = 0;
    /// Starts a new period.
    virtual void ResetSync() = 0;
    virtual void SetRefreshRate(double rate) = 0;
    virtual double GetRefreshRate() const = 0;
    virtual ~IOutputDataSync() = default;
};

/// The plain output data sync: counts the samples the filter processed and
/// reports a sync once trunc(sample rate / refresh rate) samples have passed
/// since the last reset (882 at 44100 Hz and 50 per second). Samples beyond the
/// period are not carried over, so syncs fall on the first block boundary at or
/// after each period. A period of 0 (no sample rate yet, refresh rate 0, or a
/// refresh rate above the sample rate) reports a sync at every check.
/// Period and rates are atomics: the refresh rate may change on the settings
/// thread while the audio thread checks.
/// Thread: audio, except SetRefreshRate and SetSampleRate (any).
/// Real-time safe: yes. Units: rates in Hz and syncs per second, counts in
/// samples.
class COutputDataSync : public virtual IOutputDataSync
{
public:
    COutputDataSync() = default;
    COutputDataSync(const COutputDataSync&) = delete;
    COutputDataSync& operator=(const COutputDataSync&) = delete;
    ~COutputDataSync() override = default;

    bool IsSyncNeeded() override;
    void ResetSync() override;
    /// Recomputes the period; the samples counted so far stay, so a shorter
    /// period can make the next check report a sync at once.
    void SetRefreshRate(double rate) override;
    double GetRefreshRate() const override;

    /// Recomputes the period and counts a whole period as passed, so the next
    /// check after a rate change reports a sync.
    void SetSampleRate(double rate);
    /// Counts a processed block.
    void AddSamples(int count);

private:
    static int ComputePeriod(double sampleRate, double refreshRate);

    std::atomic<int> m_Samples{0};
    std::atomic<int> m_Period{0};
    std::atomic<double> m_RefreshRate{0.0};
    std::atomic<double> m_SampleRate{0.0};
};

} // namespace Orvex::Audio::DSP
