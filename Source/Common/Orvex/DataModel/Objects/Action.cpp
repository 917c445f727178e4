/*
 * Runs a held command on request while the enabled flag is set, and tells listeners when that flag
 * flips.
 */
#include "Orvex/DataModel/Objects/Action.h"

namespace Orvex::DataModel::Objects {

CAction::CAction(Core::ICommand* command, bool owned)
    : m_Command(command,
                owned ? Core::TOwnership<Core::ICommand>::Owned : Core::TOwnership<Core::ICommand>::Borrowed)
{
}

CAction::~CAction() = default;

void CAction::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    // Stored before notifying, so a listener that asks IsEnabled reads the new state.
    m_Enabled = enabled;
    m_EnableChanged.Notify();
}

void CAction::Execute()
{
    if (m_Enabled && m_Command.Get() != nullptr)
        m_Command.Get()->Execute();
}

} // namespace Orvex::DataModel::Objects
