/*
 * Keeps one flag that Capture sets and Release clears; each ignores a repeated call and notifies
 * its own provider only after the flag shows the new state.
 */
#include "Orvex/Core/Capture.h"

namespace Orvex::Core {

CCapture::~CCapture() = default;

IEventProvider& CCapture::GetCaptureEventProvider()
{
    return m_CaptureEvents;
}

IEventProvider& CCapture::GetReleaseEventProvider()
{
    return m_ReleaseEvents;
}

bool CCapture::IsCaptured() const
{
    return m_Captured;
}

void CCapture::Capture()
{
    if (m_Captured)
        return;
    m_Captured = true;
    m_CaptureEvents.Notify();
}

void CCapture::Release()
{
    if (!m_Captured)
        return;
    m_Captured = false;
    m_ReleaseEvents.Notify();
}

} // namespace Orvex::Core
