/*
 * Supplies the float arithmetic of a timed glide: BeginTransition fixes the start and the limited
 * end, and ApplyProgress writes the point between them.
 */
#include "Orvex/DataModel/Objects/CaptureParamTimeLink.h"

namespace Orvex::DataModel::Objects {

CCaptureParamTimeLink::CCaptureParamTimeLink(System::ITimerProvider* timerProvider, Source* source,
                                             Destination* destination, IStopwatch* clock)
    : TCaptureObjectTimeLink(timerProvider, source, destination, clock)
{
}

CCaptureParamTimeLink::~CCaptureParamTimeLink() = default;

bool CCaptureParamTimeLink::BeginTransition()
{
    if (GetSource() == nullptr || GetDestination() == nullptr)
        return false;
    m_Start = GetDestination()->GetValue();
    m_End = GetSource()->GetValue();
    // The end is limited to what the destination accepts, because ApplyProgress detects arrival by
    // comparing the destination's value with m_End.
    const IConstParamInfo& range = GetDestination()->GetConstInfo();
    if (range.GetMax() < m_End)
        m_End = range.GetMax();
    if (m_End < range.GetMin())
        m_End = range.GetMin();
    return m_End < m_Start || m_End > m_Start;
}

bool CCaptureParamTimeLink::ApplyProgress(double progress)
{
    Destination* destination = GetDestination();
    if (destination == nullptr)
        return true;
    if (destination->GetValue() == m_End)
        return false;
    // With a start of 2 and an end of 6, a progress of 0.25 writes 3.
    destination->SetValue(m_Start + (m_End - m_Start) * static_cast<float>(progress));
    return true;
}

} // namespace Orvex::DataModel::Objects
