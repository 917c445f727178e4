#include "Platform/Objects/Message.h"
#include "Platform/Objects/NotificationCenter.h"
#include "Platform/RunLoops/Clock.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/RunLoops/Timer.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/Window.h"

#include "Platform/Windows/Screen/ScreenDriver.h"

#include <gtest/gtest.h>

// These tests run on a virtual X server of their own (scripts/xvfb-test).
namespace Platform::Windows {
namespace {

using namespace Objects;

// Counts its firings; the third stops the modal run with code 7.
void StopOnThirdTick(RunLoops::CRunLoopTimer* timer, void* info)
{
    int& ticks = *static_cast<int*>(info);
    if (++ticks < 3)
        return;
    // No fourth tick, however late the run sees its stop.
    timer->Invalidate();
    CApplication::StopModalWithCode(7);
}

// Asks the window manager's way for the window to close.
void CloseOnTick(RunLoops::CRunLoopTimer*, void* info)
{
    Platform::Testing::CScreenUser user;
    user.RequestClose(*static_cast<CWindow*>(info));
}

void StopOnWillClose(id, SEL, id)
{
    CApplication::StopModalWithCode(3);
}

class CModalRunOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_Driver.IsReady())
            GTEST_SKIP() << "no X display opens here";
        m_Window = CWindow::Create(m_Driver.ContentRect(200, 200, 240, 120), TitledWindowMask);
        m_Window->SetReleasedWhenClosed(false);
    }
    void TearDown() override { Release(m_Window); }

    // A timer of the thread's loop, added in the default mode.
    static RunLoops::CRunLoopTimer* AddTimer(double interval, RunLoops::CRunLoopTimer::TCallback tick, void* info)
    {
        RunLoops::CRunLoopTimer* timer =
            RunLoops::CRunLoopTimer::Create(RunLoops::GetAbsoluteTime() + interval, interval, tick, info);
        RunLoops::CRunLoop::GetCurrent()->AddTimer(timer, RunLoops::DefaultRunLoopMode);
        return timer;
    }

    Testing::CScreenDriver m_Driver;
    CWindow* m_Window = nullptr;
};

TEST_F(CModalRunOnScreen, WaitsPastItsStepsWhileTimersFireUntilAStop)
{
    int ticks = 0;
    bool stepRan = false;
    RunLoops::CRunLoopTimer* timer = nullptr;
    // The timer starts with the step: on a loaded machine three of its ticks
    // could otherwise fall due before the run takes its first step.
    CApplication::QueueModalStep([&] {
        stepRan = true;
        timer = AddTimer(0.02, &StopOnThirdTick, &ticks);
    });
    EXPECT_EQ(7, CApplication::RunModalForWindow(m_Window));
    ASSERT_NE(nullptr, timer);
    timer->Invalidate();
    timer->Release();
    EXPECT_TRUE(stepRan);
    EXPECT_EQ(3, ticks);
    EXPECT_FALSE(CApplication::IsRunningModal());
}

TEST_F(CModalRunOnScreen, TheWindowManagersCloseEndsTheRun)
{
    // A window nobody watches: the run is cancelled.
    RunLoops::CRunLoopTimer* timer = AddTimer(0.05, &CloseOnTick, m_Window);
    EXPECT_EQ(ModalResponseAbort, CApplication::RunModalForWindow(m_Window));
    EXPECT_FALSE(m_Window->IsVisible());

    // A dialog that stops its run as it closes ends with its own stop.
    static const Class observerClass = [] {
        Class made = AllocateClassPair(CObject::GetRootClass(), "ModalRunOnScreenTest_Observer");
        AddTypedMethod(made, RegisterSelector("windowWillClose:"), &StopOnWillClose);
        RegisterClassPair(made);
        return made;
    }();
    id observer = CreateInstance(observerClass);
    CNotificationCenter::GetDefaultCenter().AddObserver(observer, RegisterSelector("windowWillClose:"),
                                                        WindowWillCloseNotification, m_Window);
    EXPECT_EQ(3, CApplication::RunModalForWindow(m_Window));
    CNotificationCenter::GetDefaultCenter().RemoveObserver(observer);
    Release(observer);
    timer->Invalidate();
    timer->Release();
}

} // namespace
} // namespace Platform::Windows
