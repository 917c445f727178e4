/*
 * Checks how mouse and keyboard calls travel through the target classes, with one fixed native
 * event at the start and recorders at the far end. The fixture wraps a single left-button event as
 * mouse, key and wheel events, and SendToAll pushes each operation through the targets under test.
 * CRecordingTarget notes what a chain passes on; CRecordingWindowProc notes the selector of what
 * the native targets give back. Both append to a growing list, so a test that wants to see later
 * calls alone must clear it first.
 */
#include "Orvex/GUI/Core/KeyboardTarget.h"
#include "Orvex/GUI/Core/MouseTarget.h"
#include "Orvex/GUI/Core/NativeKeyboardTarget.h"
#include "Orvex/GUI/Core/NativeMouseTarget.h"
#include "Orvex/GUI/Core/NativeWidgetEventsHandler.h"
#include "Orvex/GUI/Core/Private/OSXKeyEvent.h"
#include "Orvex/GUI/Core/Private/OSXMouseEvent.h"
#include "Orvex/GUI/Core/Private/OSXMouseWheelEvent.h"
#include "Orvex/GUI/Core/Private/OSXNativeEvent.h"
#include "Orvex/GUI/Core/Private/OSXOpenEvent.h"
#include "Orvex/GUI/Core/Private/TranslatedMouseEvent.h"
#include "Platform/Events/Event.h"
#include "Platform/Views/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::GUI {
namespace {

using namespace Platform::Objects;
using Private::COSXNativeNSEvent;

// Notes every call it gets; takes the keys it is told to.
class CRecordingTarget : public IMouseTarget, public IKeyboardTarget
{
public:
    std::vector<std::string> calls;
    bool acceptKeys = false;

    void OnLeftButtonDown(const IMouseEvent&) override { calls.emplace_back("left down"); }
    void OnLeftButtonUp(const IMouseEvent&) override { calls.emplace_back("left up"); }
    void OnLeftClick(const IMouseEvent&) override { calls.emplace_back("left click"); }
    void OnLeftDoubleClick(const IMouseEvent&) override { calls.emplace_back("left double click"); }
    void OnRightButtonDown(const IMouseEvent&) override { calls.emplace_back("right down"); }
    void OnRightButtonUp(const IMouseEvent&) override { calls.emplace_back("right up"); }
    void OnRightClick(const IMouseEvent&) override { calls.emplace_back("right click"); }
    void OnRightDoubleClick(const IMouseEvent&) override { calls.emplace_back("right double click"); }
    void OnMouseEnter(const IMouseEvent&) override { calls.emplace_back("enter"); }
    void OnMouseMove(const IMouseEvent&) override { calls.emplace_back("move"); }
    void OnMouseHover(const IMouseEvent&) override { calls.emplace_back("hover"); }
    void OnMouseLeave(const IEvent&) override { calls.emplace_back("leave"); }
    void OnMouseDrag(const IMouseEvent&) override { calls.emplace_back("drag"); }
    void OnMouseWheel(const IMouseWheelEvent&) override { calls.emplace_back("wheel"); }
    void OnKeyDown(const IKeyEvent&) override { calls.emplace_back("key down"); }
    void OnKeyUp(const IKeyEvent&) override { calls.emplace_back("key up"); }
    void OnKeyEvent(const IKeyEvent&) override { calls.emplace_back("key event"); }
    bool AcceptsKey(const IKeyEvent&) override { return acceptKeys; }
    void OnFocusGained(const IEvent&) override { calls.emplace_back("focus gained"); }
    void OnFocusLost(const IEvent&) override { calls.emplace_back("focus lost"); }
};

// Notes the selector of every message given back to the platform.
class CRecordingWindowProc : public IWindowProc
{
public:
    std::vector<std::string> selectors;

    void DefaultProcess(INativeEvent& event) override
    {
        selectors.emplace_back(GetSelectorName(event.GetSelector()));
    }
};

// Sends every mouse and keyboard operation once, in slot order.
void SendToAll(IMouseTarget& mouse, IKeyboardTarget& keyboard, const IMouseEvent& event, const IKeyEvent& key,
               const IMouseWheelEvent& wheel)
{
    mouse.OnLeftButtonDown(event);
    mouse.OnLeftButtonUp(event);
    mouse.OnLeftClick(event);
    mouse.OnLeftDoubleClick(event);
    mouse.OnRightButtonDown(event);
    mouse.OnRightButtonUp(event);
    mouse.OnRightClick(event);
    mouse.OnRightDoubleClick(event);
    mouse.OnMouseEnter(event);
    mouse.OnMouseMove(event);
    mouse.OnMouseHover(event);
    // Leaving, like the two focus calls below, takes a plain IEvent, for which the mouse event
    // serves as well.
    mouse.OnMouseLeave(event);
    mouse.OnMouseDrag(event);
    mouse.OnMouseWheel(wheel);
    keyboard.OnKeyDown(key);
    keyboard.OnKeyUp(key);
    keyboard.OnKeyEvent(key);
    keyboard.OnFocusGained(event);
    keyboard.OnFocusLost(event);
}

// Owns one left-button event and a 100 × 100 view, with the wrappers built on them. All wrappers
// share m_Native, so whatever is handed back to the platform carries the selector mouseDown:, even
// for a key or the wheel.
class TargetsTest : public ::testing::Test
{
protected:
    // The platform counts y upwards from the bottom edge, the framework downwards from the top: y
    // 87 in the 100-high view becomes 100 - 1 - 87 = 12.
    TargetsTest()
        : m_Event(Platform::Events::CEvent::CreateMouseEvent(Platform::Events::LeftMouseDown, SPoint{45, 87}, 0, 0.0,
                                                             nullptr, 1)),
          m_View(Platform::Views::CView::Create(SRect{{0, 0}, {100, 100}})),
          m_Native(m_View, RegisterSelector("mouseDown:"), m_Event), m_Mouse(m_Native, true, false, false),
          m_Key(m_Native), m_Wheel(m_Native)
    {
    }

    ~TargetsTest() override
    {
        Release(m_Event);
        Release(m_View);
    }

    void SendEverything(IMouseTarget& mouse, IKeyboardTarget& keyboard)
    {
        SendToAll(mouse, keyboard, m_Mouse, m_Key, m_Wheel);
    }

    // The order of these members matters: they are initialised as declared, and m_Native needs the
    // event and the view, as the three wrappers after it need m_Native.
    Platform::Events::CEvent* m_Event;
    Platform::Views::CView* m_View;
    COSXNativeNSEvent m_Native;
    Private::COSXMouseEvent m_Mouse;
    Private::COSXKeyEvent m_Key;
    Private::COSXMouseWheelEvent m_Wheel;
};

TEST_F(TargetsTest, ChainingTargetsPassEverythingOnAndIgnoreItWithoutANextTarget)
{
    CRecordingTarget last;
    CMouseTarget mouse(&last);
    CKeyboardTarget keyboard(&last);
    SendEverything(mouse, keyboard);
    // The 19 notes, 14 from the mouse and 5 from the keyboard, stand in the order of SendToAll, so
    // a call that is lost, doubled or passed to the wrong method shows up.
    EXPECT_EQ(
        (std::vector<std::string>{"left down", "left up", "left click", "left double click", "right down",
                                  "right up", "right click", "right double click", "enter", "move", "hover", "leave",
                                  "drag", "wheel", "key down", "key up", "key event", "focus gained", "focus lost"}),
        last.calls);

    // `last` still refuses keys here, so this answer could also be a fixed false; the longer chain
    // below, with `last` accepting, rules that out.
    EXPECT_FALSE(keyboard.AcceptsKey(m_Key));
    last.acceptKeys = true;
    CKeyboardTarget first(&keyboard);
    EXPECT_TRUE(first.AcceptsKey(m_Key)) << "the answer of the end of the chain";

    // With no next target the calls must end quietly: nothing records them, and a key is refused.
    CMouseTarget lonelyMouse(nullptr);
    CKeyboardTarget lonelyKeyboard(nullptr);
    SendEverything(lonelyMouse, lonelyKeyboard);
    EXPECT_FALSE(lonelyKeyboard.AcceptsKey(m_Key));
}

TEST_F(TargetsTest, NativeTargetsGiveTheRestBackToThePlatform)
{
    CRecordingWindowProc windowProc;
    CNativeMouseTarget mouse(windowProc);
    CNativeKeyboardTarget keyboard(windowProc);
    // SendToAll makes 19 calls and four of them give nothing back, which leaves 15 selectors.
    SendEverything(mouse, keyboard);
    // Everything but the right click, entering, moving and leaving.
    EXPECT_EQ(15u, windowProc.selectors.size());
    EXPECT_FALSE(keyboard.AcceptsKey(m_Key)) << "every key is left to the platform";

    // From an empty list, the button press adds one entry and the click none.
    windowProc.selectors.clear();
    mouse.OnRightButtonDown(m_Mouse);
    mouse.OnRightClick(m_Mouse);
    EXPECT_EQ(std::vector<std::string>{"mouseDown:"}, windowProc.selectors);

    // The list is not cleared again, so its first entry is still the button press; opening,
    // closing and the native event together add just one more.
    CNativeWidgetEventsHandler handler(windowProc);
    EXPECT_TRUE(handler.OnOpen(Private::COSXOpenEvent(Core::C2DRectangle(0, 0, 5, 5))));
    handler.OnClose(m_Native);
    handler.OnNativeEvent(m_Native);
    EXPECT_EQ((std::vector<std::string>{"mouseDown:", "mouseDown:"}), windowProc.selectors);
}

TEST_F(TargetsTest, ATranslatedEventMovesOnlyThePosition)
{
    // The event lies at (45, 12) of the 100-high view.
    ASSERT_EQ(Core::C2DPoint(45, 12), m_Mouse.GetPosition());
    Private::CTranslatedMouseEvent translated(m_Mouse);
    EXPECT_EQ(Core::C2DPoint(45, 12), translated.GetPosition());
    // The offset is added to the wrapped event's position: 45 - 40 = 5 and 12 - 10 = 2.
    translated.SetOffset(Core::C2DPoint(-40, -10));
    EXPECT_EQ(Core::C2DPoint(5, 2), translated.GetPosition());
    // Buttons, modifiers and the native event still come from the wrapped event, which was made
    // with a button down and no modifier keys.
    EXPECT_TRUE(translated.IsButtonDown(LeftMouseButton));
    EXPECT_TRUE(translated.IsAnyButtonDown());
    EXPECT_FALSE(translated.IsModifierKeyDown(ShiftModifierKey));
    EXPECT_EQ(m_Mouse.GetNativeEvent(), translated.GetNativeEvent());
}

} // namespace
} // namespace Orvex::GUI
