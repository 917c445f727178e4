/*
 * Shows a dialog only once its panel exists and stands at the requested point.
 */
#include "Orvex/SkinWidgets/FineEditDialogOpening.h"

#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/NativeWindow.h"

namespace Orvex::DataModel::GUIWidgets {

bool OpenFineEditDialog(GUI::CWindow& dialog, GUI::CLightWidget& opener, const Core::C2DPoint& screenPoint)
{
    dialog.SetVisible(false);
    // On failure the dialog stays hidden, neither moved nor raised.
    if (!dialog.Create(static_cast<GUI::ILightWidget&>(opener)))
        return false;
    dialog.SetPosition(screenPoint);
    dialog.BringToFront();
    dialog.SetVisible(true);
    return true;
}

} // namespace Orvex::DataModel::GUIWidgets
