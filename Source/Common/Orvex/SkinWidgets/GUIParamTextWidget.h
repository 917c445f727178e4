#pragma once

#include "Orvex/DataModel/Controls/ParamTextViewer.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/Graphics/Core/TextDrawer.h"

namespace Orvex::DataModel::GUIWidgets {

/// The text of a parameter's current value (the skin's PARAM_TEXT, and the
/// unit label of the parameter fine-edit dialog). It takes no input: the
/// mouse goes to whatever lies beneath it. The text repaints, and the widget
/// follows the text's size while the drawer sizes itself, only when the
/// rendered text changes.
/// At first: the system's text colour over its text background colour.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the parameter is borrowed and must outlive the widget or be
/// replaced first (`GetTextViewer().Connect`); viewer and drawer are the
/// widget's.
class CGUIParamTextWidget : public GUI::CLightWidget
{
public:
    explicit CGUIParamTextWidget(ConstParamObject& object);
    ~CGUIParamTextWidget() override;

    using CLightWidget::GetGraphics;
    /// Font, colours, format and sizing are set here.
    Graphics::CTextDrawer& GetGraphics() override { return m_TextDrawer; }
    /// The binding to the parameter and the converter of its text.
    Controls::CParamTextViewer& GetTextViewer() { return m_TextViewer; }

private:
    Controls::CParamTextViewer m_TextViewer;
    Graphics::CTextDrawer m_TextDrawer{m_TextViewer};
};

} // namespace Orvex::DataModel::GUIWidgets
