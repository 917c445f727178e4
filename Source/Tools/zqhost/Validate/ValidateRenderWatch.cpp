/*
 * Measures by difference: the running totals of RealTimeCalls are noted at construction and
 * subtracted on reading, until Stop freezes the results.
 */
#include "Tools/zqhost/Validate/ValidateRenderWatch.h"

#include "Tools/RealTimeCalls/RealTimeCalls.h"

namespace ZQHost {
namespace {

std::int64_t Waits()
{
    return RealTimeCalls::LockWaits() + RealTimeCalls::StaticGuards();
}

} // namespace

CValidateRenderWatch::CValidateRenderWatch()
    : m_StartHeapCalls(RealTimeCalls::HeapCalls()), m_StartLockWaits(Waits())
{
}

CValidateRenderWatch::~CValidateRenderWatch()
{
    Stop();
}

void CValidateRenderWatch::Stop()
{
    // A second call, such as the destructor's after an explicit Stop, keeps the counts of the
    // first.
    if (m_Stopped)
        return;
    m_HeapCalls = RealTimeCalls::HeapCalls() - m_StartHeapCalls;
    m_LockWaits = Waits() - m_StartLockWaits;
    m_Stopped = true;
}

std::int64_t CValidateRenderWatch::GetHeapCalls() const
{
    return m_Stopped ? m_HeapCalls : RealTimeCalls::HeapCalls() - m_StartHeapCalls;
}

std::int64_t CValidateRenderWatch::GetLockWaits() const
{
    return m_Stopped ? m_LockWaits : Waits() - m_StartLockWaits;
}

} // namespace ZQHost
