#pragma once

#include "Orvex/GUI/ChildCreate.h"
#include "Orvex/GUI/Window.h"

namespace Orvex::GUI {

/// A window that makes its own native window under a parent.
class ICreatableWindow : public virtual IWindow, public virtual IChildCreate
{
};

} // namespace Orvex::GUI
