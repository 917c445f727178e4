// The factory skin as a person reads it in the editor's pictures: the gain
// scale of each range, the frequency grid and its labels, the look of a band
// that is off, and the ring of the control the keys and the wheel act on.

#include "Support/Tools/ZQHostRun.h"

#include "Support/GoldenPictures.h"

#include <cairo.h>

#include <algorithm>
#include <string>
#include <vector>

// Named apart: the test sources are compiled in batches that share one
// anonymous namespace.
namespace FactorySkinDisplay {
namespace {

using namespace ZQHostTests;

// Where the factory skin puts things, in pixels of the editor window.
// The response graph: 520 × 200 from its top-left corner.
constexpr int GraphLeft = 213;
constexpr int GraphTop = 80;
constexpr int GraphWidth = 520;
constexpr int GraphHeight = 200;
// The rows of the frequency labels below the graph.
constexpr int LabelsTop = 281;
constexpr int LabelsBottom = 296;
// The gain scale left of the graph, with the graph's first pixels.
constexpr int ScaleLeft = 180;
constexpr int ScaleTop = 70;
constexpr int ScaleWidth = 60;
constexpr int ScaleHeight = 220;
// The "Range" list, whose items are "6 dB", "12 dB", "24 dB" and "48 dB".
constexpr const char* RangeList = "540 54";
// The third mid band: its switch, and a box around its three knobs with
// their names and values.
constexpr const char* Band3SwitchMid = "481 322";
constexpr const char* Gain3KnobMid = "487 365";
constexpr const char* Gain3KnobMidRaised = "487 341";
constexpr int Band3KnobsLeft = 414;
constexpr int Band3KnobsTop = 334;
constexpr int Band3KnobsRight = 510;
constexpr int Band3KnobsBottom = 446;

// The faces of the "Undo" and "Redo" buttons: left, top, right, bottom.
constexpr int UndoFace[] = {550, 11, 602, 28};
constexpr int RedoFace[] = {612, 11, 664, 28};

// The state's parameters of the third mid band.
constexpr int Band3ActiveMid = 23;
constexpr int Gain3Mid = 26;

/// A picture zqhost wrote, read with Cairo.
class CPicture
{
public:
    explicit CPicture(const fs::path& path) : m_Surface(cairo_image_surface_create_from_png(path.c_str())) {}
    ~CPicture() { cairo_surface_destroy(m_Surface); }
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    bool IsRead() const { return cairo_surface_status(m_Surface) == CAIRO_STATUS_SUCCESS; }
    cairo_surface_t* GetSurface() const { return m_Surface; }

    /// The mean of the red, green and blue of the pixel (x, y), 0 to 255.
    int Brightness(int x, int y) const
    {
        const unsigned char* data = cairo_image_surface_get_data(m_Surface);
        const unsigned char* pixel = data + y * cairo_image_surface_get_stride(m_Surface) + 4 * x;
        return (pixel[0] + pixel[1] + pixel[2]) / 3;
    }

    /// The brightness of the brightest pixel in the box from (left, top) to
    /// (right, bottom), both excluded.
    int Brightest(int left, int top, int right, int bottom) const
    {
        int brightest = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                brightest = std::max(brightest, Brightness(x, y));
        return brightest;
    }

    /// How many pixels of the square of `half` pixels either side of (x, y)
    /// are near white: red, green and blue all above 200.
    int CountWhite(int x, int y, int half) const
    {
        const unsigned char* data = cairo_image_surface_get_data(m_Surface);
        int white = 0;
        for (int row = y - half; row < y + half; ++row)
            for (int column = x - half; column < x + half; ++column)
            {
                const unsigned char* pixel = data + row * cairo_image_surface_get_stride(m_Surface) + 4 * column;
                white += pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200;
            }
        return white;
    }

private:
    cairo_surface_t* m_Surface;
};

/// Writes the same box of each picture side by side, in order, as one PNG.
void WriteSideBySide(const std::vector<fs::path>& pictures, int left, int top, int width, int height,
                     const fs::path& path)
{
    cairo_surface_t* strips =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width * static_cast<int>(pictures.size()), height);
    cairo_t* drawing = cairo_create(strips);
    for (std::size_t index = 0; index < pictures.size(); ++index)
    {
        const CPicture picture(pictures[index]);
        ASSERT_TRUE(picture.IsRead()) << pictures[index];
        const double x = static_cast<double>(width) * static_cast<double>(index);
        cairo_set_source_surface(drawing, picture.GetSurface(), x - left, -top);
        cairo_rectangle(drawing, x, 0.0, width, height);
        cairo_fill(drawing);
    }
    cairo_destroy(drawing);
    cairo_surface_write_to_png(strips, path.c_str());
    cairo_surface_destroy(strips);
}

// Each range chosen in the "Range" list shows its gain scale from minus to
// plus that range, with the grid's lines at its marks.
TEST_F(ZQHostTest, TheGainScaleShowsTheRangeChosen)
{
    std::string script;
    std::vector<fs::path> pictures;
    for (int range = 0; range < 4; ++range)
    {
        const std::string picture = "range" + std::to_string(range) + ".png";
        script += "menu " + std::to_string(range) + "\nclick " + RangeList + "\nsnapshot " + picture + "\n";
        pictures.push_back(File(picture.c_str()));
    }
    WriteText(File("ranges.txt"), script);
    const SRun run = Run({"editor", "--factory", "Flat", "--script", "ranges.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    WriteSideBySide(pictures, ScaleLeft, ScaleTop, ScaleWidth, ScaleHeight, File("scales.png"));
    Orvex::Tests::ExpectLooksLikeGolden(File("scales.png").string(), "Tools/zqhost/Golden/gain_scales.png", 8);
}

// The frequency grid is that of log paper, lines at 1, 2 and 5 of every
// decade, and the labels from 50 Hz to 10 kHz are centred under their lines.
TEST_F(ZQHostTest, TheFrequencyGridHasLinesAtOneTwoAndFiveOfEachDecadeWithTheirLabels)
{
    const SRun run = Run({"editor", "--factory", "Flat", "--snapshot", "flat.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    const CPicture picture(File("flat.png"));
    ASSERT_TRUE(picture.IsRead());

    // A line is one column brighter than both its neighbours but two away,
    // all the way down but where other lines and the curve cross it.
    std::vector<int> lines;
    for (int x = 3; x < GraphWidth - 3; ++x)
    {
        int brighter = 0;
        for (int y = 0; y < GraphHeight; ++y)
        {
            const int here = picture.Brightness(GraphLeft + x, GraphTop + y);
            brighter += here > picture.Brightness(GraphLeft + x - 2, GraphTop + y) &&
                        here > picture.Brightness(GraphLeft + x + 2, GraphTop + y);
        }
        if (brighter > GraphHeight * 3 / 4)
            lines.push_back(x);
    }
    // The columns of 50, 100, 200, 500 Hz, 1, 2, 5 and 10 kHz on a
    // logarithmic axis from 20 Hz at column 0 to 20 kHz at column 519:
    // int(519 × log(f / 20) / log(1000) + 0.5).
    const std::vector<int> expected{69, 121, 173, 242, 294, 346, 415, 467};
    EXPECT_EQ(lines, expected);

    // The labels: runs of columns with text below the graph, letters less
    // than a few columns apart in one run, each centred on its line.
    constexpr int LetterGap = 6;
    std::vector<int> centres;
    int runStart = -1;
    int runEnd = -1;
    for (int x = -20; x <= GraphWidth + 20; ++x)
    {
        bool text = false;
        for (int y = LabelsTop; y < LabelsBottom && !text; ++y)
            text = picture.Brightness(GraphLeft + x, y) > 60;
        if (runStart >= 0 && (x - runEnd > LetterGap || x == GraphWidth + 20))
        {
            centres.push_back((runStart + runEnd) / 2);
            runStart = -1;
        }
        if (text)
        {
            if (runStart < 0)
                runStart = x;
            runEnd = x;
        }
    }
    ASSERT_EQ(centres.size(), expected.size()) << "labels at 50, 100, 200, 500 Hz, 1, 2, 5 and 10 kHz only";
    for (std::size_t index = 0; index < expected.size(); ++index)
        EXPECT_NEAR(centres[index], expected[index], 2) << "label " << index;
}

// The knobs of a band that is off are dim, and still turn; switching the
// band on lights them.
TEST_F(ZQHostTest, ABandThatIsOffShowsDimKnobsThatStillTurn)
{
    WriteText(File("band.txt"), std::string("snapshot off.png\n"
                                            "drag ") +
                                    Gain3KnobMid + " " + Gain3KnobMidRaised + "\nsnapshot turned.png\nclick " +
                                    Band3SwitchMid + "\nsnapshot on.png\n");
    const SRun run = Run({"editor", "--factory", "Flat", "--script", "band.txt", "--chunk-out", "band.chunk"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_GT(ChunkParameter(File("band.chunk"), Gain3Mid), 1.0) << "the dim knob did not turn";
    EXPECT_EQ(ChunkParameter(File("band.chunk"), Band3ActiveMid), 1.0);

    // Dimmed, even the knobs' white pointers and the focus ring of the
    // turned knob stay grey; lit, the pointers and value texts are white.
    const auto knobsBrightest = [this](const char* name) {
        const CPicture picture(File(name));
        EXPECT_TRUE(picture.IsRead()) << name;
        return picture.IsRead() ? picture.Brightest(Band3KnobsLeft, Band3KnobsTop, Band3KnobsRight, Band3KnobsBottom)
                                : 0;
    };
    const int on = knobsBrightest("on.png");
    EXPECT_GT(on, 200) << "the knobs of a band that is on are lit";
    EXPECT_LT(knobsBrightest("off.png"), 0.6 * on) << "a band that is off looks as bright as one that is on";
    EXPECT_LT(knobsBrightest("turned.png"), 0.6 * on) << "turning a knob of a band that is off lit it";
}

// The control that the keys and the wheel act on is ringed, and only that
// one: a click on a knob gives it the focus, and a click on another takes
// the ring along.
TEST_F(ZQHostTest, TheFocusedControlIsRingedAndTheRingFollowsTheFocus)
{
    // The mid channel's "Pre" and "Post" knobs, whose section is never off.
    const struct
    {
        const char* name;
        int x;
        int y;
    } knobs[] = {{"Pre", 39, 355}, {"Post", 39, 412}};
    std::string script;
    for (const auto& knob : knobs)
        script +=
            "click " + std::to_string(knob.x) + " " + std::to_string(knob.y) + "\nsnapshot " + knob.name + ".png\n";
    WriteText(File("focus.txt"), script);
    const SRun run = Run({"editor", "--factory", "Flat", "--script", "focus.txt"});
    ASSERT_EQ(run.status, 0) << run.err;

    // A knob shows few white pixels, those of its pointer; the ring adds a
    // circle of them.
    constexpr int Half = 20;
    constexpr int RingedAtLeast = 60;
    for (const auto& focused : knobs)
    {
        const CPicture picture(File((std::string(focused.name) + ".png").c_str()));
        ASSERT_TRUE(picture.IsRead()) << focused.name;
        for (const auto& knob : knobs)
        {
            const int white = picture.CountWhite(knob.x, knob.y, Half);
            if (&knob == &focused)
                EXPECT_GE(white, RingedAtLeast) << knob.name << " has the focus and no ring";
            else
                EXPECT_LT(white, RingedAtLeast / 2)
                    << knob.name << " is ringed while " << focused.name << " has the focus";
        }
    }
}

// "Undo" and "Redo" look pressable only while there is something to undo or
// redo: both are faint on a fresh editor, and a turned knob lights "Undo".
TEST_F(ZQHostTest, UndoAndRedoLookDisabledWhileThereIsNothingToUndoOrRedo)
{
    WriteText(File("undo.txt"), std::string("snapshot fresh.png\ndrag ") + Gain3KnobMid + " " + Gain3KnobMidRaised +
                                    "\nsnapshot turned.png\n");
    const SRun run = Run({"editor", "--factory", "Flat", "--script", "undo.txt"});
    ASSERT_EQ(run.status, 0) << run.err;

    // The label is the brightest part of a face: near white when the
    // button acts, grey when it does not.
    constexpr int LitLabel = 190;
    const auto label = [this](const char* name, const int(&face)[4]) {
        const CPicture picture(File(name));
        EXPECT_TRUE(picture.IsRead()) << name;
        return picture.IsRead() ? picture.Brightest(face[0], face[1], face[2], face[3]) : 0;
    };
    EXPECT_LT(label("fresh.png", UndoFace), LitLabel) << "Undo looks pressable with nothing to undo";
    EXPECT_LT(label("fresh.png", RedoFace), LitLabel) << "Redo looks pressable with nothing to redo";
    EXPECT_GT(label("turned.png", UndoFace), LitLabel) << "Undo looks disabled after a change";
    EXPECT_LT(label("turned.png", RedoFace), LitLabel) << "Redo looks pressable with nothing to redo";
}

} // namespace
} // namespace FactorySkinDisplay
