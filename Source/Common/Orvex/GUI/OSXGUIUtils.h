#pragma once

namespace Orvex::GUI::OSXGUIUtils {

// Helpers of the desktop-bound widget code.
// Thread: GUI. Real-time safe: no.

/// Message box styles: those of the desktop's alert.
enum EMessageBoxStyle : int
{
    WarningMessageBox = 0,
    InformationMessageBox = 1,
    ErrorMessageBox = 2,
};

/// Runs an application-modal alert of `style` whose headline is `title` and
/// whose explanation is `text` (null texts show as ""); returns when the user
/// closes it. `parent` is not used: the alert belongs to no window.
void ShowMessageBox(void* parent, const char* text, const char* title, int style);

} // namespace Orvex::GUI::OSXGUIUtils
