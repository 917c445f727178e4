#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Enable.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/DisconnectAndPause.h"
#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/DataModel/SettingBack.h"

namespace Orvex::DataModel {

/// A one-way link from a source capture object S (read-only) to a destination
/// capture object D (writable): each change of the source is written into the
/// destination by `Update`, and while the source is captured the link holds the
/// destination captured too, so that one user gesture travels through the link
/// as one gesture.
///
/// A link starts disabled and unconnected; its owner configures it, enables it
/// and connects it. Enabling, resuming and connecting a destination write the
/// destination at once, unless the link is trigger-on-modify: such a link
/// writes only when a source value changes. Pausing freezes the link without
/// changing its enabled state.
///
/// A destination that the link captured is released as soon as the link stops
/// answering for it: when the source is released, and when the link is
/// disabled, paused, disconnected, given another destination or destroyed. A
/// host control behind the destination never stays touched.
///
/// Thread: one at a time (the thread on which the source notifies).
/// Real-time safe: propagation yes (the listeners are members); connecting a
/// source no (registers listeners).
/// Ownership: source and destination are borrowed; the owner disconnects or
/// destroys the link before either goes away.
template <class S, class D>
class TBaseCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause
{
public:
    /// Disabled, not paused, not trigger-on-modify; listens to `source` (may be
    /// null) and holds `destination` (may be null). Writes nothing.
    TBaseCaptureObjectLink(S* source, D* destination)
    {
        SetSource(source);
        m_Destination = destination;
    }
    TBaseCaptureObjectLink(const TBaseCaptureObjectLink&) = delete;
    TBaseCaptureObjectLink& operator=(const TBaseCaptureObjectLink&) = delete;

    /// Stops listening and releases what the link captured.
    ~TBaseCaptureObjectLink() override
    {
        SetSource(nullptr);
        ApplyEnabled(false);
    }

    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEventProvider() override { return m_EnableChanged; }

    /// Notifies the enable-changed provider when the state changes. Enabling a
    /// connected link captures the destination when the source is captured and
    /// writes it (unless trigger-on-modify); disabling releases it.
    void SetEnabled(bool enabled) override
    {
        if (enabled == m_Enabled)
            return;
        ApplyEnabled(enabled);
        m_EnableChanged.Notify();
    }

    /// Pausing releases the destination the link captured; resuming an enabled
    /// link runs the enabling steps again (capture, then a write unless
    /// trigger-on-modify). The enabled state stays; nobody is notified.
    void Pause(bool paused) override
    {
        if (paused == m_Paused)
            return;
        m_Paused = paused;
        if (paused)
            ReleaseDestination();
        else if (m_Enabled)
        {
            ApplyEnabled(false);
            ApplyEnabled(true);
        }
    }

    /// Drops the destination (released first when the link captured it), then
    /// the source. The enabled and paused states stay.
    void Disconnect() override
    {
        SetDestination(nullptr);
        SetSource(nullptr);
    }

    /// Listens to `source` (null: to nothing) from now on. An enabled link is
    /// disabled and enabled again around the change, so its enable-changed
    /// listeners hear of it twice and a connected link writes the destination.
    void SetSource(S* source)
    {
        const bool wasEnabled = m_Enabled;
        SetEnabled(false);
        if (m_Source != nullptr)
        {
            m_Source->GetValueChangedEventProvider().RemoveListener(&m_ValueListener);
            m_Source->GetCaptureEventProvider().RemoveListener(&m_CaptureListener);
            m_Source->GetReleaseEventProvider().RemoveListener(&m_ReleaseListener);
        }
        m_Source = source;
        if (m_Source != nullptr)
        {
            m_Source->GetValueChangedEventProvider().AddListener(m_ValueListener);
            m_Source->GetCaptureEventProvider().AddListener(m_CaptureListener);
            m_Source->GetReleaseEventProvider().AddListener(m_ReleaseListener);
        }
        OnSourceChanged();
        SetEnabled(wasEnabled);
    }

    /// Writes into `destination` (null: into nothing) from now on, and at once
    /// when the link is enabled, not paused and not trigger-on-modify. A former
    /// destination that the link captured is released.
    void SetDestination(D* destination)
    {
        if (destination != m_Destination)
            ReleaseDestination();
        m_Destination = destination;
        OnDestinationChanged();
        if (!m_TriggerOnModify && m_Destination != nullptr)
            OnSourceValueChanged();
    }

    /// Only a change of the source value writes the destination from now on.
    /// Set before connecting the link; changes nothing by itself.
    void SetTriggerOnModify(bool triggerOnModify) { m_TriggerOnModify = triggerOnModify; }

    /// Writes the destination from the source; nothing without either.
    virtual void Update() = 0;

protected:
    S* GetSource() const { return m_Source; }
    D* GetDestination() const { return m_Destination; }
    bool IsTriggerOnModify() const { return m_TriggerOnModify; }
    bool IsPaused() const { return m_Paused; }

    /// Runs while the link is being enabled, after the capture and before the
    /// write.
    virtual void OnEnabled() {}
    /// Runs when a link with a source has been disabled (also on the way
    /// through a resume), after the destination it captured was released.
    virtual void OnDisabled() {}
    /// Runs after the source changed, before the enabled state is restored.
    virtual void OnSourceChanged() {}
    /// Runs after the destination changed (`Disconnect` included), before the
    /// destination is written.
    virtual void OnDestinationChanged() {}

    virtual void OnSourceCaptured()
    {
        if (m_Paused || !m_Enabled || m_Destination == nullptr)
            return;
        m_DestinationCaptured = true;
        m_Destination->Capture();
    }

    virtual void OnSourceReleased()
    {
        if (m_Paused || !m_Enabled || m_Destination == nullptr)
            return;
        ReleaseDestination();
    }

    virtual void OnSourceValueChanged()
    {
        if (m_Paused || !m_Enabled)
            return;
        if (CSettingBack::Writes(JudgesMoves()))
            Update();
        else
            TakeHeardValue();
    }

    /// Whether what the link writes answers the source's moves rather than
    /// its value, so that a value set back (`CSettingBack`) is no move to it.
    virtual bool JudgesMoves() const { return m_TriggerOnModify; }
    /// Instead of writing, while a value is set back: the source's value
    /// becomes the one the next move starts from.
    virtual void TakeHeardValue() {}

    /// Releases the destination when the link captured it.
    void ReleaseDestination()
    {
        if (!m_DestinationCaptured)
            return;
        m_DestinationCaptured = false;
        if (m_Destination != nullptr)
            m_Destination->Release();
    }

private:
    /// The state change behind SetEnabled, Pause and the destructor; notifies
    /// nobody.
    void ApplyEnabled(bool enabled)
    {
        if (m_Source == nullptr)
        {
            m_Enabled = enabled;
            return;
        }
        if (!enabled)
        {
            // At once, also for a paused link or one that defers its release:
            // a disabled link no longer hears the source's release.
            ReleaseDestination();
            m_Enabled = false;
            OnDisabled();
            return;
        }
        if (m_Enabled)
            return;
        m_Enabled = true;
        if (m_Source->IsCaptured())
            OnSourceCaptured();
        OnEnabled();
        if (!m_TriggerOnModify)
            OnSourceValueChanged();
    }

    S* m_Source = nullptr;
    D* m_Destination = nullptr;
    bool m_TriggerOnModify = false;
    bool m_DestinationCaptured = false;
    using CCommand = Core::TCommand<TBaseCaptureObjectLink>;
    TPropagationListener<CCommand> m_ValueListener{this, &TBaseCaptureObjectLink::OnSourceValueChanged};
    TPropagationListener<CCommand, EStepKind::Gesture> m_CaptureListener{this,
                                                                         &TBaseCaptureObjectLink::OnSourceCaptured};
    TPropagationListener<CCommand, EStepKind::Gesture> m_ReleaseListener{this,
                                                                         &TBaseCaptureObjectLink::OnSourceReleased};
    bool m_Enabled = false;
    bool m_Paused = false;
    Core::CEventProvider m_EnableChanged;
};

} // namespace Orvex::DataModel
