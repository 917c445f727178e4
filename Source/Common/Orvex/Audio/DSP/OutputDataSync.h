#pragma once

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

} // namespace Orvex::Audio::DSP
