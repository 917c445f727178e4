#pragma once

#include "Orvex/DataModel/Controls/StringViewer.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/Graphics/Core/TextDrawer.h"

namespace Orvex::DataModel::GUIWidgets {

/// The text of a string object, read-only (the skin's TEXT with a
/// "string_id"). It repaints, and follows the text's size while the drawer
/// sizes itself, whenever the viewed text changes; mouse events reach it and
/// do nothing.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the string is borrowed and must outlive the widget or be
/// replaced first (`GetViewer().Connect`); viewer and drawer are the widget's.
class CGUIStringViewer : public GUI::CLightWidget
{
public:
    /// `transparent`: no background is painted.
    CGUIStringViewer(ConstStringObject& string, bool transparent);
    ~CGUIStringViewer() override;

    using CLightWidget::GetGraphics;
    /// Font, colours, format and sizing are set here.
    Graphics::CTextDrawer& GetGraphics() override { return m_TextDrawer; }
    Controls::CStringViewer& GetViewer() { return m_Viewer; }

private:
    Controls::CStringViewer m_Viewer;
    Graphics::CTextDrawer m_TextDrawer{m_Viewer};
};

} // namespace Orvex::DataModel::GUIWidgets
