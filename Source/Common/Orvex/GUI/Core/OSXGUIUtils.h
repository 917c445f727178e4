#pragma once

namespace Orvex::GUI::OSXGUIUtils {

// The desktop's message boxes: application-modal alerts with a headline (the
// title) and an explanation (the text) below it, and one default button.
// `parent`, the caller's native view or window or null, places nothing.
// Each call returns when the user closes the alert.
// Thread: GUI (the thread that runs the desktop's event loop). Real-time
// safe: no.

/// The alert styles of the message boxes.
enum EMessageBoxStyle : int
{
    WarningMessageBox = 0,
    InformationMessageBox = 1,
    ErrorMessageBox = 2,
};

/// An alert of `style` headed `title` explaining `text`; null texts show as "".
void ShowMessageBox(void* parent, const char* text, const char* title, int style);
void ShowErrorMessage(void* parent, const char* text, const char* title);
void ShowWarningMessage(void* parent, const char* text, const char* title);
void ShowInformationMessage(void* parent, const char* text, const char* title);

} // namespace Orvex::GUI::OSXGUIUtils
