#pragma once

#include "Orvex/Core/2DPoint.h"

namespace Orvex::GUI {
class CLightWidget;
class CWindow;
} // namespace Orvex::GUI

namespace Orvex::DataModel::GUIWidgets {

/// Opens a fine-edit dialog that `opener` has just built: hidden, its panel
/// made under the native window that shows `opener`, moved to `screenPoint`
/// (the opener's point on the screen, top-left origin), brought to the front
/// as the key window and shown. False when the opener has no host or the
/// panel could not be made.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the caller keeps the dialog, and deletes it when it opens the
/// next one or goes itself.
bool OpenFineEditDialog(GUI::CWindow& dialog, GUI::CLightWidget& opener, const Core::C2DPoint& screenPoint);

} // namespace Orvex::DataModel::GUIWidgets
