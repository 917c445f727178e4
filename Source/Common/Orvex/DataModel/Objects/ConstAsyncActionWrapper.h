#pragma once

#include "Orvex/Core/System/AsyncCommand.h"
#include "Orvex/DataModel/Objects/ActionWrapperBase.h"

namespace Orvex::DataModel::Objects {

/// An action whose work runs later: `Execute` posts a call of a member of the
/// target to a thread invoker (`System::TAsyncCommand`), so that a button or
/// menu item that triggers it returns before the work starts. The enabled
/// state is read-only: the target's getter when given, else true; the
/// target's enable-changed provider, when given, is forwarded.
/// Thread: `Execute` the GUI thread as a rule; the member runs on the
/// invoker's thread, which must also destroy the action. Real-time safe: no.
/// Ownership: the target and the invoker are borrowed.
template <class T>
class TConstAsyncActionWrapper : public TActionWrapperBase<T, IConstAction>
{
public:
    using Base = TActionWrapperBase<T, IConstAction>;
    using Method = void (T::*)();

    TConstAsyncActionWrapper(T* target, Method execute, System::IThreadInvoker* invoker,
                             typename Base::Getter getter = nullptr,
                             typename Base::ProviderGetter provider = nullptr)
        : Base(target, getter, provider), m_Command(target, execute, invoker)
    {
    }

    void Execute() override { m_Command.Execute(); }

    /// The posting command, for holders that execute it as a plain command
    /// (a context click of the skin window).
    System::TAsyncCommand<T>& GetCommand() { return m_Command; }

private:
    System::TAsyncCommand<T> m_Command;
};

} // namespace Orvex::DataModel::Objects
