/*
 * Attaches the frame's drawer and takes the widget out of hit testing.
 */
#include "Orvex/SkinWidgets/GUIImageGroupBox.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIImageGroupBox::CGUIImageGroupBox()
{
    ConnectGraphics();
    SetHitTestEnabled(false);
}

CGUIImageGroupBox::~CGUIImageGroupBox()
{
    // Members die after this body.
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
