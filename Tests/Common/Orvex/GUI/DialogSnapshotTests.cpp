/*
 * Draws a small dialog with one of each common control and compares it, channel by channel, with a
 * stored golden picture. The controls are opened in an offscreen-readable window, which is
 * displayed once and written to a PNG in the temporary folder. The golden picture is then loaded
 * through Cairo, and its status and size are checked before any pixel is read. Small differences
 * are tolerated; one channel beyond the tolerance fails the test.
 */
#include "ControlTesting.h"
#include "Orvex/DataModel/CaptureText.h"
#include "Orvex/GUI/DefaultButtonManager.h"
#include "Orvex/GUI/Widgets/Button.h"
#include "Orvex/GUI/Widgets/CheckBoxBase.h"
#include "Orvex/GUI/Widgets/DropDownListWidgetBase.h"
#include "Orvex/GUI/Widgets/ScrollablePane.h"
#include "Orvex/GUI/Widgets/TabWidget.h"
#include "Orvex/GUI/Widgets/TextEditBoxBase.h"
#include "Platform/Windows/Window.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace Orvex::GUI {
namespace {

using Testing::CTestWidget;

// Anti-aliased text may land a little differently with another Cairo or
// FreeType release; a wrong control is far off.
constexpr int ChannelTolerance = 48;
// The golden picture must have exactly this size, so changing either number calls for a new
// picture.
constexpr int Width = 360;
constexpr int Height = 230;

class CCheckBox : public Widgets::CCheckBoxBase
{
    IButtonEventsHandler* GetButtonEventsHandler() override { return nullptr; }
};

class CDropDownList : public Widgets::CDropDownListWidgetBase
{
    IDropDownListEventsHandler* GetListEventsHandler() override { return nullptr; }
};

// When loading fails, Cairo returns an error surface rather than null, and that one may be
// destroyed in the same way.
struct SSurfaceDestroyer
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CSurfacePointer = std::unique_ptr<cairo_surface_t, SSurfaceDestroyer>;

// Places a widget and opens it under `parent`.
void Place(ICreatableWidget& widget, IWidget& parent, int x, int y, int width, int height)
{
    widget.SetPosition(Core::C2DPoint(x, y));
    widget.SetSize(Core::C2DSize(width, height));
    EXPECT_TRUE(widget.Create(parent));
}

TEST(DialogSnapshot, EveryControlLooksAsItDid)
{
    Platform::Windows::CWindow* window = Platform::Windows::CWindow::Create(
        Platform::Objects::SRect{{0, 0}, {Width, Height}}, Platform::Windows::BorderlessWindowMask);
    {
        // The widgets live in this inner block so that they are gone before the window is
        // released.
        IWidget& content = *WrapNativeView(window->GetContentView());
        Widgets::CTabWidget tabs;
        CTestWidget firstPage(false);
        CTestWidget secondPage(false);
        firstPage.m_Drawn = secondPage.m_Drawn = false;
        Place(tabs, content, 10, 10, 340, 170);
        // The pages get no Create of their own in this test; they join the tabs before any control
        // is opened under the first page.
        tabs.AddTab(firstPage, "Filter");
        tabs.AddTab(secondPage, "Display");

        CCheckBox oversampling;
        oversampling.SetText("Oversampling");
        oversampling.SetChecked(true);
        Place(oversampling, firstPage, 10, 10, 130, 18);
        CDropDownList curve;
        Place(curve, firstPage, 10, 40, 120, 25);
        curve.AddItem("Linear");
        curve.AddItem("Smooth");
        curve.SelectItem(1);
        DataModel::CCaptureText gainText("12.5 dB");
        Widgets::CTextEditBoxBase gain(&gainText);
        Place(gain, firstPage, 10, 80, 120, 23);

        Widgets::CScrollablePane pane;
        Place(pane, firstPage, 160, 10, 160, 110);
        pane.SetHasVerticalScroller(true);
        CTestWidget list;
        Place(list, firstPage, 0, 0, 140, 300);
        list.m_Drawer.SetColor(Graphics::CColor{200, 220, 255});
        // The list was opened under the page and now becomes the pane's content; false leaves its
        // ownership with this block. At 300 high against the pane's 110 it gives the scroller
        // something to scroll.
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
        // Written before any comparison, so the drawing is there to look at when one fails.
        const std::string actualPath = (std::filesystem::temp_directory_path() / "orvex_dialog.png").string();
        ASSERT_TRUE(window->GetBackingStore().WriteToPNG(actualPath.c_str()));

        const std::string goldenPath = std::string(ORVEX_GUI_GOLDEN_FOLDER) + "/dialog.png";
        const CSurfacePointer golden(cairo_image_surface_create_from_png(goldenPath.c_str()));
        ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(golden.get())) << "no golden picture " << goldenPath;
        ASSERT_EQ(Width, cairo_image_surface_get_width(golden.get()));
        ASSERT_EQ(Height, cairo_image_surface_get_height(golden.get()));
        // Cairo asks for a flush before the pixels of a surface are read directly.
        cairo_surface_flush(golden.get());
        const unsigned char* goldenData = cairo_image_surface_get_data(golden.get());
        // Rows may be padded, so row y starts at y * stride, which can be more than y * 4 * Width.
        const int stride = cairo_image_surface_get_stride(golden.get());
        int differing = 0;
        int largest = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
            {
                const std::uint32_t expected =
                    *reinterpret_cast<const std::uint32_t*>(goldenData + y * stride + 4 * x);
                const std::uint32_t actual = window->GetBackingStore().GetPixel(x, y);
                // The shifts 0, 8 and 16 pick blue, green and red; the top byte, alpha, is not
                // compared.
                for (int shift = 0; shift < 24; shift += 8)
                {
                    // The channels become int first, since an unsigned subtraction would wrap: 32
                    // against 96 gives 64, which is above the tolerance.
                    const int difference = std::abs(static_cast<int>((expected >> shift) & 0xFFu) -
                                                    static_cast<int>((actual >> shift) & 0xFFu));
                    largest = std::max(largest, difference);
                    // Counts channels, not pixels, so one wrong pixel can add up to 3; a
                    // difference of exactly 48 still passes.
                    differing += difference > ChannelTolerance;
                }
            }
        EXPECT_EQ(0, differing) << "largest difference " << largest << "; the drawing is in " << actualPath
                                << " (copy it over " << goldenPath << " only when the change is meant)";
    }
    Platform::Objects::Release(window);
}

} // namespace
} // namespace Orvex::GUI
