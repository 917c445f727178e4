/*
 * Checks how text is fitted to a width: Wrap splits it into lines, and KeepEnd shortens one line
 * from the front. Widths are judged with CControlPainter::MeasureLine, in the same weight the text
 * was wrapped for, and the pieces are put together again to show that no text was lost.
 */
#include "Platform/Alerts/TextBlock.h"

#include "Platform/Controls/ControlPainter.h"

#include <gtest/gtest.h>

namespace Platform::Alerts {
namespace {

using Controls::CControlPainter;

void ExpectEachFits(const std::vector<std::string>& lines, double width, bool bold)
{
    for (const std::string& line : lines)
        EXPECT_LE(CControlPainter::MeasureLine(line.c_str(), bold).width, width) << line;
}

TEST(TextBlock, WrapsAtSpacesWithinTheWidthAndKeepsTheTextsLineBreaks)
{
    const std::string paragraph = "There were errors while parsing the skin: one of its images is missing.";
    const double width = 150.0;
    const std::vector<std::string> lines = CTextBlock::Wrap(paragraph + "\r\n\nNext", width, false);
    // Three lines or more of the paragraph, then the empty line and "Next"; this also keeps the
    // index size() - 2 below in range.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ("", lines[lines.size() - 2]);
    EXPECT_EQ("Next", lines.back());
    std::string joined;
    // The last two lines are left out. One space between the others restores the paragraph, so a
    // wrapped line must not keep the space it broke at.
    for (std::size_t i = 0; i + 2 < lines.size(); ++i)
        joined += (i == 0 ? "" : " ") + lines[i];
    EXPECT_EQ(paragraph, joined);
    ExpectEachFits(lines, width, false);
    EXPECT_GT(CControlPainter::MeasureLine("Wide", true).width, CControlPainter::MeasureLine("Wide", false).width);

    EXPECT_EQ(std::vector<std::string>{""}, CTextBlock::Wrap("", width, false));
}

TEST(TextBlock, BreaksAWordWiderThanTheBlockBetweenCharacters)
{
    std::string word;
    for (int i = 0; i < 40; ++i)
        word += "\xC3\xA9"; // é, two bytes
    const std::vector<std::string> lines = CTextBlock::Wrap(word, 50.0, true);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines)
    {
        // Every character here takes two bytes, so an odd length means a split one.
        EXPECT_EQ(0u, line.size() % 2) << "a line ends inside a character";
        joined += line;
    }
    EXPECT_EQ(word, joined);
    ExpectEachFits(lines, 50.0, true);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), CTextBlock::Wrap("abc", 1.0, false))
        << "narrower than any character: one each";
}

TEST(TextBlock, ALineTooLongKeepsItsEndBehindAnEllipsis)
{
    EXPECT_EQ("/home/user", CTextBlock::KeepEnd("/home/user", 200.0));
    const std::string path = "/home/user/Library/Preferences/Zuroravo/Quillon/User Presets/Vocals";
    const std::string kept = CTextBlock::KeepEnd(path, 120.0);
    ASSERT_EQ(0u, kept.find("\xE2\x80\xA6"));
    // The ellipsis is one character but three bytes in UTF-8.
    const std::string end = kept.substr(3);
    ASSERT_FALSE(end.empty());
    EXPECT_EQ(path.substr(path.size() - end.size()), end);
    EXPECT_LE(CControlPainter::MeasureLine(kept.c_str(), false).width, 120.0);
}

} // namespace
} // namespace Platform::Alerts
