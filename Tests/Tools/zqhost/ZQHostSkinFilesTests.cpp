// zqhost editor on a preset that names a skin of its own, whose files a
// careless or hostile author made: the editor opens, shows what it can and
// ends, in bounded time and memory.

#include "Support/Tools/ZQHostRun.h"

#include "Support/CraftedPictures.h"
#include "Support/Occurrences.h"

#include <sys/stat.h>

namespace {

using namespace ZQHostTests;
using Orvex::Tests::CountOccurrences;

// Far more than an editor run takes under the sanitizers; a run still going
// then waits for something that never comes.
constexpr double WatchdogSeconds = 60.0;

class ZQHostSkinFilesTest : public ZQHostTest
{
protected:
    /// zqhost editor on "skin.preset", taking "shown.png", stopped when it
    /// outlasts the watchdog.
    SRun RunEditor(bool& ended)
    {
        CZQHostProcess zqhost(m_Folder, {"editor", "--preset", "skin.preset", "--snapshot", "shown.png"});
        ended = zqhost.WaitForEnd(WatchdogSeconds);
        if (!ended)
            kill(zqhost.GetPid(), SIGKILL);
        return zqhost.Finish();
    }
};

// A FIFO in place of a picture or a font file would wait for a writer for
// ever: the editor shows the skin without it, or the factory skin.
TEST_F(ZQHostSkinFilesTest, AFIFONamedByTheSkinIsNotWaitedOn)
{
    struct SCase
    {
        const char* fifo;
        const char* element;
    };
    for (const SCase& fifoCase :
         {SCase{"pipe.png", R"(<IMAGE image="pipe.png"/>)"}, SCase{"pipe.jpg", R"(<IMAGE image="pipe.jpg"/>)"},
          SCase{"pipe.ttf", R"(<LOAD_FONT file="pipe.ttf"/>)"}})
    {
        SCOPED_TRACE(fifoCase.fifo);
        ASSERT_EQ(mkfifo(File(fifoCase.fifo).c_str(), 0600), 0);
        WriteSkinAndPreset(std::string("<SKIN><ROW>") + fifoCase.element + "</ROW></SKIN>");
        bool ended = false;
        const SRun run = RunEditor(ended);
        EXPECT_TRUE(ended) << "the editor waited on " << fifoCase.fifo;
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(fs::exists(File("shown.png")));
        fs::remove(File(fifoCase.fifo));
        fs::remove(File("shown.png"));
    }
}

// Two JPEGs of 150 bytes, each claiming 16384 × 8192 pixels, would take 1 GiB
// decoded: the skin's budget refuses them from their headers.
TEST_F(ZQHostSkinFilesTest, PicturesClaimingHugeSizesAreNotDecoded)
{
    WriteSkinAndPreset("<SKIN/>");
    bool ended = false;
    const SRun plain = RunEditor(ended);
    ASSERT_TRUE(ended);
    ASSERT_EQ(plain.status, 0) << plain.err;

    std::string skin = "<SKIN><ROW>";
    for (const char* name : {"a.jpg", "b.jpg"})
    {
        WriteText(File(name), Orvex::Tests::CraftJPEG(16384, 8192));
        skin += std::string("<IMAGE image=\"") + name + "\"/>";
    }
    WriteSkinAndPreset(skin + "</ROW></SKIN>");
    const SRun huge = RunEditor(ended);
    ASSERT_TRUE(ended);
    EXPECT_EQ(huge.status, 0) << huge.err;
    EXPECT_TRUE(fs::exists(File("shown.png")));
    for (const std::string& name : Entries())
        EXPECT_EQ(name.find("shown.png."), std::string::npos) << "a temporary file was left: " << name;
    // One of the pictures alone would take 512 MiB.
    EXPECT_LT(huge.peakKiB, plain.peakKiB + 256 * 1024) << "KiB at the peak, against " << plain.peakKiB;
}

// A skin showing a picture as large as its budget, or asking for a window of
// 16384 pixels a side, holds no more than its budget beyond a plain skin: the
// window a skin may have is bounded, and its pixels are set aside from the
// budget before the pictures are read.
TEST_F(ZQHostSkinFilesTest, AHugeWindowOrPictureStaysWithinTheSkinsBudget)
{
    WriteSkinAndPreset("<SKIN/>");
    bool ended = false;
    const SRun plain = RunEditor(ended);
    ASSERT_TRUE(ended);
    ASSERT_EQ(plain.status, 0) << plain.err;

    WriteText(File("picture.jpg"), Orvex::Tests::CraftJPEG(8192, 8192));
    WriteText(File("small.jpg"), Orvex::Tests::CraftJPEG(1024, 1024));
    for (const char* skin : {R"(<SKIN background_image="picture.jpg"/>)", R"(<SKIN width="16384" height="16384"/>)",
                             R"(<SKIN background_image="small.jpg" stretch="true" width="16384" height="16384"/>)"})
    {
        SCOPED_TRACE(skin);
        WriteSkinAndPreset(skin);
        const SRun huge = RunEditor(ended);
        ASSERT_TRUE(ended);
        EXPECT_EQ(huge.status, 0) << huge.err;
        EXPECT_TRUE(fs::exists(File("shown.png")));
        EXPECT_LT(huge.peakKiB, plain.peakKiB + 256 * 1024) << "KiB at the peak, against " << plain.peakKiB;
        fs::remove(File("shown.png"));
    }
}

// A collection whose body undefines an element the skin defines: the skin's
// elements after the collection are made as the skin defines them, and the
// state the editor saves holds them.
TEST_F(ZQHostSkinFilesTest, ACollectionBodysUndefinitionStaysInItsItems)
{
    WriteSkinAndPreset(R"(<SKIN><DEFINE><P base_type="PARAM" persistent="true"/></DEFINE>)"
                       R"(<COLLECTION id="a" count="0"><UNDEFINE><P/></UNDEFINE>)"
                       R"(<PARAM id="$item_id$.q" persistent="true"/></COLLECTION>)"
                       R"(<P id="pz"/><PARAM id="plain" persistent="true"/></SKIN>)");
    const SRun run =
        Run({"editor", "--preset", "skin.preset", "--snapshot", "shown.png", "--chunk-out", "out.chunk"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("zqhost editor: "), std::string::npos) << run.err;
    const std::string chunk = ReadText(File("out.chunk"));
    for (const char* id : {"pz", "plain"})
        EXPECT_NE(chunk.find(std::string("<name>") + id + "</name>"), std::string::npos) << id << ": " << chunk;
}

// A template that plays itself runs 256 times: the skin whose template asks
// for more is refused as any failed skin is, with the recursion among the
// warnings, and the editor falls back to the global skin.
TEST_F(ZQHostSkinFilesTest, ASkinRecursingPast256TemplatesIsRefused)
{
    WriteSkinAndPreset(R"(<SKIN><TEMPLATE id="T"><ROW/><T/></TEMPLATE><T/></SKIN>)");
    bool ended = false;
    const SRun run = RunEditor(ended);
    ASSERT_TRUE(ended);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* alert : {"zqhost editor: Error: Could not load skin. Please choose a valid skin file.\n",
                              "zqhost editor: Information: Loading global skin.\n",
                              "Recursion detected: 'T has been recursively instantiated more than 256 times."})
        EXPECT_EQ(CountOccurrences(run.err, alert), 1) << alert << "\n" << run.err;
}

} // namespace
