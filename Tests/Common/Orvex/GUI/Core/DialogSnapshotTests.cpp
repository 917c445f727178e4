/*
 * Draws one dialog of tabs, a check box, a drop-down list, a text box, a scrollable pane and two
 * buttons in a borderless window, and compares its PNG with a stored picture. Parents are opened
 * before what they hold: the tab widget in the content view, its pages handed to AddTab, then the
 * controls in the first page. The widgets live in an inner scope, so they are gone before the
 * window is released.
 */
#include "Orvex/DataModel/CaptureText.h"
#include "Orvex/GUI/Core/DefaultButtonManager.h"
#include "Orvex/GUI/Core/Widgets/Button.h"
#include "Orvex/GUI/Core/Widgets/CheckBoxBase.h"
#include "Orvex/GUI/Core/Widgets/DropDownListWidgetBase.h"
#include "Orvex/GUI/Core/Widgets/ScrollablePane.h"
#include "Orvex/GUI/Core/Widgets/TabWidget.h"
#include "Orvex/GUI/Core/Widgets/TextEditBoxBase.h"
#include "Platform/Windows/Window.h"
#include "Support/GUI/ControlTesting.h"
#include "Support/GoldenPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::GUI {
namespace {

using Testing::CTestWidget;

// Anti-aliased text may land a little differently with another Cairo or
// FreeType release; a wrong control is far off.
constexpr int ChannelTolerance = 48;
// The tabs (10 + 340) and the OK button (270 + 80) both end at x 350, which leaves a margin of 10;
// the buttons end at y 217 (192 + 25) of 230.
constexpr int Width = 360;
constexpr int Height = 230;

class CSilentCheckBox : public Widgets::CCheckBoxBase
{
    IButtonEventsHandler* GetButtonEventsHandler() override { return nullptr; }
};

class CSilentDropDownList : public Widgets::CDropDownListWidgetBase
{
    IDropDownListEventsHandler* GetListEventsHandler() override { return nullptr; }
};

// Places a widget and opens it under `parent`.
void Place(ICreatableWidget& widget, IWidget& parent, int x, int y, int width, int height)
{
    // Position and size are set first, so the widget has its final frame when Create opens it.
    widget.SetPosition(Core::C2DPoint(x, y));
    widget.SetSize(Core::C2DSize(width, height));
    EXPECT_TRUE(widget.Create(parent));
}

TEST(DialogSnapshot, EveryControlLooksAsItDid)
{
    Platform::Windows::CWindow* window = Platform::Windows::CWindow::Create(
        Platform::Objects::SRect{{0, 0}, {Width, Height}}, Platform::Windows::BorderlessWindowMask);
    {
        IWidget& content = *WrapNativeView(window->GetContentView());
        Widgets::CTabWidget tabs;
        CTestWidget firstPage(false);
        CTestWidget secondPage(false);
        firstPage.m_Drawn = secondPage.m_Drawn = false;
        Place(tabs, content, 10, 10, 340, 170);
        tabs.AddTab(firstPage, "Filter");
        tabs.AddTab(secondPage, "Display");

        CSilentCheckBox oversampling;
        oversampling.SetText("Oversampling");
        oversampling.SetChecked(true);
        Place(oversampling, firstPage, 10, 10, 130, 18);
        CSilentDropDownList curve;
        Place(curve, firstPage, 10, 40, 120, 25);
        curve.AddItem("Linear");
        curve.AddItem("Smooth");
        curve.SelectItem(1);
        // Declared before the box that is given its address, so the text is destroyed after the
        // box.
        DataModel::CCaptureText gainText("12.5 dB");
        Widgets::CTextEditBoxBase gain(&gainText);
        Place(gain, firstPage, 10, 80, 120, 23);

        Widgets::CScrollablePane pane;
        Place(pane, firstPage, 160, 10, 160, 110);
        pane.SetHasVerticalScroller(true);
        CTestWidget list;
        // At 300 high in a pane of 110 the list has 190 pixels to scroll, and its width of 140
        // leaves 20 of the pane's 160 beside it.
        Place(list, firstPage, 0, 0, 140, 300);
        list.m_Drawer.SetColor(Graphics::CColor{200, 220, 255});
        pane.SetContent(&list, false);
        pane.SetVerticalLineScroll(10);

        Widgets::CButton cancel;
        cancel.SetText("Cancel");
        Place(cancel, content, 180, 192, 80, 25);
        Widgets::CButton ok;
        ok.SetText("OK");
        Place(ok, content, 270, 192, 80, 25);
        CDefaultButtonManager defaults;
        defaults.SetDefaultButton(&ok);

        window->Display();
        const std::string golden = "Common/Orvex/GUI/Core/Golden/dialog.png";
        const std::string actualPath = Tests::ActualPicturePath(golden);
        // Fatal, because without a written picture there is nothing to compare.
        ASSERT_TRUE(window->GetBackingStore().WriteToPNG(actualPath.c_str()));

        Tests::ExpectLooksLikeGolden(actualPath, golden, ChannelTolerance);
    }
    Platform::Objects::Release(window);
}

} // namespace
} // namespace Orvex::GUI
