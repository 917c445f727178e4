#include "Tools/zqhost/Editor/EditorOnScreen.h"

#include "Tools/zqhost/Editor/RealTimeRenderThread.h"
#include "Tools/zqhost/Editor/SilentBlocks.h"
#include "Tools/zqhost/PluginWindow/EditorWindow.h"

#include "Platform/RunLoops/RunLoop.h"
#include "Platform/Windows/Window.h"

namespace ZQHost {

namespace {

/// The loop wakes for input, performs and timers; this only bounds how long
/// a turn may wait when none comes. Units: seconds.
constexpr double LongestWaitSeconds = 0.5;

} // namespace

bool RunEditorOnScreen(Platform::HostSDK::CHostInstance& host, int channels, std::int32_t frames, std::string& error)
{
    const SDKResult opened = host.AttachView(PluginWindowTitle);
    if (opened != kSDKNoError || host.GetPluginWindow() == nullptr)
    {
        error = "the plug-in opens no view (error " + std::to_string(opened) + ")";
        return false;
    }
    // Where the window opens is the window manager's choice, as it is for
    // every program's window.
    Platform::Windows::CWindow& pluginWindow = host.GetPluginWindow()->GetHostWindow().GetWindow();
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
