#pragma once

#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/OwnershipWithClone.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/ConstCapture.h"

namespace Orvex::DataModel::Objects {

/// The read-only capture object whose value is a function object F (`IFunction`
/// for curves, `IBinaryFunction` for surfaces), with its own description
/// (`Description`, which implements `Info`). The held function is never null.
///
/// Derived classes that present a function of their own (the formula objects)
/// replace it in `m_Function` and notify `m_ValueChanged` themselves.
/// Thread: one at a time (the thread of its model). Real-time safe: reading yes.
/// Ownership: the function is owned or borrowed as the constructor said; the
/// reference `GetValue` returns is valid until the function is next replaced.
template <class F, class Info, class Description>
class TConstCaptureFunction : public virtual TIConstCaptureObject<const F&, Info>, public CConstCapture
{
public:
    TConstCaptureFunction(const TConstCaptureFunction&) = delete;
    TConstCaptureFunction& operator=(const TConstCaptureFunction&) = delete;
    /// Notifies nobody, also when captured; deletes the function when owned.
    ~TConstCaptureFunction() override = default;

    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }
    const F& GetValue() const override { return *m_Function.Get(); }
    const Info& GetConstInfo() const override { return m_Info; }
    Description& GetInfo() override { return m_Info; }

protected:
    /// Holds `function`, owned with `owned`; without one, an owned clone of
    /// `fallback`. Notifies nobody.
    TConstCaptureFunction(F* function, bool owned, const F& fallback)
        : m_Function(function != nullptr ? function : fallback.Clone(),
                     function == nullptr || owned ? Ownership::Owned : Ownership::Borrowed)
    {
    }

    using Ownership = Core::TOwnership<const F>;

    Core::TOwnershipWithClone<const F> m_Function;
    Core::CEventProvider m_ValueChanged;

private:
    Description m_Info{"", ""};
};

/// The writable form of a read-only function capture object `ConstBase`.
/// Every `SetValue` holds a clone of the function given and notifies, since two
/// functions cannot be compared.
/// Thread: one at a time. Real-time safe: no (SetValue allocates).
/// Ownership: the caller keeps the function it passes to `SetValue`.
template <class ConstBase, class F, class Info>
class TCaptureFunction : public ConstBase, public virtual TICaptureObject<const F&, Info>
{
public:
    /// Holds an owned clone of the default function.
    TCaptureFunction() : ConstBase(nullptr, false) {}

    void SetValue(const F& function) override
    {
        // Cloned before the held function goes: `function` may be that one.
        this->m_Function.Reset(function.Clone(), ConstBase::Ownership::Owned);
        this->m_ValueChanged.Notify();
    }

    void Capture() override { this->GetCaptureState().Capture(); }
    void Release() override { this->GetCaptureState().Release(); }
};

} // namespace Orvex::DataModel::Objects
