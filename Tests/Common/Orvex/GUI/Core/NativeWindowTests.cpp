/*
 * Checks framework windows against the native windows beneath them: class and frame at creation,
 * stored state, parent and child windows, modal runs and the content widget. CCountedWindow picks
 * one of three native kinds and counts its closings, and the fixture fixes the screen size that
 * the frame calculations depend on. Modal tests first queue steps and then start the run, which
 * carries them out in turn until one stops it or none is left. The queue and the list of modal
 * windows belong to the application, not to a test, so tests empty that list themselves.
 */
#include "Orvex/GUI/Core/NativeWindow.h"
#include "Orvex/GUI/Core/PlatformUtils.h"
#include "Orvex/GUI/Core/Private/OSXRuntimeClasses.h"
#include "Platform/Objects/Message.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/InputSource.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/Window.h"
#include "Support/GUI/WidgetTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::GUI {
namespace {

using namespace Platform::Objects;
using Platform::Windows::CApplication;
using NativeWindow = Platform::Windows::CWindow;

enum class EKind
{
    Panel,
    Document,
    Borderless
};

// A window of one kind whose opening and closing are counted.
class CCountedWindow : public CWindow
{
public:
    explicit CCountedWindow(EKind kind = EKind::Document) : m_Kind(kind) {}
    // Closes here and not in the base class, because the OnClosing override and m_Closes exist
    // only until this destructor ends.
    ~CCountedWindow() override { Close(); }

    NativeWindow* Native() const { return static_cast<NativeWindow*>(GetNativeHandle()); }
    std::string ClassName() const { return GetClassName(GetObjectClass(Native())); }

    int m_Closes = 0;

protected:
    bool OnCreateNative(id parent) override
    {
        switch (m_Kind)
        {
        case EKind::Panel:
            return CreatePanel(parent);
        case EKind::Document:
            return CreateDocumentWindow(parent);
        case EKind::Borderless:
            // The borderless kind supplies its superclass and base name itself; the test expects
            // them joined as CEditorWindow_NSWindow.
            return CreateNativeWindow(parent, NativeWindow::GetClass(), "CEditorWindow", BorderlessStyle);
        }
        // Reached just for a value outside the enumeration, as the switch returns for each of its
        // three kinds.
        return false;
    }
    // Counts the closings that are reported, not the calls of Close, so a repeated Close shows up
    // as no change.
    void OnClosing(const IEvent& event) override
    {
        ++m_Closes;
        CWindow::OnClosing(event);
    }

private:
    EKind m_Kind;
};

// Notes that it ran.
struct SFlag : Core::ICommand
{
    void Execute() override { set = true; }
    bool set = false;
};

class NativeWindowTest : public ::testing::Test
{
protected:
    // Native frames count from the bottom of the screen, so the expected y values need a known
    // screen height.
    NativeWindowTest() { Platform::Windows::CScreen::SetMainScreenSize(SSize{1000, 800}); }

    // Opens a window with a frame of 400 × 300 at (100, 50) under `parent`.
    static bool Open(CCountedWindow& window, IWindow& parent)
    {
        // Set before Create, so the frame also shows that stored values are applied to the new
        // native window.
        window.SetPosition(Core::C2DPoint(100, 50));
        window.SetSize(Core::C2DSize(400, 300));
        return window.Create(parent);
    }

    // Stays unopened unless a test creates it; tests that don't are passing a parent without a
    // native window. Windows local to a test are destroyed before it.
    CCountedWindow m_Parent{EKind::Borderless};
};

TEST_F(NativeWindowTest, EachKindGetsItsClassAndFrame)
{
    ASSERT_TRUE(m_Parent.Create(m_Parent)); // no native parent yet: a top-level window
    const struct
    {
        EKind kind;
        const char* className;
        float titleBar;
    } cases[] = {
        {EKind::Panel, "CWindow_NSPanel", NativeWindow::UtilityTitleBarHeight},
        {EKind::Document, "CWindow_NSWindow", NativeWindow::TitleBarHeight},
        {EKind::Borderless, "CEditorWindow_NSWindow", 0.0f},
    };
    for (const auto& test : cases)
    {
        CCountedWindow window(test.kind);
        ASSERT_TRUE(Open(window, m_Parent)) << test.className;
        Core::CCharString expected;
        // The expected name goes through MakeUniqueClassName too, so the test does not depend on
        // the form it gives the name.
        expected.Attach(OSXGUIUtils::MakeUniqueClassName(test.className));
        EXPECT_EQ(expected.GetString(), window.ClassName());
        const SRect frame = window.Native()->GetFrame();
        EXPECT_EQ(100.0f, frame.origin.x) << test.className;
        // The top is 50 below the screen's top and the height is 300, so the bottom edge is at 800
        // - 50 - 300 = 450.
        EXPECT_EQ(800.0f - 50.0f - 300.0f, frame.origin.y) << test.className;
        EXPECT_EQ(Core::C2DSize(400, 300), window.GetSize()) << test.className;
        // GetSize is the whole frame, GetNativeSize what the title bar leaves of it. The
        // borderless window has no bar and keeps all 300.
        EXPECT_EQ(Core::C2DSize(400, 300 - static_cast<int>(test.titleBar)), window.GetNativeSize());
        EXPECT_TRUE(window.IsReallyVisible());
        EXPECT_EQ(test.kind == EKind::Panel ? nullptr : m_Parent.GetNativeHandle(),
                  window.Native()->GetParentWindow())
            << "a panel floats on its own";
        EXPECT_EQ(test.kind == EKind::Panel, window.Native()->IsStandardButtonHidden(2));
    }
    CCountedWindow twin(EKind::Document);
    CCountedWindow other(EKind::Document);
    ASSERT_TRUE(Open(twin, m_Parent));
    ASSERT_TRUE(Open(other, m_Parent));
    EXPECT_EQ(GetObjectClass(twin.Native()), GetObjectClass(other.Native())) << "one class per name and superclass";
}

TEST_F(NativeWindowTest, StoredStateIsAppliedAtCreationAndClosingIsReportedOnce)
{
    CCountedWindow window;
    window.SetTitle("Settings");
    // The limit of 1 applies to a closed window as well, before there is a native one to hold the
    // value.
    window.SetOpacity(2.0f);
    EXPECT_EQ(1.0f, window.GetOpacity());
    window.SetOpacity(0.5f);
    EXPECT_EQ(Core::C2DSize(0, 0), window.GetSize()) << "closed";
    EXPECT_TRUE(window.IsTransparent()) << "closed";
    ASSERT_TRUE(Open(window, m_Parent));
    EXPECT_STREQ("Settings", window.Native()->GetTitle()->GetUTF8String());
    EXPECT_EQ(0.5f, window.Native()->GetAlphaValue());
    EXPECT_FALSE(IsNativeWindowOpaque(window.GetNativeHandle()));
    // Goes in by the native handle, yet the framework window must notice: 3.0 is limited to 1, and
    // the window becomes opaque again.
    SetNativeWindowAlpha(window.GetNativeHandle(), 3.0f);
    EXPECT_EQ(1.0f, window.GetOpacity()) << "through the framework window, clamped";
    EXPECT_TRUE(IsNativeWindowOpaque(window.GetNativeHandle()));

    // Move takes an offset and not a target: (100, 50) plus (10, 10) is (110, 60).
    window.Move(Core::C2DPoint(10, 10));
    EXPECT_EQ(Core::C2DPoint(110, 60), window.GetPosition());

    window.Close();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(1, window.m_Closes);
    window.Close();
    EXPECT_EQ(1, window.m_Closes);
}

TEST_F(NativeWindowTest, AChildWindowFollowsItsParentAndLeavesItWhenClosed)
{
    ASSERT_TRUE(m_Parent.Create(m_Parent));
    CCountedWindow child;
    ASSERT_TRUE(Open(child, m_Parent));
    const SPoint before = child.Native()->GetFrame().origin;
    // Moving down by 20 raises the framework's y but lowers the native one, hence the minus sign
    // below.
    m_Parent.Move(Core::C2DPoint(30, 20));
    const SPoint after = child.Native()->GetFrame().origin;
    EXPECT_EQ(before.x + 30.0f, after.x);
    EXPECT_EQ(before.y - 20.0f, after.y);
    NativeWindow* parent = m_Parent.Native();
    child.Close();
    EXPECT_EQ(nullptr, child.GetNativeHandle());
    CCountedWindow second;
    ASSERT_TRUE(Open(second, m_Parent));
    // Detaches the child through the native parent alone; the child keeps its native window and
    // merely loses its parent.
    parent->RemoveChildWindow(second.Native());
    EXPECT_EQ(nullptr, second.Native()->GetParentWindow());
}

TEST_F(NativeWindowTest, EscapeClosesOnlyWithTheOptionAndEndsAModalRun)
{
    CCountedWindow window;
    ASSERT_TRUE(Open(window, m_Parent));
    {
        Platform::Windows::CInputSource input(*window.Native());
        input.KeyDown("\x1b", "\x1b");
    }
    EXPECT_TRUE(window.IsOpen()) << "the option is off: the key goes to the native window";

    window.SetOption(true);
    // Discards titles left by earlier runs, so that the list below holds this run alone.
    CApplication::TakeModalWindows();
    // Queued in advance because RunModal does not return until the run is over; the Escape key has
    // to arrive from within.
    CApplication::QueueModalStep([&window] {
        Platform::Windows::CInputSource input(*window.Native());
        input.KeyDown("\x1b", "\x1b");
    });
    window.SetTitle("Fine edit");
    window.RunModal();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(std::vector<std::string>{"Fine edit"}, CApplication::TakeModalWindows());
    window.RunModal(); // closed: returns at once
    EXPECT_TRUE(CApplication::TakeModalWindows().empty());
}

TEST_F(NativeWindowTest, TheModalLoopReturnsTheStopCodeOrCancels)
{
    CCountedWindow window;
    ASSERT_TRUE(Open(window, m_Parent));
    int steps = 0;
    // The first step makes `steps` 1, the second stops with 7, and the third stays queued. The
    // next run picks it up, giving 1 + 10 = 11, and then finds nothing more to do.
    CApplication::QueueModalStep([&steps] { ++steps; });
    CApplication::QueueModalStep([] { CApplication::StopModalWithCode(7); });
    CApplication::QueueModalStep([&steps] { steps += 10; });
    EXPECT_EQ(7, CApplication::RunModalForWindow(window.Native()));
    EXPECT_EQ(1, steps) << "the run ends at the stop";
    EXPECT_FALSE(CApplication::IsRunningModal());
    EXPECT_EQ(Platform::Windows::ModalResponseAbort, CApplication::RunModalForWindow(window.Native()))
        << "the step left over runs, then the script is empty: cancelled";
    EXPECT_EQ(11, steps);
    CApplication::StopModal(); // outside a run: nothing
    CApplication::TakeModalWindows();
}

TEST_F(NativeWindowTest, TheContentWidgetSizesTheWindowAndIsKeptWhenSetAgain)
{
    // Declared before the window so that it outlives it; the widget may notify this flag as late
    // as the window's destruction.
    SFlag destroyed;
    CCountedWindow window(EKind::Borderless);
    ASSERT_TRUE(Open(window, m_Parent));
    // The window does not own the widget until SetContentWidget is called with true further down.
    auto* widget = new Testing::CTestWidget();
    widget->SetSize(Core::C2DSize(120, 80));
    widget->GetDestroyEventProvider().AddListener(&destroyed);
    ASSERT_TRUE(widget->Create(static_cast<IWindow&>(window)));
    EXPECT_EQ(widget, window.GetContentWidget());
    EXPECT_EQ(window.Native()->GetContentView(), widget->GetNativeHandle());
    // The content's 120 × 80 replaces the 400 × 300 from Open. Without a title bar, window and
    // content have the same size.
    EXPECT_EQ(Core::C2DSize(120, 80), window.GetSize());

    widget->SetSize(Core::C2DSize(140, 90));
    EXPECT_EQ(Core::C2DSize(140, 90), window.GetSize()) << "the window follows its content";

    // Replacing the content must compare before it deletes: dropping the old widget first would
    // destroy the one being set.
    window.SetContentWidget(widget, true);
    EXPECT_FALSE(destroyed.set) << "the same widget again is kept, now owned";
    EXPECT_EQ(widget, window.GetContentWidget());
    window.Close();
    // Closing the window ends the native side; the owned widget object is still there afterwards.
    EXPECT_FALSE(destroyed.set);
}

} // namespace
} // namespace Orvex::GUI
