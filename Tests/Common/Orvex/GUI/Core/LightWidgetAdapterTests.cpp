/*
 * Shows a tree of light widgets in a window through one adapter and checks painting, input, focus
 * and lifetime. Simulated input goes to the window and through the adapter to the root's input
 * manager, which chooses the light widget by position, capture or focus. Recording widgets log the
 * names and positions of the calls that reach them, and the tests compare those logs in order.
 * STree sets up the common arrangement; its input manager exists only while the adapter hosts the
 * root.
 */
#include "Orvex/GUI/Core/LightWidgetAdapter.h"

#include "Orvex/GUI/Core/InputManager.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Platform/Windows/Window.h"
#include "Support/GUI/LightWidgetTesting.h"
#include "Support/GUI/WidgetTesting.h"
#include "Support/Graphics/Canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvex::GUI {
namespace {

using Graphics::Testing::Blue;
using Graphics::Testing::Green;
using Graphics::Testing::Red;
using Graphics::Testing::White;
using Platform::Windows::CInputSource;
using Testing::CTestWindow;
using Testing::EHeld;

using CNames = std::vector<std::string>;

// An opaque box that is hit only inside itself and records its paints.
class CBoxDrawer : public Testing::CCountingDrawer
{
public:
    CBoxDrawer(const Graphics::CColor& color, const Core::C2DSize& size) : CCountingDrawer(color) { SetSize(size); }

    bool HitTest(const Core::C2DPoint& point) const override
    {
        // The point is relative to the box's own corner, so the rectangle starts at (0, 0)
        // wherever the widget stands.
        return point.IsInside(Core::C2DRectangle(Core::C2DPoint(0, 0), GetSize()));
    }
};

// A light widget over a box whose input handlers record what reaches them.
class CRecordingWidget : public CLightWidget
{
public:
    CRecordingWidget(const Core::C2DRectangle& rectangle, const Graphics::CColor& color)
        : drawer(color, rectangle.GetSize())
    {
        SetPosition(Core::C2DPoint(rectangle.x, rectangle.y));
        // Done in this body because drawer and the GetGraphics override are not there yet while
        // the base constructor runs.
        ConnectGraphics();
    }
    ~CRecordingWidget() override
    {
        // The drawer is destroyed before the base destructor runs, so it has to be disconnected
        // here.
        DisconnectGraphics();
        // Empty unless a test sets it, and calling an empty std::function throws.
        if (onDestroyed)
            onDestroyed();
    }

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics& GetGraphics() override { return drawer; }
    IMouseTarget& GetDefaultMouseTarget() override { return mouse; }
    IKeyboardTarget& GetDefaultKeyboardTarget() override { return keyboard; }

    // Declared before mouse and keyboard, which are built with a reference to it. Both write to
    // this one log, so the order between mouse and focus calls can be checked.
    Testing::SCalls calls;
    CBoxDrawer drawer;
    Testing::CRecordingMouseTarget mouse{calls};
    Testing::CRecordingKeyboardTarget keyboard{calls};
    std::function<void()> onDestroyed;
};

// A window 200 × 150 filled by an adapter whose root (white, never taking the
// mouse) holds A at (20, 30) and B at (100, 30), both 60 × 40, as owned
// children.
struct STree
{
    // The member order matters: the window is built first and destroyed last, the root exists
    // before Add uses it, and the adapter goes first, while its root and window are still there.
    CTestWindow window;
    CRecordingWidget root{Core::C2DRectangle(0, 0, 200, 150), White};
    // Not an owner: the root's list of children owns the widget, and a test that deletes it must
    // set this to null.
    CRecordingWidget* a = Add(Core::C2DRectangle(20, 30, 60, 40), Red);
    CRecordingWidget* b = Add(Core::C2DRectangle(100, 30, 60, 40), Blue);
    // The root is a member here, so the adapter is told not to own it.
    CLightWidgetAdapter adapter{root, false};

    STree()
    {
        // A click beside A and B then reaches no widget at all, and none gets the focus.
        root.SetHitTestEnabled(false);
        EXPECT_TRUE(adapter.Create(window.Content()));
    }

    CRecordingWidget* Add(const Core::C2DRectangle& rectangle, const Graphics::CColor& color,
                          CRecordingWidget* parent = nullptr)
    {
        // Ownership passes to the parent with the true below. A later child lies over its earlier
        // siblings.
        auto* widget = new CRecordingWidget(rectangle, color);
        (parent != nullptr ? *parent : root).AddChild(*widget, true);
        return widget;
    }
    IInputManager& InputManager() { return *root.GetInputManager(); }
    CInputSource& Input() { return window.Input(); }
    void Click(int x, int y)
    {
        Input().MouseDown(CInputSource::LeftButton, CTestWindow::At(x, y));
        Input().MouseUp(CInputSource::LeftButton, CTestWindow::At(x, y));
    }
    void ClearCalls()
    {
        // A is null once a test has deleted it. Widgets added beyond A and B keep their logs.
        for (CRecordingWidget* widget : {&root, a, b})
            if (widget != nullptr)
                widget->calls = {};
    }
};

std::uint32_t Rgb(int red, int green, int blue)
{
    // Packs an opaque pixel as alpha, red, green, blue from the top byte down: Rgb(255, 127, 127)
    // is 0xFFFF7F7F. Each part must be within 0 to 255.
    return 0xFF000000u | static_cast<std::uint32_t>(red << 16 | green << 8 | blue);
}

TEST(LightWidgetAdapter, PaintsTheTreeOnTheWindowAndRedrawsOnlyWhatIsUncovered)
{
    STree tree;
    // C covers the full width of A's top half.
    CRecordingWidget* cover = tree.Add(Core::C2DRectangle(20, 30, 60, 20), Green);
    tree.window.Window().Display();
    EXPECT_EQ(Rgb(0, 255, 0), tree.window.Pixel(20, 30));
    EXPECT_EQ(Rgb(0, 255, 0), tree.window.Pixel(79, 49));
    // The cover ends at row 49 (30 + 20 - 1), so from row 50 to 69 A shows again.
    EXPECT_EQ(Rgb(255, 0, 0), tree.window.Pixel(20, 50));
    EXPECT_EQ(Rgb(255, 0, 0), tree.window.Pixel(79, 69));
    EXPECT_EQ(Rgb(0, 0, 255), tree.window.Pixel(100, 30));
    EXPECT_EQ(Rgb(255, 255, 255), tree.window.Pixel(80, 30)) << "the root between the children";
    EXPECT_EQ(Rgb(255, 255, 255), tree.window.Pixel(20, 70));

    tree.a->drawer.SetColor(Blue);
    // Unlike Display, this redraws only what the colour change marked. The cover hides A's top 20
    // rows, which leaves (0, 20, 60, 20) of A. With A standing at (20, 30), that is (20, 50, 60,
    // 20) for the root.
    tree.window.Window().DisplayIfNeeded();
    EXPECT_EQ(Core::C2DRectangle(0, 20, 60, 20), tree.a->drawer.m_Regions.back())
        << "A's lower half, in its coordinates";
    EXPECT_EQ(Core::C2DRectangle(20, 50, 60, 20), tree.root.drawer.m_Regions.back());
    EXPECT_EQ(Rgb(0, 0, 255), tree.window.Pixel(20, 50));
    EXPECT_EQ(Rgb(0, 255, 0), tree.window.Pixel(20, 49)) << "the cover stays over A";

    cover->SetVisible(false);
    tree.a->drawer.SetColor(Red);
    tree.window.Window().DisplayIfNeeded();
    EXPECT_EQ(Rgb(255, 0, 0), tree.window.Pixel(20, 30)) << "a hidden sibling leaves all of A to redraw";
}

TEST(LightWidgetAdapter, HalfOpacityBlendsWithTheOpacityByte128)
{
    STree tree;
    // 0.5 * 255 is 127.5 and becomes the byte 128.
    tree.a->SetOpacity(0.5f);
    // 0.999 * 255 is 254.7 and becomes 255, so no white shows through.
    tree.b->SetOpacity(0.999f);
    tree.window.Window().Display();
    // Red at 128 / 255 over white: the green and blue bytes keep 255 - 128.
    EXPECT_EQ(Rgb(255, 127, 127), tree.window.Pixel(40, 50));
    EXPECT_EQ(Rgb(0, 0, 255), tree.window.Pixel(120, 50)) << "0.999 rounds to a byte of 255";
}

TEST(LightWidgetAdapter, APressOwnsTheMouseUntilTheRelease)
{
    STree tree;
    CInputSource& input = tree.Input();
    input.MouseMove(CTestWindow::At(30, 40));
    EXPECT_EQ((CNames{"Enter", "Move"}), tree.a->calls.names);
    tree.ClearCalls();

    input.MouseDown(CInputSource::LeftButton, CTestWindow::At(30, 40));
    // Both drags are outside A, which ends at x 79, yet A gets both because it holds the capture.
    // It is told of leaving only once.
    input.MouseDrag(CInputSource::LeftButton, CTestWindow::At(90, 40));
    input.MouseDrag(CInputSource::LeftButton, CTestWindow::At(110, 45));
    input.MouseUp(CInputSource::LeftButton, CTestWindow::At(110, 45));
    EXPECT_EQ((CNames{"LeftDown", "FocusGained", "Drag", "Leave", "Drag", "LeftUp", "LeftClick"}),
              tree.a->calls.names);
    EXPECT_EQ(Core::C2DPoint(10, 10), tree.a->calls.positions.front()) << "in A's coordinates";
    // (110, 45) less A's corner (20, 30): positions of a captured mouse may lie outside the
    // widget's 60 x 40. The click is reported although the release was not over A.
    EXPECT_EQ(Core::C2DPoint(90, 15), tree.a->calls.positions.back());
    EXPECT_TRUE(tree.b->calls.names.empty());
    EXPECT_EQ(nullptr, tree.InputManager().GetCapture());

    tree.ClearCalls();
    // The release did not enter B, so the first move has to. Here two moves give one Enter and one
    // Move, while the single move onto A at the start gave both.
    input.MouseMove(CTestWindow::At(111, 45));
    input.MouseMove(CTestWindow::At(112, 45));
    EXPECT_EQ((CNames{"Enter", "Move"}), tree.b->calls.names) << "the first move over B enters it";
    EXPECT_TRUE(tree.a->calls.names.empty());
}

TEST(LightWidgetAdapter, AReleaseWithAnotherButtonHeldKeepsTheCapture)
{
    STree tree;
    CInputSource& input = tree.Input();
    input.MouseDown(CInputSource::LeftButton, CTestWindow::At(30, 40));
    // Over B, but A has the capture from the left press and so gets the right button as well.
    input.MouseDown(CInputSource::RightButton, CTestWindow::At(110, 40));
    input.MouseUp(CInputSource::RightButton, CTestWindow::At(110, 40));
    EXPECT_EQ(tree.a, tree.InputManager().GetCapture());
    // The last held button goes up, and only now does the capture end.
    input.MouseUp(CInputSource::LeftButton, CTestWindow::At(110, 40));
    EXPECT_EQ(nullptr, tree.InputManager().GetCapture());
    EXPECT_EQ((CNames{"LeftDown", "FocusGained", "RightDown", "FocusGained", "RightUp", "RightClick", "LeftUp",
                      "LeftClick"}),
              tree.a->calls.names);
    EXPECT_TRUE(tree.b->calls.names.empty());
}

TEST(LightWidgetAdapter, KeysAndTheWheelGoToTheFocusWidgetWhenItAcceptsThem)
{
    STree tree;
    CInputSource& input = tree.Input();
    input.KeyDown("a", "a");
    EXPECT_TRUE(tree.a->calls.names.empty()) << "no focus, no keys";

    tree.Click(30, 40);
    tree.ClearCalls();
    input.KeyDown("a", "a");
    input.KeyUp("a", "a");
    // Refusing concerns keys alone: the "b" is dropped, but the wheel turn after it still arrives.
    tree.a->keyboard.m_Accepts = false;
    input.KeyDown("b", "b");
    input.ScrollWheel(CTestWindow::At(110, 40), 3.0f);
    EXPECT_EQ((CNames{"KeyDown", "KeyUp", "Wheel"}), tree.a->calls.names)
        << "a refused key is not delivered; the wheel over B goes to the focus";
    EXPECT_TRUE(tree.b->calls.names.empty());

    // The click moves the focus, so A logs the loss and the next key goes to B.
    tree.Click(110, 40);
    input.KeyDown("c", "c");
    EXPECT_EQ("FocusLost", tree.a->calls.names.back());
    EXPECT_EQ((CNames{"LeftDown", "FocusGained", "LeftUp", "LeftClick", "KeyDown"}), tree.b->calls.names);
}

TEST(LightWidgetAdapter, TheLightFocusFollowsTheViewsKeyboardFocus)
{
    STree tree;
    // Focusing a light widget from code also gives the adapter the keyboard focus of the window.
    tree.a->SetFocus(true);
    EXPECT_TRUE(tree.adapter.HasFocus());
    EXPECT_EQ((CNames{"FocusGained"}), tree.a->calls.names);
    tree.a->SetFocus(true);
    EXPECT_EQ((CNames{"FocusGained", "FocusGained"}), tree.a->calls.names) << "told again, never lost";

    tree.a->SetFocus(false);
    EXPECT_FALSE(tree.adapter.HasFocus());
    EXPECT_EQ((CNames{"FocusGained", "FocusGained", "FocusLost"}), tree.a->calls.names);

    tree.b->SetFocus(true);
    // The focus is taken from the adapter's view and not from B directly; the light focus must
    // follow.
    tree.window.Window().MakeFirstResponder(nullptr);
    EXPECT_EQ(nullptr, tree.InputManager().GetFocus());
    EXPECT_EQ((CNames{"FocusGained", "FocusLost"}), tree.b->calls.names) << "the view lost the focus elsewhere";
}

// The desktop gives the keyboard to another program: the view stays its
// window's first responder, but the window is no longer key.
TEST(LightWidgetAdapter, TheWindowLosingTheKeyboardTakesTheFocusSoTheWheelTurnsNothing)
{
    STree tree;
    CInputSource& input = tree.Input();
    tree.Click(30, 40);
    ASSERT_EQ(tree.a, tree.InputManager().GetFocus());
    tree.window.Window().ResignKeyWindow();
    EXPECT_EQ(nullptr, tree.InputManager().GetFocus());
    EXPECT_EQ("FocusLost", tree.a->calls.names.back());

    tree.ClearCalls();
    // One turn over B and one over A: neither the widget under the mouse nor the one that had the
    // focus may take it.
    input.ScrollWheel(CTestWindow::At(110, 40), 3.0f);
    input.ScrollWheel(CTestWindow::At(30, 40), 3.0f);
    EXPECT_TRUE(tree.a->calls.names.empty()) << "the widget clicked before the keyboard left took the wheel";
    EXPECT_TRUE(tree.b->calls.names.empty());

    tree.Click(110, 40);
    input.ScrollWheel(CTestWindow::At(110, 40), 3.0f);
    EXPECT_EQ((CNames{"LeftDown", "FocusGained", "LeftUp", "LeftClick", "Wheel"}), tree.b->calls.names)
        << "a click brings the keyboard back";
}

TEST(LightWidgetAdapter, EveryEdgeOfAWidgetIsHalfOpen)
{
    struct SCase
    {
        int x, y;
        bool inside;
    };
    // A spans x 20..79 and y 30..69.
    const SCase cases[] = {
        {20, 30, true},  {79, 30, true},  {20, 69, true},  {79, 69, true},  {19, 30, false},
        {20, 29, false}, {80, 30, false}, {20, 70, false}, {80, 70, false}, {79, 70, false},
    };
    for (const SCase& point : cases)
    {
        SCOPED_TRACE(std::to_string(point.x) + "," + std::to_string(point.y));
        // A new tree for each point, so that no focus or log is carried over from the last one.
        STree tree;
        tree.Click(point.x, point.y);
        EXPECT_EQ(point.inside, !tree.a->calls.names.empty());
        // The root takes no hits, so a click outside A leaves the focus null.
        EXPECT_EQ(point.inside ? tree.a : nullptr, tree.InputManager().GetFocus());
    }
}

TEST(LightWidgetAdapter, SizeAndEnablingFollowTheRootBothWays)
{
    STree tree;
    EXPECT_EQ(Core::C2DSize(200, 150), tree.adapter.GetSize());
    // Size and enabled state are each changed once from the root and once from the adapter, so a
    // break in either direction shows.
    tree.root.SetSize(Core::C2DSize(120, 90));
    EXPECT_EQ(Core::C2DSize(120, 90), tree.adapter.GetSize());
    tree.adapter.SetSize(Core::C2DSize(150, 100));
    EXPECT_EQ(Core::C2DSize(150, 100), tree.root.GetSize());

    tree.root.SetEnabled(false);
    EXPECT_FALSE(tree.adapter.IsEnabled());
    tree.adapter.SetEnabled(true);
    EXPECT_TRUE(tree.root.IsEnabled());

    tree.adapter.SetHitTestEnabled(false);
    tree.Click(30, 40);
    EXPECT_TRUE(tree.a->calls.names.empty()) << "without hit testing the view takes no press";
}

TEST(LightWidgetAdapter, ARootOutlivesItsAdapterWithoutHost)
{
    CTestWindow window;
    CRecordingWidget root(Core::C2DRectangle(0, 0, 50, 50), White);
    {
        CLightWidgetAdapter adapter(root, false);
        // The constructor alone makes the adapter the host; Create is not needed for that.
        EXPECT_EQ(&adapter, root.GetHost());
    }
    // The adapter's destructor has to clear the link, because the root lives on and would
    // otherwise point at a destroyed host.
    EXPECT_EQ(nullptr, root.GetHost());
    EXPECT_EQ(nullptr, root.GetInputManager());

    bool destroyed = false;
    auto* owned = new CRecordingWidget(Core::C2DRectangle(0, 0, 50, 50), White);
    // The flag stands outside the widget, since owned may not be touched once the adapter has
    // deleted it.
    owned->onDestroyed = [&destroyed] { destroyed = true; };
    {
        CLightWidgetAdapter adapter(*owned, true);
    }
    EXPECT_TRUE(destroyed);
}

// Each of focus, capture and the widget under the mouse is destroyed while in
// use, itself or with its parent; the input that follows must not reach it.
struct SDestroyCase
{
    EHeld held;
    // When set, A is deleted and D goes with it as its owned child; otherwise only D is deleted.
    bool destroyParent;
};

class DestroyedWhileHeld : public testing::TestWithParam<SDestroyCase>
{
};

TEST_P(DestroyedWhileHeld, IsForgottenAndInputGoesOn)
{
    STree tree;
    // D sits inside A, at (30, 40) in the window.
    CRecordingWidget* d = tree.Add(Core::C2DRectangle(10, 10, 20, 20), Green, tree.a);
    CInputSource& input = tree.Input();
    switch (GetParam().held)
    {
    case EHeld::Focus:
        // A full click, so D keeps the focus but no capture.
        tree.Click(35, 45);
        ASSERT_EQ(d, tree.InputManager().GetFocus());
        break;
    case EHeld::Capture:
        // The button stays down, so the widget is destroyed in the middle of a press.
        input.MouseDown(CInputSource::LeftButton, CTestWindow::At(35, 45));
        ASSERT_EQ(d, tree.InputManager().GetCapture());
        break;
    case EHeld::Hover:
        // A move alone, so D is only the widget under the mouse, with neither focus nor capture.
        input.MouseMove(CTestWindow::At(35, 45));
        ASSERT_EQ((CNames{"Enter", "Move"}), d->calls.names);
        break;
    }
    if (GetParam().destroyParent)
    {
        delete tree.a;
        // ClearCalls below skips a null A; the stale pointer would make it write to freed memory.
        tree.a = nullptr;
    }
    else
    {
        // A still lives and owns its children, so D must drop out of A's list here or be deleted
        // twice.
        delete d;
    }
    EXPECT_EQ(nullptr, tree.InputManager().GetFocus());
    EXPECT_EQ(nullptr, tree.InputManager().GetCapture());
    EXPECT_EQ(nullptr, tree.adapter.GetCursor());

    // One event of each kind that could still be sent to the destroyed widget. The release at the
    // end of the drag also lets go of the button that the capture case holds down.
    input.MouseMove(CTestWindow::At(36, 46));
    input.MouseDrag(CInputSource::LeftButton, CTestWindow::At(110, 40));
    input.MouseUp(CInputSource::LeftButton, CTestWindow::At(110, 40));
    input.KeyDown("a", "a");
    input.ScrollWheel(CTestWindow::At(110, 40), 1.0f);
    // (190, 140) is over the root alone, so the mouse has left B before the logs are cleared and
    // the click starts from the same state in every case.
    input.MouseMove(CTestWindow::At(190, 140));
    tree.ClearCalls();
    tree.Click(110, 40);
    EXPECT_EQ((CNames{"LeftDown", "FocusGained", "LeftUp", "LeftClick"}), tree.b->calls.names);
}

// Three ways of being in use times two ways of being destroyed give six cases.
INSTANTIATE_TEST_SUITE_P(LightWidgetAdapter, DestroyedWhileHeld,
                         testing::Values(SDestroyCase{EHeld::Focus, false}, SDestroyCase{EHeld::Capture, false},
                                         SDestroyCase{EHeld::Hover, false}, SDestroyCase{EHeld::Focus, true},
                                         SDestroyCase{EHeld::Capture, true}, SDestroyCase{EHeld::Hover, true}));

} // namespace
} // namespace Orvex::GUI
