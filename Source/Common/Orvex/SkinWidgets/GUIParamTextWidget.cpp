/*
 * Shows a parameter's value as text that the mouse passes through, its drawer coloured before it
 * is connected.
 */
#include "Orvex/SkinWidgets/GUIParamTextWidget.h"

#include "Orvex/GUI/Core/PlatformUtils.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

constexpr int TextColorKind = 0;
constexpr int TextBackgroundColorKind = 2;

} // namespace

CGUIParamTextWidget::CGUIParamTextWidget(ConstParamObject& object) : m_TextViewer(object)
{
    m_TextDrawer.SetBackgroundColor(GUI::GetSystemColor(TextBackgroundColorKind));
    m_TextDrawer.SetTextColor(GUI::GetSystemColor(TextColorKind));
    ConnectGraphics();
    SetHitTestEnabled(false);
}

CGUIParamTextWidget::~CGUIParamTextWidget()
{
    // The drawer, a member, is destroyed before the base it was connected to.
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
