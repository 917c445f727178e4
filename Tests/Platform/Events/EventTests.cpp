/*
 * Runs a list of presses through one click counter and builds mouse, key and wheel events to read
 * their fields back. The counter judges a press by the one before it, so the order of the list
 * matters. Events are made with their values, window pointer included, and are released by the
 * test.
 */
#include "Platform/Events/ClickCounter.h"
#include "Platform/Events/Event.h"

#include <gtest/gtest.h>

namespace Platform::Events {
namespace {

using namespace Objects;

TEST(ClickCounter, PressesCloseInTimeAndPlaceOfOneButtonMakeARun)
{
    struct SPress
    {
        int button;
        SPoint location;
        double timestamp;
        int expected;
    };
    // The limits show in neighbouring rows: a gap of 0.5 s continues the run and 0.51 s ends it; a
    // move of 4 units continues it and 4.5 ends it. A press that breaks a run starts a new one at
    // 1.
    const SPress presses[] = {
        {0, {10.0f, 10.0f}, 1.0, 1}, {0, {12.0f, 7.0f}, 1.3, 2}, // a double click
        {0, {12.0f, 7.0f}, 1.8, 3},                              // 0.5 s later still counts
        {0, {12.0f, 7.0f}, 2.31, 1},                             // too late
        {0, {16.5f, 7.0f}, 2.4, 1},                              // too far
        {1, {16.5f, 7.0f}, 2.5, 1},                              // another button
        {1, {16.5f, 3.0f}, 2.6, 2},  {1, {16.5f, 3.0f}, 2.5, 1}, // time went backwards
    };
    CClickCounter counter;
    EXPECT_EQ(0, counter.GetClickCount());
    for (const SPress& press : presses)
    {
        EXPECT_EQ(press.expected, counter.Press(press.button, press.location, press.timestamp))
            << "press at " << press.timestamp;
        EXPECT_EQ(press.expected, counter.GetClickCount());
    }
}

TEST(Event, CarriesWhatItsKindCarries)
{
    id window = CObject::Create();
    CEvent* click = CEvent::CreateMouseEvent(LeftMouseDown, SPoint{3.5f, 4.0f}, ShiftKeyMask, 7.0, window, 2);
    EXPECT_TRUE(IsKindOfClass(click, CEvent::GetClass()));
    EXPECT_EQ(LeftMouseDown, click->GetType());
    EXPECT_EQ(3.5f, click->GetLocationInWindow().x);
    EXPECT_EQ(4.0f, click->GetLocationInWindow().y);
    EXPECT_EQ(ShiftKeyMask, click->GetModifierFlags());
    EXPECT_EQ(7.0, click->GetTimestamp());
    EXPECT_EQ(window, click->GetWindow());
    EXPECT_EQ(2, click->GetClickCount());
    EXPECT_EQ(nullptr, click->GetCharacters());
    // The count is still the 1 from creation, so whoever makes an event must keep the window alive
    // while the event's window is used.
    EXPECT_EQ(1, GetRetainCount(window)) << "an event does not hold its window";
    Release(click);

    // The two bytes are one accented letter in UTF-8. Passing null for the second text must give
    // an empty string, not a null one.
    CEvent* key = CEvent::CreateKeyEvent(KeyDown, SPoint{0.0f, 0.0f}, 0, 0.0, nullptr, "\xc3\xa9", nullptr);
    ASSERT_NE(nullptr, key->GetCharacters());
    EXPECT_STREQ("\xc3\xa9", key->GetCharacters()->GetUTF8String());
    ASSERT_NE(nullptr, key->GetCharactersIgnoringModifiers());
    EXPECT_EQ(0u, key->GetCharactersIgnoringModifiers()->GetLength());
    Release(key);

    CEvent* wheel = CEvent::CreateScrollWheelEvent(SPoint{1.0f, 1.0f}, 0, 0.0, nullptr, -2.7f);
    EXPECT_EQ(ScrollWheel, wheel->GetType());
    EXPECT_EQ(-2.7f, wheel->GetDeltaY());
    Release(wheel);
    Release(window);

    CEvent::SetMouseLocation(SPoint{100.0f, 50.0f});
    EXPECT_EQ(100.0f, CEvent::GetMouseLocation().x);
    EXPECT_EQ(50.0f, CEvent::GetMouseLocation().y);
}

} // namespace
} // namespace Platform::Events
