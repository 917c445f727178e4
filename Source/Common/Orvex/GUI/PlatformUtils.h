#pragma once

namespace Orvex::GUI {

// The platform functions that portable code calls instead of the desktop's
// own. `parent` is the caller's native view or window, or null; alerts are
// application-modal, so it places nothing.
// Thread: GUI (the thread that runs the desktop's event loop). Real-time safe:
// no.

/// A modal message box in the error style with `text` under the headline
/// `title`; returns when the user closes it. Null texts show as "".
void ShowErrorMessage(void* parent, const char* text, const char* title);
/// The same in the warning style.
void ShowWarningMessage(void* parent, const char* text, const char* title);
/// The same in the information style.
void ShowInformationMessage(void* parent, const char* text, const char* title);

} // namespace Orvex::GUI
