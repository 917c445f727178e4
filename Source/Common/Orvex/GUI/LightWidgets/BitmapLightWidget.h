#pragma once

#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/Graphics/Core/ImageGraphics.h"

namespace Orvex::GUI::LightWidgets {

/// A light widget that shows one picture through its own image drawing:
/// callers set the picture, the draw mode and the size on `GetGraphics`.
/// Thread: the GUI thread. Real-time safe: no.
class CBitmapLightWidget : public CLightWidget
{
public:
    /// No picture, size (0, 0).
    CBitmapLightWidget();
    ~CBitmapLightWidget() override;

    using CLightWidget::GetGraphics;
    /// The image drawing. Ownership: the widget's.
    Graphics::CImageGraphics& GetGraphics() override;

private:
    Graphics::CImageGraphics m_Image;
};

} // namespace Orvex::GUI::LightWidgets
