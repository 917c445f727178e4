// Skins naming pictures whose files claim more than a skin can show or pay
// for: each is refused from its header, with one message per cause.
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"
#include "Orvex/Graphics/Core/PictureBudget.h"
#include "Platform/Alerts/Alert.h"
#include "Support/CraftedPictures.h"
#include "Support/HeapPeak.h"
#include "Support/Occurrences.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace Orvex::SkinEngine {
namespace {

using Testing::CSkinWindowBench;

// A row of the refusal test: the files to put in the skin's folder, the pictures the skin then
// names, and the single message that must result. A file may be named more than once to check that
// it is reported once.
struct SPictureCase
{
    const char* title;
    // File name first, then its raw bytes.
    std::vector<std::pair<std::string, std::string>> files;
    /// The IMAGE elements' files, in order.
    std::vector<const char*> images;
    /// The one message expected, with "<folder>" for the skin's folder.
    std::string message;
};

// Joins the text of the alerts shown so far, each text on a line of its own. The alerts are taken,
// not just read, so a second call returns only what was shown since. Tests also call it for that
// effect, to start from an empty report.
std::string ShownReport()
{
    std::string text;
    for (const Platform::Alerts::SShownAlert& alert : Platform::Alerts::CAlert::TakeShownAlerts())
        text += alert.messageText + "\n" + alert.informativeText + "\n";
    return text;
}

// Every limit is passed by the smallest step: 16385 pixels against 16384, or 65537 comments
// against 65536. The PNG of 16384 by 4097 keeps within the side limit, so only the budget can
// refuse it.
TEST(SkinPictureBounds, PicturesClaimingTooMuchAreRefusedWithOneMessagePerCause)
{
    // These texts begin with the quote that closes the file's path, so they can be joined to a
    // path or counted on their own.
    const std::string budget =
        "': the skin's pictures would take more than 128 MiB: no picture past that is loaded.";
    const std::string side = "': picture larger than 16384 pixels a side: not loaded.";
    const std::string blocks =
        "': more than 65536 blocks besides the picture (comments, extensions, chunks): not loaded.";
    const std::string quarter = Tests::CraftJPEG(4096, 4096); // 64 MiB decoded
    // In the shared-budget row, a.jpg and b.jpg take 64 MiB each and fill the 128 MiB exactly.
    // Naming a.jpg again costs nothing, so c.jpg is the first one refused and named. The refusal
    // of d.jpg has the same cause and adds no second message.
    const SPictureCase cases[] = {
        {"a PNG one pixel too wide, named twice",
         {{"wide.png", Tests::CraftPNGClaim(16385, 1)}},
         {"wide.png", "wide.png"},
         "'<folder>/wide.png" + side},
        {"a JPEG one pixel too tall, named twice",
         {{"tall.jpg", Tests::CraftJPEG(1, 16385)}},
         {"tall.jpg", "tall.jpg"},
         "'<folder>/tall.jpg" + side},
        {"a PNG past the budget alone",
         {{"big.png", Tests::CraftPNGClaim(16384, 4097)}},
         {"big.png"},
         "'<folder>/big.png" + budget},
        {"JPEGs past the budget together",
         {{"a.jpg", quarter}, {"b.jpg", quarter}, {"c.jpg", quarter}, {"d.jpg", quarter}},
         {"a.jpg", "b.jpg", "a.jpg", "c.jpg", "d.jpg"},
         "'<folder>/c.jpg" + budget},
        {"a GIF of more comments than an encoder writes, named twice",
         {{"comments.gif", Tests::CraftGIF(65537, 0)}},
         {"comments.gif", "comments.gif"},
         "'<folder>/comments.gif" + blocks},
    };
    for (const SPictureCase& pictureCase : cases)
    {
        SCOPED_TRACE(pictureCase.title);
        CSkinWindowBench bench;
        bench.window->SetShowParsingReport(true);
        // Throws away alerts left from earlier cases, which would upset the counts below.
        ShownReport();
        for (const auto& [name, bytes] : pictureCase.files)
            bench.Write(bytes, name);
        std::string skin = "<SKIN><ROW>";
        for (const char* image : pictureCase.images)
            skin += std::string("<IMAGE image=\"") + image + "\"/>";
        skin += "</ROW></SKIN>";
        // A picture refused for its claims fails the whole skin, whereas one that cannot be read
        // does not.
        EXPECT_FALSE(bench.Open(skin));

        std::string report = ShownReport();
        // The temporary folder's path is swapped for "<folder>" so the report can be matched with
        // the table's messages. Searching from the start again each time is enough, as every pass
        // removes one occurrence.
        for (std::size_t at = report.find(bench.folder.GetPath()); at != std::string::npos;
             at = report.find(bench.folder.GetPath()))
            report.replace(at, bench.folder.GetPath().size(), "<folder>");
        EXPECT_EQ(Orvex::Tests::CountOccurrences(report, pictureCase.message), 1) << report;
        // The sum over the three causes must be 1 as well, so no other picture and no other cause
        // may be reported beside the expected one.
        EXPECT_EQ(Orvex::Tests::CountOccurrences(report, side) + Orvex::Tests::CountOccurrences(report, budget) +
                      Orvex::Tests::CountOccurrences(report, blocks),
                  1)
            << report;
    }
}

// A row of the budget test: a skin, its picture if it has one, and the window size it must end up
// with.
struct SShownSkinCase
{
    const char* title;
    const char* skin;
    /// The one picture of the skin, "picture.jpg", when not empty.
    std::string picture;
    /// Whether the picture is refused for the budget.
    bool refused;
    // The size after opening. For the refused skin it is 20 by 20, the size of a window whose skin
    // did not load.
    Core::C2DSize windowSize;
    /// The window asked for when it is made smaller, else empty.
    std::string asked;
};

// A skin is shown the way the editor shows it: its host window takes the skin
// window's size and draws it. Every buffer it then holds, its pictures', the
// window's and its widgets', is paid for from the skin's budget.
TEST(SkinPictureBounds, AShownSkinHoldsNoMoreThanItsBudget)
{
    const std::string budget =
        "': the skin's pictures would take more than 128 MiB: no picture past that is loaded.";
    // A window may have 16777216 pixels, which is 4096 by 4096. Larger requests are scaled down
    // with their proportions kept: 16384 by 4096 is four times too many, so both sides are halved
    // to 8192 by 2048. The 8192-pixel picture would take 256 MiB at four bytes a pixel and is
    // refused outright.
    const SShownSkinCase cases[] = {
        {"a picture of 8192 pixels a side shown at its size",
         "<SKIN background_image=\"picture.jpg\"/>",
         Tests::CraftJPEG(8192, 8192),
         true,
         {20, 20},
         ""},
        {"a window asking for 16384 pixels a side",
         "<SKIN width=\"16384\" height=\"16384\"/>",
         "",
         false,
         {4096, 4096},
         "16384 x 16384"},
        {"a window asking for 16384 pixels wide",
         "<SKIN width=\"16384\" height=\"4096\"/>",
         "",
         false,
         {8192, 2048},
         "16384 x 4096"},
        {"a picture within the budget in a window asking for 16384 pixels a side",
         "<SKIN background_image=\"picture.jpg\" width=\"16384\" height=\"16384\"/>",
         Tests::CraftJPEG(4096, 4096),
         false,
         {4096, 4096},
         "16384 x 16384"},
        {"a picture stretched over a window asking for 16384 pixels a side",
         "<SKIN background_image=\"picture.jpg\" stretch=\"true\" width=\"16384\" height=\"16384\"/>",
         Tests::CraftJPEG(1024, 1024),
         false,
         {4096, 4096},
         "16384 x 16384"},
        {"a reasonable skin keeps its size",
         "<SKIN background_image=\"picture.jpg\"/>",
         Tests::CraftJPEG(1200, 800),
         false,
         {1200, 800},
         ""},
    };
    for (const SShownSkinCase& shownCase : cases)
    {
        SCOPED_TRACE(shownCase.title);
        CSkinWindowBench bench;
        bench.window->SetShowParsingReport(true);
        ShownReport();
        if (!shownCase.picture.empty())
            bench.Write(shownCase.picture, "picture.jpg");
        std::uint64_t peak = 0;
        // Declared outside the block below because the checks that follow it need the size.
        Core::C2DSize size;
        {
            // The measurement lives in this block, so it covers opening, sizing and drawing but
            // not the report strings built afterwards.
            const Tests::CHeapPeak heap;
            EXPECT_EQ(bench.Open(shownCase.skin), !shownCase.refused);
            size = bench.window->GetSize();
            // The host must take the skin's size before it draws, or its backing store would not
            // be the one a user's window needs.
            bench.host.Window().SetContentSize({static_cast<float>(size.width), static_cast<float>(size.height)});
            bench.host.Window().Display();
            peak = heap.GetPeakBytes();
        }
        EXPECT_EQ(size, shownCase.windowSize);
        EXPECT_EQ(bench.host.Window().GetBackingStore().GetWidth(), size.width);
        // Where allocations are not being counted the peak says nothing, so the limit is checked
        // only when they are.
        if (Tests::CHeapPeak::IsCounting())
        {
            EXPECT_LE(peak, Graphics::CPictureBudget::SkinBytes);
        }
        const std::string report = ShownReport();
        EXPECT_EQ(Orvex::Tests::CountOccurrences(report, "'" + bench.folder.Join("picture.jpg") + budget),
                  shownCase.refused ? 1 : 0)
            << report;
        const std::string held = "The skin's window of " + shownCase.asked +
                                 " pixels is larger than the 16777216 pixels a window may have: shown at " +
                                 std::to_string(size.width) + " x " + std::to_string(size.height) + ".";
        // Counting the common phrase first shows that a skin keeping its size gets no such
        // message, and that a reduced one gets no more than one.
        EXPECT_EQ(Orvex::Tests::CountOccurrences(report, "pixels a window may have"),
                  shownCase.asked.empty() ? 0 : 1)
            << report;
        if (!shownCase.asked.empty())
        {
            // The full text is matched too, so the message must give both the size asked for and
            // the size shown.
            EXPECT_EQ(Orvex::Tests::CountOccurrences(report, held), 1) << report;
        }
    }
}

// Unreadable pictures are reported but, unlike ones claiming too much, leave the skin usable. Five
// files fail in five ways, and each must get its own message.
TEST(SkinPictureBounds, PicturesThatCannotBeReadAreEachNamedOnceAndTheSkinStillLoads)
{
    CSkinWindowBench bench;
    bench.window->SetShowParsingReport(true);
    ShownReport();
    const std::string png = Tests::CraftPNGClaim(4, 4);
    // Half the bytes of a valid header-bearing file, so reading starts well and then runs out.
    bench.Write(png.substr(0, png.size() / 2), "cut.png");
    // A real picture format, but text-based and not among those read; the file's extension gives
    // no hint of it either.
    bench.Write("/* XPM */\nstatic char *p[] = {\"1 1 1 1\", \"a c #FF0000\", \"a\"};\n", "drawing.img");
    // Opening a pipe for reading waits for a writer, and none ever comes. The loader has to see
    // that this is not a regular file beforehand, or the test would hang.
    ASSERT_EQ(0, mkfifo(bench.folder.Join("pipe.gif").c_str(), 0600));
    // The link leads to a device that yields zero bytes without end, so reading it to the end
    // would never finish.
    ASSERT_EQ(0, symlink("/dev/zero", bench.folder.Join("device.png").c_str()));
    const char* const names[] = {"cut.png", "drawing.img", "pipe.gif", "device.png", "missing.jpg"};
    std::string skin = "<SKIN><ROW>";
    // Every name appears twice, which makes ten IMAGE elements but must still give only one
    // message per file.
    for (int twice = 0; twice < 2; ++twice)
        for (const char* name : names)
            skin += std::string("<IMAGE image=\"") + name + "\"/>";
    skin += "</ROW></SKIN>";
    EXPECT_TRUE(bench.Open(skin));

    const std::string report = ShownReport();
    for (const char* name : names)
        EXPECT_EQ(Orvex::Tests::CountOccurrences(report, "'" + bench.folder.Join(name) +
                                                             "': no picture could be read from it (missing, not a "
                                                             "regular file, damaged, cut short or of a format not "
                                                             "read): not loaded."),
                  1)
            << name << "\n"
            << report;
}

} // namespace
} // namespace Orvex::SkinEngine
