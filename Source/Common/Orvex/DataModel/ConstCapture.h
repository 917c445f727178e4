#pragma once

#include "Orvex/Core/Capture.h"

namespace Orvex::DataModel {

/// The capture state of a read-only capture object: anybody reads it and listens
/// to it, only the object itself or a writable class derived from it changes it.
/// Captures do not nest (see `Core::CCapture`).
/// Thread: one at a time. Real-time safe: yes.
class CConstCapture : public virtual Core::IConstCapture
{
public:
    Core::IEventProvider& GetCaptureEventProvider() override { return m_State.GetCaptureEventProvider(); }
    Core::IEventProvider& GetReleaseEventProvider() override { return m_State.GetReleaseEventProvider(); }
    bool IsCaptured() const override { return m_State.IsCaptured(); }

protected:
    /// The state to capture and release.
    Core::ICapture& GetCaptureState() { return m_State; }

private:
    Core::CCapture m_State;
};

} // namespace Orvex::DataModel
