/*
 * Tests the light widgets that show a drawing, a bitmap or a text, without a real window. The
 * fixture's root box hangs on a test host that records each invalidated rectangle, so a test
 * clears that record, changes a drawing and compares what was added. Size, redraw requests and
 * mouse hits are set on the drawing and then checked on the widget around it or through a search
 * from the root.
 */
#include "Orvex/GUI/LightWidgets/BitmapLightWidget.h"
#include "Orvex/GUI/LightWidgets/GraphicsLightWidget.h"
#include "Orvex/GUI/LightWidgets/TextLightWidget.h"

#include "Orvex/GUI/Core/LightWidgetSearch.h"
#include "Orvex/GUI/Core/PlatformUtils.h"

#include "Support/Core/GeometryPrinting.h"
#include "Support/GUI/LightWidgetTesting.h"
#include "Support/Graphics/Canvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex::GUI::LightWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::CColor;
using Testing::CBoxDrawer;
using Testing::CBoxWidget;
using Testing::CTestHost;
using Testing::CTestInputManager;

const CColor Red{255, 0, 0};

// A box drawing that tells when it is destroyed.
class CMortalDrawer : public CBoxDrawer
{
public:
    explicit CMortalDrawer(bool& destroyed) : CBoxDrawer(Red, C2DSize(10, 10)), m_Destroyed(destroyed) {}
    ~CMortalDrawer() override { m_Destroyed = true; }

private:
    // Written by the destructor, so the flag must outlive the drawer.
    bool& m_Destroyed;
};

class LightWidgets : public ::testing::Test
{
protected:
    LightWidgets()
    {
        root.SetHost(&host, &input);
        // Keeps the root's own box from claiming the mouse, so a search can only end at a child
        // the test added.
        root.drawer.hit = false;
    }

    CTestHost host;
    CTestInputManager input;
    // Declared after the host and the input manager, whose addresses it receives, so it is
    // destroyed before them.
    CBoxWidget root{C2DRectangle(0, 0, 200, 100)};
};

TEST_F(LightWidgets, AGraphicsWidgetDestroysOnlyAnOwnedDrawing)
{
    bool destroyed = false;
    CMortalDrawer borrowed(destroyed);
    {
        // The inner scope ends the widget's life while the borrowed drawing lives on, which lets
        // the test use the drawing afterwards.
        CGraphicsLightWidget widget(&borrowed, false);
        root.AddChild(widget, false);
    }
    EXPECT_FALSE(destroyed);
    // Drops what adding and removing the widget may have recorded; an entry after this can only
    // come from the redraw request.
    host.invalidated.clear();
    borrowed.AskRedraw(C2DRectangle(0, 0, 5, 5));
    EXPECT_TRUE(host.invalidated.empty()) << "the gone widget no longer listens";

    bool ownedDestroyed = false;
    delete new CGraphicsLightWidget(new CMortalDrawer(ownedDestroyed), true);
    EXPECT_TRUE(ownedDestroyed);
}

TEST_F(LightWidgets, TheDrawingsSizeIsTheWidgetsSize)
{
    auto* box = new CBoxDrawer(Red, C2DSize(10, 10));
    CGraphicsLightWidget graphics(box, true);
    CBitmapLightWidget bitmap;
    graphics.SetPosition(C2DPoint(10, 20));
    bitmap.SetPosition(C2DPoint(100, 20));
    root.AddChild(graphics, false);
    root.AddChild(bitmap, false);
    host.invalidated.clear();

    box->SetSize(C2DSize(30, 40));
    bitmap.GetGraphics().SetSize(C2DSize(50, 60));
    EXPECT_EQ(graphics.GetSize(), C2DSize(30, 40));
    EXPECT_EQ(bitmap.GetSize(), C2DSize(50, 60));
    // Each rectangle is the widget's position with its new size, in the order of the two calls: 30
    // by 40 at (10, 20), then 50 by 60 at (100, 20).
    EXPECT_EQ(host.invalidated,
              (std::vector<C2DRectangle>{C2DRectangle(10, 20, 30, 40), C2DRectangle(100, 20, 50, 60)}));
    EXPECT_TRUE(bitmap.IsTransparent()) << "a bitmap widget without a picture";
}

TEST_F(LightWidgets, ADrawingThatIsNeverHitLetsTheMouseThrough)
{
    CBoxWidget below(C2DRectangle(10, 10, 50, 50));
    auto* box = new CBoxDrawer(Red, C2DSize(50, 50));
    CGraphicsLightWidget above(box, true);
    above.SetPosition(C2DPoint(10, 10));
    root.AddChild(below, false);
    root.AddChild(above, false);
    // Both widgets cover 10 to 60 on each axis, so (20, 20) lies in both and the child added last
    // wins.
    EXPECT_EQ(FindWidgetAt(root, C2DPoint(20, 20)), &above);
    box->hit = false;
    EXPECT_EQ(FindWidgetAt(root, C2DPoint(20, 20)), &below);
}

TEST_F(LightWidgets, ATextWidgetRedrawsAndResizesWhenItsTextChanges)
{
    CTextLightWidget text(true);
    text.SetPosition(C2DPoint(5, 6));
    root.AddChild(text, false);
    text.GetText().SetValue("Gain");
    const C2DSize small = text.GetSize();
    host.invalidated.clear();

    text.GetText().SetValue("Frequency");
    const C2DSize grown = text.GetSize();
    EXPECT_GT(grown.width, small.width);
    // Stops the test here on a mismatch, since the next lines index both entries.
    ASSERT_EQ(host.invalidated.size(), 2u);
    EXPECT_EQ(host.invalidated[0], C2DRectangle(C2DPoint(5, 6), small)) << "the old text";
    EXPECT_EQ(host.invalidated[1], C2DRectangle(C2DPoint(5, 6), grown)) << "the new size";

    // With a fixed size the old and new text share one area, so a single rectangle is expected
    // below.
    text.GetGraphics().SetAutoSize(false);
    host.invalidated.clear();
    text.GetText().SetValue("Gain");
    EXPECT_EQ(text.GetSize(), grown);
    EXPECT_EQ(host.invalidated, (std::vector<C2DRectangle>{C2DRectangle(C2DPoint(5, 6), grown)}));
}

TEST_F(LightWidgets, AnOpaqueTextWidgetPaintsTheSystemTextBackground)
{
    CTextLightWidget opaque(false);
    opaque.GetGraphics().SetAutoSize(false);
    opaque.SetSize(C2DSize(40, 20));
    EXPECT_FALSE(opaque.IsTransparent());
    Graphics::Testing::CCanvas canvas(40, 20);
    opaque.GetRecursiveGraphics().Draw(canvas.Surface(), nullptr);
    EXPECT_EQ(canvas.At(0, 0), GetSystemColor(2));
    EXPECT_EQ(opaque.GetGraphics().GetTextColor(), GetSystemColor(0));
    EXPECT_TRUE(CTextLightWidget(true).IsTransparent());
}

} // namespace
} // namespace Orvex::GUI::LightWidgets
