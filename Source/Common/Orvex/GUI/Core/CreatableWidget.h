#pragma once

#include "Orvex/GUI/Core/ChildCreate.h"
#include "Orvex/GUI/Core/Widget.h"

namespace Orvex::GUI {

/// A native widget that makes its own view under a parent.
class ICreatableWidget : public virtual IWidget, public virtual IChildCreate
{
};

} // namespace Orvex::GUI
