/*
 * Connects the widget's image member to the light widget base on construction and disconnects it
 * on destruction.
 */
#include "Orvex/GUI/LightWidgets/BitmapLightWidget.h"

namespace Orvex::GUI::LightWidgets {

CBitmapLightWidget::CBitmapLightWidget()
{
    ConnectGraphics();
}

CBitmapLightWidget::~CBitmapLightWidget()
{
    DisconnectGraphics();
}

Graphics::CImageGraphics& CBitmapLightWidget::GetGraphics()
{
    return m_Image;
}

} // namespace Orvex::GUI::LightWidgets
