#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Enable.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/DisconnectAndPause.h"
#include "Orvex/DataModel/PropagationOrder.h"
#include "Orvex/DataModel/PropagationStep.h"
#include "Orvex/DataModel/SettingBack.h"

#include <cstddef>
#include <list>
#include <vector>

namespace Orvex::DataModel {

/// A link from any number of source capture objects S (read-only) to any number
/// of target capture objects D (writable): when a source changes, the derived
/// class combines all sources into one value and writes it into the targets
/// (`Update`). An object may be a source and a target at once; the link does
/// not write back into the source whose change it answers. A capture of any
/// source captures every target that is not captured yet; a release of a source
/// releases the targets that the link captured.
///
/// Starts disabled with empty lists. Enabling, adding a source or a target and
/// changing a setting write the targets, unless the link is trigger-on-modify:
/// such a link writes only when a source value changes. Pausing freezes
/// propagation and capture forwarding.
///
/// A change of a source writes the targets at once. When one change reaches
/// the link again after it answered, or reaches it deep in nested steps, the
/// link may answer once more when the change's other steps are done
/// (`CDeferredNotification`): it then combines its sources once, answering
/// the source that asked last, so a lattice of such links costs a run per
/// link, not per path through it. A change of a source is judged by the
/// trigger bounds as it happens, and a link disabled or paused while its
/// answer waits gives that answer first.
///
/// The targets that the link captured are released when it is disabled,
/// paused, disconnected or destroyed, so a host control behind a target never
/// stays touched.
///
/// Thread: one at a time (the thread on which the sources notify); the busy,
/// capturing and releasing flags only guard against re-entry on that thread.
/// Real-time safe: no (adding objects allocates; derived updates may).
/// Ownership: sources and targets are borrowed; the owner disconnects or
/// destroys the link before any of them goes away.
template <class S, class D>
class TMultipleCaptureObjectLink : public virtual Core::IEnable,
                                   public virtual IDisconnectAndPause,
                                   public virtual IPropagationOrder
{
public:
    TMultipleCaptureObjectLink() = default;
    TMultipleCaptureObjectLink(const TMultipleCaptureObjectLink&) = delete;
    TMultipleCaptureObjectLink& operator=(const TMultipleCaptureObjectLink&) = delete;

    /// Disables the link (releasing what it captured, writing nothing) and
    /// stops listening.
    ~TMultipleCaptureObjectLink() override
    {
        Disable();
        IgnoreSources();
    }

    /// Listens to `source` (ignored when null) after the sources added so far,
    /// then writes the targets when the link is enabled, not paused and not
    /// trigger-on-modify.
    void AddSource(S* source)
    {
        if (source == nullptr)
            return;
        CItem& item = m_Sources.emplace_back(*this, *source);
        source->GetCaptureEventProvider().AddListener(item.captureListener);
        source->GetReleaseEventProvider().AddListener(item.releaseListener);
        source->GetValueChangedEventProvider().AddListener(item.valueListener);
        OnSourceAdded();
        if (!m_TriggerOnModify)
            RunUpdate(source);
    }

    /// Writes into `target` (ignored when null) from now on, and writes every
    /// target at once when the link is enabled, not paused and not
    /// trigger-on-modify.
    void AddTarget(D* target)
    {
        if (target == nullptr)
            return;
        m_Targets.push_back({target, false});
        if (!m_TriggerOnModify)
            RunUpdate(nullptr);
    }

    /// Only a change of a source value writes the targets from now on.
    void SetTriggerOnModify(bool triggerOnModify) { m_TriggerOnModify = triggerOnModify; }

    void SetPropagationOrder(const SPropagationOrder& order) override { m_Deferred.Place(order); }

    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEventProvider() override { return m_EnableChanged; }

    /// Enabling captures the targets when a source is captured and writes them
    /// (unless trigger-on-modify); disabling first gives an answer that waits,
    /// then releases the targets the link captured. Notifies the
    /// enable-changed provider when the state changes.
    void SetEnabled(bool enabled) override
    {
        if (enabled == m_Enabled)
            return;
        if (!enabled)
        {
            m_Deferred.AnswerNow();
            Disable();
            m_EnableChanged.Notify();
            return;
        }
        m_Enabled = true;
        if (IsAnySourceCaptured() && !m_Paused && !m_Capturing)
            CaptureTargets(nullptr);
        if (!m_TriggerOnModify)
            RunUpdate(nullptr);
        m_EnableChanged.Notify();
    }

    /// Pausing gives an answer that waits, then releases the targets the link
    /// captured; resuming an enabled link disables and enables it again (two
    /// notifications).
    void Pause(bool paused) override
    {
        if (paused == m_Paused)
            return;
        if (paused)
            m_Deferred.AnswerNow();
        m_Paused = paused;
        if (paused)
            ReleaseCapturedTargets();
        else if (m_Enabled)
        {
            SetEnabled(false);
            SetEnabled(true);
        }
    }

    /// Releases the targets the link captured, then forgets every target and
    /// source. The enabled and paused states stay.
    void Disconnect() override
    {
        ReleaseCapturedTargets();
        m_Targets.clear();
        m_Answered = nullptr;
        IgnoreSources();
        OnSourcesCleared();
    }

protected:
    /// One source with the listeners that tell the link which source spoke.
    class CItem
    {
    public:
        using CCommand = Core::TArgCommandWrapper<Core::TArgCommand<TMultipleCaptureObjectLink, S*>>;
        // A capture nests through the link; a value can wait for it.
        using CGestureListener = TPropagationListener<CCommand, EStepKind::Gesture>;
        using CValueListener = TPropagationListener<CCommand, EStepKind::Waiting>;

        CItem(TMultipleCaptureObjectLink& link, S& object)
            : source(&object), captureListener(&link, &TMultipleCaptureObjectLink::OnSourceCaptured, &object),
              releaseListener(&link, &TMultipleCaptureObjectLink::OnSourceReleased, &object),
              valueListener(&link, &TMultipleCaptureObjectLink::OnSourceValueChanged, &object)
        {
        }

        S* const source;
        CGestureListener captureListener;
        CGestureListener releaseListener;
        CValueListener valueListener;
    };

    /// A target, and whether the link captured it.
    struct STarget
    {
        D* object;
        bool captured;
    };

    using CSources = std::list<CItem>;
    using CTargets = std::vector<STarget>;

    /// Writes the targets from the sources. `changed` is the source whose change
    /// is answered, or null for a full update.
    virtual void Update(S* changed) = 0;
    /// Runs after a source was added and is listened to, before the targets
    /// are written.
    virtual void OnSourceAdded() {}
    /// Runs after `Disconnect` forgot every source.
    virtual void OnSourcesCleared() {}
    /// Whether a change of `changed` is worth an update, judged as it
    /// changes; every change is, unless a derived link gates them.
    virtual bool Answers(S* /*changed*/) { return true; }
    /// Runs when the update answering a change of `changed` waits, after
    /// the change was judged worth it: what a derived link must keep of the
    /// moment it was asked.
    virtual void OnUpdateWaits(S* /*changed*/) {}
    /// Whether what the link writes answers the sources' moves rather than
    /// their values, so that a value set back (`CSettingBack`) is no move to
    /// it: then it writes nothing.
    virtual bool JudgesMoves() const { return m_TriggerOnModify; }

    /// Stops listening to the source of `item`, which stays in the list: what
    /// `Disconnect` does for every source, and what a derived link does for a
    /// source it tears down while the link still names it.
    void RemoveCaptureListeners(CItem& item)
    {
        if (m_Answered == item.source)
            m_Answered = nullptr;
        item.source->GetCaptureEventProvider().RemoveListener(&item.captureListener);
        item.source->GetReleaseEventProvider().RemoveListener(&item.releaseListener);
        item.source->GetValueChangedEventProvider().RemoveListener(&item.valueListener);
    }

    const CSources& GetSources() const { return m_Sources; }
    CSources& GetSources() { return m_Sources; }
    const CTargets& GetTargets() const { return m_Targets; }
    bool IsTriggerOnModify() const { return m_TriggerOnModify; }

    /// A full update, for the setters of derived classes: when enabled and not
    /// trigger-on-modify, also while paused.
    void UpdateAfterSettingChanged()
    {
        if (m_Enabled && !m_TriggerOnModify)
            RequestUpdate(nullptr);
    }

private:
    /// `Update(changed)` when enabled and not paused.
    void RunUpdate(S* changed)
    {
        if (m_Enabled && !m_Paused)
            RequestUpdate(changed);
    }

    /// Asks for `Update(changed)`, unless an update is running (a target that
    /// is also a source would start it again) or `changed` is not answered.
    /// The last request of a change is the one answered: the update it gets
    /// is the one the last of the updates at once would have made.
    void RequestUpdate(S* changed)
    {
        if (m_Busy || (changed != nullptr && !Answers(changed)))
            return;
        m_Answered = changed;
        if (m_Deferred.Request())
            OnUpdateWaits(changed);
    }

    void UpdateRequested()
    {
        m_Busy = true;
        Update(m_Answered);
        m_Busy = false;
    }

    /// Releases the targets the link captured and clears the flag; nobody is
    /// notified.
    void Disable()
    {
        ReleaseCapturedTargets();
        m_Enabled = false;
    }

    void OnSourceCaptured(S* source)
    {
        if (!m_Paused && m_Enabled && !m_Capturing)
            CaptureTargets(source);
    }

    void OnSourceReleased(S* source)
    {
        if (!m_Paused && m_Enabled && !m_Releasing)
            ReleaseCapturedTargets(source);
    }

    void OnSourceValueChanged(S* source)
    {
        if (CSettingBack::Writes(JudgesMoves()))
            RunUpdate(source);
    }

    /// Captures every target that is not `except` and not captured yet.
    void CaptureTargets(S* except)
    {
        m_Capturing = true;
        for (std::size_t index = 0; index < m_Targets.size(); ++index)
        {
            STarget& target = m_Targets[index];
            if (static_cast<S*>(target.object) != except && !target.object->IsCaptured())
            {
                target.captured = true;
                target.object->Capture();
            }
        }
        m_Capturing = false;
    }

    /// Releases every target but `except` that the link captured; a target that
    /// somebody else holds is left alone.
    void ReleaseCapturedTargets(S* except = nullptr)
    {
        m_Releasing = true;
        for (std::size_t index = 0; index < m_Targets.size(); ++index)
        {
            STarget& target = m_Targets[index];
            if (target.captured && static_cast<S*>(target.object) != except)
            {
                target.captured = false;
                target.object->Release();
            }
        }
        m_Releasing = false;
    }

    bool IsAnySourceCaptured() const
    {
        for (const CItem& item : m_Sources)
        {
            if (item.source->IsCaptured())
                return true;
        }
        return false;
    }

    void IgnoreSources()
    {
        for (CItem& item : m_Sources)
            RemoveCaptureListeners(item);
        m_Sources.clear();
        m_Answered = nullptr;
    }

    CSources m_Sources;
    CTargets m_Targets;
    bool m_Enabled = false;
    bool m_Paused = false;
    bool m_TriggerOnModify = false;
    bool m_Busy = false;
    bool m_Capturing = false;
    bool m_Releasing = false;
    Core::CEventProvider m_EnableChanged;
    /// The source the requested update answers; null for a full update.
    S* m_Answered = nullptr;
    Core::TCommand<TMultipleCaptureObjectLink> m_RunUpdate{this, &TMultipleCaptureObjectLink::UpdateRequested};
    CDeferredNotification m_Deferred{m_RunUpdate};
};

} // namespace Orvex::DataModel
