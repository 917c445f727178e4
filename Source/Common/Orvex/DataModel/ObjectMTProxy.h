#pragma once

#include "Orvex/Core/AutoLock.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Orvex/Core/Value.h"
#include "Orvex/DataModel/CaptureObjectMTProxyBase.h"

#include <memory>
#include <utility>

namespace Orvex::DataModel {

/// Shows a curve (F = `IFunction`) or a surface (F = `IBinaryFunction`) of a
/// model that lives on another thread (the source) as an object of the proxy's
/// own thread. The proxy publishes its own clone of the source's function, so
/// its thread never evaluates a function of the source's thread.
///
/// Each source change is cloned on the source's thread and waits, under the
/// proxy's lock, for delivery; changes before the delivery only replace the
/// waiting clone, so at most one update per proxy is queued and one
/// notification made. Every change is published: functions are not compared.
/// The capture state crosses as for the value proxies.
/// Thread: GUI (the proxy's thread) for every public operation; constructor and
/// destructor wait for the message loop (the source's thread) to hook and unhook
/// the proxy, and writes wait for it to take them.
/// Real-time safe: no (clones allocate). Ownership: the source and the invokers
/// are borrowed; `GetValue` returns the proxy's own clone, valid until the
/// proxy's thread next publishes one (a caller that keeps it longer clones it).
template <class CO, class Info, class F>
class TConstObjectMTProxy : public TCaptureObjectMTProxyBase<CO, Info, TConstObjectMTProxy<CO, Info, F>>
{
    using Base = TCaptureObjectMTProxyBase<CO, Info, TConstObjectMTProxy>;
    friend Base;

public:
    TConstObjectMTProxy(CO* source, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker* sourceInvoker)
        : Base(source, proxyInvoker, sourceInvoker)
    {
        this->Connect();
    }

    /// Deletes a clone still waiting for delivery. Notifies nobody; a captured
    /// source stays captured.
    ~TConstObjectMTProxy() override
    {
        this->Disconnect();
        Core::CAutoLock lock(&m_Lock);
        m_Pending.reset();
    }

    const F& GetValue() const override { return *m_Published; }

    void UpdateValue() override
    {
        std::unique_ptr<F> delivered;
        {
            Core::CAutoLock lock(&m_Lock);
            delivered.swap(m_Pending);
        }
        if (!delivered)
            return;
        m_Published = std::move(delivered);
        this->m_ValueChangedEvents.Notify();
    }

protected:
    /// Makes `function` the published one.
    void Publish(std::unique_ptr<F> function) { m_Published = std::move(function); }

private:
    void TakeSourceValue() { m_Published.reset(this->m_Source->GetValue().Clone()); }

    void OnSourceValueChanged()
    {
        std::unique_ptr<F> latest(this->m_Source->GetValue().Clone());
        {
            Core::CAutoLock lock(&m_Lock);
            latest.swap(m_Pending);
        }
        // `latest` now holds the clone that was waiting, if any: an update is then
        // already on its way and delivers the newest clone.
        if (!latest)
            this->PostUpdate();
    }

    System::CCriticalSection m_Lock;
    std::unique_ptr<F> m_Published;
    std::unique_ptr<F> m_Pending;
};

/// The writable form: `SetValue` publishes a clone of the function at once and
/// sets the source on its thread, waiting until it has taken it; it notifies
/// nothing itself: the source's own change comes back with the next delivery.
/// Capture and release are published at once and set on the source's thread.
/// Thread: GUI (the proxy's thread). Real-time safe: no.
/// Ownership: the caller keeps the function given to `SetValue`, which may be
/// the proxy's own published one.
template <class O, class CO, class Info, class F>
class TObjectMTProxy : public TConstObjectMTProxy<CO, Info, F>, public virtual TICaptureObjectProxy<CO, O>
{
public:
    TObjectMTProxy(O* source, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker* sourceInvoker)
        : TConstObjectMTProxy<CO, Info, F>(source, proxyInvoker, sourceInvoker), m_WritableSource(source)
    {
    }

    /// Leaves the source captured when the proxy is.
    ~TObjectMTProxy() override = default;

    void SetValue(const F& function) override
    {
        // Cloned before the published clone goes, since `function` may be that
        // one; the source then takes the new clone, which stays put while the
        // call waits.
        this->Publish(std::unique_ptr<F>(function.Clone()));
        using SetCommand = Core::TArgCommand<Core::TIValue<const F&>, const F&>;
        this->InvokeOnSource(new Core::TArgCommandWrapper<SetCommand>(
            m_WritableSource, &Core::TIValue<const F&>::SetValue, this->GetValue()));
    }

    void Capture() override { this->CaptureSource(*m_WritableSource); }
    void Release() override { this->ReleaseSource(*m_WritableSource); }

private:
    O* m_WritableSource;
};

} // namespace Orvex::DataModel
