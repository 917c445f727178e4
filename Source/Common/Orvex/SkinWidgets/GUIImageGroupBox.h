#pragma once

#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/ImageGroupBoxGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// A decorative frame drawn from nine images (`CImageGroupBoxGraphics`,
/// filled through `GetGraphics`). It takes no input: the mouse reaches
/// whatever lies beneath or above it.
/// Thread: the GUI thread. Real-time safe: no.
class CGUIImageGroupBox : public GUI::CLightWidget
{
public:
    CGUIImageGroupBox();
    ~CGUIImageGroupBox() override;

    using CLightWidget::GetGraphics;
    CImageGroupBoxGraphics& GetGraphics() override { return m_Graphics; }

private:
    CImageGroupBoxGraphics m_Graphics;
};

} // namespace Orvex::DataModel::GUIWidgets
