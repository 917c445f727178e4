/*
 * Builds a focusable text of a parameter's value that edits it: the constructor connects the
 * drawer and gives it system colours, and one pixel range serves both the mouse and the keyboard
 * control.
 */
#include "Orvex/SkinWidgets/GUIParamTextControl.h"

#include "Orvex/GUI/Core/PlatformUtils.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

constexpr int SystemTextColor = 0;
constexpr int SystemTextBackgroundColor = 2;

} // namespace

CGUIParamTextControl::CGUIParamTextControl(Controls::ParamObject& param, bool transparent)
    : m_Control(param), m_TextViewer(param)
{
    SetAcceptsFocus(true);
    SetHitTestEnabled(true);
    ConnectGraphics();
    Graphics::CTextDrawer& text = m_Graphics.GetTextDrawer();
    text.SetTransparent(transparent);
    text.SetBackgroundColor(GUI::GetSystemColor(SystemTextBackgroundColor));
    text.SetTextColor(GUI::GetSystemColor(SystemTextColor));
}

CGUIParamTextControl::~CGUIParamTextControl()
{
    // The drawer is a member and dies before the base class does.
    DisconnectGraphics();
}

void CGUIParamTextControl::SetPixelRange(int pixels)
{
    m_Mouse.SetPixelRange(pixels);
    m_Keyboard.SetPixelRange(pixels);
}

} // namespace Orvex::DataModel::GUIWidgets
