/*
 * Hands a message box request to the platform's alert, title before text.
 */
#include "Orvex/GUI/OSXGUIUtils.h"

#include "Platform/Alerts.h"

namespace Orvex::GUI::OSXGUIUtils {

void ShowMessageBox(void*, const char* text, const char* title, int style)
{
    Platform::RunAlert(style, title, text);
}

} // namespace Orvex::GUI::OSXGUIUtils
