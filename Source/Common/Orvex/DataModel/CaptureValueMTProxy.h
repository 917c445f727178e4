#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Value.h"
#include "Orvex/DataModel/CaptureObjectMTProxyBase.h"

namespace Orvex::DataModel {

/// Shows a float parameter or a string of a model that lives on another thread
/// (the source) as an object of the proxy's own thread. The proxy keeps its own
/// copy of the value in a Holder (`Objects::CParamFloatValueHolder` or
/// `Objects::CStringValueHolder`), which only the proxy's thread reads through
/// `GetValue`.
///
/// A source change is recorded on the source's thread and, when it differs from
/// the published value, an update is posted to the proxy's thread, which
/// publishes the latest value the source reported with one notification; a
/// value that changed and came back before the delivery is not notified. The
/// capture state crosses the same way: a capture and a release between two
/// deliveries publish nothing.
/// Thread: GUI (the proxy's thread) for every public operation; constructor and
/// destructor wait for the message loop (the source's thread) to hook and unhook
/// the proxy, and writes wait for it to take them.
/// Real-time safe: no. Ownership: the source and the invokers are borrowed; for
/// strings `GetValue` returns the proxy's own text, never null, valid until the
/// proxy's thread next publishes a text.
template <class CO, class Info, class T, class Holder>
class TConstCaptureValueMTProxy
    : public TCaptureObjectMTProxyBase<CO, Info, TConstCaptureValueMTProxy<CO, Info, T, Holder>>
{
    using Base = TCaptureObjectMTProxyBase<CO, Info, TConstCaptureValueMTProxy>;
    friend Base;

public:
    TConstCaptureValueMTProxy(CO* source, System::IThreadInvoker* proxyInvoker,
                              System::IThreadInvoker* sourceInvoker)
        : Base(source, proxyInvoker, sourceInvoker)
    {
        this->Connect();
    }

    /// Notifies nobody; a captured source stays captured.
    ~TConstCaptureValueMTProxy() override { this->Disconnect(); }

    T GetValue() const override { return m_Published.Get(); }

    void UpdateValue() override
    {
        const Holder latest(m_Pending);
        if (m_Published.Equals(latest.Get()))
            return;
        m_Published.Set(latest.Get());
        // A source change that came while this ran may have found the old
        // published value and posted nothing: take it up with another delivery.
        if (!m_Pending.Equals(m_Published.Get()))
            this->PostUpdate();
        this->m_ValueChangedEvents.Notify();
    }

protected:
    /// Publishes `value` at once; true when it differs from the published one.
    bool Publish(T value)
    {
        if (m_Published.Equals(value))
            return false;
        m_Published.Set(value);
        return true;
    }

private:
    void TakeSourceValue()
    {
        const T value = this->m_Source->GetValue();
        m_Published.Set(value);
        m_Pending.Set(value);
    }

    void OnSourceValueChanged()
    {
        m_Pending.Set(this->m_Source->GetValue());
        if (!m_Published.Equals(m_Pending.Get()))
            this->PostUpdate();
    }

    Holder m_Published;
    Holder m_Pending;
};

/// The writable form: value, capture and release are published at once, then
/// set on the source's thread, waiting until the source has taken them. When
/// the source stores another value than the one given (a parameter keeps to its
/// range), the next delivery publishes the source's value.
/// Thread: GUI (the proxy's thread). Real-time safe: no. Ownership: a text given
/// to `SetValue` is read only while the call lasts.
template <class O, class CO, class Info, class T, class Holder>
class TCaptureValueMTProxy : public TConstCaptureValueMTProxy<CO, Info, T, Holder>,
                             public virtual TICaptureObjectProxy<CO, O>
{
public:
    TCaptureValueMTProxy(O* source, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker* sourceInvoker)
        : TConstCaptureValueMTProxy<CO, Info, T, Holder>(source, proxyInvoker, sourceInvoker),
          m_WritableSource(source)
    {
    }

    /// Leaves the source captured when the proxy is.
    ~TCaptureValueMTProxy() override = default;

    /// Notifies the value listeners after the source took the value, when it
    /// differs from the published one.
    void SetValue(T value) override
    {
        const bool changed = this->Publish(value);
        using SetCommand = Core::TArgCommand<Core::TIValue<T>, T>;
        this->InvokeOnSource(
            new Core::TArgCommandWrapper<SetCommand>(m_WritableSource, &Core::TIValue<T>::SetValue, value));
        if (changed)
            this->m_ValueChangedEvents.Notify();
    }

    void Capture() override { this->CaptureSource(*m_WritableSource); }
    void Release() override { this->ReleaseSource(*m_WritableSource); }

private:
    O* m_WritableSource;
};

} // namespace Orvex::DataModel
