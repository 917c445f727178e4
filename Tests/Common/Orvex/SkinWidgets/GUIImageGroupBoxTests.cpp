/*
 * Checks how a group box lays out nine part images, paints them and decides whether it is
 * transparent. Indices 0 to 3 are the top left, top right, bottom left and bottom right corners, 4
 * to 7 the top, left, right and bottom edges, 8 the centre. The fixture loads a colour-coded image
 * into each part; the tests call SetSize, which works out the rectangles, and compare rectangles
 * and painted pixels. Setting an image later repaints the box but keeps the old layout until the
 * next SetSize.
 */
#include "Orvex/SkinWidgets/GUIImageGroupBox.h"

#include "GUIWidgetsTesting.h"
#include "Support/Graphics/TestImages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Core::C2DRectangle;
using Core::C2DSize;

// Part k is drawn in green k × 20; its red channel is the pixel's column in
// the part's image, so that tiles show where they start.
std::uint32_t PartColour(int part, int column)
{
    // One pixel tells both part and column: part 4, column 2 gives 0xFF025000. The largest green
    // is 8 × 20 = 160, which still fits its byte.
    return 0xFF000000u | static_cast<std::uint32_t>(column) << 16 | static_cast<std::uint32_t>(part * 20) << 8;
}

// 10 × 10 corners, edges 10 thick and 7 long, a 7 × 7 centre.
const std::array<C2DSize, 9> PartSizes = {C2DSize(10, 10), C2DSize(10, 10), C2DSize(10, 10),
                                          C2DSize(10, 10), C2DSize(7, 10),  C2DSize(10, 7),
                                          C2DSize(10, 7),  C2DSize(7, 10),  C2DSize(7, 7)};

struct SGroupBox : Testing::THostedWidget<CGUIImageGroupBox>
{
    SGroupBox() : THostedWidget(Core::C2DPoint(40, 50))
    {
        for (int part = 0; part < 9; ++part)
        {
            images[part] =
                Graphics::Testing::MakeImage(PartSizes[part], [part](int x, int) { return PartColour(part, x); });
            Graphics().SetImage(part, *images[part]);
        }
    }
    CImageGroupBoxGraphics& Graphics() { return widget->GetGraphics(); }

    std::array<std::unique_ptr<Graphics::ISharedImage>, 9> images;
};

TEST(GUIImageGroupBox, CornersSitAtTheirSizeEdgesAndCentreAreTiled)
{
    SGroupBox box;
    box.Graphics().SetSize(C2DSize(100, 60));
    EXPECT_EQ(C2DSize(100, 60), box.widget->GetSize());
    EXPECT_EQ(C2DRectangle(10, 0, 80, 10), box.Graphics().GetPartRectangle(4));
    EXPECT_EQ(C2DRectangle(10, 10, 80, 40), box.Graphics().GetPartRectangle(8));
    EXPECT_EQ(C2DRectangle(90, 50, 10, 10), box.Graphics().GetPartRectangle(3));

    // Pixels are relative to the box. Tiling starts at the left of the part's rectangle: the top
    // edge begins at x = 10 with tiles 7 wide, so x = 17 is column 0 of the second tile and x = 89
    // is column (89 − 10) mod 7 = 2.
    const struct
    {
        int x, y;
        std::uint32_t colour;
    } pixels[] = {
        {0, 0, PartColour(0, 0)},   {99, 0, PartColour(1, 9)},  {0, 59, PartColour(2, 0)},
        {90, 50, PartColour(3, 0)}, {10, 5, PartColour(4, 0)},  {17, 5, PartColour(4, 0)},
        {89, 9, PartColour(4, 2)},  {3, 30, PartColour(5, 3)},  {95, 30, PartColour(6, 5)},
        {12, 55, PartColour(7, 2)}, {10, 10, PartColour(8, 0)}, {50, 49, PartColour(8, 5)},
    };
    for (const auto& pixel : pixels)
        EXPECT_EQ(pixel.colour, box.Pixel(pixel.x, pixel.y)) << pixel.x << ", " << pixel.y;
}

TEST(GUIImageGroupBox, ABoxNarrowerThanItsCornersDrawsTheLaterCornerOnTop)
{
    SGroupBox box;
    // The corners need 20 pixels and get 15, so the width between them stops at 0 instead of
    // becoming −5. The right corner keeps its size and starts at 15 − 10 = 5, over columns 5 to 9
    // of the left one.
    box.Graphics().SetSize(C2DSize(15, 60));
    for (const int part : {4, 7, 8})
        EXPECT_EQ(0, box.Graphics().GetPartRectangle(part).width) << part;
    EXPECT_EQ(5, box.Graphics().GetPartRectangle(1).x);
    EXPECT_EQ(PartColour(0, 4), box.Pixel(4, 4));
    EXPECT_EQ(PartColour(1, 2), box.Pixel(7, 4)) << "the top right corner over the top left one";
}

TEST(GUIImageGroupBox, TheLayoutFollowsTheImagesOnlyAtTheNextSetSize)
{
    SGroupBox box;
    box.Graphics().SetSize(C2DSize(100, 60));
    int sizeChanges = 0;
    struct SCount : Core::ICommand
    {
        explicit SCount(int& count) : m_Count(count) {}
        void Execute() override { ++m_Count; }
        int& m_Count;
    } countSizes(sizeChanges);
    box.Graphics().GetSizeEventProvider().AddListener(countSizes);

    EXPECT_EQ(PartColour(0, 5), box.Pixel(5, 5));
    const auto wide = Graphics::Testing::MakeImage(C2DSize(20, 20), 0xFFFF0000u);
    box.Graphics().SetImage(0, *wide);
    EXPECT_EQ(10, box.Graphics().GetPartRectangle(4).x) << "the top edge stays";
    EXPECT_EQ(0xFFFF0000u, box.Pixel(5, 5)) << "redrawn";
    EXPECT_EQ(PartColour(4, 5), box.Pixel(15, 5)) << "in the corner's old rectangle";
    // The layout now takes in the new corner's 20 × 20 size, which moves the top edge to x = 20
    // and the left edge to y = 20.
    box.Graphics().SetSize(C2DSize(100, 60));
    EXPECT_EQ(20, box.Graphics().GetPartRectangle(4).x);
    EXPECT_EQ(20, box.Graphics().GetPartRectangle(5).y);
    EXPECT_EQ(0, sizeChanges) << "the same size lays out without a notification";
    // The listener is declared after the box and so is destroyed before it; it is taken off while
    // it still exists.
    box.Graphics().GetSizeEventProvider().RemoveListener(&countSizes);
}

TEST(GUIImageGroupBox, IsTransparentWhenAnyPartIsAndRefusesOtherIndices)
{
    SGroupBox box;
    box.Graphics().SetSize(C2DSize(100, 60));
    EXPECT_FALSE(box.Graphics().IsTransparent()) << "nine opaque parts";
    const auto red = Graphics::Testing::MakeImage(C2DSize(40, 40), 0xFFFF0000u);
    // Indices just below and just above the valid range are ignored: the centre keeps its
    // rectangle and its colour even after a new layout.
    box.Graphics().SetImage(-1, *red);
    box.Graphics().SetImage(9, *red);
    box.Graphics().SetAlphaImage(9, *red, nullptr, 255);
    box.Graphics().SetSize(C2DSize(100, 60));
    EXPECT_EQ(C2DRectangle(10, 10, 80, 40), box.Graphics().GetPartRectangle(8));
    EXPECT_EQ(PartColour(8, 0), box.Pixel(10, 10));

    // The same opaque image now makes the box transparent: being set through SetAlphaImage decides
    // this, not its pixels.
    box.Graphics().SetAlphaImage(8, *box.images[8], nullptr, 255);
    EXPECT_TRUE(box.Graphics().IsTransparent()) << "an alpha centre";

    CGUIImageGroupBox empty;
    EXPECT_TRUE(empty.GetGraphics().IsTransparent()) << "no images at all";
    CGUIImageGroupBox partial;
    // Part 0 is left out and counts as 0 wide, so the top edge runs from 0 to the right corner at
    // 100 − 10 = 90.
    for (const int part : {1, 2, 3, 4, 5, 6, 7, 8})
        partial.GetGraphics().SetImage(part, *box.images[part]);
    partial.GetGraphics().SetSize(C2DSize(100, 60));
    EXPECT_TRUE(partial.GetGraphics().IsTransparent()) << "a corner missing";
    EXPECT_EQ(C2DRectangle(0, 0, 90, 10), partial.GetGraphics().GetPartRectangle(4))
        << "the top edge starts at the box edge";
    EXPECT_FALSE(partial.IsHitTestEnabled());
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
