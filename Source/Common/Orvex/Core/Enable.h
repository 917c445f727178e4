#pragma once

#include "Orvex/Core/EventProvider.h"

namespace Orvex::Core {

/// The read side of an on/off state, with the event that tells of its changes.
/// Thread and real-time safety: as the implementer states.
class IConstEnable
{
public:
    virtual bool IsEnabled() const = 0;
    /// Notified on every change of the state. Ownership: the object keeps it.
    virtual IEventProvider& GetEnableChangedEventProvider() = 0;
    virtual ~IConstEnable() = default;
};

/// An on/off state that can be switched.
class IEnable : public virtual IConstEnable
{
public:
    virtual void SetEnabled(bool enabled) = 0;
};

/// The plain on/off state, enabled at construction. `SetEnabled` notifies only
/// when the state changes.
/// Thread: one at a time. Real-time safe: yes.
class CEnable : public virtual IEnable
{
public:
    bool IsEnabled() const override { return m_Enabled; }
    IEventProvider& GetEnableChangedEventProvider() override { return m_EnableChanged; }

    void SetEnabled(bool enabled) override
    {
        if (enabled == m_Enabled)
            return;
        m_Enabled = enabled;
        m_EnableChanged.Notify();
    }

private:
    bool m_Enabled = true;
    CEventProvider m_EnableChanged;
};

} // namespace Orvex::Core
