/*
 * Checks how platform events are read as the framework's key, mouse, wheel, open and enable
 * events. A platform event is wrapped with its receiver and selector in a native event, and the
 * framework's event objects take key codes, modifiers and positions from that wrapper. The last
 * test uses CallSuper, which runs a class's own method with the message's arguments and keeps the
 * answer in the event. Platform objects are made by the tests and released by hand once the
 * wrappers have been read.
 */
#include "Orvex/GUI/Core/Private/DummyEvent.h"
#include "Orvex/GUI/Core/Private/OSXEnableEvent.h"
#include "Orvex/GUI/Core/Private/OSXKeyEvent.h"
#include "Orvex/GUI/Core/Private/OSXMouseEvent.h"
#include "Orvex/GUI/Core/Private/OSXMouseWheelEvent.h"
#include "Orvex/GUI/Core/Private/OSXNativeEvent.h"
#include "Orvex/GUI/Core/Private/OSXOpenEvent.h"
#include "Platform/Events/ClickCounter.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/Message.h"
#include "Platform/Views/View.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Orvex::GUI::Private {
namespace {

using namespace Platform::Objects;
using namespace Platform::Events;

// The first string is the text with the modifiers applied, the second the text without them:
// Control-Option-x passes U+2248 and "x". Both are UTF-8. The caller releases the event.
CEvent* Key(EEventType type, const char* characters, const char* ignoringModifiers, unsigned int flags = 0)
{
    return CEvent::CreateKeyEvent(type, SPoint{0, 0}, flags, 0.0, nullptr, characters, ignoringModifiers);
}

// The second press of a double click, as the desktop's click counting makes it.
CEvent* SecondPressOfADoubleClick()
{
    // A fresh counter, so no earlier press can add to the count. Two presses 0.2 seconds and one
    // pixel apart count as a double click, and the second call returns 2.
    CClickCounter counter;
    counter.Press(0, SPoint{10, 10}, 1.0);
    const int count = counter.Press(0, SPoint{11, 10}, 1.2);
    return CEvent::CreateMouseEvent(LeftMouseDown, SPoint{11, 10}, 0, 1.2, nullptr, count);
}

TEST(Events, InputEventsReadAsTheFrameworkSeesThem)
{
    struct SCase
    {
        const char* what;
        // A factory and not a ready event, so that each event is created and released within its
        // own round of the loop.
        std::function<CEvent*()> make;
        int keyCode;
        // The single character of the event, or -1 when there is not exactly one, as for a dead
        // key (""), for "ab" and for modifier changes.
        int character;
        bool option, shift, control;
        int clickCount;
        // Whole steps, with the fraction cut off toward zero.
        int wheelDelta;
    };
    // The three-byte strings are UTF-8 for the private-use characters that stand for function
    // keys: EF 9C 80 gives 0xF000 + 0x1C * 64 + 0 = 0xF700, and a last byte of AC adds 0x2C for
    // 0xF72C. Arrow, page and menu keys get codes of their own, F1 and Insert count as character
    // keys, and Print has no key code but still reports its character. When Option and Shift are
    // both down in a modifier change, the key code is Option's.
    const SCase cases[] = {
        {"Return down", [] { return Key(KeyDown, "\r", "\r"); }, ReturnKeyCode, 13, false, false, false, 0, 0},
        {"Return up", [] { return Key(KeyUp, "\r", "\r"); }, ReturnKeyCode, 13, false, false, false, 0, 0},
        {"Space", [] { return Key(KeyDown, " ", " "); }, SpaceKeyCode, 32, false, false, false, 0, 0},
        {"Escape", [] { return Key(KeyDown, "\x1b", "\x1b"); }, EscapeKeyCode, 27, false, false, false, 0, 0},
        {"Up", [] { return Key(KeyDown, "\xef\x9c\x80", "\xef\x9c\x80"); }, UpArrowKeyCode, 0xF700, false, false,
         false, 0, 0},
        {"Down", [] { return Key(KeyDown, "\xef\x9c\x81", "\xef\x9c\x81"); }, DownArrowKeyCode, 0xF701, false, false,
         false, 0, 0},
        {"Left", [] { return Key(KeyDown, "\xef\x9c\x82", "\xef\x9c\x82"); }, LeftArrowKeyCode, 0xF702, false, false,
         false, 0, 0},
        {"Right", [] { return Key(KeyDown, "\xef\x9c\x83", "\xef\x9c\x83"); }, RightArrowKeyCode, 0xF703, false,
         false, false, 0, 0},
        {"Page Up", [] { return Key(KeyDown, "\xef\x9c\xac", "\xef\x9c\xac"); }, PageUpKeyCode, 0xF72C, false, false,
         false, 0, 0},
        {"Page Down", [] { return Key(KeyDown, "\xef\x9c\xad", "\xef\x9c\xad"); }, PageDownKeyCode, 0xF72D, false,
         false, false, 0, 0},
        {"Menu U+F735", [] { return Key(KeyDown, "\xef\x9c\xb5", "\xef\x9c\xb5"); }, MenuKeyCode, 0xF735, false,
         false, false, 0, 0},
        {"F1 U+F704", [] { return Key(KeyDown, "\xef\x9c\x84", "\xef\x9c\x84"); }, CharacterKeyCode, 0xF704, false,
         false, false, 0, 0},
        {"Insert U+F727", [] { return Key(KeyDown, "\xef\x9c\xa7", "\xef\x9c\xa7"); }, CharacterKeyCode, 0xF727,
         false, false, false, 0, 0},
        {"Print U+F738", [] { return Key(KeyDown, "\xef\x9c\xb8", "\xef\x9c\xb8"); }, NoKeyCode, 0xF738, false,
         false, false, 0, 0},
        {"Shift-A", [] { return Key(KeyDown, "A", "a", ShiftKeyMask); }, CharacterKeyCode, 'A', false, true, false,
         0, 0},
        {"Control-Option-x", [] { return Key(KeyDown, "\xe2\x89\x88", "x", ControlKeyMask | AlternateKeyMask); },
         CharacterKeyCode, 0x2248, true, false, true, 0, 0},
        {"dead key", [] { return Key(KeyDown, "", ""); }, NoKeyCode, -1, false, false, false, 0, 0},
        {"two characters", [] { return Key(KeyDown, "ab", "ab"); }, NoKeyCode, -1, false, false, false, 0, 0},
        {"Option and Shift change", [] { return Key(FlagsChanged, "", "", AlternateKeyMask | ShiftKeyMask); },
         OptionKeyCode, -1, true, true, false, 0, 0},
        {"Shift change", [] { return Key(FlagsChanged, "", "", ShiftKeyMask); }, ShiftKeyCode, -1, false, true,
         false, 0, 0},
        {"all modifiers up", [] { return Key(FlagsChanged, "", ""); }, NoKeyCode, -1, false, false, false, 0, 0},
        {"double click", &SecondPressOfADoubleClick, NoKeyCode, -1, false, false, false, 2, 0},
        {"wheel 0.4",
         [] {
             // Less than one step, so the delta is 0.
             return CEvent::CreateScrollWheelEvent(SPoint{0, 0}, 0, 0.0, nullptr, 0.4f);
         },
         NoKeyCode, -1, false, false, false, 0, 0},
        {"wheel -2.7",
         [] {
             // Truncation gives -2, where rounding down would give -3. The Shift mask shows that
             // modifiers are read from wheel events as well.
             return CEvent::CreateScrollWheelEvent(SPoint{0, 0}, ShiftKeyMask, 0.0, nullptr, -2.7f);
         },
         NoKeyCode, -1, false, true, false, 0, -2},
    };
    for (const SCase& item : cases)
    {
        SCOPED_TRACE(item.what);
        CEvent* event = item.make();
        // Every row uses the same selector, even those for releases, clicks and the wheel, so the
        // differing results can come only from the event.
        const COSXNativeNSEvent native(nullptr, RegisterSelector("keyDown:"), event);
        const COSXKeyEvent key(native);
        EXPECT_EQ(item.keyCode, key.GetKeyCode());
        EXPECT_EQ(item.character, key.GetCharacter());
        // The repeat count is 1 even for the rows that are no key press.
        EXPECT_EQ(1, key.GetRepeatCount());
        EXPECT_EQ(item.option, key.IsModifierKeyDown(OptionModifierKey));
        EXPECT_EQ(item.shift, key.IsModifierKeyDown(ShiftModifierKey));
        EXPECT_EQ(item.control, key.IsModifierKeyDown(ControlModifierKey));
        // Between them the rows hold Option, Shift and Control down, yet 3 matches none of these
        // and reads as up.
        EXPECT_FALSE(key.IsModifierKeyDown(3));
        EXPECT_EQ(item.clickCount, event->GetClickCount());
        // The wheel event is read from the same wrapper, and key and mouse events must give a
        // delta of 0 here.
        EXPECT_EQ(item.wheelDelta, COSXMouseWheelEvent(native).GetDelta());
        Release(event);
    }
}

TEST(Events, WithoutAnInputEventEverythingIsNeutral)
{
    // A plain object in the place of the event. The wrapper must notice that it is no input event
    // and give null, which the readers below turn into zeros and "not down".
    id notAnEvent = CObject::Create();
    const COSXNativeNSEvent native(nullptr, RegisterSelector("mouseDown:"), notAnEvent);
    EXPECT_EQ(nullptr, native.GetNSEvent());
    // All three button flags are passed as true, yet no button reads as down: without an input
    // event the flags do not count.
    const COSXMouseEvent mouse(native, true, true, true);
    EXPECT_EQ(Core::C2DPoint(0, 0), mouse.GetPosition());
    EXPECT_FALSE(mouse.IsButtonDown(LeftMouseButton));
    EXPECT_FALSE(mouse.IsAnyButtonDown());
    EXPECT_FALSE(mouse.IsModifierKeyDown(ShiftModifierKey));
    EXPECT_EQ(NoKeyCode, COSXKeyEvent(native).GetKeyCode());
    EXPECT_EQ(0, COSXMouseWheelEvent(native).GetDelta());
    Release(notAnEvent);

    // Events the framework makes itself carry no message.
    const COSXOpenEvent open(Core::C2DRectangle(1, 2, 3, 4));
    EXPECT_EQ(Core::C2DRectangle(1, 2, 3, 4), open.GetRectangle());
    // The native event itself is never null here, only what it holds, so a caller may ask it for
    // its selector without checking the pointer first.
    INativeEvent* empty = open.GetNativeEvent();
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(nullptr, empty->GetSelector());
    EXPECT_EQ(nullptr, empty->GetObject());
    EXPECT_EQ(nullptr, empty->GetArguments());
    // The key code comes from the second argument. The message of the wrapper passed in is not
    // handed on, as the null selector below shows.
    const COSXModifierKeyEvent modifier(native, ShiftKeyCode);
    EXPECT_EQ(nullptr, modifier.GetNativeEvent()->GetSelector());
    EXPECT_EQ(ShiftKeyCode, modifier.GetKeyCode());
    EXPECT_EQ(-1, modifier.GetCharacter());
}

TEST(Events, MousePositionsAreTopLeftWholePixelsOfTheReceivingView)
{
    // A 100-pixel-high view at (20, 30) of its window's base coordinates.
    Platform::Views::CView* root = Platform::Views::CView::Create(SRect{{0, 0}, {300, 200}});
    Platform::Views::CView* view = Platform::Views::CView::Create(SRect{{20, 30}, {50, 100}});
    root->AddSubview(view);
    struct SCase
    {
        // The origin is the bottom left, with y growing upward.
        SPoint inView; // desktop coordinates of the view
        // The origin is the top left. The rows fit 100 - 1 - y with the fraction cut off: y 0
        // gives 99, and y 49.5 gives 49.5 and so 49.
        Core::C2DPoint expected;
    };
    const SCase cases[] = {
        {{0.0f, 0.0f}, {0, 99}}, // the bottom edge
        {{5.7f, 99.0f}, {5, 0}},
        {{5.0f, 99.6f}, {5, 0}}, // -0.6 truncates to 0
        {{10.0f, 49.5f}, {10, 49}},
    };
    for (const SCase& item : cases)
    {
        // An event carries its position in the window's base coordinates, which the null view
        // stands for. The point (5.7, 99) becomes (25.7, 129), so a reader that forgot the view's
        // offset would be off by 20 and 30.
        const SPoint inWindow = view->ConvertPointToView(item.inView, nullptr);
        CEvent* event = CEvent::CreateMouseEvent(LeftMouseDown, inWindow, 0, 0.0, nullptr, 1);
        const COSXNativeNSEvent native(view, RegisterSelector("mouseDown:"), event);
        // Only the first flag is set, and it answers for the left button.
        const COSXMouseEvent mouse(native, true, false, false);
        EXPECT_EQ(item.expected, mouse.GetPosition()) << item.inView.x << ", " << item.inView.y;
        EXPECT_TRUE(mouse.IsButtonDown(LeftMouseButton));
        EXPECT_FALSE(mouse.IsButtonDown(RightMouseButton));
        EXPECT_FALSE(mouse.IsButtonDown(3));
        EXPECT_TRUE(mouse.IsAnyButtonDown());
        Release(event);
    }
    Release(view);
    Release(root);
}

// A view class whose "isOpaque" answers YES and whose "setEnabled:" and
// "hitTest:" note what they got.
std::string g_Noted;

BOOL AnswerYes(id, SEL)
{
    return YES;
}

void NoteEnabled(id, SEL, BOOL enabled)
{
    g_Noted = enabled != NO ? "enabled" : "disabled";
}

Class AnsweringViewClass()
{
    // Built on the first call and kept, so that the class is registered once and all calls return
    // the same one.
    static const Class cls = [] {
        Class made = AllocateClassPair(Platform::Views::CView::GetClass(), "EventsTest_Answering");
        AddTypedMethod(made, RegisterSelector("isOpaque"), &AnswerYes);
        AddTypedMethod(made, RegisterSelector("setEnabled:"), &NoteEnabled);
        RegisterClassPair(made);
        return made;
    }();
    return cls;
}

TEST(Events, CallSuperRunsTheSuperclassesImplementationWithTheMessagesArguments)
{
    // CreateInstance only makes the object; InitWithFrame gives it the 10 x 10 frame that the hit
    // tests below depend on.
    id view = CreateInstance(AnsweringViewClass());
    static_cast<Platform::Views::CView*>(view)->InitWithFrame(SRect{{0, 0}, {10, 10}});

    COSXNativeBoolReturnEvent opaque(view, RegisterSelector("isOpaque"));
    // The argument is the class whose method is run, not one whose parent is searched: the YES
    // comes from AnsweringViewClass itself.
    opaque.CallSuper(AnsweringViewClass());
    EXPECT_EQ(YES, opaque.GetResult());
    COSXNativeBoolReturnEvent unanswered(view, RegisterSelector("isOpaque"));
    unanswered.CallSuper(CObject::GetRootClass()); // the root class has no "isOpaque"
    EXPECT_EQ(NO, unanswered.GetResult());
    // With no selector there is no method to look up, so the result stays NO.
    COSXNativeBoolReturnEvent noSelector(view, nullptr);
    noSelector.CallSuper(AnsweringViewClass());
    EXPECT_EQ(NO, noSelector.GetResult());

    COSXNativeBoolEvent enable(view, RegisterSelector("setEnabled:"), NO);
    enable.CallSuper(AnsweringViewClass());
    EXPECT_EQ("disabled", g_Noted);
    // The enable event reads the same NO from the native event's arguments that the method was
    // given.
    EXPECT_FALSE(COSXEnableEvent(enable).IsEnabled());

    COSXNativeHitTestEvent hit(view, RegisterSelector("hitTest:"), SPoint{5, 5});
    hit.CallSuper(Platform::Views::CView::GetClass());
    EXPECT_EQ(view, hit.GetResult());
    // The answer is also written into the argument block, so code that holds only the arguments
    // can read it.
    EXPECT_EQ(view, static_cast<SHitTestArguments*>(hit.GetArguments())->result);
    // x 50 is outside the 10-wide view, so nothing is hit.
    COSXNativeHitTestEvent miss(view, RegisterSelector("hitTest:"), SPoint{50, 5});
    miss.CallSuper(Platform::Views::CView::GetClass());
    EXPECT_EQ(nullptr, miss.GetResult());

    COSXNativeDrawEvent draw(view, RegisterSelector("drawRect:"), SRect{{1, 2}, {3, 4}});
    draw.CallSuper(Platform::Views::CView::GetClass()); // no "drawRect:" to call
    // The arguments survive a call that found no method.
    EXPECT_EQ(3.0f, static_cast<SRect*>(draw.GetArguments())->size.width);
    Release(view);
}

} // namespace
} // namespace Orvex::GUI::Private
