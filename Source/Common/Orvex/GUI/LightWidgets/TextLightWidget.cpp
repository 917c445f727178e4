/*
 * Shows text through a drawer member, which gets its transparency and system colours before it is
 * connected to the light widget base.
 */
#include "Orvex/GUI/LightWidgets/TextLightWidget.h"

#include "Orvex/GUI/Core/PlatformUtils.h"

namespace Orvex::GUI::LightWidgets {

namespace {

constexpr int TextColorKind = 0;
constexpr int TextBackgroundColorKind = 2;

} // namespace

CTextLightWidget::CTextLightWidget(bool transparent)
{
    m_Drawer.SetTransparent(transparent);
    m_Drawer.SetBackgroundColor(GetSystemColor(TextBackgroundColorKind));
    m_Drawer.SetTextColor(GetSystemColor(TextColorKind));
    ConnectGraphics();
}

CTextLightWidget::~CTextLightWidget()
{
    // The drawer is gone by the time the base destructor runs.
    DisconnectGraphics();
}

Graphics::CTextDrawer& CTextLightWidget::GetGraphics()
{
    return m_Drawer;
}

} // namespace Orvex::GUI::LightWidgets
