/*
 * Keeps no count, period or rate of its own: every call goes to the syncs the two filters offer at
 * that moment. Checking resets nothing here, so the caller follows a reported sync with ResetSync.
 */
#include "Orvex/Audio/DSP/OutputDataSyncMux.h"

#include <initializer_list>

namespace Orvex::Audio::DSP {

IOutputDataSync* COutputDataSyncMux::GetOutputDataSync()
{
    if (m_First->GetOutputDataSync() != nullptr || m_Second->GetOutputDataSync() != nullptr)
        return this;
    return nullptr;
}

bool COutputDataSyncMux::IsSyncNeeded()
{
    IOutputDataSync* first = m_First->GetOutputDataSync();
    IOutputDataSync* second = m_Second->GetOutputDataSync();
    // Both are asked, so that each sync sees every check.
    const bool firstNeeds = first != nullptr && first->IsSyncNeeded();
    const bool secondNeeds = second != nullptr && second->IsSyncNeeded();
    // With the two calls written directly into this expression, the second would be skipped
    // whenever the first returned true.
    return firstNeeds || secondNeeds;
}

void COutputDataSyncMux::ResetSync()
{
    // Both periods restart even when only one was due, so a COutputDataSync at 500 of 882 samples
    // also returns to 0.
    for (IFilter* filter : {m_First, m_Second})
        if (IOutputDataSync* sync = filter->GetOutputDataSync())
            sync->ResetSync();
}

void COutputDataSyncMux::SetRefreshRate(double rate)
{
    for (IFilter* filter : {m_First, m_Second})
        if (IOutputDataSync* sync = filter->GetOutputDataSync())
            sync->SetRefreshRate(rate);
}

double COutputDataSyncMux::GetRefreshRate() const
{
    double rate = 0.0;
    for (IFilter* filter : {m_First, m_Second})
        if (IOutputDataSync* sync = filter->GetOutputDataSync())
        {
            const double syncRate = sync->GetRefreshRate();
            if (syncRate > rate)
                rate = syncRate;
        }
    return rate;
}

} // namespace Orvex::Audio::DSP
