/*
 * Judges each press against the one before it alone, so a run may go on for any number of clicks.
 */
#include "Platform/Events/ClickCounter.h"

#include <cmath>

namespace Platform::Events {

int CClickCounter::Press(int button, Objects::SPoint location, double timestamp)
{
    // Both limits are inclusive; a timestamp earlier than the previous press starts a new run.
    const bool continues = m_Count > 0 && !m_Ended && button == m_Button && timestamp >= m_Timestamp &&
                           timestamp - m_Timestamp <= DoubleClickInterval &&
                           std::fabs(location.x - m_Location.x) <= DoubleClickDistance &&
                           std::fabs(location.y - m_Location.y) <= DoubleClickDistance;
    m_Count = continues ? m_Count + 1 : 1;
    m_Button = button;
    m_Location = location;
    m_Timestamp = timestamp;
    m_Ended = false;
    return m_Count;
}

} // namespace Platform::Events
