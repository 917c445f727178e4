#pragma once

#include "Orvex/Core/Capture.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/System/ThreadInvoker.h"
#include "Orvex/DataModel/CaptureObjectProxy.h"

#include <atomic>

namespace Orvex::DataModel {

/// What every thread-crossing proxy shares, whatever its value: the proxy's own
/// providers and published capture state, the listeners on the source, and the
/// two directions of crossing. Toward the source everything is invoked on the
/// source's thread and waited for; toward the proxy, commands embedded in the
/// proxy are posted to the proxy's thread, which publishes and notifies there.
///
/// CO is the source's read-only capture object type, Info its description.
/// Proxy, the read-only proxy built on this class, keeps the value and supplies,
/// as members this class may call:
/// - `TakeSourceValue()`: on the source's thread while the proxy's thread waits,
///   makes the source's value the published one;
/// - `OnSourceValueChanged()`: the listener on the source's value changes.
/// Proxy connects in its constructor body, once its value exists, and
/// disconnects in its destructor body.
///
/// Thread: GUI (the proxy's thread, to which its invoker posts) for the public
/// operations, the notifications and the deliveries; message loop (the source's
/// thread) for the listeners on the source.
/// Real-time safe: no. Ownership: the source and the invokers are borrowed; the
/// source outlives the proxy, and the owner of the proxy-side invoker discards
/// the proxy's queued commands before and after destroying it.
template <class CO, class Info, class Proxy>
class TCaptureObjectMTProxyBase : public virtual TIConstCaptureObjectProxy<CO>
{
public:
    TCaptureObjectMTProxyBase(const TCaptureObjectMTProxyBase&) = delete;
    TCaptureObjectMTProxyBase& operator=(const TCaptureObjectMTProxyBase&) = delete;

    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChangedEvents; }
    /// The source's own description, read without crossing threads.
    const Info& GetConstInfo() const override { return m_Source->GetInfo(); }
    Info& GetInfo() override { return m_Source->GetInfo(); }
    Core::IEventProvider& GetCaptureEventProvider() override { return m_CaptureEvents; }
    Core::IEventProvider& GetReleaseEventProvider() override { return m_ReleaseEvents; }
    /// The capture state as published on the proxy's thread.
    bool IsCaptured() const override { return m_Captured; }

protected:
    TCaptureObjectMTProxyBase(CO* source, System::IThreadInvoker* proxyInvoker,
                              System::IThreadInvoker* sourceInvoker)
        : m_Source(source), m_ProxyInvoker(proxyInvoker), m_SourceInvoker(sourceInvoker),
          m_UpdateCommand(this, &IProxyValueUpdate::UpdateValue),
          m_CaptureStateCommand(this, &TCaptureObjectMTProxyBase::UpdateCaptureState)
    {
    }

    ~TCaptureObjectMTProxyBase() override = default;

    /// Hooks the proxy to its source and takes the source's state, on the
    /// source's thread; returns when done.
    void Connect() { InvokeOnSource(NewCommand(&TCaptureObjectMTProxyBase::ConnectToSource)); }
    /// Unhooks the proxy from its source, on the source's thread; returns when done.
    void Disconnect() { InvokeOnSource(NewCommand(&TCaptureObjectMTProxyBase::DisconnectFromSource)); }

    /// Runs `command` (owned) on the source's thread and waits for it.
    void InvokeOnSource(Core::ICommand* command) { m_SourceInvoker->Invoke(command, true); }

    /// Asks the proxy's thread to run `UpdateValue`.
    void PostUpdate() { m_ProxyInvoker->Post(&m_UpdateCommand, false); }

    /// The writes of a writable proxy: the proxy publishes the new capture state
    /// at once, sets the source, and notifies when its own state changed.
    void CaptureSource(Core::ICapture& source)
    {
        const bool wasCaptured = m_Captured.exchange(true);
        InvokeOnSource(new Core::TCommand<Core::ICapture>(&source, &Core::ICapture::Capture));
        if (!wasCaptured)
            m_CaptureEvents.Notify();
    }

    void ReleaseSource(Core::ICapture& source)
    {
        const bool wasCaptured = m_Captured.exchange(false);
        InvokeOnSource(new Core::TCommand<Core::ICapture>(&source, &Core::ICapture::Release));
        if (wasCaptured)
            m_ReleaseEvents.Notify();
    }

    Core::CEventProvider m_ValueChangedEvents;
    CO* m_Source;

private:
    void ConnectToSource()
    {
        auto* proxy = static_cast<Proxy*>(this);
        m_CaptureListener = NewCommand(&TCaptureObjectMTProxyBase::OnSourceCaptured);
        m_ReleaseListener = NewCommand(&TCaptureObjectMTProxyBase::OnSourceReleased);
        m_ValueListener = new Core::TCommand<Proxy>(proxy, &Proxy::OnSourceValueChanged);
        m_Source->GetCaptureEventProvider().AddListener(m_CaptureListener);
        m_Source->GetReleaseEventProvider().AddListener(m_ReleaseListener);
        m_Source->GetValueChangedEventProvider().AddListener(m_ValueListener);
        proxy->TakeSourceValue();
        m_Captured = m_Source->IsCaptured();
        m_PendingCaptured = m_Captured.load();
    }

    Core::ICommand* NewCommand(void (TCaptureObjectMTProxyBase::*target)())
    {
        return new Core::TCommand<TCaptureObjectMTProxyBase>(this, target);
    }

    void DisconnectFromSource()
    {
        m_Source->GetCaptureEventProvider().RemoveListener(m_CaptureListener, true);
        m_Source->GetReleaseEventProvider().RemoveListener(m_ReleaseListener, true);
        m_Source->GetValueChangedEventProvider().RemoveListener(m_ValueListener, true);
    }

    void OnSourceCaptured()
    {
        m_PendingCaptured = true;
        if (!m_Captured)
            m_ProxyInvoker->Post(&m_CaptureStateCommand, false);
    }

    void OnSourceReleased()
    {
        m_PendingCaptured = false;
        if (m_Captured)
            m_ProxyInvoker->Post(&m_CaptureStateCommand, false);
    }

    void UpdateCaptureState()
    {
        const bool captured = m_PendingCaptured;
        if (captured == m_Captured)
            return;
        m_Captured = captured;
        // A source event that came while this ran may have found the old
        // published state and posted nothing: take it up with another delivery.
        if (m_PendingCaptured != captured)
            m_ProxyInvoker->Post(&m_CaptureStateCommand, false);
        if (captured)
            m_CaptureEvents.Notify();
        else
            m_ReleaseEvents.Notify();
    }

    Core::CEventProvider m_CaptureEvents;
    Core::CEventProvider m_ReleaseEvents;
    System::IThreadInvoker* m_ProxyInvoker;
    System::IThreadInvoker* m_SourceInvoker;
    // Read by the source's listeners to decide whether to post; sequentially
    // consistent so that a source event crossing a delivery is seen by one side.
    std::atomic<bool> m_Captured{false};
    std::atomic<bool> m_PendingCaptured{false};
    Core::ICommand* m_ValueListener = nullptr;
    Core::ICommand* m_CaptureListener = nullptr;
    Core::ICommand* m_ReleaseListener = nullptr;
    Core::TCommand<IProxyValueUpdate> m_UpdateCommand;
    Core::TCommand<TCaptureObjectMTProxyBase> m_CaptureStateCommand;
};

} // namespace Orvex::DataModel
