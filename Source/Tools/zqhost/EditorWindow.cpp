/*
 * Picks the last visible window among the children of the plug-in's host window, searching from
 * the end of the list; null when there is no plug-in window or no visible child.
 */
#include "EditorWindow.h"

#include "Platform/Windows/Window.h"

namespace ZQHost {

Platform::Windows::CWindow* FindEditorWindow(Platform::HostSDK::CHostInstance& host)
{
    Platform::HostSDK::CHostPluginWindow* pluginWindow = host.GetPluginWindow();
    if (pluginWindow == nullptr)
        return nullptr;
    const std::vector<Platform::Windows::CWindow*>& children =
        pluginWindow->GetHostWindow().GetWindow().GetChildWindows();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if ((*child)->IsVisible())
            return *child;
    return nullptr;
}

} // namespace ZQHost
