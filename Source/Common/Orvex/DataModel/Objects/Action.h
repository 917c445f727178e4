#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Enable.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Ownership.h"
#include "Orvex/DataModel/Objects/ActionInfo.h"

namespace Orvex::DataModel::Objects {

/// A named command that a user triggers (a menu item, a skin button, a named
/// action of the editor): `Execute` runs it, the enable state says whether it
/// may run, the description names it.
/// Ownership: the description stays the action's.
class IConstAction : public virtual Core::IConstEnable, public virtual Core::ICommand
{
public:
    /// The description; holders name the action through its setters.
    virtual CActionInfo& GetInfo() = 0;
};

/// An action that can be enabled and disabled.
class IAction : public virtual IConstAction, public virtual Core::IEnable
{
};

/// The plain action around any command. Executing a disabled action, or one
/// without command, does nothing.
/// Thread: the caller's (the GUI thread for menus and skin widgets); the command
/// decides whether it moves to another thread. Real-time safe: as the command.
/// Ownership: the command is owned when built with `owned`; listeners on the
/// providers stay their owners'.
class CAction : public virtual IAction
{
public:
    /// An enabled action with an empty description; `command` may be null.
    CAction(Core::ICommand* command, bool owned);
    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;
    ~CAction() override;

    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEventProvider() override { return m_EnableChanged; }
    CActionInfo& GetInfo() override { return m_Info; }

    /// Notifies only when the state changes.
    void SetEnabled(bool enabled) override;
    void Execute() override;

private:
    CActionInfo m_Info{nullptr, nullptr, nullptr, false};
    Core::TOwnership<Core::ICommand> m_Command;
    Core::CEventProvider m_EnableChanged;
    bool m_Enabled = true;
};

} // namespace Orvex::DataModel::Objects
