/*
 * Checks the application's event queue: an event posted to the front is taken before one posted
 * earlier to the back, and the queue keeps both alive until they are taken.
 */
#include "Platform/Events/Event.h"
#include "Platform/Windows/Application.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Platform::Events::CEvent;
using Platform::Windows::CApplication;

CEvent* MakeKey(double time)
{
    return CEvent::CreateKeyEvent(Platform::Events::KeyDown, {0.0f, 0.0f}, 0, time, nullptr, "k", "k");
}

TEST(ApplicationEventQueue, PostedEventsKeepTheirPlaceAndTheirReference)
{
    CEvent* back = MakeKey(1.0);
    CEvent* front = MakeKey(2.0);
    CApplication::PostEvent(back, false);
    CApplication::PostEvent(front, true);
    // A null event adds nothing: the loop below takes just two.
    CApplication::PostEvent(nullptr, true);
    // The queue holds its own reference: the poster may let go at once.
    Platform::Objects::Release(back);
    Platform::Objects::Release(front);

    std::vector<double> taken;
    while (CEvent* event = CApplication::TakeNextEvent())
    {
        // The queue's reference passes to the taker, who must release it.
        EXPECT_EQ(Platform::Objects::GetRetainCount(event), 1);
        taken.push_back(event->GetTimestamp());
        Platform::Objects::Release(event);
    }
    EXPECT_EQ(taken, (std::vector<double>{2.0, 1.0}));
}

} // namespace
