/*
 * Drives tooltip rectangles without a display and without real waiting: a test clock is moved by
 * hand and the run loop then runs until idle, so a delay passes at once. The fixture puts one view
 * in a borderless window, and an owner object of a class made at run time answers the tip's text
 * and records what it was asked. The tests send mouse and key input, let time pass, and check the
 * recorded questions and the tip window. The clock and the tip window are shared between tests, so
 * the fixture puts both back at its end.
 */
#include "Platform/Objects/AutoreleasePool.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/String.h"
#include "Platform/RunLoops/Clock.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/Tooltips/ToolTipRects.h"
#include "Platform/Tooltips/ToolTipWindow.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/InputSource.h"
#include "Platform/Windows/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform::Tooltips {
namespace {

using namespace Objects;
using RunLoops::CRunLoop;
using Views::CView;
using Windows::CInputSource;
using Windows::CWindow;

// What the owner was asked: the tag, the point and the user data; it answers
// the text in its "text" variable, or nil when that is null.
struct SQuestion
{
    int tag;
    // In the view's own coordinates, not the window's.
    SPoint point;
    void* userData;
};

// Points at the running fixture's list, since the method below is a plain function with no other
// way to reach it; null between tests.
std::vector<SQuestion>* g_Questions = nullptr;

id AnswerText(id self, SEL, id, int tag, SPoint point, void* userData)
{
    g_Questions->push_back(SQuestion{tag, point, userData});
    // The variable holds a bare character pointer, not an object, hence the casts on the way out.
    void* text = nullptr;
    GetInstanceVariable(self, "text", &text);
    return text != nullptr ? Autorelease(CString::Create(static_cast<const char*>(text))) : nullptr;
}

Class OwnerClass()
{
    static const Class cls = [] {
        Class made = AllocateClassPair(CObject::GetRootClass(), "ToolTipTestOwner");
        AddTypedMethod(made, RegisterSelector("view:stringForToolTip:point:userData:"), &AnswerText);
        AddIvar(made, "text", sizeof(void*), 3, "*");
        RegisterClassPair(made);
        return made;
    }();
    return cls;
}

class ToolTipTest : public ::testing::Test
{
protected:
    ToolTipTest()
    {
        RunLoops::UseTestClock(100.0);
        g_Questions = &m_Questions;
        m_Window = CWindow::Create(SRect{{0, 0}, {200, 100}}, Windows::BorderlessWindowMask);
        m_View = CView::Create(SRect{{20, 10}, {100, 50}});
        m_Window->GetContentView()->AddSubview(m_View);
        m_Owner = CreateInstance(OwnerClass());
        SetText("Gain");
    }
    ~ToolTipTest() override
    {
        // The tip may still refer to the view, so it is hidden before the view and the owner are
        // released.
        CToolTipWindow::Get().Hide();
        Release(m_Owner);
        Release(m_View);
        m_Window->Close();
        RunLoops::UseSystemClock();
        g_Questions = nullptr;
    }

    // Stores the pointer, not a copy, so the text must outlive its use; the tests pass literals.
    void SetText(const char* text) { SetInstanceVariable(m_Owner, "text", const_cast<char*>(text)); }
    void Rest(double seconds)
    {
        // Time passes in one jump, and the run loop then handles what has come due by the new
        // time.
        RunLoops::AdvanceTestClock(seconds);
        CRunLoop::GetCurrent()->RunUntilIdle(RunLoops::DefaultRunLoopMode);
    }

    std::vector<SQuestion> m_Questions;
    CWindow* m_Window = nullptr;
    CView* m_View = nullptr;
    id m_Owner = nullptr;
    int m_UserData = 0;
};

TEST_F(ToolTipTest, RestingInsideShowsTheOwnersTextAfterTheDelayAndLeavingHidesIt)
{
    const int tag = AddToolTipRect(m_View, SRect{{0, 0}, {40, 20}}, m_Owner, &m_UserData);
    ASSERT_GT(tag, 0);
    EXPECT_EQ(1, GetToolTipCount(m_View));
    CInputSource input(*m_Window);

    input.MouseMove(SPoint{25, 15}); // (5, 5) in the view
    Rest(InitialToolTipDelay / 2);
    input.MouseMove(SPoint{30, 15}); // moving starts the wait again
    // Half a delay before the move and three quarters after it make 1.25 delays in all, so a wait
    // that had not started again would have shown the tip by now.
    Rest(InitialToolTipDelay * 0.75);
    EXPECT_FALSE(CToolTipWindow::Get().IsVisible());
    EXPECT_TRUE(m_Questions.empty());

    Rest(InitialToolTipDelay * 0.25);
    ASSERT_EQ(1u, m_Questions.size());
    EXPECT_EQ(tag, m_Questions[0].tag);
    // Base (30, 15) less the view's origin (20, 10): the owner is asked about the place of the
    // last move, not about (5, 5), where the mouse came in.
    EXPECT_FLOAT_EQ(10.0f, m_Questions[0].point.x);
    EXPECT_FLOAT_EQ(5.0f, m_Questions[0].point.y);
    EXPECT_EQ(&m_UserData, m_Questions[0].userData);
    EXPECT_TRUE(CToolTipWindow::Get().IsVisible());
    EXPECT_EQ("Gain", CToolTipWindow::Get().GetText());
    EXPECT_EQ(m_View, CToolTipWindow::Get().GetView());
    EXPECT_EQ(nullptr, CToolTipWindow::Get().GetScreenWindow()) << "headless: no window of its own";

    input.MouseMove(SPoint{35, 16}); // still inside: it stays, nobody is asked
    Rest(InitialToolTipDelay * 2);
    EXPECT_EQ(1u, m_Questions.size());
    EXPECT_TRUE(CToolTipWindow::Get().IsVisible());

    // Outside the rectangle, which covers base x 20 to 60 and y 10 to 30. The tip goes with the
    // move itself, before any time passes.
    input.MouseMove(SPoint{100, 50});
    EXPECT_FALSE(CToolTipWindow::Get().IsVisible());
    Rest(InitialToolTipDelay * 2);
    EXPECT_EQ(1u, m_Questions.size());
    RemoveToolTip(m_View, tag);
}

TEST_F(ToolTipTest, APressOrAKeyHidesTheTipUntilTheMouseComesInAgain)
{
    const int tag = AddToolTipRect(m_View, SRect{{0, 0}, {40, 20}}, m_Owner, nullptr);
    CInputSource input(*m_Window);
    input.MouseMove(SPoint{25, 15});
    Rest(InitialToolTipDelay);
    ASSERT_TRUE(CToolTipWindow::Get().IsVisible());

    input.MouseDown(CInputSource::LeftButton, SPoint{25, 15});
    EXPECT_FALSE(CToolTipWindow::Get().IsVisible()) << "a press hides the tip";
    input.MouseUp(CInputSource::LeftButton, SPoint{25, 15});
    input.MouseMove(SPoint{28, 16});
    Rest(InitialToolTipDelay * 2);
    EXPECT_FALSE(CToolTipWindow::Get().IsVisible()) << "not again while the mouse stays in";

    // A key during the wait: the wait ends with nothing shown (a menu or a
    // dialog it opened would be covered).
    input.MouseMove(SPoint{100, 50});
    input.MouseMove(SPoint{25, 15});
    Rest(InitialToolTipDelay / 2);
    input.KeyDown("a", "a");
    Rest(InitialToolTipDelay);
    EXPECT_FALSE(CToolTipWindow::Get().IsVisible());
    // Still only the question of the first tip: the key ended the wait before the owner was asked.
    EXPECT_EQ(1u, m_Questions.size());

    input.MouseMove(SPoint{100, 50});
    input.MouseMove(SPoint{25, 15});
    Rest(InitialToolTipDelay);
    EXPECT_TRUE(CToolTipWindow::Get().IsVisible()) << "out and in again";
    RemoveToolTip(m_View, tag);
}

TEST_F(ToolTipTest, NilTextShowsNothingAndTheTextIsReadWhenAsked)
{
    const int tag = AddToolTipRect(m_View, SRect{{0, 0}, {40, 20}}, m_Owner, nullptr);
    CInputSource input(*m_Window);
    SetText(nullptr);
    input.MouseMove(SPoint{25, 15});
    Rest(InitialToolTipDelay);
    // The owner was asked once the delay had passed, and its nil answer is what keeps the tip
    // away.
    EXPECT_EQ(1u, m_Questions.size());
    EXPECT_FALSE(CToolTipWindow::Get().IsVisible());

    // Changed after the rectangle was added: the new text shows because the owner is asked again
    // after each wait, but the mouse must leave and come in for that.
    SetText("Changed");
    input.MouseMove(SPoint{100, 50});
    input.MouseMove(SPoint{25, 15});
    Rest(InitialToolTipDelay);
    EXPECT_EQ("Changed", CToolTipWindow::Get().GetText());
    RemoveToolTip(m_View, tag);
}

TEST_F(ToolTipTest, RemovingHidesTheTipStopsAWaitAndIgnoresForeignTags)
{
    const int first = AddToolTipRect(m_View, SRect{{0, 0}, {40, 20}}, m_Owner, nullptr);
    const int second = AddToolTipRect(m_View, SRect{{50, 0}, {40, 20}}, m_Owner, nullptr);
    EXPECT_NE(first, second);
    // Without a view or an owner the answer is 0, which no real tag can be mistaken for, as those
    // are above 0.
    EXPECT_EQ(0, AddToolTipRect(nullptr, SRect{{0, 0}, {1, 1}}, m_Owner, nullptr));
    EXPECT_EQ(0, AddToolTipRect(m_View, SRect{{0, 0}, {1, 1}}, nullptr, nullptr));
    CInputSource input(*m_Window);

    input.MouseMove(SPoint{25, 15});
    Rest(InitialToolTipDelay);
    ASSERT_TRUE(CToolTipWindow::Get().IsVisible());
    RemoveToolTip(m_Window->GetContentView(), first); // not the content view's
    EXPECT_TRUE(CToolTipWindow::Get().IsVisible());
    RemoveToolTip(m_View, first);
    EXPECT_FALSE(CToolTipWindow::Get().IsVisible());
    EXPECT_EQ(1, GetToolTipCount(m_View));

    input.MouseMove(SPoint{75, 15}); // inside the second rectangle
    RemoveToolTip(m_View, second);
    Rest(InitialToolTipDelay * 2);
    // The one question is that of the first tip; the wait over the second rectangle, base (75, 15)
    // being (55, 5) in the view, ended unasked.
    EXPECT_EQ(1u, m_Questions.size());
    EXPECT_EQ(0, GetToolTipCount(m_View));
    EXPECT_TRUE(m_View->GetTrackingAreas().empty());
}

} // namespace
} // namespace Platform::Tooltips
