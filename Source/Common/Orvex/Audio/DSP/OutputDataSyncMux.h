#pragma once

#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Audio/DSP/OutputDataSync.h"

namespace Orvex::Audio::DSP {

/// The output data sync of a filter made of two filters (a stereo filter's
/// left and right channel filters): it joins the syncs the two filters offer,
/// asking each filter for its current sync on every call and skipping a filter
/// that has none. A sync is needed when either sync needs one (both are always
/// asked); resets and refresh rates reach both; the refresh rate read is the
/// larger of the two, 0 when neither filter has a sync.
/// Thread: as `IOutputDataSync`. Real-time safe: yes.
/// Ownership: both filters are borrowed and must outlive the mux.
class COutputDataSyncMux : public virtual IOutputDataSync
{
public:
    COutputDataSyncMux(IFilter* first, IFilter* second) : m_First(first), m_Second(second) {}
    COutputDataSyncMux(const COutputDataSyncMux&) = delete;
    COutputDataSyncMux& operator=(const COutputDataSyncMux&) = delete;
    ~COutputDataSyncMux() override = default;

    /// The mux itself when at least one of the filters offers a sync, else
    /// null: what the composite filter answers for its own sync.
    IOutputDataSync* GetOutputDataSync();

    bool IsSyncNeeded() override;
    void ResetSync() override;
    void SetRefreshRate(double rate) override;
    double GetRefreshRate() const override;

private:
    IFilter* m_First;
    IFilter* m_Second;
};

} // namespace Orvex::Audio::DSP
