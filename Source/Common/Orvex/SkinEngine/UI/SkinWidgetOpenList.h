#pragma once

#include "Orvex/Core/Command.h"

namespace Orvex::GUI {
class IChildCreate;
}

namespace Orvex::SkinEngine {

/// Where the native widgets and tooltip windows of a skin wait to be created:
/// their parents must exist first, so the builder queues one command per
/// widget while parsing and runs the queue once the skin is read.
/// Thread: the GUI thread. Real-time safe: no.
class ISkinWidgetOpenList
{
public:
    /// Appends an entry for `element`. Ownership: the list takes `command`.
    virtual void AddOpenCommand(GUI::IChildCreate* element, Core::ICommand* command) = 0;
    /// Destroys, unrun, the command of the first entry of `element` and
    /// removes the entry; nothing when there is none.
    virtual void RemoveOpenCommand(GUI::IChildCreate* element) = 0;
    virtual ~ISkinWidgetOpenList() = default;
};

} // namespace Orvex::SkinEngine
