#pragma once

#include "Orvex/GUI/Core/ChildCreate.h"
#include "Orvex/GUI/Core/Window.h"

namespace Orvex::GUI {

/// A window that makes its own native window under a parent.
class ICreatableWindow : public virtual IWindow, public virtual IChildCreate
{
};

} // namespace Orvex::GUI
