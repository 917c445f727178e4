/*
 * Does for the plug-in's editor what a desktop would do around it: finds its window, lets queued
 * work run, draws and closes. LetEditorSettle turns the run loop itself, while DrawPluginWindows
 * leaves that to its caller.
 */
#include "Tools/zqhost/PluginWindow/EditorWindow.h"

#include "Platform/Events/Event.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/Window.h"

namespace ZQHost {

Platform::Windows::CWindow* FindEditorWindow(Platform::HostSDK::CHostInstance& host)
{
    Platform::HostSDK::CHostPluginWindow* pluginWindow = host.GetPluginWindow();
    if (pluginWindow == nullptr)
        return nullptr;
    const std::vector<Platform::Windows::CWindow*>& children =
        pluginWindow->GetHostWindow().GetWindow().GetChildWindows();
    // Searched from the back, so the last visible child wins: of A shown, B shown and C hidden, B
    // is returned.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if ((*child)->IsVisible())
            return *child;
    return nullptr;
}

void CloseEditor(Platform::HostSDK::CHostInstance& host)
{
    host.DetachView();
    host.CloseView();
    // Runs last, so that work queued by the two calls above is carried out too.
    Platform::RunLoops::CRunLoop::GetCurrent()->RunUntilIdle(Platform::RunLoops::DefaultRunLoopMode);
}

namespace {

void DropHostEvents()
{
    // Each event taken is released here; null ends the loop.
    while (Platform::Events::CEvent* event = Platform::Windows::CApplication::TakeNextEvent())
        Platform::Objects::Release(event);
}

} // namespace

void LetEditorSettle(Platform::Windows::CWindow& window)
{
    // Comes first because the queued work may post events and change what the window shows; the
    // two steps below then cover both.
    Platform::RunLoops::CRunLoop::GetCurrent()->RunUntilIdle(Platform::RunLoops::DefaultRunLoopMode);
    DropHostEvents();
    window.DisplayIfNeeded();
}

void DrawPluginWindows(Platform::HostSDK::CHostInstance& host)
{
    DropHostEvents();
    Platform::HostSDK::CHostPluginWindow* pluginWindow = host.GetPluginWindow();
    if (pluginWindow == nullptr)
        return;
    Platform::Windows::CWindow& window = pluginWindow->GetHostWindow().GetWindow();
    window.DisplayIfNeeded();
    for (Platform::Windows::CWindow* child : window.GetChildWindows())
        if (child->IsVisible())
            child->DisplayIfNeeded();
}

} // namespace ZQHost
