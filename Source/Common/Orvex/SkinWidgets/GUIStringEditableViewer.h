#pragma once

#include "Orvex/DataModel/Controls/StringControl.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/MouseTarget.h"
#include "Orvex/Graphics/Core/TextDrawer.h"
#include "Orvex/SkinWidgets/GUISysStringFineEditDialog.h"

#include <memory>

namespace Orvex::DataModel::GUIWidgets {

/// The text of a string object that the user can change (the skin's
/// TEXT_FIELD): a left click opens the string fine-edit dialog at the mouse,
/// a right press puts the string back to its description's default text (one
/// capture and one release around it). Display as `CGUIStringViewer`.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the string is borrowed and must outlive the widget or be
/// replaced first (`GetControl().Connect`); control, drawer, mouse handler
/// and the last dialog opened are the widget's.
class CGUIStringEditableViewer : public GUI::CLightWidget
{
public:
    /// Opens the dialog on a click; at most one dialog exists at a time.
    class CMouseEvents : public GUI::CMouseTarget
    {
    public:
        explicit CMouseEvents(CGUIStringEditableViewer& widget);

        /// Opens a new dialog (the previous one goes first), then passes the
        /// click on.
        void OnLeftClick(const GUI::IMouseEvent& event) override;
        /// Not passed on: the press is the whole gesture.
        void OnRightButtonDown(const GUI::IMouseEvent& event) override;

        /// The dialog opened last; null before the first click.
        CGUISysStringFineEditDialog* GetDialog() const { return m_Dialog.get(); }

    private:
        CGUIStringEditableViewer& m_Widget;
        std::unique_ptr<CGUISysStringFineEditDialog> m_Dialog;
    };

    /// `transparent`: no background is painted.
    CGUIStringEditableViewer(StringObject& string, bool transparent);
    ~CGUIStringEditableViewer() override;

    using CLightWidget::GetGraphics;
    /// Font, colours, format and sizing are set here.
    Graphics::CTextDrawer& GetGraphics() override { return m_TextDrawer; }
    GUI::IMouseTarget& GetDefaultMouseTarget() override { return m_MouseEvents; }
    Controls::CStringControl& GetControl() { return m_Control; }
    CMouseEvents& GetMouseEvents() { return m_MouseEvents; }

private:
    Controls::CStringControl m_Control;
    Graphics::CTextDrawer m_TextDrawer{m_Control};
    CMouseEvents m_MouseEvents{*this};
};

} // namespace Orvex::DataModel::GUIWidgets
