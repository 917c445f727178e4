/*
 * Builds an application-modal alert from C strings, runs it and releases it; the three named
 * helpers differ only in the style they pass on.
 */
#include "Orvex/GUI/Core/OSXGUIUtils.h"

#include "Orvex/GUI/Core/Private/AutoreleasePool.h"
#include "Orvex/GUI/Core/Private/OSXObjects.h"
#include "Platform/Alerts/Alert.h"
#include "Platform/Objects/String.h"

namespace Orvex::GUI::OSXGUIUtils {

using namespace Platform::Objects;

void ShowMessageBox(void*, const char* text, const char* title, int style)
{
    // Declared first, so it is destroyed last and drains whatever was autoreleased while the alert
    // was built and shown.
    CAutoreleasePool pool;
    Platform::Alerts::CAlert* alert = Platform::Alerts::CAlert::Create();
    CString* informative = CreateNSString(text);
    alert->SetInformativeText(informative);
    Release(informative);
    CString* message = CreateNSString(title);
    alert->SetMessageText(message);
    Release(message);
    alert->SetAlertStyle(style);
    alert->RunModal();
    // Gives back the reference from Create, after RunModal has returned and the alert is closed.
    Release(alert);
}

void ShowErrorMessage(void* parent, const char* text, const char* title)
{
    ShowMessageBox(parent, text, title, ErrorMessageBox);
}

void ShowWarningMessage(void* parent, const char* text, const char* title)
{
    ShowMessageBox(parent, text, title, WarningMessageBox);
}

void ShowInformationMessage(void* parent, const char* text, const char* title)
{
    ShowMessageBox(parent, text, title, InformationMessageBox);
}

} // namespace Orvex::GUI::OSXGUIUtils
