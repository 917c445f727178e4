#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/Objects/Action.h"
#include "Orvex/DataModel/Objects/ActionInfo.h"

namespace Orvex::DataModel::Objects {

/// What the action wrappers share: the description, the target object, and
/// the enabled state as the target tells it. With an enabled getter of the
/// target, `IsEnabled` asks it and keeps the answer; without one it answers
/// the cached flag. With an enable-changed provider of the target, the
/// wrapper listens to it for its whole life and tells its own listeners.
/// I is the action interface the wrapper implements (`IAction` or
/// `IConstAction`).
/// Thread: the target's (the GUI thread as a rule). Real-time safe: no.
/// Ownership: the target is borrowed and must outlive the wrapper.
template <class T, class I>
class TActionWrapperBase : public virtual I
{
public:
    using Getter = bool (T::*)() const;
    using ProviderGetter = Core::IEventProvider& (T::*)();

    TActionWrapperBase(const TActionWrapperBase&) = delete;
    TActionWrapperBase& operator=(const TActionWrapperBase&) = delete;
    ~TActionWrapperBase() override
    {
        if (m_TargetProvider != nullptr)
            m_TargetProvider->RemoveListener(&m_Forwarder);
    }

    CActionInfo& GetInfo() override { return m_Info; }
    Core::IEventProvider& GetEnableChangedEventProvider() override { return m_EnableChanged; }

    bool IsEnabled() const override
    {
        if (m_Getter != nullptr)
            m_Enabled = (m_Target->*m_Getter)();
        return m_Enabled;
    }

protected:
    TActionWrapperBase(T* target, Getter getter, ProviderGetter provider) : m_Target(target), m_Getter(getter)
    {
        if (provider != nullptr && target != nullptr)
        {
            m_TargetProvider = &(target->*provider)();
            m_TargetProvider->AddListener(m_Forwarder);
        }
    }

    T* GetTarget() const { return m_Target; }
    bool HasTargetProvider() const { return m_TargetProvider != nullptr; }
    /// The flag as last stored or asked; the wrapper's own state without a getter.
    bool& CachedEnabled() const { return m_Enabled; }
    void NotifyEnableChanged() const { m_EnableChanged.Notify(); }

private:
    CActionInfo m_Info{nullptr, nullptr, nullptr, false};
    T* m_Target;
    Getter m_Getter;
    Core::IEventProvider* m_TargetProvider = nullptr;
    Core::CEventProvider m_EnableChanged;
    Core::TConstCommand<Core::INotify> m_Forwarder{&m_EnableChanged, &Core::INotify::Notify};
    mutable bool m_Enabled = true;
};

} // namespace Orvex::DataModel::Objects
