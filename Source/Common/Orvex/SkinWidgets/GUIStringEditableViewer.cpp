/*
 * Turns mouse gestures on a displayed string into edits of it. Both handlers act on the widget's
 * one control, which the text drawer also reads: a left click hands it to a new dialog, a right
 * press writes the default through it.
 */
#include "Orvex/SkinWidgets/GUIStringEditableViewer.h"

#include "Orvex/GUI/Core/MouseEvent.h"
#include "Orvex/SkinWidgets/FineEditDialogOpening.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIStringEditableViewer::CMouseEvents::CMouseEvents(CGUIStringEditableViewer& widget)
    : CMouseTarget(&widget.CLightWidget::GetDefaultMouseTarget()), m_Widget(widget)
{
}

void CGUIStringEditableViewer::CMouseEvents::OnLeftClick(const GUI::IMouseEvent& event)
{
    // The old dialog goes first so that its panel closes and its capture ends before another
    // dialog is built on the same control.
    m_Dialog.reset();
    m_Dialog = std::make_unique<CGUISysStringFineEditDialog>(m_Widget.GetControl());
    Core::C2DPoint point = event.GetPosition();
    // Converts the point in place, from widget to screen coordinates, for placing the dialog.
    m_Widget.ClientToScreen(point);
    OpenFineEditDialog(*m_Dialog, m_Widget, point);
    CMouseTarget::OnLeftClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnRightButtonDown(const GUI::IMouseEvent&)
{
    Controls::CStringControl& control = m_Widget.GetControl();
    control.Capture();
    control.SetValue(control.GetConstInfo().GetDefaultValue());
    control.Release();
}

CGUIStringEditableViewer::CGUIStringEditableViewer(StringObject& string, bool transparent) : m_Control(string)
{
    m_TextDrawer.SetTransparent(transparent);
    SetHitTestEnabled(true);
    ConnectGraphics();
}

CGUIStringEditableViewer::~CGUIStringEditableViewer()
{
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
