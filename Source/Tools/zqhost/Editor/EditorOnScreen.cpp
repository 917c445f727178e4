#include "Tools/zqhost/Editor/EditorOnScreen.h"

#include "Tools/zqhost/Editor/RealTimeRenderThread.h"
#include "Tools/zqhost/Editor/SilentBlocks.h"
#include "Tools/zqhost/PluginWindow/EditorWindow.h"

#include "Platform/RunLoops/RunLoop.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/Window.h"

namespace ZQHost {

namespace {

/// The loop wakes for input, performs and timers; this only bounds how long
/// a turn may wait when none comes. Units: seconds.
constexpr double LongestWaitSeconds = 0.5;

/// How far the window's content sits from the screen's top-left corner, so
/// that a person finds it where windows open, whatever the display's height.
/// Units: pixels.
constexpr float ContentInset = 40.0f;

/// Moves `window` so that its content's top-left corner sits `ContentInset`
/// right of and below the main screen's top-left corner (y up).
void PlaceNearTopLeft(Platform::Windows::CWindow& window)
{
    const Platform::Objects::SRect screen = Platform::Windows::CScreen::GetScreens().front()->GetFrame();
    Platform::Objects::SRect content = window.ContentRectForFrameRect(window.GetFrame());
    content.origin.x = screen.origin.x + ContentInset;
    content.origin.y = screen.origin.y + screen.size.height - ContentInset - content.size.height;
    window.SetFrameOrigin(
        Platform::Windows::CWindow::FrameRectForContentRect(content, window.GetStyleMask()).origin);
}

} // namespace

bool RunEditorOnScreen(Platform::HostSDK::CHostInstance& host, int channels, std::int32_t frames, std::string& error)
{
    const SDKResult opened = host.AttachView(PluginWindowTitle);
    if (opened != kSDKNoError || host.GetPluginWindow() == nullptr)
    {
        error = "the plug-in opens no view (error " + std::to_string(opened) + ")";
        return false;
    }
    Platform::Windows::CWindow& pluginWindow = host.GetPluginWindow()->GetHostWindow().GetWindow();
    PlaceNearTopLeft(pluginWindow);
    // As a host makes the window it opened key: the display's keyboard goes
    // to it, or, under a window manager, once the manager shows it.
    pluginWindow.MakeKeyWindow();
    CSilentBlocks blocks(host, channels, frames);
    {
        CRealTimeRenderThread audio([&blocks] { blocks.Render(); },
                                    static_cast<double>(frames) / host.GetSettings().sampleRate);
        Platform::RunLoops::CRunLoop* loop = Platform::RunLoops::CRunLoop::GetCurrent();
        DrawPluginWindows(host);
        while (pluginWindow.IsVisible())
        {
            loop->RunOnce(Platform::RunLoops::DefaultRunLoopMode, LongestWaitSeconds);
            DrawPluginWindows(host);
        }
    }
    // The last edits reach the plug-in before its state is saved.
    blocks.Render();
    CloseEditor(host);
    return true;
}

} // namespace ZQHost
