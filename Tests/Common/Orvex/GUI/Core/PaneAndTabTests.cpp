#include "Orvex/GUI/Core/Widgets/ScrollablePane.h"
#include "Orvex/GUI/Core/Widgets/TabWidget.h"
#include "Platform/Controls/ClipView.h"
#include "Platform/Controls/ScrollView.h"
#include "Platform/Controls/TabView.h"
#include "Support/GUI/ControlTesting.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex::GUI {
namespace {

using Platform::Controls::CScrollView;
using Platform::Controls::CTabView;
using Platform::Windows::CInputSource;
using Testing::CTestWidget;
using Testing::CTestWindow;
using Testing::ViewAs;

// A content widget that counts its destruction.
class CCountedWidget : public CTestWidget
{
public:
    explicit CCountedWidget(int& destroyed) : m_Destroyed(&destroyed) {}
    ~CCountedWidget() override { ++*m_Destroyed; }

private:
    int* m_Destroyed;
};

// A pane 100 × 80 at the window's top-left corner, with a vertical scroller.
struct SPane
{
    CTestWindow window;
    Widgets::CScrollablePane pane;

    SPane()
    {
        pane.SetSize(Core::C2DSize(100, 80));
        EXPECT_TRUE(pane.Create(window.Content()));
        pane.SetHasVerticalScroller(true);
    }
    CScrollView& View() { return *ViewAs<CScrollView>(pane); }
    // A content widget of that size, open in the window, made the content.
    CTestWidget& Content(std::unique_ptr<CTestWidget> content, int height, bool owned)
    {
        content->SetSize(Core::C2DSize(85, height));
        EXPECT_TRUE(content->Create(window.Content()));
        pane.SetContent(content.get(), owned);
        return owned ? *content.release() : *m_Kept.emplace_back(std::move(content));
    }

    std::vector<std::unique_ptr<CTestWidget>> m_Kept;
};

TEST(ScrollablePane, ShowsTheTopFirstAndScrollsByLinesAndPages)
{
    SPane pane;
    EXPECT_FLOAT_EQ(1.0f, pane.View().GetVerticalLineScroll());
    pane.Content(std::make_unique<CTestWidget>(), 400, false);
    EXPECT_TRUE(pane.View().IsVerticalScrollerShown());
    EXPECT_EQ(0.0f, pane.View().GetDocumentVisibleRect().origin.y);
    // The document's first row is at the top of the pane.
    EXPECT_EQ(pane.pane.GetContent()->GetNativeHandle(),
              static_cast<void*>(pane.window.Window().GetContentView()->HitTest(CTestWindow::At(5, 0))));

    pane.View().ScrollLines(3);
    EXPECT_EQ(3.0f, pane.View().GetDocumentVisibleRect().origin.y);
    pane.pane.SetVerticalLineScroll(10);
    pane.View().ScrollLines(2);
    EXPECT_EQ(23.0f, pane.View().GetDocumentVisibleRect().origin.y);
    // A page keeps 10 pixels of context.
    pane.View().ScrollPages(1);
    EXPECT_EQ(93.0f, pane.View().GetDocumentVisibleRect().origin.y);
    pane.View().ScrollPages(-1);
    pane.View().ScrollLines(-1);
    EXPECT_EQ(13.0f, pane.View().GetDocumentVisibleRect().origin.y);
    // The wheel turned up on the scroller scrolls a line towards the top.
    pane.window.Input().ScrollWheel(CTestWindow::At(95, 40), 1.0f);
    EXPECT_EQ(3.0f, pane.View().GetDocumentVisibleRect().origin.y);

    // Scrolling stops at either end of the document.
    pane.View().ScrollPages(100);
    EXPECT_EQ(320.0f, pane.View().GetDocumentVisibleRect().origin.y);
    pane.View().ScrollLines(-1000);
    EXPECT_EQ(0.0f, pane.View().GetDocumentVisibleRect().origin.y);
}

// A pane 100 × 80 over 400 pixels of content: the scroller's track is 80
// pixels, its knob 16.
TEST(ScrollablePane, TheWheelOverTheContentAndTheScrollerMoveTheDocument)
{
    SPane pane;
    pane.pane.SetVerticalLineScroll(10);
    pane.Content(std::make_unique<CTestWidget>(false), 400, false);
    Platform::Windows::CInputSource& input = pane.window.Input();
    const auto shownFrom = [&pane] { return pane.View().GetDocumentVisibleRect().origin.y; };

    // Content that has no use for the wheel hands it up to the pane.
    input.ScrollWheel(CTestWindow::At(40, 40), -2.0f);
    EXPECT_EQ(20.0f, shownFrom());
    input.ScrollWheel(CTestWindow::At(40, 40), 5.0f);
    EXPECT_EQ(0.0f, shownFrom()) << "not beyond the start";

    // The knob follows the pointer: 30 pixels of track are 150 of content.
    input.MouseDown(CInputSource::LeftButton, CTestWindow::At(95, 10));
    input.MouseDrag(CInputSource::LeftButton, CTestWindow::At(95, 40));
    EXPECT_EQ(150.0f, shownFrom());
    input.MouseDrag(CInputSource::LeftButton, CTestWindow::At(95, 300));
    EXPECT_EQ(320.0f, shownFrom()) << "not beyond the end";
    input.MouseUp(CInputSource::LeftButton, CTestWindow::At(95, 300));
    input.MouseDrag(CInputSource::LeftButton, CTestWindow::At(95, 20));
    EXPECT_EQ(320.0f, shownFrom()) << "released";

    // A press on the track pages towards it, keeping 10 pixels of context.
    input.MouseDown(CInputSource::LeftButton, CTestWindow::At(95, 30));
    input.MouseUp(CInputSource::LeftButton, CTestWindow::At(95, 30));
    EXPECT_EQ(250.0f, shownFrom());
    input.MouseDown(CInputSource::LeftButton, CTestWindow::At(95, 75));
    input.MouseUp(CInputSource::LeftButton, CTestWindow::At(95, 75));
    EXPECT_EQ(320.0f, shownFrom());
    // Each press of a quick run of clicks pages.
    for (int press = 0; press < 2; ++press)
    {
        input.MouseDown(CInputSource::LeftButton, CTestWindow::At(95, 10));
        input.MouseUp(CInputSource::LeftButton, CTestWindow::At(95, 10));
    }
    EXPECT_EQ(180.0f, shownFrom());
}

TEST(ScrollablePane, HidesTheScrollerWhileTheContentFits)
{
    SPane pane;
    pane.Content(std::make_unique<CTestWidget>(), 50, false);
    EXPECT_FALSE(pane.View().IsVerticalScrollerShown());
    pane.View().ScrollLines(5);
    EXPECT_EQ(0.0f, pane.View().GetDocumentVisibleRect().origin.y);
}

TEST(ScrollablePane, DestroysOnlyOwnedContentThatIsReplaced)
{
    int destroyed = 0;
    {
        SPane pane;
        CTestWidget& owned = pane.Content(std::make_unique<CCountedWidget>(destroyed), 400, true);
        // The content already shown, passed again, stays alive.
        pane.pane.SetContent(&owned, true);
        EXPECT_EQ(0, destroyed);
        EXPECT_EQ(owned.GetNativeHandle(), pane.View().GetDocumentView());

        pane.Content(std::make_unique<CCountedWidget>(destroyed), 400, false);
        EXPECT_EQ(1, destroyed);
        pane.pane.SetContent(nullptr, false);
        EXPECT_EQ(1, destroyed);
        EXPECT_EQ(nullptr, pane.View().GetDocumentView());
        EXPECT_EQ(nullptr, pane.pane.GetContent());
    }
    EXPECT_EQ(2, destroyed) << "the borrowed content goes with its owner";
}

// A tab widget 200 × 120 in the window with three pages.
struct STabs
{
    CTestWindow window;
    Widgets::CTabWidget tabs;
    CTestWidget pages[3];

    STabs()
    {
        tabs.SetSize(Core::C2DSize(200, 120));
        EXPECT_TRUE(tabs.Create(window.Content()));
    }
    CTabView& View() { return *ViewAs<CTabView>(tabs); }
    // The page is in the tab view, with its top-left corner at the content
    // area's.
    bool Shows(int page)
    {
        Platform::Views::CView* view = pages[page].View();
        const Platform::Objects::SPoint corner =
            view->ConvertPointToView(Platform::Objects::SPoint{0.0f, view->GetFrame().size.height}, &View());
        const Platform::Objects::SRect content = View().GetContentRect();
        return view->GetSuperview() != nullptr && view->GetSuperview()->GetSuperview() == &View() &&
               corner.x == content.origin.x && corner.y == content.origin.y + content.size.height;
    }
    void AddPages()
    {
        const char* labels[] = {"MIDI", "Automation", "Skin"};
        for (int page = 0; page < 3; ++page)
            tabs.AddTab(pages[page], labels[page]);
    }
};

TEST(TabWidget, ReportsTheSelectedPageToItsDelegate)
{
    STabs tabs;
    EXPECT_EQ(-1, tabs.tabs.GetSelectedTab());
    EXPECT_FALSE(tabs.pages[0].IsOpen());
    tabs.AddPages();
    EXPECT_TRUE(tabs.pages[0].IsOpen());
    EXPECT_EQ(0, tabs.tabs.GetSelectedTab());
    EXPECT_TRUE(tabs.Shows(0));

    // The user's choice reaches the widget through the delegate: with the
    // pages gone, the widget still knows the last one reported.
    tabs.View().ClickTab(2);
    EXPECT_TRUE(tabs.Shows(2));
    EXPECT_FALSE(tabs.Shows(0));
    tabs.tabs.RemoveAllTabs();
    EXPECT_EQ(0, tabs.View().GetNumberOfTabViewItems());
    EXPECT_EQ(2, tabs.tabs.GetSelectedTab());
    tabs.tabs.RemoveAllTabs();
    EXPECT_NE(nullptr, tabs.View().GetDelegate());
}

TEST(TabWidget, SelectsOnlyPagesItHas)
{
    STabs tabs;
    tabs.AddPages();
    tabs.tabs.SelectTab(1);
    EXPECT_EQ(1, tabs.tabs.GetSelectedTab());
    for (const int outside : {-1, 3, 1000})
    {
        tabs.tabs.SelectTab(outside);
        EXPECT_EQ(1, tabs.tabs.GetSelectedTab()) << outside;
    }

    // Without a view the index is only kept.
    Widgets::CTabWidget closed;
    closed.SelectTab(1);
    EXPECT_EQ(1, closed.GetSelectedTab());
}

} // namespace
} // namespace Orvex::GUI
