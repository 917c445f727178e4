/*
 * Forwards portable GUI calls to the desktop helpers, converting between untyped handles and
 * native objects on the way. The functions for window opacity, view position and view parent first
 * look for a framework window or widget behind the handle and go through it when there is one.
 * Only handles without such an object are handled natively. The remaining functions go straight to
 * the platform helpers.
 */
#include "Orvex/GUI/Core/PlatformUtils.h"

#include "Orvex/GUI/Core/NativeWindow.h"
#include "Orvex/GUI/Core/OSXGUIUtils.h"
#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Private/OSXCursors.h"
#include "Orvex/GUI/Core/Private/OSXInput.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXObjects.h"
#include "Orvex/GUI/Core/Private/OSXViews.h"
#include "Orvex/GUI/Core/Private/OSXWidgetObjects.h"
#include "Orvex/GUI/Core/Private/OSXWindows.h"
#include "Orvex/GUI/Core/WidgetRoot.h"
#include "Platform/Cursors/Cursor.h"
#include "Platform/System/PreferencesFolder.h"
#include "Platform/Workspace/DocumentOpener.h"

#include <cstring>
#include <string>

namespace Orvex::GUI {

Graphics::CColor GetSystemColor(int kind)
{
    return OSXGUIUtils::GetSystemColor(kind);
}

void* GetNativeCursor(int kind)
{
    return OSXGUIUtils::ToNativeHandle(OSXGUIUtils::GetCursor(kind));
}

void* GetNativeCursorFromFile(const char*)
{
    return nullptr;
}

void SetNativeCursor(void* cursor)
{
    OSXGUIUtils::SetCursor(OSXGUIUtils::ToNativeObject(cursor));
}

void* GetCurrentNativeCursor()
{
    return OSXGUIUtils::ToNativeHandle(OSXGUIUtils::GetCurrentCursor());
}

Core::C2DPoint GetMouseScreenPosition()
{
    return OSXGUIUtils::GetMouseScreenPosition();
}

void ShowErrorMessage(void* parent, const char* text, const char* title)
{
    OSXGUIUtils::ShowErrorMessage(parent, text, title);
}

void ShowWarningMessage(void* parent, const char* text, const char* title)
{
    OSXGUIUtils::ShowWarningMessage(parent, text, title);
}

void ShowInformationMessage(void* parent, const char* text, const char* title)
{
    OSXGUIUtils::ShowInformationMessage(parent, text, title);
}

bool IsNativeWindowOpaque(void* window)
{
    Platform::Objects::id native = OSXGUIUtils::ToNativeObject(window);
    // A framework window answers for itself, from IsTransparent; the native test is left for
    // windows that the framework did not make.
    if (CWindowBase* framework = OSXGUIUtils::GetWindowObject(native))
        return !framework->IsTransparent();
    return OSXGUIUtils::IsWindowOpaque(native);
}

void SetNativeWindowAlpha(void* window, float alpha)
{
    Platform::Objects::id native = OSXGUIUtils::ToNativeObject(window);
    // Going through SetOpacity keeps the opacity stored in the framework window in step with the
    // screen. Setting the native alpha directly would leave its GetOpacity at the old value and
    // its listeners uninformed.
    if (CWindowBase* framework = OSXGUIUtils::GetWindowObject(native))
        framework->SetOpacity(alpha);
    else
        OSXGUIUtils::SetWindowAlpha(native, alpha);
}

Core::C2DPoint GetNativeViewScreenPosition(void* view)
{
    if (IWidget* widget = GetWidgetFromNativeView(view))
        return widget->GetScreenPosition();
    return OSXGUIUtils::GetViewScreenPosition(OSXGUIUtils::ToNativeObject(view));
}

void SetNativeViewParent(void* view, void* parent)
{
    IWidget* widget = GetWidgetFromNativeView(view);
    IWidget* parentWidget = GetWidgetFromNativeView(parent);
    // SetParentWidget needs a widget on both sides, so a single view without one, child or parent,
    // sends the pair down the native path.
    if (widget != nullptr && parentWidget != nullptr)
        widget->SetParentWidget(*parentWidget);
    else
        OSXGUIUtils::SetViewParent(OSXGUIUtils::ToNativeObject(view), OSXGUIUtils::ToNativeObject(parent));
}

void ScreenToNativeView(void* view, Core::C2DPoint& point)
{
    OSXGUIUtils::ScreenToView(OSXGUIUtils::ToNativeObject(view), point);
}

void GetPreferencesFolder(char** out)
{
    if (out == nullptr)
        return;
    *out = nullptr;
    // The result is already null at this point, so the early return for an empty folder leaves the
    // caller with a defined value.
    const std::string folder = Platform::GetPreferencesFolder();
    if (folder.empty())
        return;
    *out = new char[folder.size() + 1];
    // The extra byte takes the terminating null along: a folder name of 20 characters fills 21
    // bytes.
    std::memcpy(*out, folder.c_str(), folder.size() + 1);
}

bool OpenFileOrURL(const char* text)
{
    return Platform::Workspace::OpenWithDefaultApplication(text);
}

} // namespace Orvex::GUI
