// Layout settings of a skin as large or as negative as an int goes, from the
// skin itself and from widgets writing the published settings: the skin
// loads, lays out and draws without an overflow (the sanitizers stop the test
// at one).
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::SkinEngine {
namespace {

const char* const Cells = R"(<ROW width="10" height="10"/><ROW width="100%" height="50%" flex="100"/>
<ROW width="10" height="10" h_position="2147483647" v_position="-2147483648"/>)";

TEST(SkinLayoutLimits, ExtremeMarginsSpacingsAndOffsetsLayOutWithinTheWindow)
{
    const char* const groups[] = {
        R"(<ROW margin="2147483647" spacing="2147483647" internal_h_align="right">)",
        R"(<COLUMN margin="-2147483648" spacing="-2147483648" internal_v_align="bottom">)",
        R"(<LAYER_STACK h_margin="2147483647" v_margin="-2147483648">)",
        R"(<ROW width="100" height="100" margin="-2147483648" spacing="2147483647">)",
    };
    for (const char* group : groups)
    {
        SCOPED_TRACE(group);
        const std::string tag = std::string(group).substr(1, std::string(group).find(' ') - 1);
        Testing::CSkinWindowBench bench;
        ASSERT_TRUE(
            bench.Open(std::string(R"(<SKIN width="200" height="150">)") + group + Cells + "</" + tag + "></SKIN>"));
        bench.host.Window().Display();
    }
}

TEST(SkinLayoutLimits, WidgetsWritingExtremeLayoutSettingsLeaveALayoutWithinTheWindow)
{
    Testing::CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(
        std::string(R"(<SKIN width="200" height="150"><ROW id="g" min_spacing="-2147483648" max_spacing="2147483647"
 min_h_margin="-2147483648" max_h_margin="2147483647">)") +
        Cells + R"(</ROW><IMAGE_PARAM_KNOB param_id="g.spacing"/>
<IMAGE_PARAM_KNOB param_id="g.h_margin"/></SKIN>)"));
    for (const char* id : {"g.spacing", "g.h_margin"})
    {
        auto* param = bench.Find<DataModel::ParamObject>(id);
        ASSERT_NE(param, nullptr) << id;
        for (const float value : {2147483647.0f, -2147483648.0f})
        {
            param->SetValue(value);
            EXPECT_EQ(param->GetValue(), value) << id;
            bench.host.Window().Display();
        }
    }
}

} // namespace
} // namespace Orvex::SkinEngine
