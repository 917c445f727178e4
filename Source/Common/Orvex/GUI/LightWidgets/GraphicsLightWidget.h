#pragma once

#include "Orvex/Core/Ownership.h"
#include "Orvex/GUI/Core/LightWidget.h"

namespace Orvex::GUI::LightWidgets {

/// A light widget that shows one drawing and nothing else: its size, hit
/// test, transparency and redraws are the drawing's.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the drawing is owned when `owned` is set, else borrowed (it
/// must then outlive the widget).
class CGraphicsLightWidget : public CLightWidget
{
public:
    /// `graphics` must not be null.
    CGraphicsLightWidget(Graphics::I2DGraphics* graphics, bool owned);
    /// Stops listening to the drawing before it may go.
    ~CGraphicsLightWidget() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics& GetGraphics() override;

private:
    Core::TOwnership<Graphics::I2DGraphics> m_Graphics;
};

} // namespace Orvex::GUI::LightWidgets
