#pragma once

#include "Orvex/DataModel/CaptureText.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/Graphics/Core/TextDrawer.h"

namespace Orvex::GUI::LightWidgets {

/// A light widget that shows a text of its own: owners write the text
/// through `GetText` and set font, colours, format and sizing on the drawer
/// (`GetGraphics`). Every change of the text repaints it and, while the
/// drawer follows its text, resizes the widget.
/// At first: the empty text in the system's text colour over its text
/// background colour.
/// Thread: the GUI thread. Real-time safe: no.
class CTextLightWidget : public CLightWidget
{
public:
    /// `transparent`: no background is painted.
    explicit CTextLightWidget(bool transparent);
    ~CTextLightWidget() override;

    using CLightWidget::GetGraphics;
    /// The text drawer. Ownership: the widget's.
    Graphics::CTextDrawer& GetGraphics() override;
    /// The text shown. Ownership: the widget's.
    DataModel::CCaptureText& GetText() { return m_Text; }

private:
    DataModel::CCaptureText m_Text{""};
    Graphics::CTextDrawer m_Drawer{m_Text};
};

} // namespace Orvex::GUI::LightWidgets
