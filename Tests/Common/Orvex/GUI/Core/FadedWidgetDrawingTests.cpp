// A native widget below full opacity, drawn by the window's display pass in
// each draw mode: its strokes fade exactly as its fills.
#include "Orvex/GUI/Core/CustomWidget.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Support/GUI/WidgetTesting.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Orvex::GUI {
namespace {

using Testing::CTestWindow;

/// A red block over the left half, a red line, a red point and a red frame
/// over the right half of a 40 × 20 drawer; transparent elsewhere. (The
/// frame's corners are drawn twice, one line each, and show it when faded.)
class CStrokesBesideAFill : public Graphics::C2DGraphicsBase
{
public:
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) const override
    {
        const Graphics::CColor red{255, 0, 0};
        surface.SetFillColor(red);
        surface.FillRectangle(Core::C2DRectangle(0, 0, 20, 20));
        surface.SetPenColor(red);
        surface.DrawLine(Core::C2DPoint(22, 2), Core::C2DPoint(38, 2));
        surface.DrawPoint(Core::C2DPoint(25, 6));
        surface.DrawRectangle(Core::C2DRectangle(24, 10, 10, 8));
    }
    bool HitTest(const Core::C2DPoint&) const override { return false; }
    bool IsTransparent() const override { return true; }
};

class CFadedWidget : public CCustomWidget
{
public:
    CFadedWidget() : CCustomWidget(false) {}
    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }

private:
    CStrokesBesideAFill m_Drawer;
};

TEST(FadedWidgetDrawing, StrokesTakeTheWidgetsOpacityAsFillsDo)
{
    // Red over the window's white: premultiplied, a pen at alpha 0.5 covers
    // 128 of 255.
    struct SOpacity
    {
        float opacity;
        std::uint32_t pixel;
    };
    for (const int drawMode : {0, 1, 2})
    {
        for (const SOpacity& o :
             {SOpacity{1.0f, 0xFFFF0000u}, SOpacity{0.5f, 0xFFFF7F7Fu}, SOpacity{0.0f, 0xFFFFFFFFu}})
        {
            SCOPED_TRACE(testing::Message() << "draw mode " << drawMode << ", opacity " << o.opacity);
            CTestWindow window;
            CFadedWidget widget;
            widget.SetPosition(Core::C2DPoint(30, 40));
            widget.SetSize(Core::C2DSize(40, 20));
            widget.SetDrawMode(drawMode);
            widget.SetOpacity(o.opacity);
            ASSERT_TRUE(widget.Create(window.Content()));
            window.Window().Display();

            EXPECT_EQ(o.pixel, window.Pixel(40, 50)) << "fill";
            EXPECT_EQ(o.pixel, window.Pixel(52, 42)) << "line";
            EXPECT_EQ(o.pixel, window.Pixel(55, 46)) << "point";
            EXPECT_EQ(o.pixel, window.Pixel(58, 57)) << "frame";
            EXPECT_EQ(0xFFFFFFFFu, window.Pixel(55, 53)) << "inside the frame";
            widget.Close();
        }
    }
}

} // namespace
} // namespace Orvex::GUI
