#pragma once

#include "Orvex/Core/EventProvider.h"

namespace Orvex::Core {

/// The read side of a capture state: whether the user is editing a value, with
/// providers notified when a gesture begins and when it ends.
class IConstCapture
{
public:
    /// Notified when the value is captured. Ownership: the object's own.
    virtual IEventProvider& GetCaptureEventProvider() = 0;
    /// Notified when the value is released. Ownership: the object's own.
    virtual IEventProvider& GetReleaseEventProvider() = 0;
    virtual bool IsCaptured() const = 0;
    virtual ~IConstCapture() = default;
};

/// A capture state that can be changed: Capture and Release bracket one user
/// gesture on a value (mouse down and mouse up on a control, for example).
class ICapture : public virtual IConstCapture
{
public:
    /// Begins a gesture; nothing when one is already under way.
    virtual void Capture() = 0;
    /// Ends the gesture; nothing when none is under way.
    virtual void Release() = 0;
};

/// The plain capture state. Captures do not nest: repeated Capture or Release
/// calls in the same state change nothing and notify nobody.
/// Thread: one at a time. Real-time safe: yes.
class CCapture : public virtual ICapture
{
public:
    CCapture() = default;
    ~CCapture() override;

    IEventProvider& GetCaptureEventProvider() override;
    IEventProvider& GetReleaseEventProvider() override;
    bool IsCaptured() const override;
    void Capture() override;
    void Release() override;

private:
    CEventProvider m_CaptureEvents;
    CEventProvider m_ReleaseEvents;
    bool m_Captured = false;
};

} // namespace Orvex::Core
