/*
 * Checks the two halves of the manual writer: the parser that turns marked-up text into a list of
 * blocks, and the writer that turns those blocks and one picture into a PDF. The parser is tested
 * alone on a string that mixes the kinds of block. The PDF tests share a fixture whose temporary
 * folder holds a generated picture and whose text is already parsed. They read the written file
 * back as raw bytes and search it, so they depend on how cairo lays out its PDF objects.
 */
#include "Tools/zqmanual/Pages/ManualPDF.h"
#include "Tools/zqmanual/Pages/ManualText.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

using ZQManual::CManualText;
using ZQManual::SManualBlock;
using ZQManual::WriteManualPDF;

// Binary mode keeps the bytes as written, which the PDF comparisons need. A file that can't be
// opened reads as an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

/// A PNG of `width` x `height` pixels, sizes no other object of a PDF has.
void WritePicture(const std::string& path, int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgb(context, 0.2, 0.5, 0.8);
    cairo_paint(context);
    cairo_destroy(context);
    // ASSERT_EQ needs a function that returns void, and its failure leaves only this helper, not
    // the test that called it.
    ASSERT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
}

/// The page count of the PDF's page tree; -1 when there is none.
int GetPageCount(const std::string& pdf)
{
    std::smatch match;
    // The class `[^\]]*` keeps the match inside one Kids array: "/Type /Pages /Kids [ 5 0 R 9 0 R
    // ] /Count 2" gives 2.
    if (!std::regex_search(pdf, match, std::regex(R"(/Type /Pages\s+/Kids \[[^\]]*\]\s+/Count (\d+))")))
        return -1;
    return std::stoi(match[1]);
}

// The single "[page]" makes this two pages, and the picture mark makes a picture file necessary.
const char TinyManual[] = "# Tiny Manual\n"
                          "\n"
                          "Some **bold** text.\n"
                          "\n"
                          "[picture: The editor.]\n"
                          "\n"
                          "| Control | Range |\n"
                          "| Gain | -40 to +40 dB |\n"
                          "\n"
                          "[page]\n"
                          "\n"
                          "## Second page\n";

TEST(ManualText, ReadsEveryKindOfBlock)
{
    CManualText text;
    text.Parse("# Title\n"
               "## Section\n"
               "### Part\n"
               "A paragraph\n"
               "goes on.\n"
               "\n"
               "- An item\n"
               "  goes on too.\n"
               "- Another item\n"
               "Text after the list.\n"
               "| a | b |c|\n"
               "[picture]\n"
               "[picture: With a caption.]\n"
               "[page]\n"
               "[not markup]\n");
    struct SExpected
    {
        SManualBlock::EKind kind;
        const char* text;
    };
    // A line break inside a paragraph or item becomes one space. The unindented line after the
    // list starts a paragraph rather than continuing the last item.
    const SExpected expected[] = {
        {SManualBlock::Title, "Title"},
        {SManualBlock::Heading, "Section"},
        {SManualBlock::Subheading, "Part"},
        {SManualBlock::Paragraph, "A paragraph goes on."},
        {SManualBlock::Bullet, "An item goes on too."},
        {SManualBlock::Bullet, "Another item"},
        {SManualBlock::Paragraph, "Text after the list."},
        {SManualBlock::TableRow, ""},
        {SManualBlock::Picture, ""},
        {SManualBlock::Picture, "With a caption."},
        {SManualBlock::PageBreak, ""},
        {SManualBlock::Paragraph, "[not markup]"},
    };
    const std::vector<SManualBlock>& blocks = text.GetBlocks();
    // Stops the test on a wrong count, since the loop and `blocks[7]` below index without a check.
    ASSERT_EQ(blocks.size(), std::size(expected));
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        EXPECT_EQ(blocks[i].kind, expected[i].kind) << "block " << i;
        EXPECT_EQ(blocks[i].text, expected[i].text) << "block " << i;
    }
    // Block 7 is the table row. Its cells lose their surrounding spaces, "c" needs none, and the
    // closing bar adds no fourth, empty cell.
    EXPECT_EQ(blocks[7].cells, (std::vector<std::string>{"a", "b", "c"}));
}

class ManualPDF : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_Folder.GetPath().empty());
        WritePicture(m_Picture, 123, 77);
        m_Text.Parse(TinyManual);
    }

    // Must stay the first member: the two paths below are initialised from it in order of
    // declaration.
    Orvex::Tests::CTemporaryFolder m_Folder{"zqmanual-tests"};
    std::string m_Picture = m_Folder.Join("editor.png");
    std::string m_PDF = m_Folder.Join("manual.pdf");
    CManualText m_Text;
};

TEST_F(ManualPDF, HoldsThePagesAndThePicture)
{
    std::string error;
    ASSERT_TRUE(WriteManualPDF(m_Text, m_Picture, m_PDF, error)) << error;
    const std::string pdf = ReadFile(m_PDF);
    EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    // The end mark has to start within the last 8 bytes. For a shorter file the subtraction wraps
    // to a huge position, and the search then finds nothing and fails.
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos);
    EXPECT_EQ(GetPageCount(pdf), 2);
    EXPECT_TRUE(std::regex_search(pdf, std::regex(R"(/Subtype /Image\s+/Width 123\s+/Height 77)")));
    EXPECT_NE(pdf.find("/Title (Tiny Manual)"), std::string::npos);
    EXPECT_EQ(std::filesystem::status(m_PDF).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::others_read);
}

TEST_F(ManualPDF, IsTheSameEveryTime)
{
    std::string error;
    ASSERT_TRUE(WriteManualPDF(m_Text, m_Picture, m_PDF, error)) << error;
    const std::string second = m_Folder.Join("again.pdf");
    ASSERT_TRUE(WriteManualPDF(m_Text, m_Picture, second, error)) << error;
    const std::string pdf = ReadFile(m_PDF);
    // Two writes within the same second could match even with a time stamp inside, so the absence
    // of any date is checked separately.
    EXPECT_EQ(pdf.find("Date"), std::string::npos);
    EXPECT_TRUE(pdf == ReadFile(second));
}

TEST_F(ManualPDF, AFailureLeavesTheOldFileAlone)
{
    // The unnamed stream is closed at the end of this statement, so the old text is on disk before
    // the first attempt.
    std::ofstream(m_PDF) << "the manual before";
    CManualText noPicture;
    noPicture.Parse("# Without a picture\n");
    // In turn: a picture that does not exist, one that is the old text and no PNG, an empty path,
    // and a picture given to a text with no place for it.
    const struct
    {
        const CManualText& text;
        std::string picture;
    } cases[] = {
        {m_Text, m_Folder.Join("missing.png")},
        {m_Text, m_Folder.Join("manual.pdf")},
        {m_Text, ""},
        {noPicture, m_Picture},
    };
    for (const auto& failing : cases)
    {
        // Fresh for each case, so a message from an earlier failure can't satisfy the check below.
        std::string error;
        EXPECT_FALSE(WriteManualPDF(failing.text, failing.picture, m_PDF, error)) << failing.picture;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(ReadFile(m_PDF), "the manual before");
    }
    std::string error;
    EXPECT_FALSE(WriteManualPDF(m_Text, m_Picture, m_Folder.Join("no folder/manual.pdf"), error));
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder.GetPath()))
        files += entry.is_regular_file() ? 1 : 0;
    // The two are the fixture's picture and the old manual.
    EXPECT_EQ(files, 2u) << "a temporary file was left behind";
}

} // namespace
