#pragma once

#include "Orvex/GUI/Object.h"
#include "Orvex/GUI/SystemObject.h"

namespace Orvex::GUI {

/// A window: one native window of its own.
/// Thread: the GUI thread. Real-time safe: no.
class IWindow : public virtual IObject, public virtual ISystemObject
{
};

} // namespace Orvex::GUI
