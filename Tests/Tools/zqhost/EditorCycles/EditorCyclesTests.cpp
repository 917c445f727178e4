// zqhost's way of opening and closing the editor, on a display: what the
// editor's windows ask of the X server goes away with them. Runs on a
// virtual X server of its own (scripts/xvfb-test).

#include "Tools/zqhost/PluginWindow/EditorWindow.h"

#include "Platform/HostSDK/Host/PluginModule.h"
#include "Platform/Presenter/Presenter.h"
#include "Platform/Windows/Window.h"

// Google Test comes first: Xlib's macros (None, Bool) would break its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

#include <memory>
#include <string>

namespace {

using Platform::HostSDK::CHostInstance;
using Platform::HostSDK::CPluginModule;

/// The resources the X server holds for all its clients. The server is this
/// test's own (scripts/xvfb-test starts one per program), so its clients are
/// the presenter's connection and the test's, which makes none.
long CountServerResources(Display* display)
{
    int clientCount = 0;
    XResClient* clients = nullptr;
    if (XResQueryClients(display, &clientCount, &clients) == 0)
        return -1;
    long resources = 0;
    for (int index = 0; index < clientCount; ++index)
    {
        int typeCount = 0;
        XResType* types = nullptr;
        if (XResQueryClientResources(display, clients[index].resource_base, &typeCount, &types) == 0)
            continue;
        for (int type = 0; type < typeCount; ++type)
            resources += types[type].count;
        XFree(types);
    }
    XFree(clients);
    return resources;
}

TEST(EditorCyclesTests, OpeningAndClosingTheEditorLeavesNoXResourcesBehind)
{
    Platform::Presenter::CPresenter* presenter = Platform::Presenter::CPresenter::GetShared();
    Display* display = XOpenDisplay(nullptr);
    if (presenter == nullptr || display == nullptr)
        GTEST_SKIP() << "no X display opens here";
    int eventBase = 0;
    int errorBase = 0;
    if (XResQueryExtension(display, &eventBase, &errorBase) == 0)
    {
        XCloseDisplay(display);
        GTEST_SKIP() << "the X server has no resource extension";
    }

    std::string error;
    const std::unique_ptr<CPluginModule> module = CPluginModule::Load(ZURORAVO_QUILLON_MODULE_PATH, error);
    ASSERT_NE(nullptr, module) << error;
    const std::unique_ptr<CHostInstance> host = module->CreateInstance(0, {});
    ASSERT_NE(nullptr, host);

    constexpr int Cycles = 20;
    long afterFirst = 0;
    for (int cycle = 1; cycle <= Cycles; ++cycle)
    {
        ASSERT_EQ(kSDKNoError, host->AttachView(ZQHost::PluginWindowTitle)) << "cycle " << cycle;
        Platform::Windows::CWindow* editor = ZQHost::FindEditorWindow(*host);
        ASSERT_NE(nullptr, editor) << "cycle " << cycle;
        ZQHost::LetEditorSettle(*editor);
        ZQHost::CloseEditor(*host);
        presenter->Sync();
        if (cycle == 1)
            afterFirst = CountServerResources(display);
    }
    const long afterLast = CountServerResources(display);
    EXPECT_GT(afterFirst, 0);
    EXPECT_EQ(afterFirst, afterLast) << "X resources after the first and the last of " << Cycles << " cycles";
    XCloseDisplay(display);
}

} // namespace
