#pragma once

#include "Orvex/DataModel/Objects/ActionWrapperBase.h"

namespace Orvex::DataModel::Objects {

/// An action that calls a member of its target when executed, at once, on
/// the caller's thread. Optionally the target supplies the enabled state:
/// a getter (asked by `IsEnabled`), a setter (told by `SetEnabled`) and an
/// enable-changed provider (forwarded to the action's own listeners).
/// `SetEnabled` stores a changed flag, passes it to the target's setter when
/// there is one, and notifies unless the target has both a setter and a
/// provider (which then tells of the change itself).
/// Thread: the target's (the GUI thread as a rule). Real-time safe: no.
/// Ownership: the target is borrowed and must outlive the action.
template <class T>
class TActionWrapper : public TActionWrapperBase<T, IAction>
{
public:
    using Base = TActionWrapperBase<T, IAction>;
    using Method = void (T::*)();
    using Setter = void (T::*)(bool);

    TActionWrapper(T* target, Method execute, typename Base::Getter getter = nullptr, Setter setter = nullptr,
                   typename Base::ProviderGetter provider = nullptr)
        : Base(target, getter, provider), m_Execute(execute), m_Setter(setter)
    {
    }

    void SetEnabled(bool enabled) override
    {
        if (enabled == this->CachedEnabled())
            return;
        this->CachedEnabled() = enabled;
        if (m_Setter != nullptr)
            (this->GetTarget()->*m_Setter)(enabled);
        if (m_Setter == nullptr || !this->HasTargetProvider())
            this->NotifyEnableChanged();
    }

    void Execute() override
    {
        if (this->GetTarget() != nullptr && m_Execute != nullptr)
            (this->GetTarget()->*m_Execute)();
    }

private:
    Method m_Execute;
    Setter m_Setter;
};

} // namespace Orvex::DataModel::Objects
