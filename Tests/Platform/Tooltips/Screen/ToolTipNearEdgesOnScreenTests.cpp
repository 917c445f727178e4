#include "Platform/Objects/AutoreleasePool.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/String.h"
#include "Platform/Presenter/Presenter.h"
#include "Platform/Tooltips/ToolTipRects.h"
#include "Platform/Tooltips/ToolTipWindow.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/Window.h"
#include "Support/Screen/RunUntil.h"
#include "Support/Screen/ScreenUser.h"

#include <gtest/gtest.h>

#include <vector>

// A person rests the pointer on tooltip rectangles near the display's edges,
// through XTest on a virtual X server of the test's own (scripts/xvfb-test).
namespace Platform::Tooltips {
namespace {

using namespace Objects;

// Longer than the room right of the pointer near the right edge.
constexpr const char* TipText = "Frequency of band 3 (mid): 1200 Hz";

id AnswerText(id, SEL, id, int, SPoint, void*)
{
    return Autorelease(CString::Create(TipText));
}

Class OwnerClass()
{
    static const Class cls = [] {
        Class made = AllocateClassPair(CObject::GetRootClass(), "ToolTipNearEdgesOwner");
        AddTypedMethod(made, RegisterSelector("view:stringForToolTip:point:userData:"), &AnswerText);
        RegisterClassPair(made);
        return made;
    }();
    return cls;
}

TEST(ToolTipNearEdgesOnScreen, ATipNearTheRightOrBottomEdgeLiesWhollyOnTheDisplayClearOfThePointer)
{
    Presenter::CPresenter* presenter = Presenter::CPresenter::GetShared();
    if (presenter == nullptr)
        GTEST_SKIP() << "no X display opens here";
    Testing::CScreenUser person;
    ASSERT_TRUE(person.IsReady());
    const SRect screen = Windows::CScreen::GetScreens().front()->GetFrame();
    const int width = static_cast<int>(screen.size.width);
    const int height = static_cast<int>(screen.size.height);

    // A window whose content covers the display's bottom-right corner,
    // 200 × 100; no window manager runs, so it lies where it asks.
    constexpr int WindowWidth = 200;
    constexpr int WindowHeight = 100;
    Windows::CWindow* window = Windows::CWindow::Create(
        SRect{{screen.size.width - WindowWidth, 0.0f}, {WindowWidth, WindowHeight}}, Windows::TitledWindowMask);
    Views::CView* view = window->GetContentView();
    id owner = CreateInstance(OwnerClass());
    window->Display();
    window->OrderFront();

    // Places on the display (top-left origin, y downwards), each in a square
    // tooltip rectangle of its own.
    const struct
    {
        const char* name;
        int x;
        int y;
    } places[] = {
        {"at the right edge", width - 6, height - 70},
        {"at the bottom edge", width - 150, height - 6},
        {"in the corner", width - 6, height - 6},
    };
    constexpr float Half = 6.0f;
    std::vector<int> tags;
    for (const auto& place : places)
    {
        const SPoint inView{static_cast<float>(place.x - (width - WindowWidth)),
                            static_cast<float>(height - place.y)};
        tags.push_back(
            AddToolTipRect(view, SRect{{inView.x - Half, inView.y - Half}, {2 * Half, 2 * Half}}, owner, nullptr));
    }
    CToolTipWindow& tip = CToolTipWindow::Get();
    for (std::size_t index = 0; index < std::size(places); ++index)
    {
        const auto& place = places[index];
        // In from the window's middle, outside every rectangle.
        person.MoveTo(width - WindowWidth / 2, height - WindowHeight / 2);
        Testing::RunUntil([&] { return !tip.IsVisible(); });
        person.MoveTo(place.x, place.y);
        Testing::RunUntil([&] { return tip.IsVisible() && tip.GetTag() == tags[index]; });
        ASSERT_TRUE(tip.IsVisible()) << "no tip " << place.name;
        const std::vector<Testing::SXWindow> shown = person.GetOverrideRedirectWindows();
        ASSERT_EQ(1u, shown.size()) << place.name;
        const Testing::SXWindow& at = shown.front();
        EXPECT_GT(at.width, 100) << "the whole text " << place.name;
        EXPECT_GE(at.x, 0) << place.name;
        EXPECT_GE(at.y, 0) << place.name;
        EXPECT_LE(at.x + at.width, width) << place.name;
        EXPECT_LE(at.y + at.height, height) << place.name;
        const bool overPointer =
            place.x >= at.x && place.x < at.x + at.width && place.y >= at.y && place.y < at.y + at.height;
        EXPECT_FALSE(overPointer) << "the tip covers the pointer " << place.name;
    }
    tip.Hide();
    for (const int tag : tags)
        RemoveToolTip(view, tag);
    Release(owner);
    Release(window);
    presenter->Sync();
}

} // namespace
} // namespace Platform::Tooltips
