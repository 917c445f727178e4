/*
 * Checks a text drawer's size, repaint requests and painted pixels against text measured on its
 * own. The fixture ties a CTextDrawer to a text value, so setting the value is enough to make the
 * drawer refit and repaint. Tests then change the format, font or sizing mode, and either compare
 * GetSize with Measure or call Paint and look at where the ink landed. Fix turns auto-sizing off
 * where alignment needs room around the text.
 */
#include "Orvex/Graphics/Core/TextDrawer.h"

#include "Orvex/Core/Value.h"
#include "Orvex/Graphics/Core/DefaultFont.h"
#include "Orvex/Graphics/Core/DrawSurfaceFactory.h"
#include "Orvex/Graphics/Core/Font.h"

#include "Common/Orvex/Graphics/Core/TestFont.h"
#include "Support/Graphics/Canvas.h"
#include "Support/Graphics/RedrawLog.h"

#include <gtest/gtest.h>

namespace Orvex::Graphics {
namespace {

using Core::C2DRectangle;
using Core::C2DSize;
using Testing::Black;
using Testing::Blue;
using Testing::CCanvas;
using Testing::CRedrawLog;
using Testing::MakeFont;
using Testing::SInk;
using Testing::White;

constexpr int SingleLine = CTextFormat::SingleLine;
constexpr int WordBreak = CTextFormat::WordBreak;

// Gives the size of one unwrapped line without a surface, the yardstick for the drawer's own
// sizes. It measures on a clone, which the unique_ptr frees, so the caller's const font is left
// alone.
C2DSize Measure(const char* text, const IFont& font)
{
    const std::unique_ptr<IFont> clone(font.Clone());
    return MeasureText(text, CTextFormat(SingleLine, 0, 0), 0, clone.get(), nullptr);
}

// A drawer of white text in a 16-pixel font over a text of its own.
class TextDrawer : public ::testing::Test
{
protected:
    // Transparent white text on the black canvas means that whatever ink is found comes from
    // glyphs and not from a background.
    TextDrawer()
    {
        drawer.SetFont(font);
        drawer.SetTextColor(White);
        drawer.SetTransparent(true);
    }

    // Paints the drawer on a black canvas of its size and returns the ink.
    SInk Paint()
    {
        // The canvas is exactly as large as the drawer, so anything drawn past the edge is lost. A
        // test that looks for overshoot needs a larger canvas of its own.
        const C2DSize size = drawer.GetSize();
        canvas = std::make_unique<CCanvas>(size.width, size.height);
        drawer.Draw(canvas->Surface(), nullptr);
        return canvas->Ink();
    }

    // A fixed 200 x 100 drawer in the format.
    void Fix(const CTextFormat& format)
    {
        // Auto-sizing goes off first, so that neither the text nor the new format can pull the
        // drawer away from 200 x 100.
        drawer.SetAutoSize(false);
        drawer.SetSize(C2DSize(200, 100));
        drawer.SetTextFormat(format);
    }

    CFont font = MakeFont(16);
    // The drawer is built on this value and follows it, so it must be declared before the drawer:
    // members are constructed in order and destroyed in reverse.
    Core::TValue<const char*> text{""};
    CTextDrawer drawer{text};
    // Replaced by each Paint and kept afterwards, so that a test can still read single pixels.
    std::unique_ptr<CCanvas> canvas;
};

TEST_F(TextDrawer, FollowsItsTextInTheDirectionsAsked)
{
    Core::TValue<const char*> empty("");
    const CTextDrawer fresh(empty);
    // A drawer that was given neither font nor format measures with the default ones, even for an
    // empty text.
    EXPECT_EQ(fresh.GetSize(), MeasureText("", CTextFormat(), 0, &GetDefaultFont(), nullptr));

    text.SetValue("Low Cut");
    const C2DSize measured = Measure("Low Cut", font);
    EXPECT_EQ(drawer.GetSize(), measured);

    // The first flag is the width and the second the height: 120 stays as set, while the height of
    // 3 gives way to that of one line.
    drawer.SetAutoWidthHeight(false, true);
    drawer.SetSize(C2DSize(120, 3));
    drawer.FitToText();
    EXPECT_EQ(drawer.GetSize(), C2DSize(120, measured.height));

    drawer.SetAutoSize(false);
    // The log starts only after the sizing above, so it holds nothing but the request caused by
    // the new text.
    const CRedrawLog redraws(drawer);
    text.SetValue("High Shelf Frequency");
    EXPECT_EQ(drawer.GetSize(), C2DSize(120, measured.height)) << "the size stays";
    EXPECT_EQ(redraws.requests, (std::vector<C2DRectangle>{C2DRectangle(0, 0, 120, measured.height)}));
}

TEST_F(TextDrawer, RepaintsOnlyForChangedLooksButAlwaysForFormatAndFont)
{
    const CRedrawLog redraws(drawer);
    // White and transparent repeat what the fixture set, and the drawer is auto-sized from the
    // start, so these calls must not ask for a repaint.
    drawer.SetTextColor(White);
    drawer.SetBackgroundColor(Black);
    drawer.SetTransparent(true);
    drawer.SetAutoSize(true);
    EXPECT_TRUE(redraws.requests.empty());

    // The same format and the same font still cost one request each; with the changed colour that
    // makes three.
    drawer.SetTextFormat(drawer.GetTextFormat());
    drawer.SetFont(font);
    drawer.SetTextColor(Blue);
    EXPECT_EQ(redraws.requests.size(), 3u);
}

TEST_F(TextDrawer, PaintsTheBackgroundUnlessTransparent)
{
    // The text is still empty, so no glyph can cover the corners that are read below.
    Fix(CTextFormat(SingleLine, 1, 1));
    drawer.SetBackgroundColor(Blue);
    Paint();
    EXPECT_EQ(canvas->At(0, 0), Black);
    drawer.SetTransparent(false);
    Paint();
    EXPECT_EQ(canvas->At(0, 0), Blue);
    EXPECT_EQ(canvas->At(199, 99), Blue);
}

// Where the ink of a one-line text lands in a 200 x 100 drawer.
TEST_F(TextDrawer, AlignsTheLineInItsRectangle)
{
    text.SetValue("Gain");
    const C2DSize line = Measure("Gain", font);
    struct SCase
    {
        int vertical;
        int horizontal;
        int left; // the text box's corner
        int top;
    };
    const SCase cases[] = {
        {0, 0, 0, 0},
        {1, 1, (200 - line.width) / 2, (100 - line.height) / 2},
        {2, 2, 200 - line.width, 100 - line.height},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.vertical << ", " << c.horizontal);
        Fix(CTextFormat(SingleLine, c.vertical, c.horizontal));
        const SInk ink = Paint();
        // Ink may pass the measured box by one pixel on each side: the right and bottom edges are
        // inclusive, so left + width is already one past the box.
        EXPECT_GE(ink.left, c.left - 1);
        EXPECT_LE(ink.right, c.left + line.width);
        EXPECT_GE(ink.top, c.top - 1);
        EXPECT_LE(ink.bottom, c.top + line.height);
    }
}

// The words the factory skin sets as auto-sized labels (its TEXT elements,
// the switch and preset names it shows): each must draw inside the size it
// measures, ink against measure, at every size the skin uses and beyond.
TEST_F(TextDrawer, DrawsTheSkinsWordsInsideTheSizeTheyMeasure)
{
    const char* const words[] = {"Freq",
                                 "Gain",
                                 "Width",
                                 "Type",
                                 "Pre",
                                 "Post",
                                 "Center",
                                 "Non Linear",
                                 "Comp-Dist",
                                 "Oversample",
                                 "Limiter",
                                 "Range",
                                 "Fill",
                                 "Low",
                                 "High",
                                 "Band 1",
                                 "Band 2",
                                 "Band 3",
                                 "Band 4",
                                 "Band 5",
                                 "Mid",
                                 "Side",
                                 "M",
                                 "S",
                                 "Zuroravo Quillon",
                                 "Mid/Side Parametric Equalizer",
                                 "Stereo and Output",
                                 "Bands",
                                 "Output",
                                 "Low Cut",
                                 "Flat",
                                 "Wide Air",
                                 "Vocal Presence",
                                 "Mono Bass",
                                 "Master Safety"};
    // Room around the measured box, so that ink outside it shows up in the bounds instead of being
    // cut off at the canvas edge.
    constexpr int Margin = 4;
    for (const int weight : {NormalFontWeight, BoldFontWeight})
        for (int height = 9; height <= 15; ++height)
        {
            CFont sized = MakeFont(height);
            sized.SetWeight(weight);
            drawer.SetFont(sized);
            for (const int horizontal : {0, 1, 2})
            {
                drawer.SetTextFormat(CTextFormat(SingleLine, 1, horizontal));
                for (const char* word : words)
                {
                    text.SetValue(word);
                    // The drawer is auto-sized, so setting the word has already refitted it to
                    // this font and format.
                    const C2DSize size = drawer.GetSize();
                    CCanvas margins(size.width + 2 * Margin, size.height + 2 * Margin);
                    margins.Surface().Translate(Core::C2DPoint(Margin, Margin));
                    drawer.Draw(margins.Surface(), nullptr);
                    const SInk ink = margins.Ink();
                    SCOPED_TRACE(testing::Message()
                                 << '"' << word << "\" at " << height << " px, weight " << weight << ", alignment "
                                 << horizontal << ", measured " << size.width << " x " << size.height);
                    // With nothing drawn the right edge is negative and the bounds below would
                    // mean nothing, so the test stops here.
                    ASSERT_GE(ink.right, 0) << "nothing drawn";
                    EXPECT_GE(ink.left, Margin);
                    // No slack here, unlike in the alignment test: a word measured 30 wide may ink
                    // columns 4 to 33 and no further.
                    EXPECT_LT(ink.right, Margin + size.width);
                    EXPECT_GE(ink.top, Margin);
                    EXPECT_LT(ink.bottom, Margin + size.height);
                }
            }
        }
}

TEST_F(TextDrawer, DrawsMultilineTextAsABlockOfLines)
{
    const C2DSize low = Measure("Low", font);
    const C2DSize shelf = Measure("Shelf Filter", font);
    text.SetValue("Low\nShelf Filter");
    drawer.SetTextFormat(CTextFormat(0, 0, 0));
    // The block is as wide as its widest line and as high as two lines.
    EXPECT_EQ(drawer.GetSize(), C2DSize(shelf.width, 2 * shelf.height)) << "auto-sized to the block";
    Paint();
    const SInk ink = canvas->Ink();
    EXPECT_LT(ink.top, low.height);
    EXPECT_GE(ink.bottom, low.height) << "the second line lies below the first";

    // A carriage return with a line feed counts as one break, since two would make the block three
    // lines high; a lone carriage return breaks as well.
    for (const char* breaks : {"Low\r\nShelf Filter", "Low\rShelf Filter"})
    {
        text.SetValue(breaks);
        EXPECT_EQ(drawer.GetSize(), C2DSize(shelf.width, 2 * shelf.height)) << breaks;
    }
}

TEST_F(TextDrawer, WrapsAtWordsOnlyWithTheWordBreakFlag)
{
    const C2DSize lowCut = Measure("Low Cut", font);
    const C2DSize whole = Measure("Low Cut Filter", font);
    text.SetValue("Low Cut Filter");
    drawer.SetAutoWidthHeight(false, true);
    // Two pixels more than "Low Cut" needs, but too narrow for the whole text, so wrapping has to
    // break before "Filter". The height of 0 must be replaced by the fitted one.
    drawer.SetSize(C2DSize(lowCut.width + 2, 0));

    drawer.SetTextFormat(CTextFormat(0, 0, 0));
    EXPECT_EQ(drawer.GetSize().height, whole.height) << "no word break: one line";
    drawer.SetTextFormat(CTextFormat(WordBreak, 0, 0));
    EXPECT_EQ(drawer.GetSize().height, 2 * whole.height);
    // The measured width is that of the widest wrapped line, not the width offered.
    EXPECT_EQ(drawer.MeasureText(lowCut.width + 2, nullptr), C2DSize(lowCut.width, 2 * whole.height));
    EXPECT_EQ(drawer.MeasureText(0, nullptr), whole) << "no width: no wrapping";

    text.SetValue("Oversampling");
    drawer.SetSize(C2DSize(10, 0));
    // SetSize left the height at 0, so the drawer has to be fitted again before it is read.
    drawer.FitToText();
    EXPECT_EQ(drawer.GetSize().height, whole.height) << "a word wider than the width keeps its line";
}

TEST_F(TextDrawer, AlignsTheBlockAsALine)
{
    text.SetValue("Low\nShelf Filter");
    // "Shelf Filter" is the wider line and sets the width of the block.
    const C2DSize block = C2DSize(Measure("Shelf Filter", font).width, 2 * Measure("Low", font).height);
    struct SCase
    {
        int vertical;
        int horizontal;
        int left;
        int top;
    };
    const SCase cases[] = {
        {0, 0, 0, 0},
        {1, 1, (200 - block.width) / 2, (100 - block.height) / 2},
        {2, 2, 200 - block.width, 100 - block.height},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.vertical << ", " << c.horizontal);
        Fix(CTextFormat(0, c.vertical, c.horizontal));
        const SInk ink = Paint();
        EXPECT_GE(ink.left, c.left - 1);
        EXPECT_LE(ink.right, c.left + block.width);
        EXPECT_GE(ink.top, c.top - 1);
        EXPECT_LE(ink.bottom, c.top + block.height);
        // The bounds above would also hold if only one line were drawn. One line's ink is lower
        // than half the block, so this height needs both.
        EXPECT_GE(ink.bottom - ink.top, block.height / 2) << "both lines are drawn";
    }
}

} // namespace
} // namespace Orvex::Graphics
