#pragma once

#include "Orvex/Core/Capture.h"
#include "Orvex/Core/Command.h"
#include "Orvex/GUI/Core/NativeWindow.h"
#include "Orvex/GUI/Core/WidgetEventsTarget.h"

namespace Orvex::GUI {
class CWidgetLayoutCell;
class IWidget;
} // namespace Orvex::GUI

namespace Orvex::DataModel::GUIWidgets {

/// What the fine-edit dialogs share: a small utility panel with an edit box
/// of type TEditBox (a parameter or a string edit box) that captures the
/// edited object when it opens and releases it when it closes, shows the
/// object's name as its title, selects the whole text and gives the box the
/// keyboard focus. The panel closes as soon as the edit is over: at once on
/// Return and by its close button; after the current event when the box
/// loses the keyboard focus or the panel the key status, since those changes
/// are still under way in the panel when they are announced. What the box
/// hands to its object while editing is the result; the panel itself neither
/// commits nor restores.
///
/// Openers build one dialog per opening (`OpenFineEditDialog`) and delete it
/// on the next opening or with themselves. Deleting a dialog closes its panel
/// first, so its capture always ends; a close still posted for the panel is
/// dropped with the panel's invoker (when the panel closes or the dialog
/// goes), never run on a freed dialog.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the captured object is borrowed and must outlive the dialog;
/// the edit box is the dialog's.
template <class TEditBox>
class TGUISysFineEditDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    TGUISysFineEditDialog(const TGUISysFineEditDialog&) = delete;
    TGUISysFineEditDialog& operator=(const TGUISysFineEditDialog&) = delete;
    /// Closes the panel while the dialog is whole, then stops listening.
    ~TGUISysFineEditDialog() override;

    /// Captures the object, then fills and lays out the panel and focuses the
    /// edit box; false without a content view (the panel then closes and
    /// releases at once).
    bool OnOpen(const GUI::IWindowCreateEvent& event) override;
    /// Releases the object.
    void OnClose(const GUI::IEvent& event) override;

    TEditBox& GetEditBox() { return m_EditBox; }

protected:
    /// `captured` is what the dialog captures while open; `edited` builds the
    /// edit box.
    template <class TEdited>
    TGUISysFineEditDialog(TEdited& edited, Core::ICapture& captured)
        : CWidgetEventsTarget(CWindow::GetEventsTarget()), m_EditBox(edited), m_Captured(captured)
    {
    }

    bool OnCreateNative(Platform::Objects::id parentWindow) override { return CreatePanel(parentWindow); }
    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }

    /// The panel's title: the edited object's name.
    virtual const char* GetEditedName() = 0;
    /// Sets up the edit box once it exists, before its text is selected.
    virtual void PrepareEditBox() {}
    /// Adds what shows right of the edit box to the content; nothing here.
    virtual void AddContent(GUI::IWidget& content, GUI::CWidgetLayoutCell& contentCell);
    /// A cell of `widget` alone, measured, at the end of `contentCell`.
    static void AddWidgetCell(GUI::IWidget& widget, GUI::CWidgetLayoutCell& contentCell);

private:
    void CloseWindow() { Close(); }
    void OnWindowFocusChanged();
    /// Closes the panel from the run loop, once the current event is over.
    void PostClose();
    void StopListening();

    TEditBox m_EditBox;
    Core::TCommand<TGUISysFineEditDialog> m_FocusCommand{this, &TGUISysFineEditDialog::OnWindowFocusChanged};
    Core::TCommand<TGUISysFineEditDialog> m_CloseCommand{this, &TGUISysFineEditDialog::CloseWindow};
    Core::TCommand<TGUISysFineEditDialog> m_PostCloseCommand{this, &TGUISysFineEditDialog::PostClose};
    Core::ICapture& m_Captured;
};

} // namespace Orvex::DataModel::GUIWidgets
