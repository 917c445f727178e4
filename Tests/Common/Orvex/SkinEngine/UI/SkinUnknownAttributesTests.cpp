// Attributes a skin gives an element that the element does not read: each
// one is warned of once, with where it is, and the factory skin has none.
#include "Common/Orvex/SkinEngine/UI/HandlerBench.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

/// The element handler over a parser that takes "SKIN" as its root.
class CParsingBench : public Testing::CHandlerBench
{
public:
    // The handler's own elements are kept and just the root is added, since the parser needs a
    // root element before it can go into a skin.
    CParsingBench()
    {
        parser.SetRootElement("SKIN");
        Testing::RegisterRecordingHandlers(parser, trace, {"SKIN"});
    }

    /// The warning lines of parsing `path`.
    std::vector<std::string> Warnings(const std::string& path)
    {
        // Reads the whole log afterwards, so use a fresh bench for each file to get the warnings
        // of that file alone.
        parser.Parse(path.c_str());
        std::vector<std::string> warnings;
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // for the "W " prefix; errors and other lines are left out.
        for (const std::string& line : Lines())
            if (line.rfind("W ", 0) == 0)
                warnings.push_back(line);
        return warnings;
    }

    Testing::CElementTrace trace;
};

TEST(SkinUnknownAttributes, EachIsWarnedOfOnceWithFileLineAndElement)
{
    Tests::CTemporaryFolder folder{"orvex-unknown-attributes"};
    const std::string path = folder.Join("skin.xml");
    Tests::WriteFileBytes(path, "<SKIN>\n"
                                "  <ROW spacing=\"2\">\n"
                                "    <TEXT value=\"a\" colour=\"#FF0000\" font_size=\"12\"/>\n"
                                "    <IMAGE_PARAM_KNOB param_id=\"gain\" positions_count=\"5\"\n"
                                "        images_count=\"3\" imagescount=\"3\" wdth=\"20\"/>\n"
                                "  </ROW>\n"
                                "</SKIN>\n");
    CParsingBench bench;
    const std::vector<std::string> expected = {
        "W " + path + ", line 3: unknown attribute 'colour' of TEXT, ignored",
        "W " + path + ", line 5: unknown attribute 'imagescount' of IMAGE_PARAM_KNOB, ignored",
        "W " + path + ", line 5: unknown attribute 'wdth' of IMAGE_PARAM_KNOB, ignored",
    };
    std::vector<std::string> warnings = bench.Warnings(path);
    // The order of warnings within an element isn't part of the rule, so they are sorted. The
    // expected list is already in sorted order and has to stay so when a line is added.
    std::sort(warnings.begin(), warnings.end());
    EXPECT_EQ(expected, warnings);
}

TEST(SkinUnknownAttributes, TheFactorySkinsHaveNone)
{
    const std::filesystem::path skins = Tests::TestFilePath("../Data/ZuroravoQuillon data/Skins");
    int parsed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(skins))
    {
        if (entry.path().extension() != ".xml")
            continue;
        SCOPED_TRACE(entry.path().string());
        CParsingBench bench;
        // Other warnings may occur; just those about unknown attributes fail the test.
        for (const std::string& warning : bench.Warnings(entry.path().string()))
            EXPECT_EQ(std::string::npos, warning.find("unknown attribute")) << warning;
        ++parsed;
    }
    // Without this, a folder that holds no skins would pass with nothing checked.
    EXPECT_GT(parsed, 0);
}

} // namespace
} // namespace Orvex::SkinEngine
