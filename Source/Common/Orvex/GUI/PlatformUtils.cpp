/*
 * Routes the three portable alert calls to one macOS message box routine; parent, text and title
 * pass through unchanged, and only the style constant tells the calls apart.
 */
#include "Orvex/GUI/PlatformUtils.h"

#include "Orvex/GUI/OSXGUIUtils.h"

namespace Orvex::GUI {

void ShowErrorMessage(void* parent, const char* text, const char* title)
{
    OSXGUIUtils::ShowMessageBox(parent, text, title, OSXGUIUtils::ErrorMessageBox);
}

void ShowWarningMessage(void* parent, const char* text, const char* title)
{
    OSXGUIUtils::ShowMessageBox(parent, text, title, OSXGUIUtils::WarningMessageBox);
}

void ShowInformationMessage(void* parent, const char* text, const char* title)
{
    OSXGUIUtils::ShowMessageBox(parent, text, title, OSXGUIUtils::InformationMessageBox);
}

} // namespace Orvex::GUI
