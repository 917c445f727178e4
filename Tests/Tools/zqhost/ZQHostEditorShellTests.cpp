// zqhost editor on the real module: the editor's menu from a context click,
// the files a saved preset leaves, and the README's editor examples run as a
// reader runs them.

#include "Support/Tools/ZQHostRun.h"

#include "Support/TestFiles.h"

#include <cairo.h>

#include <sys/stat.h>

namespace ZQHostEditorShellTests {

using namespace ZQHostTests;

// The state's parameter of the third mid band's gain.
constexpr int ShellGain3Mid = 26;

// The editor's menu: item 0 "Factory Presets" (its item 2 "Wide Air") and
// item 9 "Save Preset...".
constexpr const char* WideAirFromTheMenu = "menu 0 2\n";
constexpr const char* SavePresetFromTheMenu = "menu 9\n";
// Its last item, "About ..." (after "User Manual", the two pages of the
// maker's site and "Legal Information").
constexpr const char* AboutFromTheMenu = "menu 18\n";
// The factory skin's "Menu" button, in pixels of the editor.
constexpr const char* ShellMenuButton = "823 20";

// Where the factory skin shows its curves, in pixels of the editor.
constexpr int CurvesLeft = 140;
constexpr int CurvesTop = 70;
constexpr int CurvesWidth = 560;
constexpr int CurvesHeight = 200;

/// The indented lines of the README that follow the line ending with
/// `lead`, without their indent: one of its examples as a reader copies it.
std::string ReadmeExampleAfter(const std::string& lead)
{
    const std::string readme = Orvex::Tests::ReadFileBytes(Orvex::Tests::TestFilePath("../README.md"));
    const std::size_t at = readme.find(lead + "\n");
    if (at == std::string::npos)
        return std::string();
    std::string example;
    std::size_t line = readme.find('\n', at) + 1;
    while (line < readme.size() && readme[line] == '\n')
        ++line;
    while (line < readme.size() && readme.compare(line, 4, "    ") == 0)
    {
        const std::size_t end = readme.find('\n', line);
        example += readme.substr(line + 4, end - line - 4) + "\n";
        line = end + 1;
    }
    return example;
}

/// The pixels (0x00RRGGBB) of a box of the PNG picture at `path`; empty when
/// the picture does not read or is smaller than the box.
std::vector<std::uint32_t> PixelsOfBox(const fs::path& path, int left, int top, int width, int height)
{
    std::vector<std::uint32_t> pixels;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_width(picture) >= left + width &&
        cairo_image_surface_get_height(picture) >= top + height)
    {
        const unsigned char* data = cairo_image_surface_get_data(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                pixels.push_back(*reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFFu);
    }
    cairo_surface_destroy(picture);
    return pixels;
}

/// How many pixels of two boxes of one size differ by more than `tolerance`
/// in a channel; every pixel when the sizes differ.
std::size_t CountDifferences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int tolerance)
{
    if (a.size() != b.size())
        return std::max(a.size(), b.size()) + 1;
    std::size_t different = 0;
    for (std::size_t index = 0; index < a.size(); ++index)
        for (const int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a[index] >> shift) & 0xFF) -
                         static_cast<int>((b[index] >> shift) & 0xFF)) > tolerance)
            {
                ++different;
                break;
            }
    return different;
}

mode_t PermissionsOf(const fs::path& path)
{
    struct stat status = {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

/// The process's file creation mask set to `mask` for the lifetime of the
/// object; zqhost started meanwhile inherits it.
class CFileCreationMask
{
public:
    explicit CFileCreationMask(mode_t mask) : m_Previous(umask(mask)) {}
    ~CFileCreationMask() { umask(m_Previous); }
    CFileCreationMask(const CFileCreationMask&) = delete;
    CFileCreationMask& operator=(const CFileCreationMask&) = delete;

private:
    mode_t m_Previous;
};

// A right click on a label, and a left click with Control on the skin's
// background, open the editor's menu: a factory preset chosen there is
// applied, as the chunk saved at the end shows.
TEST_F(ZQHostTest, AContextClickBesideTheControlsOpensTheEditorsMenu)
{
    const SRun wide =
        Run({"editor", "--factory", "Wide Air", "--snapshot", "wide.png", "--chunk-out", "wide.chunk"});
    ASSERT_EQ(wide.status, 0) << wide.err;
    // The skin's subtitle, and the margin left of the title.
    for (const char* click : {"right-click 200 20", "click 4 20 control"})
    {
        WriteText(File("context.txt"), std::string(WideAirFromTheMenu) + click + "\n");
        const SRun run =
            Run({"editor", "--factory", "Flat", "--script", "context.txt", "--chunk-out", "context.chunk"});
        ASSERT_EQ(run.status, 0) << run.err;
        for (int parameter = 0; parameter < 66; ++parameter)
            ASSERT_EQ(ChunkParameter(File("context.chunk"), parameter),
                      ChunkParameter(File("wide.chunk"), parameter))
                << click << ": parameter " << parameter;
    }
}

// The menu's last item, "About", names the product, its skin and its
// copyright, with the word "Copyright" once.
TEST_F(ZQHostTest, TheAboutBoxSaysCopyrightOnce)
{
    WriteText(File("about.txt"), std::string(AboutFromTheMenu) + "click " + ShellMenuButton + "\n");
    const SRun run = Run({"editor", "--factory", "Flat", "--script", "about.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("About Velmora's Zuroravo Quillon"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\n  Copyright (c) Velmora Audio. All rights reserved.\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Copyright Copyright"), std::string::npos) << run.err;
}

// "Save Preset..." makes a new preset file as any new file of the user's
// (0666 less the file creation mask) and keeps the permissions of a preset
// file it replaces.
TEST_F(ZQHostTest, ASavedPresetFileHasTheUsualPermissions)
{
    const CFileCreationMask mask(022);
    const std::string script = std::string(SavePresetFromTheMenu) + "file \"" + File("mine.preset").string() +
                               "\"\nclick " + ShellMenuButton + "\n";
    WriteText(File("save.txt"), script);
    const SRun saved = Run({"editor", "--factory", "Flat", "--script", "save.txt"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    ASSERT_TRUE(fs::exists(File("mine.preset")));
    EXPECT_EQ(PermissionsOf(File("mine.preset")), 0644u);

    ASSERT_EQ(chmod(File("mine.preset").c_str(), 0640), 0);
    const SRun replaced = Run({"editor", "--factory", "Wide Air", "--script", "save.txt"});
    ASSERT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_NE(ReadText(File("mine.preset")).find("Wide Air"), std::string::npos) << "the preset was not replaced";
    EXPECT_EQ(PermissionsOf(File("mine.preset")), 0640u);
}

// A knob turns with the mouse's travel up and down, as the manual says: up
// raises, down lowers, sideways leaves it.
TEST_F(ZQHostTest, AKnobTurnsWithVerticalDragsOnly)
{
    const struct
    {
        const char* drag;
        int sign;
    } cases[] = {{"drag 487 360 487 340", 1},
                 {"drag 487 360 487 380", -1},
                 {"drag 487 360 517 360", 0},
                 {"drag 487 360 457 360", 0}};
    for (const auto& turn : cases)
    {
        WriteText(File("turn.txt"), std::string(turn.drag) + "\n");
        const SRun run = Run({"editor", "--factory", "Flat", "--script", "turn.txt", "--chunk-out", "turn.chunk"});
        ASSERT_EQ(run.status, 0) << run.err;
        const double gain = ChunkParameter(File("turn.chunk"), ShellGain3Mid);
        EXPECT_EQ((gain > 0.0) - (gain < 0.0), turn.sign) << turn.drag << ": " << gain << " dB";
    }
}

// The README's "lift.txt", run on "Flat" as the README runs it, lifts the
// third mid band: the chunk it saves raises a sine at the band's frequency by
// the gain the knob shows.
TEST_F(ZQHostTest, TheReadmesLiftExampleLiftsTheBand)
{
    const std::string lift = ReadmeExampleAfter("read them off a snapshot), for example `lift.txt`:");
    ASSERT_NE(lift, "") << "the README's example moved";
    WriteText(File("lift.txt"), lift);
    const SRun lifted = Run({"editor", "--factory", "Flat", "--script", "lift.txt", "--chunk-out", "lifted.chunk"});
    ASSERT_EQ(lifted.status, 0) << lifted.err;
    EXPECT_TRUE(fs::exists(File("lifted.png")));
    const double gain = ChunkParameter(File("lifted.chunk"), ShellGain3Mid);
    ASSERT_GT(gain, 1.0) << "the drag did not raise the knob";

    // L = R: the sine is all mid, at the band's 800 Hz, well below full scale.
    ASSERT_TRUE(WriteSound(File("sine.wav"), Sine(2, 22050, 800.0, 0.05), SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    ASSERT_EQ(Run({"process", "sine.wav", "flat.wav"}).status, 0);
    const SRun raised = Run({"process", "sine.wav", "raised.wav", "--chunk-in", "lifted.chunk"});
    ASSERT_EQ(raised.status, 0) << raised.err;
    const double measured = 20.0 * std::log10(RootMeanSquare(ReadSound(File("raised.wav")), SettledFrame) /
                                              RootMeanSquare(ReadSound(File("flat.wav")), SettledFrame));
    EXPECT_NEAR(measured, gain, 0.25);
}

// The README's menu example, run with the snapshot the README gives it,
// pictures the curves of the preset chosen in the menu, as the editor opened
// on that preset shows them.
TEST_F(ZQHostTest, TheReadmesMenuExamplePicturesThePresetsCurves)
{
    const std::string menu = ReadmeExampleAfter("preset's knobs and curves:");
    ASSERT_NE(menu, "") << "the README's example moved";
    WriteText(File("wide.txt"), menu);
    const SRun chosen = Run({"editor", "--factory", "Flat", "--script", "wide.txt", "--snapshot", "wide.png"});
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    const SRun opened = Run({"editor", "--factory", "Wide Air", "--snapshot", "opened.png"});
    ASSERT_EQ(opened.status, 0) << opened.err;
    const SRun flat = Run({"editor", "--factory", "Flat", "--snapshot", "flat.png"});
    ASSERT_EQ(flat.status, 0) << flat.err;

    const auto curves = [this](const char* name) {
        return PixelsOfBox(File(name), CurvesLeft, CurvesTop, CurvesWidth, CurvesHeight);
    };
    ASSERT_GT(CountDifferences(curves("opened.png"), curves("flat.png"), 8), 100u) << "the box holds no curve";
    EXPECT_EQ(CountDifferences(curves("wide.png"), curves("opened.png"), 8), 0u);
}

} // namespace ZQHostEditorShellTests
