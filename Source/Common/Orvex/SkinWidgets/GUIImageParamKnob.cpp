/*
 * Sets up a focusable knob whose mouse and keyboard handlers edit one shared parameter binding.
 */
#include "Orvex/SkinWidgets/GUIImageParamKnob.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIImageParamKnob::CGUIImageParamKnob(Controls::ParamObject& param) : m_Control(param)
{
    ConnectGraphics();
    SetAcceptsFocus(true);
    m_Graphics.SetImagesCount(2);
}

CGUIImageParamKnob::~CGUIImageParamKnob()
{
    DisconnectGraphics();
}

void CGUIImageParamKnob::SetPixelRange(int pixels)
{
    // Setting the range through GetMouseControl alone would leave the keys on the old one.
    m_Mouse.SetPixelRange(pixels);
    m_Keyboard.SetPixelRange(pixels);
}

} // namespace Orvex::DataModel::GUIWidgets
