/*
 * Connects a drawing supplied by the caller to the light widget base for the widget's lifetime.
 */
#include "Orvex/GUI/LightWidgets/GraphicsLightWidget.h"

namespace Orvex::GUI::LightWidgets {

CGraphicsLightWidget::CGraphicsLightWidget(Graphics::I2DGraphics* graphics, bool owned)
    : m_Graphics(graphics, owned ? Core::TOwnership<Graphics::I2DGraphics>::Owned
                                 : Core::TOwnership<Graphics::I2DGraphics>::Borrowed)
{
    ConnectGraphics();
}

CGraphicsLightWidget::~CGraphicsLightWidget()
{
    // m_Graphics is destroyed before the base destructor runs, so this cannot wait.
    DisconnectGraphics();
}

Graphics::I2DGraphics& CGraphicsLightWidget::GetGraphics()
{
    return *m_Graphics.Get();
}

} // namespace Orvex::GUI::LightWidgets
